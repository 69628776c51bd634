#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vesk {

struct model;

// Every sensor owns 110 holding registers from REGBase + 110 x sensor index;
// four kinds of block fill them.
constexpr int kRegistersPerSensor = 110;

enum block_kind : std::int16_t {
    mb_linear_block = 1,
    mb_speed_block = 3,
    mb_thermo_block = 4,
    mb_status_block = 8,
};

// One block as it goes out: its first register, the register values (rounded
// and saturated) and the texts of the manual panel's boxes (the field values
// before rounding).
struct register_block {
    std::int64_t start = 0;
    std::vector<std::int32_t> values;
    QStringList texts;
};

// The block of a kind for sensor index 0..3; nothing for other kinds or indexes.
std::optional<register_block> make_register_block(const model& m, int sensor, int kind);

} // namespace vesk
