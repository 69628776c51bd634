#pragma once

#include "platform/message_box.h"

#include <QPointer>
#include <QWidget>

namespace vesk {

// The program's message boxes as QMessageBox, modal over their owner (frames,
// timers and sockets keep running in its loop).
class qt_message_box final : public message_box {
public:
    explicit qt_message_box(QWidget* owner = nullptr) : owner_(owner) {}
    void set_owner(QWidget* owner) { owner_ = owner; }

    bool show(const QString& text, const QString& title, box_buttons buttons, box_icon icon) override;
    bool show_over(QObject* window, const QString& text, const QString& title, box_buttons buttons,
                   box_icon icon) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace vesk
