/*
 * Checks the header a new log file starts with. every_group fills each optional parameter group of
 * a sensor and sets its flag. no_optional_group starts from that and clears the flags, so stale
 * values stay stored. The file test creates the log through a writer whose chart spans one hour
 * for sensor 2, then compares the whole file with a stored fixture plus the Log Started line. The
 * other tests call log_header directly and use header_line to pick out lines, checking how the
 * cylinder count limits the firing tables.
 */
#include "log_test_support.h"

#include "recording/log_header.h"

using namespace vesk;
using namespace vesk::test;

namespace {

// Every group of the longest parameter frame received.
void every_group(model& m, int sensor)
{
    // There are fourteen entries for num_cyl = 12, so the last two lie past the count, where the
    // header stops listing. Codes from 101 and from 201 are bank codes, written A1 and B1 onward,
    // so 206 reads B6.
    sensor_rec& r = m.sensors[sensor];
    m.log_mode = 0;
    m.scale_polar_t = 0.5;
    m.scale_polar_a = 0.04;
    m.sensor_setup[sensor].typecode = QStringLiteral("T800");
    r.engine_typ = 2;
    r.engine_layout = 1;
    r.num_cyl = 12;
    r.firing_order = {101, 206, 105, 202, 103, 204, 106, 201, 102, 205, 104, 203, 7, 7};
    r.firing_angle = {0, 45, 120, 165, 240, 285, 360, 405, 480, 525, 600, 645, 9, 9};
    r.tst_params = true;
    r.tst_time = 30;
    r.tst_len = 5;
    r.ac_params = true;
    r.eva_ver_ac = QStringLiteral("EV-AC 2.31");
    r.eva_ver = QStringLiteral("EV 1.07");
    r.ialmlevel1 = 40;
    r.ialmlevel2 = 80;
    r.ialmrpm = 300;
    r.aimp_params = true;
    r.impoffset = 479;
    r.aimp_del = 12;
    r.aimp_len = 3;
    r.aimp_level = 60;
    r.dc_percent_valid = true;
    r.dc_percent = 75;
    r.theff_alm = 55;
    r.theff_cnt = 8;
    r.alminhibit = 600;
    r.eva_snr = QStringLiteral("12345678");
    r.alarmlevel = 3;
    r.prealarmlevel = 70;
    r.overspeed = 560;
    r.rated_speed = 500;
    r.rpm_factor = 0.1;
    r.rpm_unit = QStringLiteral("RPM /10");
}

// The shortest frame after a longer one: the old values of the missing groups
// are still stored, but their flags and markers say they were not received.
void no_optional_group(model& m, int sensor)
{
    // Starting from every_group leaves the optional groups' old values in the record. Only the
    // cleared flags below mark them as not received, so the fixture shows whether the header goes
    // by the flags.
    every_group(m, sensor);
    sensor_rec& r = m.sensors[sensor];
    m.log_mode = 1;
    m.scale_polar_t = 1;
    m.scale_polar_a = 150;
    m.sensor_setup[sensor].typecode = QStringLiteral("unknown");
    r.engine_typ = 4;
    r.engine_layout = 0;
    r.num_cyl = 6;
    r.firing_order = {1, 5, 3, 6, 2, 4};
    r.firing_angle = {0, 240, 480, 120, 600, 360};
    r.tst_params = false;
    r.ac_params = false;
    r.aimp_params = false;
    r.dc_percent_valid = false;
    r.theff_alm = 9999;
    r.theff_cnt = 9999;
    r.alminhibit = 99999;
    r.eva_snr = QStringLiteral("inactive");
    r.alarmlevel = 2;
    r.prealarmlevel = 80;
    r.overspeed = 100;
    r.rated_speed = 90;
    r.rpm_factor = 1;
    r.rpm_unit = QStringLiteral("RPM");
}

// Sensor 2's chart shows one hour; the others keep the start-up look.
struct hour_span_on_sensor_2 final : chart_properties {
    // Sensor indices count from zero, so index 1 is sensor 2, which the second case logs against
    // the hourly fixture. Index 0 keeps design_chart_look unchanged.
    strip_chart_look chart_look(int sensor) const override
    {
        strip_chart_look c = design_chart_look();
        if (sensor == 1)
            c.x_axis_span = 1.0 / 24;
        return c;
    }
};

// Splits the header on CR LF and returns the first line starting with prefix, or an empty string
// when none does. A missing line therefore fails the comparison. The prefix carries the
// eight-space indentation.
QString header_line(const QByteArray& header, const char* prefix)
{
    for (const QString& line : QString::fromUtf8(header).split(QLatin1String("\r\n")))
        if (line.startsWith(QLatin1String(prefix)))
            return line;
    return QString();
}

} // namespace

// hour_writer shares the base fixture's model, gate, settings and clock but takes hour_charts for
// its chart look. hour_charts is declared first because members are built in declaration order and
// the writer is handed it at construction.
class log_header_file : public log_test {
protected:
    hour_span_on_sensor_2 hour_charts;
    log_writer hour_writer{m, gate, settings, clk, hour_charts};
};

TEST_F(log_header_file, new_file_is_the_exact_header_then_log_started)
{
    const struct {
        const char* fixture;
        int sensor;
        void (*set)(model&, int sensor);
        QDateTime time;
    } cases[] = {
        {"log_header_param_251_every_group.xlg", 0, every_group, at(2025, 12, 13, 14, 5, 9)},
        {"log_header_param_183_hourly_none.xlg", 1, no_optional_group, at(2025, 12, 13, 7, 30, 0)},
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        configure(c.sensor + 1, QStringLiteral("logs/"), QStringLiteral("Engine %1").arg(c.sensor + 1));
        c.set(m, c.sensor);
        clk.set(c.time);
        gate.open[c.sensor] = false;
        hour_writer.createlog(c.sensor);

        const QByteArray expected = file_bytes(QStringLiteral(VESK_TEST_DATA "/") + QLatin1String(c.fixture));
        ASSERT_FALSE(expected.isEmpty());
        // This is the clock's time as hh:mm:ss, so the first case expects <!-- 14:05:09 Log
        // Started --> followed by CR LF.
        const QByteArray started =
            "<!-- " + c.time.time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + " Log Started -->\r\n";
        EXPECT_EQ(file_bytes(hour_writer.open_path(c.sensor)), expected + started);
    }
}

TEST(log_header, firing_order_and_angles_list_only_real_cylinders)
{
    const struct {
        const char* what;
        std::int32_t num_cyl;
        std::array<std::int32_t, 6> order;
        const char* order_line;
        const char* angle_line;
    } cases[] = {
        {"in-line",
         6,
         {1, 5, 3, 6, 2, 4},
         "        <FIRINGORDER> 1 5 3 6 2 4 </FIRINGORDER>",
         "        <FIRINGANGLE> 10 11 12 13 14 15 </FIRINGANGLE>"},
        {"bank codes",
         4,
         {101, 201, 150, 250},
         "        <FIRINGORDER> A1 B1 A50 B50 </FIRINGORDER>",
         "        <FIRINGANGLE> 10 11 12 13 </FIRINGANGLE>"},
        {"codes 100 and 200 write nothing",
         4,
         {100, 99, 200, 0},
         "        <FIRINGORDER> 99 0 </FIRINGORDER>",
         "        <FIRINGANGLE> 10 11 12 13 </FIRINGANGLE>"},
        {"no cylinders", 0, {1, 2}, "        <FIRINGORDER> </FIRINGORDER>", "        <FIRINGANGLE> </FIRINGANGLE>"},
        {"negative count", -3, {1, 2}, "        <FIRINGORDER> </FIRINGORDER>", "        <FIRINGANGLE> </FIRINGANGLE>"},
    };
    // Angles are set to 10 + k, so each shows its index. A code of 100 or 200 drops out of the
    // order line, yet the angle line still lists all four cylinders. A count of zero or below
    // leaves both tags empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model m;
        sensor_rec& r = m.sensors[2];
        r.num_cyl = c.num_cyl;
        std::copy(c.order.begin(), c.order.end(), r.firing_order.begin());
        for (int k = 0; k < kMaxCylinders; ++k)
            r.firing_angle[k] = 10 + k;
        const QByteArray h = log_header(m, 2, QString(), design_chart_look(), at(2025, 12, 13, 14, 5, 9));
        EXPECT_EQ(header_line(h, "        <FIRINGORDER>"), QLatin1String(c.order_line));
        EXPECT_EQ(header_line(h, "        <FIRINGANGLE>"), QLatin1String(c.angle_line));
    }
}

// num_cyl comes from the frame unchecked; the tables hold 24 cylinders.
TEST(log_header, cylinder_count_beyond_the_table_lists_24_entries)
{
    model m;
    sensor_rec& r = m.sensors[0];
    r.num_cyl = 65535;
    r.firing_order.fill(3);
    r.firing_angle.fill(7);
    // NUMZYL keeps the raw 65535, while both lists stop at 24 entries, the size of the tables.
    const QByteArray h = log_header(m, 0, QString(), design_chart_look(), at(2025, 12, 13, 14, 5, 9));
    EXPECT_EQ(header_line(h, "        <NUMZYL>"), QLatin1String("        <NUMZYL> 65535 </NUMZYL>"));
    EXPECT_EQ(header_line(h, "        <FIRINGORDER>"), QLatin1String("        <FIRINGORDER>") +
                                                           QString(QLatin1String(" 3")).repeated(24) +
                                                           QLatin1String(" </FIRINGORDER>"));
    EXPECT_EQ(header_line(h, "        <FIRINGANGLE>"), QLatin1String("        <FIRINGANGLE>") +
                                                           QString(QLatin1String(" 7")).repeated(24) +
                                                           QLatin1String(" </FIRINGANGLE>"));
}
