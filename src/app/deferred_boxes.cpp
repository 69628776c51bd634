#include "app/deferred_boxes.h"

#include <QTimer>

#include <utility>

namespace vesk {

deferred_boxes::deferred_boxes(message_box& screen, QObject* parent) : QObject(parent), screen_(screen) {}

bool deferred_boxes::show(const QString& text, const QString& title, box_buttons buttons, box_icon icon)
{
    waiting_.push_back({text, title, buttons, icon});
    QTimer::singleShot(0, this, &deferred_boxes::show_pending);
    return true;
}

// A box queued while another is up waits for it: the loop below shows it next.
void deferred_boxes::show_pending()
{
    if (showing_)
        return;
    showing_ = true;
    while (!waiting_.empty()) {
        const box b = std::move(waiting_.front());
        waiting_.pop_front();
        screen_.show(b.text, b.title, b.buttons, b.icon);
    }
    showing_ = false;
}

} // namespace vesk
