#pragma once

#include <QLoggingCategory>

// Debug output of the status and alarm evaluation and of its alarm and
// inhibit windows: one category, so one rule turns all of it on.
Q_DECLARE_LOGGING_CATEGORY(lc_status)
