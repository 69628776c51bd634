/*
 * Defines the main window's logging category; its debug lines stay off unless logging rules enable
 * them.
 */
#include "ui/main/main_window_log.h"

Q_LOGGING_CATEGORY(lc_main_window, "vesk.mainfrm", QtInfoMsg)
