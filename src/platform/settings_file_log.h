#pragma once

#include <QLoggingCategory>

// Debug output of the settings file's writes: the lock, the journal and the
// finishing of a write cut short.
Q_DECLARE_LOGGING_CATEGORY(lc_settings_file)
