// The menu entry's icons are the logo the main window draws: a changed logo
// needs its icons made again (build/tools/logo-icons/logo-icons packaging/icons).

#include "ui/main/logo_picture.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vesk {
namespace {

// Largest difference of one colour channel between two pictures of one size.
int largest_difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

TEST(logo_icons, are_the_logo_at_their_size)
{
    const QDir icons(QStringLiteral(VESK_ICON_DIR));
    const QStringList files = icons.entryList({QStringLiteral("vesk-logger-*.png")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "no icons in " << VESK_ICON_DIR;
    const QRegularExpression sized(QStringLiteral("^vesk-logger-(\\d+)\\.png$"));
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QRegularExpressionMatch m = sized.match(name);
        ASSERT_TRUE(m.hasMatch());
        const int side = m.captured(1).toInt();
        const QImage committed = QImage(icons.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(committed.size(), QSize(side, side));
        // A compiler may round the last bit of the trace's curve differently.
        EXPECT_LE(largest_difference(committed, logo_image(side).convertToFormat(QImage::Format_ARGB32)), 8);
    }
}

} // namespace
} // namespace vesk
