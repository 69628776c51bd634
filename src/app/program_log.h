#pragma once

#include <QLoggingCategory>

// debug lines of the start-up and the close handling, only when QT_LOGGING_RULES asks for them
Q_DECLARE_LOGGING_CATEGORY(lc_program)
