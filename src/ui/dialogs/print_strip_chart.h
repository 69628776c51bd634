#pragma once

#include "platform/message_box.h"
#include "ui/dialogs/printer_chooser.h"

#include <QString>

namespace vesk {

class strip_chart;

// main_window.print_strip_chart: the strip chart of sensor index 0..3 with its location
// in the comment lines, on a printer the operator picks. A printout that
// cannot be made is reported in a box; a cancelled choice prints nothing.
// True when the printout was made.
bool print_strip_chart(strip_chart& chart, int index, const QString& location, printer_chooser& chooser,
                       message_box& box);

} // namespace vesk
