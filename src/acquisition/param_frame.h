#pragma once

#include "acquisition/decoder_hooks.h"
#include "core/sensor_rec.h"

namespace vesk {

class frame_fields;
class contained_steps;
class log_requests;

// Stores a parameter frame (type 6) in the sensor's record, scales its speed
// gauge and log speed column, and opens the log that a channel start requested.
void param_frame(const frame_fields& f, int sensor, sensor_rec& rec, const decoder_sinks& sinks, log_requests& requests,
                 contained_steps& steps);

} // namespace vesk
