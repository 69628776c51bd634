#pragma once

#include "core/chart_look.h"
#include "core/log_sinks.h"

#include <QByteArray>
#include <QDateTime>

namespace vesk {

struct model;

// The header block that opens a new log file of sensor index 0..3, every line
// ended by CR LF, its last line "<LOG>". It records the file's name and date,
// the chart look, the Evaluator's parameter set as last received, the entry
// types and the record structure.
QByteArray log_header(const model& m, int sensor, const QString& logfile_name, const strip_chart_look& chart,
                      const QDateTime& now);

// The header's line that names the entry types of a record kind, without its
// indentation: "<REC1><LINEAR> T1 T2 T3 T6 T7 T8 </LINEAR></REC1>".
QString record_structure(record_kind kind);

} // namespace vesk
