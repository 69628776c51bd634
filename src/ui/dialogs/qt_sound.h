#pragma once

#include "platform/sound.h"

#include <memory>

class QSoundEffect;

namespace vesk {

// QApplication::beep() and a QSoundEffect for the wave file. Without an audio
// device a QSoundEffect "plays" forever, so every play stops it first.
class qt_sound final : public sound {
public:
    qt_sound();
    ~qt_sound() override;
    void beep() override;
    void play_file(const QString& path) override;

    // For tests: the effect behind play_file, nullptr before the first play.
    const QSoundEffect* effect() const { return effect_.get(); }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace vesk
