#pragma once

#include "core/sensor_rec.h"

#include <QString>

#include <array>

namespace vesk {

// One label of the detailed display, placed in user units. Labels start
// hidden with their design caption; once shown they are never hidden again.
struct detail_label {
    QString caption = QStringLiteral("Label1");
    double left = 0;
    double top = 0;
    bool visible = false;

    bool operator==(const detail_label&) const = default;
};

struct detail_labels {
    std::array<detail_label, kMaxCylinders> polar_cylinder_labels;  // names of the polar diagram
    std::array<detail_label, kMaxCylinders> linear_cylinder_labels; // names of the linear diagram
    detail_label zero_degree_label;
    detail_label end_degree_label;

    bool operator==(const detail_labels&) const = default;
};

} // namespace vesk
