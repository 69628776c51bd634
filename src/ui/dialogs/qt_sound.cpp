/*
 * Beeps through QApplication and plays wave files through a single QSoundEffect, created on the
 * first play and reused afterwards.
 */
#include "ui/dialogs/qt_sound.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace vesk {

qt_sound::qt_sound() = default;
qt_sound::~qt_sound() = default;

void qt_sound::beep() { QApplication::beep(); }

void qt_sound::play_file(const QString& path)
{
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    const QUrl url = QUrl::fromLocalFile(path);
    // The source is set only when the path changes, so repeated plays of one file do not reload
    // it.
    if (effect_->source() != url)
        effect_->setSource(url);
    effect_->stop();
    effect_->play();
}

} // namespace vesk
