#include "recording/recording_debug.h"

// Debug lines stay off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lc_recording, "vesk.recording", QtInfoMsg)
