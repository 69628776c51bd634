#pragma once

#include <QSize>

namespace vesk {

// The size of the screen the logger runs on, in pixels; tests give their own.
class screen_size {
public:
    virtual ~screen_size() = default;
    virtual QSize pixels() const = 0;
};

// The primary screen.
class qt_screen_size final : public screen_size {
public:
    QSize pixels() const override;
};

} // namespace vesk
