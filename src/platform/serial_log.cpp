#include "platform/serial_log.h"

// debug lines off unless QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_serial, "vesk.serial", QtInfoMsg)
