/*
 * Defines the window's log category, whose debug lines stay off unless logging rules enable them.
 */
#include "ui/main/mainfrm_log.h"

Q_LOGGING_CATEGORY(lc_mainfrm, "vesk.mainfrm", QtInfoMsg)
