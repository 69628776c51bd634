#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

namespace vesk {

// An upright bar gauge from 0 to its maximum: a labelled scale, a strip of colour
// sections beside it and a bar in the pointer colour up to the value. Section 0
// ends at 100 (the alarm line of a percentage scale), section 1 at the maximum.
class LinearGauge : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFirstSectionEnd = 100;

    explicit LinearGauge(QWidget* parent = nullptr);

    void set_value(double v);
    double value() const { return value_; }
    void set_maximum(double v);
    double maximum() const { return maximum_; }
    void set_pointer_color(std::uint32_t color);
    void set_section_count(int n); // 0..2
    int section_count() const { return sections_; }
    void set_section_color(int section, std::uint32_t color); // 0..1
    std::uint32_t section_color(int section) const;

    QSize sizeHint() const override { return {57, 113}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double value_ = 0;
    double maximum_ = 125;
    std::uint32_t pointer_color_ = 0x0000C6;
    int sections_ = 2;
    std::array<std::uint32_t, 2> colors_{0xC0C0C0, 0x3778FF};
};

} // namespace vesk
