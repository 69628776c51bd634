#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vesk {

// Codes of an Evaluator's engine parameters.
constexpr std::int32_t kTwoStroke = 2;  // engine_typ
constexpr std::int32_t kFourStroke = 4; // engine_typ; any other value counts as two-stroke
constexpr std::int32_t kVEngine = 2;    // engine_layout
constexpr std::int32_t kInLine = 4;     // engine_layout
// firing_order of a V engine: 100 + m is cylinder m of bank A, 200 + m of bank B.
constexpr std::int32_t kBankA = 100;
constexpr std::int32_t kBankB = 200;

// The name of a firing-order entry: "A3" for 103, "B2" for 202, "7" for 7;
// none for 100 and 200 (and beyond), where the earlier name stays.
std::optional<QString> cylinder_caption(std::int32_t code);

// Crank degrees of one working cycle.
constexpr double working_cycle_degrees(std::int32_t engine_typ) { return engine_typ == kFourStroke ? 720 : 360; }

// "6 cylinder in line", "8 cylinder V - type"; empty (keep the earlier text) otherwise.
QString engine_layout_text(std::int32_t num_cyl, std::int32_t engine_layout);

} // namespace vesk
