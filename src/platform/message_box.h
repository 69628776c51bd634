#pragma once

#include "platform/program_name.h"

#include <QString>

class QObject;

namespace vesk {

enum class box_icon { none, information, warning, critical };
enum class box_buttons { ok, ok_cancel };

// Every modal box the logic opens goes through here, so tests can answer it.
class message_box {
public:
    virtual ~message_box() = default;
    // Shows the box modally; true when the operator answered OK.
    virtual bool show(const QString& text, const QString& title, box_buttons buttons, box_icon icon) = 0;
    // The same as a box of `window`, one of the program's windows, which is in
    // front again when the box has gone. Boxes that have no windows show it as show().
    virtual bool show_over(QObject* window, const QString& text, const QString& title, box_buttons buttons,
                           box_icon icon)
    {
        (void)window;
        return show(text, title, buttons, icon);
    }
};

// The application title that boxes without their own title show.
inline QString app_title() { return program_name(); }

} // namespace vesk
