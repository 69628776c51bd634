#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace probe {

// Counts the paint events a widget receives.
class paint_counter : public QObject {
public:
    explicit paint_counter(QWidget& w) { w.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace probe
