#pragma once

#include <QLoggingCategory>

// Debug output of the serial links: ports, received chunks, commands.
Q_DECLARE_LOGGING_CATEGORY(lc_serial)
