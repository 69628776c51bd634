#pragma once

#include "platform/message_box.h"

#include <QObject>

#include <deque>

namespace vesk {

// The boxes that the data path raises (inside a receive handler or a timer
// tick), and those of the automatic start, are shown once that handler or the
// start-up has returned, one after the other: a box runs an event loop, and
// inside a handler it would hold that port's frames back, or the rest of the
// start-up, until the operator answers. show() queues the box and answers OK
// at once, so only OK boxes come this way.
class deferred_boxes final : public QObject, public message_box {
public:
    explicit deferred_boxes(message_box& screen, QObject* parent = nullptr);

    bool show(const QString& text, const QString& title, box_buttons buttons, box_icon icon) override;
    // Shows now what waits; the close handling does so before the program ends.
    void show_pending();

private:
    struct box {
        QString text;
        QString title;
        box_buttons buttons;
        box_icon icon;
    };

    message_box& screen_;
    std::deque<box> waiting_;
    bool showing_ = false;
};

} // namespace vesk
