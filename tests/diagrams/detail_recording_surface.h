/*
 * Stands in for a detail_surface by recording each line with the colour current when it was drawn,
 * and each printed text with the position and colour current at print time. A test draws onto it
 * and then inspects lines_of, printed or the raw vectors. scale_width and scale_height give the
 * design client size in units, and geometry passes the same pair on. Two free helpers compare
 * points within a tolerance and measure distances.
 */
#pragma once

#include "diagrams/detail_geometry.h"
#include "diagrams/detail_surface.h"
#include "diagrams/detail_units.h"

#include <QLineF>
#include <QPointF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vesk::test {

// A detailed-display surface of the design size that remembers what was drawn.
class recording_surface final : public detail_surface {
public:
    struct line_rec {
        QPointF from, to;
        std::uint32_t colour;
    };
    struct text_rec {
        QPointF at;
        std::uint32_t colour;
        QString text;
    };

    void clear() override
    {
        ++clears;
        lines.clear();
        texts.clear();
        // Clearing forgets the drawn records and the text position but keeps the colour, and
        // counts the call in clears, so a test can see how many redraws started.
        pos = {};
    }
    void set_color(std::uint32_t c) override { colour = c; }
    void line(QPointF from, QPointF to) override { lines.push_back({from, to, colour}); }
    void set_text_pos(QPointF at) override { pos = at; }
    void print(const QString& text) override { texts.push_back({pos, colour, text}); }
    double scale_width() const override { return sw; }
    double scale_height() const override { return sh; }

    std::vector<line_rec> lines_of(std::uint32_t c) const
    {
        std::vector<line_rec> out;
        for (const auto& l : lines)
            if (l.colour == c)
                out.push_back(l);
        return out;
    }
    std::vector<QString> printed() const
    {
        std::vector<QString> out;
        for (const auto& t : texts)
            out.push_back(t.text);
        return out;
    }
    detail_geometry geometry() const { return {sw, sh}; }

    double sw = detail_units::kDesignClientWidthTwips / detail_units::kTwipsPerUnitX;
    double sh = detail_units::kDesignClientHeightTwips / detail_units::kTwipsPerUnitY;
    std::uint32_t colour = 0xDEAD;
    QPointF pos;
    int clears = 0;
    std::vector<line_rec> lines;
    std::vector<text_rec> texts;
};

inline bool same_point(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}

inline double distance(QPointF a, QPointF b) { return QLineF(a, b).length(); }

} // namespace vesk::test
