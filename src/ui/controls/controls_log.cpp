/*
 * Defines the controls' logging category; debug and info messages are off unless configured.
 */
#include "ui/controls/controls_log.h"

Q_LOGGING_CATEGORY(lc_controls, "vesk.controls", QtWarningMsg)
