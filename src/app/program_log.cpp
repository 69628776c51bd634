/*
 * Defines lc_program as vesk.program; its debug lines stay off unless the logging rules enable
 * them.
 */
#include "app/program_log.h"

Q_LOGGING_CATEGORY(lc_program, "vesk.program", QtInfoMsg)
