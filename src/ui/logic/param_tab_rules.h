#pragma once

#include "core/model.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vesk {

// Where a box stands on a sensor's parameter tab.
enum class param_column { engine, firing_order, firing_angle };

// One read-only box of a parameter tab. text gives what it shows for the
// record, nothing where the box keeps what it showed before.
struct param_field {
    const char* name;
    const char* label; // empty: the box has no label of its own
    param_column column;
    std::optional<QString> (*text)(const sensor_rec& r);
};

// In the order they stand, top to bottom, per column.
extern const std::array<param_field, 20> kParamFields;

// Tab sensor+1: "1 : Engine 1" for a configured sensor, "No sensor" beyond the count.
QString param_tab_caption(const model& m, int sensor);
// A configured sensor's tab opens once its Evaluator's first status frame came in.
bool param_tab_enabled(const model& m, int sensor);

} // namespace vesk
