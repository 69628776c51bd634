#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vesk {

struct conversion_options {
    QString output_dir; // empty: beside each log
    bool profiles = false;
    bool force = false; // replace CSV files that exist
};

// What a log becomes, in this order: <name>.csv (the records),
// <name>.comments.csv and, with profiles, <name>.rec2.csv and <name>.rec3.csv,
// where name is the log's file name without ".xlg".
QStringList csv_files(const QString& log, const conversion_options& options);

// Converts measurement logs to CSV files. An input is a log, or a folder whose
// *.xlg files are converted in the order of their names. Each CSV file is
// written whole under its name or not at all; none replaces an input, another
// CSV file of the same run, or (without force) a file that exists. A log that
// is not a log, or gives no date, gives no files. Every problem is told as one
// line, "file:line: what" or "file: what". False when any input had a
// problem; what could be converted was.
bool convert_logs(const QStringList& inputs, const conversion_options& options,
                  const std::function<void(const QString&)>& tell);

} // namespace vesk
