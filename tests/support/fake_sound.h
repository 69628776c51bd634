#pragma once

#include "platform/sound.h"

#include <QString>
#include <QStringList>

namespace vesk::test {

// Counts the beeps and keeps the files played.
class fake_sound : public sound {
public:
    void beep() override { ++beeps; }
    void play_file(const QString& path) override { plays << path; }

    int beeps = 0;
    QStringList plays;
};

} // namespace vesk::test
