#pragma once

#include "recording/log_reader.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace vesk {

// One CSV line (RFC 4180): a field that holds a comma, a double quote, CR or
// LF is quoted, its quotes doubled; the line ends with CR LF. UTF-8.
QByteArray csv_line(const QStringList& fields);

// ISO 8601 without a zone, as the log has none: "2026-12-15T13:04:05".
QString iso_time(const log_time& t);

// A logged number times its scale, with "." and at most 15 significant digits.
QString scaled_text(double logged, double scale);

// Writes what a log reader hands on as CSV tables: the REC1 records, one row
// each with the values as the header's entry types show them (the logged
// number times the scale, in the unit that heads the column); the comments and
// notes; and, when given a device for them, the profiles, one row of 256
// samples as logged. Each row goes to its device in one write.
class log_csv final : public log_items {
public:
    struct devices {
        QIODevice* records = nullptr;
        QIODevice* comments = nullptr;
        QIODevice* thermo_profiles = nullptr; // REC2; null: not written
        QIODevice* speed_profiles = nullptr;  // REC3; null: not written
    };

    explicit log_csv(const devices& out) : out_(out) {}

    void begin(const log_layout& layout) override;
    void measurement(const log_time& t, const measurement_values& values) override;
    void cycle_profile(record_kind kind, const log_time& t, const profile& samples) override;
    void comment(const log_time& t, bool note, const QString& text) override;

    qint64 records() const { return records_; }

private:
    devices out_;
    std::array<double, log_format::kMeasurementTypes.size()> scales_{};
    qint64 records_ = 0;
};

} // namespace vesk
