#pragma once

#include <array>
#include <cstdint>

namespace vesk {

struct run_state;
struct settings_data;
class settings_store;

// The choices of the display-settings dialog, by option index.
inline constexpr std::array<double, 8> kPolarScaleFactors{5, 3, 2, 1, 0.5, 0.2, 0.1, 0.03};
inline constexpr std::array<std::int16_t, 4> kRefreshPeriodsMs{100, 250, 500, 1000};
inline constexpr std::array<std::int16_t, 2> kLogModes{1, 0}; // a new log file every hour, every day

// The option that holds exactly this value; -1 when none does.
template <typename T, std::size_t N>
constexpr int option_of(const std::array<T, N>& choices, T value)
{
    for (std::size_t k = 0; k < N; ++k)
        if (choices[k] == value)
            return static_cast<int>(k);
    return -1;
}

// "default settings": the two polar factors, only while data logging does not run.
bool set_default_scales(const run_state& run, settings_data& m);

// OK: scale_polar_a, scale_polar_t, log_mode and upd_periode, in this order;
// false when any of them could not be written.
[[nodiscard]] bool save_display_settings(const settings_data& m, settings_store& s);

} // namespace vesk
