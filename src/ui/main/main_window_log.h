#pragma once

#include <QLoggingCategory>

// debug lines of the main window, only when QT_LOGGING_RULES asks for them
Q_DECLARE_LOGGING_CATEGORY(lc_main_window)
