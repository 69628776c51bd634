#pragma once

#include "acquisition/decoder_hooks.h"
#include "acquisition/frame_layout.h"
#include "acquisition/log_requests.h"
#include "core/model.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace vesk {

class frame_fields;
class contained_steps;

// Decodes every Evaluator frame into its sensor's record and passes completed
// records, profiles and status words on to their sinks.
class frame_decoder {
public:
    // A parameter frame opens the log that requests holds for its sensor.
    frame_decoder(const model& m, live_data& live, const decoder_sinks& sinks, log_requests& requests);
    frame_decoder(const model& m, live_data& live, decoder_hooks& all, log_requests& requests)
        : frame_decoder(m, live, decoder_sinks{all, all, all, all}, requests)
    {
    }

    // frame: from ":" through CR LF; sensor: 0..3 (others are ignored).
    // A field that is not a hex number throws conversion_error and ends the
    // frame there; a failing sink is rethrown after the frame is done.
    void parse_frame(const QByteArray& frame, int sensor);

private:
    void value_frame(const frame_fields& f, int sensor, contained_steps& steps);
    void profile_block(const frame_fields& f, frame_type type, int sensor, contained_steps& steps);
    void status_frame(const frame_fields& f, int sensor, contained_steps& steps);

    const model& m_;
    live_data& live_;
    decoder_sinks sinks_;
    log_requests& requests_;
    // Last profile block accepted per profile (thermo, speed) and sensor; 0 expects a block 1.
    std::array<std::array<std::int16_t, kSensorCount>, 2> last_blk_{};
};

} // namespace vesk
