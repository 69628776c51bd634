#include "ui/dialogs/qt_sound.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace vesk {
namespace {

constexpr int kLoadWaitMs = 10000;

// A short silent PCM file, 8 kHz mono 8 bit.
void write_wav(const QString& path)
{
    const quint32 samples = 800;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    for (quint32 i = 0; i < samples; ++i)
        out << quint8(128);
}

// Without an audio device the effect never reports the end of a play; each
// red phase must still start the file anew, and a missing file must neither
// fail the call nor keep the next red phase silent.
TEST(QtSound, every_play_starts_the_file_anew_and_a_missing_file_costs_only_its_own_play)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("ralarm_1.wav");
    write_wav(wav);
    qt_sound s;
    s.play_file(wav);
    const QSoundEffect* effect = s.effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->source(), QUrl::fromLocalFile(wav));
    ASSERT_TRUE(QTest::qWaitFor([&] { return effect->status() == QSoundEffect::Ready; }, kLoadWaitMs));
    EXPECT_TRUE(effect->isPlaying());

    std::vector<bool> playing;
    const auto watch =
        QObject::connect(effect, &QSoundEffect::playingChanged, [&] { playing.push_back(effect->isPlaying()); });
    for (int i = 0; i < 3; ++i) {
        s.beep();
        s.play_file(wav);
    }
    QObject::disconnect(watch);
    EXPECT_EQ(playing, (std::vector<bool>{false, true, false, true, false, true})) << "stopped, then started again";

    s.play_file(dir.filePath("missing.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return effect->status() == QSoundEffect::Error; }, kLoadWaitMs));
    EXPECT_FALSE(effect->isPlaying());

    s.play_file(wav);
    ASSERT_TRUE(QTest::qWaitFor([&] { return effect->status() == QSoundEffect::Ready; }, kLoadWaitMs));
    EXPECT_TRUE(effect->isPlaying()) << "the alarm file plays again";
}

} // namespace
} // namespace vesk
