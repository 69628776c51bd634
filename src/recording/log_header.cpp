/*
 * Builds the text block that opens a new log file, and the structure lines that the log reader
 * compares against. header_lines collects lines, each ended by CR LF, in one QString and converts
 * them to UTF-8 once at the end. log_header writes, in a fixed order: the INFO block with name and
 * date; the PARAMETER block with the chart look, then the sensor's parameters; one Tn block for
 * each entry of log_format::kEntryTypes; the STRUCTURE lines from record_structure; and last the
 * <LOG> line.
 */
#include "recording/log_header.h"

#include "core/model.h"
#include "core/number_text.h"
#include "core/program_version.h"
#include "recording/log_format.h"

#include <QStringList>

namespace vesk {

namespace {

// Plain decimal text of an integer, as every whole-number field and color is written.
QString whole(std::int32_t v) { return QString::number(v); }

// A negative zero would read as " -0".
QString real(double v) { return str_number(v == 0 ? 0.0 : v); }

// Every line goes through the first add, the XML declaration included, so each one ends with CR
// LF.
class header_lines {
public:
    void add(const QString& line) { text_ += line + QLatin1String("\r\n"); }
    void add(const char* before, const QString& value, const char* after)
    {
        add(QLatin1String(before) + value + QLatin1String(after));
    }
    // "<TAG> value </TAG>", the form of the parameter values.
    void field(const char* tag, const QString& value)
    {
        add(QStringLiteral("        <%1> %2 </%1>").arg(QLatin1String(tag), value));
    }
    // "<TAG>value</TAG>", the form of the chart properties.
    void chart(const char* tag, const QString& value)
    {
        add(QStringLiteral("        <%1>%2</%1>").arg(QLatin1String(tag), value));
    }
    // UNIT is always written, even when empty. SCALE is written only for a non-null scale and
    // COLOR only for a color that is not negative, so Time (no scale, color -1) gets NAME and UNIT
    // alone.
    void entry_type(int n, const char* name, const QString& unit, const QString* scale, std::int32_t color)
    {
        add(QStringLiteral("        <T%1>").arg(n));
        add("            <NAME>", QLatin1String(name), "</NAME>");
        add("            <UNIT>", unit, "</UNIT>");
        if (scale)
            add("            <SCALE>", *scale, "</SCALE>");
        if (color >= 0)
            add("            <COLOR>", whole(color), "</COLOR>");
        add(QStringLiteral("        </T%1>").arg(n));
    }
    QByteArray bytes() const { return text_.toUtf8(); }

private:
    QString text_;
};

// Each cylinder's code becomes a blank and its text. Above 200 it is "B" and the code less 200;
// from 101 to 199 it is "A" and the code less 100; below 100 it is the code itself. So codes 203,
// 105 and 4 give " B3 A5 4".
QString firing_order(const sensor_rec& r)
{
    QString list;
    for (int k = 0; k < cylinder_count(r); ++k) {
        const std::int32_t v = r.firing_order[k];
        if (v > 200)
            list += QLatin1String(" B") + whole(v - 200);
        else if (v > 100 && v < 200)
            list += QLatin1String(" A") + whole(v - 100);
        else if (v < 100)
            list += QLatin1Char(' ') + whole(v);
    }
    return list;
}

// Each angle gets a leading blank and the caller adds the blank before the closing tag, so angles
// 0 and 90 read "<FIRINGANGLE> 0 90 </FIRINGANGLE>".
QString firing_angles(const sensor_rec& r)
{
    QString list;
    for (int k = 0; k < cylinder_count(r); ++k)
        list += QLatin1Char(' ') + whole(r.firing_angle[k]);
    return list;
}

} // namespace

// The blank that ends the last group of a profile's structure is followed
// directly by the closing tags.
QString record_structure(record_kind kind)
{
    // T1, the time, leads every structure. For REC2 and REC3 the single sample type follows
    // kProfileSamples times, each copy with a trailing blank: "<REC2><POLAR> T1 T4 T4 ... T4
    // </POLAR></REC2>".
    const QString time = QStringLiteral("T%1").arg(log_format::kTimeType);
    switch (kind) {
    case record_kind::measurement: {
        QString types = time;
        for (const int type : log_format::kMeasurementTypes)
            types += QStringLiteral(" T%1").arg(type);
        return QStringLiteral("<%1><LINEAR> %2 </LINEAR></%1>").arg(QLatin1String(log_format::kMeasurementTag), types);
    }
    case record_kind::thermo_profile:
    case record_kind::speed_profile: {
        const bool thermo = kind == record_kind::thermo_profile;
        const QString sample =
            QStringLiteral("T%1 ").arg(thermo ? log_format::kThermoSampleType : log_format::kSpeedSampleType);
        return QStringLiteral("<%1><POLAR> %2 %3</POLAR></%1>")
            .arg(QLatin1String(thermo ? log_format::kThermoProfileTag : log_format::kSpeedProfileTag), time,
                 sample.repeated(kProfileSamples));
    }
    }
    return {};
}

QByteArray log_header(const model& m, int sensor, const QString& logfile_name, const strip_chart_look& chart,
                      const QDateTime& now)
{
    const sensor_rec& r = m.sensors.at(static_cast<std::size_t>(sensor));
    header_lines h;

    h.add(QStringLiteral("<?xml version=\"1.0\"?>"));
    h.add(QStringLiteral("<!DOCTYPE LOG >"));
    h.add(QStringLiteral("<HEADER>"));
    h.add(QStringLiteral("    <INFO>"));
    h.add(QStringLiteral("        <VERSION> Vesko ") + program_version() + QStringLiteral("  ") +
          program_version_date() + QStringLiteral(" </VERSION> "));
    h.add("        <LOGNAME> ", logfile_name, " </LOGNAME> ");
    // Written as yyyyMMdd, the form the reader's LOGDATE parsing takes back. LOGHOUR is added only
    // when log_mode is 1.
    h.field(log_format::kDateField, now.date().toString(QStringLiteral("yyyyMMdd")));
    if (m.log_mode == 1)
        h.field("LOGHOUR", now.time().toString(QStringLiteral("hh")));
    h.add(QStringLiteral("    </INFO>"));

    h.add(QStringLiteral("    <PARAMETER>"));
    h.chart("AXISGRIDCOLOR", whole(chart.axis_grid_color));
    h.chart("LEGENDFONTCOLOR", whole(chart.legend_font_color));
    h.chart("XAXISLABELFONTCOLOR", whole(chart.x_axis_label_font_color));
    h.chart("YAXISLABELFONTCOLOR", whole(chart.y_axis_label_font_color));
    h.chart("TITLEFONTCOLOR", whole(chart.title_font_color));
    h.chart("XAXISTICKCOLOR", whole(chart.x_axis_tick_color));
    h.chart("XAXISDATETIMEFORMAT", chart.x_axis_datetime_format);
    h.chart("BACKGROUNDCOLOR", whole(chart.background_color));
    h.chart("GRIDBACKGROUNDCOLOR", whole(chart.grid_background_color));
    h.chart("GRIDLINESTYLE", whole(chart.grid_line_style));
    h.chart("XAXISMIN", real(chart.x_axis_min));
    h.chart("XAXISSPAN", real(chart.x_axis_span));
    h.chart("XAXISTICKS", whole(chart.x_axis_ticks));
    h.chart("YAXISMIN", real(chart.y_axis_min));
    h.chart("YAXISSPAN", real(chart.y_axis_span));
    h.chart("YAXISTICKS", whole(chart.y_axis_ticks));

    // The TST fields are always present: they read "NA" when tst_params is false.
    const QString na = QStringLiteral("NA");
    h.field("TYPECODE", m.sensor_setup.at(static_cast<std::size_t>(sensor)).typecode);
    h.field("ENGINETYPE", whole(r.engine_typ));
    h.field("CYLCONF", whole(r.engine_layout));
    h.field("NUMZYL", whole(r.num_cyl));
    h.field("TSTTIME", r.tst_params ? whole(r.tst_time) : na);
    h.field("TSTLEN", r.tst_params ? whole(r.tst_len) : na);
    h.field("FWVERS", r.ac_params ? r.eva_ver_ac : r.eva_ver);
    if (r.ac_params) {
        h.field("IALARMLEVEL1", whole(r.ialmlevel1));
        h.field("IALARMLEVEL2", whole(r.ialmlevel2));
        h.field("IALMRPM", whole(r.ialmrpm));
    }
    if (r.aimp_params) {
        h.field("IMPOFFSET", whole(r.impoffset));
        h.field("IALARMDELAY", whole(r.aimp_del));
        h.field("IALARMLEN", whole(r.aimp_len));
        h.field("IALARMLEVEL", whole(r.aimp_level));
    }
    if (r.dc_percent_valid)
        h.field("DCALARMPERCENT", whole(r.dc_percent));
    // These three are left out while they hold their not-sent markers.
    if (r.theff_alm != kTheffNotSent)
        h.field("THEFF_ALM", whole(r.theff_alm));
    if (r.theff_cnt != kTheffNotSent)
        h.field("THEFF_CNT", whole(r.theff_cnt));
    if (r.alminhibit != kAlminhibitNotSent)
        h.field("ALMINHIBIT_TIME", whole(r.alminhibit));
    h.field("EVASNR", r.eva_snr);
    h.field("ALARMLEVEL", whole(r.alarmlevel));
    h.field("PREALARMLEVEL", whole(r.prealarmlevel));
    h.field("OVERSPEED", whole(r.overspeed));
    h.field("RATEDSPEED", whole(r.rated_speed));
    h.add("        <FIRINGORDER>", firing_order(r), " </FIRINGORDER>");
    h.add("        <FIRINGANGLE>", firing_angles(r), " </FIRINGANGLE>");
    h.add(QStringLiteral("    </PARAMETER>"));

    // The constant scales carry no leading blank; the computed ones do.
    h.add(QStringLiteral("    <ENTRYTYPES>"));
    for (const log_format::entry_type& t : log_format::kEntryTypes) {
        // A null unit in the table (Speed's) is replaced by the sensor's rpm_unit.
        const QString unit = t.unit ? QString::fromLatin1(t.unit) : r.rpm_unit;
        QString scale;
        // Time gets no scale and Speed gets the sensor's rpm_factor. The two sample types get the
        // model's polar scales, and the rest get the table's text, e.g. ".5" for Tvoltage, which
        // the reader parses as 0.5.
        switch (t.number) {
        case log_format::kTimeType:
            break;
        case log_format::kSpeedType:
            scale = real(r.rpm_factor);
            break;
        case log_format::kThermoSampleType:
            scale = real(m.scale_polar_t);
            break;
        case log_format::kSpeedSampleType:
            scale = real(m.scale_polar_a);
            break;
        default:
            scale = QString::fromLatin1(t.scale);
        }
        // Time passes no scale, so its block has no SCALE line and the reader keeps the program's
        // own T1.
        h.entry_type(t.number, t.name, unit, t.number == log_format::kTimeType ? nullptr : &scale, t.color);
    }
    h.add(QStringLiteral("    </ENTRYTYPES>"));

    h.add(QStringLiteral("    <STRUCTURE>"));
    const QString indent = QStringLiteral("        ");
    for (const record_kind kind : {record_kind::measurement, record_kind::thermo_profile, record_kind::speed_profile})
        h.add(indent + record_structure(kind));
    h.add(QStringLiteral("    </STRUCTURE>"));
    h.add(QStringLiteral("</HEADER>"));
    // The reader ends the header on this line, and record lines are appended after it.
    h.add(QLatin1String(log_format::kLogStart));
    return h.bytes();
}

} // namespace vesk
