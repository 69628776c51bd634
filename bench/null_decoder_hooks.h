#pragma once

#include "acquisition/decoder_hooks.h"

namespace vesk {

// Decoder hooks that do nothing, so a benchmark times the decoding alone.
class null_decoder_hooks : public decoder_hooks {
public:
    void write_log_record(int, record_kind) override {}
    void write_log_note(int, const QString&) override {}
    void createlog(int) override {}
    void disp_thermosignal(int) override {}
    void disp_angle_acc(int) override {}
    void eval_sensor_status(int) override {}
    void clear_status_panel() override {}
    void set_speed_gauge_first_section_end(int, double) override {}
    void set_speed_gauge_second_section_end(int, double) override {}
    void set_speed_gauge_range(int, double, int) override {}
};

} // namespace vesk
