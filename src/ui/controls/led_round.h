#pragma once

#include <QWidget>

#include <cstdint>

namespace vesk {

// A round status light: bright in its colour when on, dim when off.
class LedRound : public QWidget {
    Q_OBJECT
public:
    explicit LedRound(std::uint32_t on_color = 0x00FF00, QWidget* parent = nullptr);

    void set_on(bool on);
    bool is_on() const { return on_; }

    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::uint32_t color_;
    bool on_ = false;
};

} // namespace vesk
