#pragma once

#include "platform/sound.h"
#include "ui/dialogs/alarm_dialog_hooks.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vesk::test {

class fake_dialog_hooks : public alarm_dialog_hooks {
public:
    void append_status_text(const QString& text) override { status_lines << text; }
    void status_caret_to_end() override { ++caret_moves; }
    // Each comment is kept together with its sensor index, so tests can check which channel's log
    // it was meant for.
    void write_log_comment(int sensor, const QString& text) override { comments.emplace_back(sensor, text); }
    void write_event(const QString& text) override { events << text; }

    QStringList status_lines;
    int caret_moves = 0;
    std::vector<std::pair<int, QString>> comments;
    QStringList events;
};

class fake_sound : public sound {
public:
    void beep() override { ++beeps; }
    void play_file(const QString& path) override { plays << path; }

    int beeps = 0;
    QStringList plays;
};

} // namespace vesk::test
