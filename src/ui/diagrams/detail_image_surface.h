#pragma once

#include "diagrams/detail_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>

namespace vesk {

// The detailed display's picture: every drawing goes at once into an image of
// the client area, whether the window shows or not, and stays there until the
// next clear. The window's paint event only shows the image.
class detail_image_surface final : public detail_surface {
public:
    explicit detail_image_surface(QSize pixels);

    // A new size starts a cleared picture.
    void resize(QSize pixels);
    const QImage& image() const { return image_; }

    // The window's text font, for the printed texts and the labels alike.
    static QFont font();

    void clear() override;
    void set_color(std::uint32_t bbggrr) override;
    void line(QPointF from, QPointF to) override;
    void set_text_pos(QPointF at) override;
    void print(const QString& text) override;
    double scale_width() const override;
    double scale_height() const override;

private:
    QImage image_;
    QColor colour_;
    QPointF text_pos_;
};

} // namespace vesk
