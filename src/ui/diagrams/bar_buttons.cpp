/*
 * Holds the shared refusal text and the click handler behind every bar diagram button. The handler
 * records the chosen sensor in the window state first, then opens the window only when that sensor
 * exists and has its parameters.
 */
#include "ui/diagrams/bar_buttons.h"

namespace vesk {

const QString& params_missing_text()
{
    static const QString text = QStringLiteral("       Parameters not loaded from Evaluator !!\r\n"
                                               "Please wait until loading is ready, and try it again !!");
    return text;
}

void open_bar_window(int index, const model& m, window_state& w, message_box& box, bar_window_slot& window)
{
    if (index < 0 || index >= kSensorCount)
        return;
    // Stored 1-based before the checks below, so a refused click still changes the selection.
    w.*window.config().selection = static_cast<std::int16_t>(index + 1);
    if (index + 1 > m.max_sensors)
        return;
    const sensor_rec& r = m.sensors[index];
    if (!r.params_valid) {
        box.show(params_missing_text(), params_missing_title(), box_buttons::ok, box_icon::critical);
        return;
    }
    window.open(window.config().caption_prefix + m.sensor_setup[index].location);
}

} // namespace vesk
