/*
 * Defines the settings-file category, with debug messages off by default.
 */
#include "platform/settings_file_log.h"

Q_LOGGING_CATEGORY(lc_settings_file, "vesk.settings.file", QtInfoMsg)
