#pragma once

#include <QLabel>

namespace vesk {

// A label that reports double-clicks (the thermo caption, inhibit_label, product_label).
class click_label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void double_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace vesk
