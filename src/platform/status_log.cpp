#include "platform/status_log.h"

// debug lines only when QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_status, "vesk.status", QtInfoMsg)
