#pragma once

#include "core/model.h"
#include "platform/message_box.h"
#include "ui/diagrams/bar_window_slot.h"

namespace vesk {

// The refusal when a sensor's parameter set has not arrived yet.
const QString& params_missing_text();
inline QString params_missing_title() { return QStringLiteral("Message"); }

// A sensor panel's bar diagram button (index 0..3): the sensor becomes the
// window's selection even when the window then does not open; a sensor beyond
// max_sensors opens nothing, one without parameters gets the refusal box;
// otherwise the window shows with its caption and the sensor's location.
void open_bar_window(int index, const model& m, window_state& w, message_box& box, bar_window_slot& window);

} // namespace vesk
