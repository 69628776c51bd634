#pragma once

#include "acquisition/gauge_sink.h"
#include "acquisition/profile_sink.h"
#include "acquisition/status_sink.h"
#include "core/log_sinks.h"

namespace vesk {

// Everything the frame decoder does outside the sensor records, one way per
// owner: the records to the log writer, the profiles to the polar plots, the
// status frames to the status evaluation, the gauges to the screen. Any call
// may throw; the decoder finishes its own bookkeeping first and then passes
// the first failure on.
struct decoder_sinks {
    record_sink& records;
    profile_sink& profiles;
    status_sink& status;
    gauge_sink& gauges;
};

// All four ways in one object, for whoever takes them all (a recorder in a
// test, a benchmark's do-nothing sink).
class decoder_hooks : public record_sink, public profile_sink, public status_sink, public gauge_sink {};

} // namespace vesk
