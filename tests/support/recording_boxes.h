#pragma once

#include "platform/message_box.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vesk::test {

// Answers every box with `answer` and keeps what it showed, one entry per box
// in each list; `windows` holds the window a box was shown over (null for
// show()). while_shown stands for the operator's time with the box: a real
// one runs the event loop meanwhile.
class recording_boxes final : public message_box {
public:
    bool show(const QString& text, const QString& title, box_buttons buttons, box_icon icon) override
    {
        return record(nullptr, text, title, buttons, icon);
    }
    bool show_over(QObject* window, const QString& text, const QString& title, box_buttons buttons,
                   box_icon icon) override
    {
        return record(window, text, title, buttons, icon);
    }

    // Forgets the boxes shown so far.
    void clear()
    {
        texts.clear();
        titles.clear();
        buttons.clear();
        icons.clear();
        windows.clear();
    }

    bool answer = true;
    std::function<void()> while_shown;
    QStringList texts;
    QStringList titles;
    std::vector<box_buttons> buttons;
    std::vector<box_icon> icons;
    std::vector<QObject*> windows;

private:
    bool record(QObject* window, const QString& text, const QString& title, box_buttons b, box_icon icon)
    {
        texts << text;
        titles << title;
        buttons.push_back(b);
        icons.push_back(icon);
        windows.push_back(window);
        if (while_shown)
            while_shown();
        return answer;
    }
};

} // namespace vesk::test
