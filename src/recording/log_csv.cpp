#include "recording/log_csv.h"

#include <QIODevice>

#include <charconv>
#include <iterator>

namespace vesk {

namespace {

void write(QIODevice* device, const QStringList& fields)
{
    if (device)
        device->write(csv_line(fields));
}

} // namespace

QByteArray csv_line(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString& f = fields[i];
        if (f.contains(u',') || f.contains(u'"') || f.contains(u'\r') || f.contains(u'\n')) {
            QString quoted = f;
            quoted.replace(u'"', QLatin1String("\"\""));
            line += u'"' + quoted + u'"';
        } else {
            line += f;
        }
    }
    return (line + QLatin1String("\r\n")).toUtf8();
}

// Qt's own ISO form has no text for a year beyond 9999, which a log dated
// 9999-12-31 reaches past midnight.
QString iso_time(const log_time& t)
{
    return QStringLiteral("%1-%2-%3T")
               .arg(t.date.year(), 4, 10, QLatin1Char('0'))
               .arg(t.date.month(), 2, 10, QLatin1Char('0'))
               .arg(t.date.day(), 2, 10, QLatin1Char('0')) +
           t.time.toString(QStringLiteral("hh:mm:ss"));
}

// A scale of 1 keeps the logged number; another gives at most 15 significant
// digits, enough for any 32-bit number times a scale of a few digits.
QString scaled_text(double logged, double scale)
{
    const double v = logged * scale;
    return QString::number(v == 0 ? 0.0 : v, 'g', 15);
}

void log_csv::begin(const log_layout& layout)
{
    QStringList header{QStringLiteral("time")};
    for (std::size_t i = 0; i < scales_.size(); ++i) {
        const log_entry& e = layout.entry(log_format::kMeasurementTypes[i]);
        header << column_title(e);
        scales_[i] = e.scale;
    }
    write(out_.records, header);
    write(out_.comments, {QStringLiteral("time"), QStringLiteral("kind"), QStringLiteral("text")});
    QStringList samples{QStringLiteral("time")};
    for (int k = 0; k < kProfileSamples; ++k)
        samples << QStringLiteral("s%1").arg(k);
    write(out_.thermo_profiles, samples);
    write(out_.speed_profiles, samples);
}

// The numeric rows need no quoting: they are put together as bytes, which a
// day of profiles makes worth it.
void log_csv::measurement(const log_time& t, const measurement_values& values)
{
    QByteArray row = iso_time(t).toLatin1();
    for (std::size_t i = 0; i < values.size(); ++i)
        row += ',' + scaled_text(values[i], scales_[i]).toLatin1();
    if (out_.records)
        out_.records->write(row + "\r\n");
    ++records_;
}

void log_csv::cycle_profile(record_kind kind, const log_time& t, const profile& samples)
{
    QIODevice* device = kind == record_kind::thermo_profile ? out_.thermo_profiles : out_.speed_profiles;
    if (!device)
        return;
    QByteArray row = iso_time(t).toLatin1();
    row.reserve(row.size() + 12 * kProfileSamples + 2);
    for (const std::int32_t v : samples) {
        char digits[12];
        const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), v);
        row.append(',').append(digits, end.ptr - digits);
    }
    device->write(row.append("\r\n"));
}

void log_csv::comment(const log_time& t, bool note, const QString& text)
{
    write(out_.comments, {iso_time(t), note ? QStringLiteral("note") : QStringLiteral("comment"), text});
}

} // namespace vesk
