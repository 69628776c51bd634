#include "ui/dialogs/qt_sound.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace vesk {
namespace {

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
// red phase must still start the file anew.
TEST(QtSound, repeated_plays_and_beeps_return_at_once)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("ralarm_1.wav");
    write_wav(wav);
    qt_sound s;
    for (int i = 0; i < 3; ++i) {
        s.beep();
        s.play_file(wav);
        QTest::qWait(10);
    }
    s.play_file(dir.filePath("missing.wav"));
    SUCCEED();
}

} // namespace
} // namespace vesk
