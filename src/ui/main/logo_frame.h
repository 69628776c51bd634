#pragma once

#include <QFrame>

#include <cstdint>

namespace vesk {

class click_label;

// The frame at the bottom left (Frame1): the product logo and the product
// label product_label.
class logo_frame : public QFrame {
    Q_OBJECT
public:
    static inline const QString kProductLabel = QStringLiteral("Orlane / Vesk Data  Logger");

    explicit logo_frame(QWidget* parent = nullptr);

    click_label* product_label() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* logo_;
    click_label* label_;
};

} // namespace vesk
