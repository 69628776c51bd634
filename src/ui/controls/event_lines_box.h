#pragma once

class QPlainTextEdit;

namespace vesk {

// How a box of event lines reads, in the main window and in the status
// window alike: read-only, long lines wrapped at the box's width (scrolled
// sideways, a long location hid the event text), a vertical scroll bar.
void set_event_lines_look(QPlainTextEdit& box);

} // namespace vesk
