// Pictures of the main window and of each instrument control, drawn from the
// same fixed values every run: taken with two builds and compared pixel by
// pixel, they show whether a change to the painting changed the screen.
//
//   bench_screen_pictures OUT_DIR             writes numbered PNGs into OUT_DIR
//   bench_screen_pictures --compare A B [D]   compares the PNGs of two folders,
//                                             D receives a picture of each difference
//
// Each step gives two pictures: "*-grab" renders the window anew, "*-screen"
// is what the window's own, incrementally updated, pixels hold. Run with
// QT_QPA_PLATFORM=offscreen (a 1280 x 1024 screen, see bench/program_setup.sh)
// or under xvfb-run.
#include "core/model.h"
#include "platform/clock.h"
#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/led_round.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/palette.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/seven_segment.h"
#include "ui/controls/strip_chart.h"
#include "ui/logic/live_display.h"
#include "ui/logic/polar_profiles.h"
#include "ui/logic/view_options.h"
#include "ui/logic/window_state.h"
#include "ui/main/close_handling.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace vesk;

namespace {

// Long enough for a strip chart's deferred repaint.
constexpr int kSettleMs = 1100;

// Pumps the event queue for at least `ms` milliseconds, up to 20 ms per round, so queued paints
// and timers get to run; with `ms` 0 the do-while still makes one round, which is how the tick
// loops below get a single paint pass.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (t.elapsed() < ms);
}

// Writes numbered picture pairs into one folder; one object is shared by every scene of a run, so
// numbering goes on across scenes and two runs name the same step alike.
class pictures {
public:
    // mkpath also makes missing parent folders; its result is not checked, so a folder that cannot
    // be made shows only as pictures that were never written.
    explicit pictures(QString dir) : dir_(std::move(dir)) { QDir().mkpath(dir_); }

    // Settles before grabbing so deferred repaints have happened; every caller here leaves the
    // default of 1100 ms.
    void take(QWidget& w, const char* name, int settle_ms = kSettleMs)
    {
        settle(settle_ms);
        // n_ is pre-incremented, so the first stem is "001-<name>"; the three zero-padded digits
        // keep the name order in compare() the same as the order of taking for up to 999 pictures.
        const QString stem = dir_ + QStringLiteral("/%1-%2").arg(++n_, 3, 10, QLatin1Char('0')).arg(name);
        // grab() has the widget paint itself anew into a pixmap; both pictures are converted to
        // RGB32 so the two kinds and the two builds' files share one pixel format.
        w.grab().toImage().convertToFormat(QImage::Format_RGB32).save(stem + QStringLiteral("-grab.png"));
        // grabWindow reads what the native window holds after its incremental updates, so it can
        // differ from the grab picture when an update leaves part of the window stale.
        w.screen()
            ->grabWindow(w.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .save(stem + QStringLiteral("-screen.png"));
    }

private:
    // The output folder, without a trailing slash.
    QString dir_;
    // How many pictures have been taken so far.
    int n_ = 0;
};

// All three consumer roles polar_profiles needs, doing nothing and answering false to every tick
// query, so only the main window's own controls are drawn.
class null_consumers final : public detailed_display, public bar_diagrams, public cylinder_values {
public:
    void detail_clear() override {}
    void detail_draw_scale() override {}
    void detail_draw_engine(engine_drawing) override {}
    void detail_draw_refcircle() override {}
    void detail_take_thermo_profile() override {}
    void detail_take_speed_profile() override {}
    bool detail_tsrel_ticked() override { return false; }
    bool detail_tsabs_ticked() override { return false; }
    bool detail_aa_ticked() override { return false; }
    void detail_draw_thermo() override {}
    void detail_draw_thermo_abs() override {}
    void detail_draw_angle() override {}
    void refresh_speed_bar_window() override {}
    void refresh_thermo_bar_window() override {}
    void evaluate_speed_for_modbus(int) override {}
    void evaluate_thermo_for_modbus(int) override {}
};

// Sets cancel on every close query it receives.
class never_close final : public close_handling {
public:
    void query_close(bool& cancel) override { cancel = true; }
};

// The values a sensor's Evaluator would have sent by tick t.
void sensor_values(sensor_rec& s, int i, int t)
{
    // Every value depends only on sensor index i and tick t, so each run and each build gets the
    // same numbers; for i 0 and t 0 the thermosignal is int(40 + 0) + 0 = 40.
    s.tsignal = int(40 + 30 * std::sin(t / 15.0 + i)) + t % 7;
    // At t 0 the speed is 300 + 250·i, so 300 for sensor 0 and 1050 for sensor 3.
    s.speed = int(300 + 250 * i + 80 * std::sin(t / 40.0));
    s.tvoltage = 2000 + 700 * std::sin(t / 20.0 + i);
    s.teff_dc = int(60 + 20 * std::cos(t / 25.0));
    s.teff_ac = 30 + t % 13;
    s.params_valid = t > 5;
    // Indexed by i, so i must stay below 4.
    const int overspeed[] = {100, 300, 1000, 2900};
    s.overspeed = overspeed[i];
    // Steps through 0 to 5, moving on every 50 ticks, with each sensor one step ahead of the
    // previous.
    s.alarmlevel = (t / 50 + i) % 6;
    s.ac_params = (t / 30 + i) % 2 == 0;
    s.impulse_value = (t / 10) % 10;
    s.aimp_params = i != 3;
    // Runs from −20 at t 0 up to 119 at t 139, so the level also goes below zero.
    s.aimp_level = t % 140 - 20;
    s.dc_percent_valid = i != 2;
    // Climbs in steps of 3 and wraps at 120, so it passes above 100.
    s.dc_percent = (t * 3) % 120;
    // Sensor 1 is always in mode 0; sensor 2 is kEvaModeUnseen until tick 200 and then 1, like the
    // others.
    s.eva_mode = i == 1 ? 0 : (i == 2 && t < 200 ? kEvaModeUnseen : 1);
    for (int k = 0; k < 256; ++k) {
        s.thermo_profile[k] = 500 + int(20 * std::sin(k / 40.0 * (i + 1) + t)) + (k % 9);
        s.speed_profile[k] = 1000 + int(300 * std::cos(k / 21.0 + t / 7.0));
    }
}

// Called once with four sensors and once with two, so the window is pictured with both panel
// counts.
void main_window_pictures(pictures& shots, int sensors)
{
    model m;
    window_state windows;
    // max_sensors is set from `sensors` while the setup loop below fills all kSensorCount entries;
    // the tick loops touch only the first `sensors` sensors.
    m.max_sensors = std::int16_t(sensors);
    m.upd_periode = 100;
    m.scale_polar_a = 0.03;
    m.scale_polar_t = 1;
    m.xy_tha = 1;
    m.xy_tmv = 1;
    m.xy_theff = 1;
    for (int i = 0; i < kSensorCount; ++i) {
        m.sensor_setup[i].location = QStringLiteral("Engine%1").arg(i + 1);
        m.sensor_setup[i].text_almrel1 = QStringLiteral("Alarmrel 1");
        m.sensor_setup[i].text_almrel2 = QStringLiteral("Alarmrel 2");
        // Only sensor 3 gets th_dig_val 1, which thermo_look_for turns into its look below.
        m.sensor_setup[i].th_dig_val = std::int16_t(i == 3);
    }
    // A manual clock that moves only when run() sets it, so chart time stamps are equal on every
    // run.
    manual_clock clk(QDateTime(QDate(2026, 3, 14), QTime(9, 58, 0)));
    never_close closing;
    main_window w(clk, closing);
    w.prepare_panels(m);
    for (int i = 0; i < kSensorCount; ++i)
        w.set_thermo_look(i, thermo_look_for(m.sensor_setup[i].th_dig_val));
    w.set_time_span_captions(
        {QStringLiteral("2 min"), QStringLiteral("10 min"), QStringLiteral("1 hour"), QStringLiteral("24 hours")});
    w.setWindowTitle(QStringLiteral("pictures"));
    w.move(0, 0);
    w.show();
    // A shorter settle before the first picture's own 1100 ms, so the window is laid out first.
    settle(300);
    shots.take(w, "start");

    null_consumers nulls;
    // The one null object fills all three consumer slots.
    polar_profiles polar(m, m, windows, w, {nulls, nulls, nulls});
    polar.draw_ref_circles();
    live_display live(m, w.panel_displays());
    live.apply_update_period();
    for (int i = 0; i < sensors; ++i)
        m.channel_running[i] = true;

    // Ticks run from `from` to `to` − 1, each moving the clock 100 ms; with paint_every 0 nothing
    // is painted between ticks and all updates wait for the next take()'s settle.
    auto run = [&](int from, int to, int paint_every) {
        for (int t = from; t < to; ++t) {
            clk.set(clk.now().addMSecs(100));
            for (int i = 0; i < sensors; ++i) {
                sensor_values(m.sensors[i], i, t);
                // Each sensor's polar plot is redrawn every 17 ticks; sensor 2, for example, at t
                // 2, 19, 36.
                if (t % 17 == i) {
                    polar.disp_thermosignal(i);
                    polar.disp_angle_acc(i);
                }
            }
            live.update_charts();
            if (paint_every > 0 && t % paint_every == 0)
                settle(0);
        }
    };
    run(0, 60, 3);
    shots.take(w, "ticks-60");

    w.set_led_ready(0, true);
    w.set_led_prealarm(1, true);
    w.set_led_alarm(2, true);
    w.show_inhibit_display(1, QStringLiteral("1800"));
    w.set_status_panel_text(QStringLiteral("Sensor 2: no data"));
    for (int k = 0; k < 12; ++k)
        w.append_status_text(QStringLiteral("09:58:%1 event line %2").arg(k, 2, 10, QLatin1Char('0')).arg(k));
    run(60, 250, 5);
    shots.take(w, "ticks-250-lights");

    // a stopped channel leaves a gap, a hidden trace goes with its legend entry
    m.channel_running[0] = false;
    run(250, 290, 4);
    m.channel_running[0] = true;
    w.set_strip_chart_channel_visible(1, chart_channel::thermo_mv, false);
    // No painting between ticks, so the gap and the hidden trace must show up in a single repaint.
    run(290, 400, 0);
    shots.take(w, "gap-hidden-trace");

    w.set_thermo_look(0, thermo_look_for(1));
    w.set_speed_gauge_range(0, 3000, 4);
    w.set_speed_gauge_first_section_end(0, 2000);
    w.set_speed_gauge_second_section_end(0, 2600);
    w.show_relay_names(1);
    w.clear_status_panel();
    w.hide_polar_channels(2);
    run(400, 420, 2);
    shots.take(w, "looks-changed");

    w.set_chart_time_axis(0, 0, 1.0 / 144);
    w.set_chart_time_axis(1, 0, 1.0 / 24);
    w.set_chart_paused(2, true);
    // 480 ticks, 48 s of clock time, while chart 2 is paused.
    run(420, 900, 7);
    shots.take(w, "spans-paused");

    w.set_chart_paused(2, false);
    w.toggle_chart_zoom(0);
    run(900, 930, 3);
    shots.take(w, "zoomed");

    // The second toggle on chart 0 undoes the zoom from the earlier step.
    w.toggle_chart_zoom(0);
    w.toggle_chart_zoom(3);
    w.zero_value_displays(3);
    w.status_leds_off(0);
    // No ticks run here, so this picture shows only the direct state changes once they are
    // painted.
    shots.take(w, "zoom-other");

    w.resize(1280, 1000);
    run(930, 950, 0);
    shots.take(w, "resized");

    // values a display cannot show
    for (int i = 0; i < sensors; ++i) {
        sensor_rec& s = m.sensors[i];
        // Even sensors get 1'000'000'000 and odd ones −500; odd sensors also get a NaN voltage.
        s.speed = i % 2 ? -500 : 1'000'000'000;
        s.tsignal = -5;
        s.tvoltage = i % 2 ? std::numeric_limits<double>::quiet_NaN() : -123456;
        s.teff_dc = std::numeric_limits<std::int32_t>::max();
    }
    // A single tick, so the out-of-range values reach the charts once.
    clk.set(clk.now().addMSecs(100));
    live.update_charts();
    shots.take(w, "out-of-range");
}

// The controls alone, on a frame like the sensor frame they stand in.
void controls(pictures& shots)
{
    // Each point adds 100 ms, so the clock reads 23:59:50 after the first 200 points and passes
    // midnight 100 points into the 500-point run.
    manual_clock clk(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 30)));
    QWidget host;
    host.setWindowTitle(QStringLiteral("controls"));
    host.setGeometry(0, 0, 1000, 700);
    // Every control is created with a parent, so host owns them and deletes them with itself.
    auto* frame = new QGroupBox(QStringLiteral("1: Engine1"), &host);
    frame->setGeometry(5, 5, 500, 260);
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);

    auto* angular = new angular_gauge(frame);
    angular->setGeometry(8, 8, 121, 117);
    auto* big_angular = new angular_gauge(frame);
    big_angular->setGeometry(140, 10, 220, 200);
    auto* small_angular = new angular_gauge(frame);
    small_angular->setGeometry(370, 10, 50, 46);
    auto* linear = new linear_gauge(frame);
    linear->setGeometry(8, 130, 57, 113);
    linear->setAutoFillBackground(true);
    auto* tall_linear = new linear_gauge(&host);
    tall_linear->setGeometry(520, 5, 80, 300);
    auto* digits = new seven_segment(4, &host);
    digits->setGeometry(620, 5, 76, 28);
    auto* digit = new seven_segment(1, &host);
    digit->setGeometry(710, 5, 22, 28);
    auto* analog = new analog_display(1, &host);
    analog->setGeometry(620, 50, 79, 30);
    auto* analog2 = new analog_display(2, &host);
    analog2->setGeometry(620, 90, 71, 19);
    auto* led = new led_round(kGreen, &host);
    led->setGeometry(620, 120, 25, 25);
    auto* polar = new polar_plot(&host);
    polar->setGeometry(620, 160, 126, 121);
    auto* chart = new strip_chart(clk, &host);
    chart->setGeometry(5, 320, 632, 370);
    // With this attribute Qt does not clear the background before painting, so the chart must fill
    // every pixel itself.
    chart->setAttribute(Qt::WA_OpaquePaintEvent);
    // Texts take what their fonts leave open from the widget's font.
    QFont bold = frame->font();
    bold.setBold(true);
    bold.setItalic(true);
    frame->setFont(bold);
    // The small chart sits inside this container, so it takes the bold italic font from its
    // parent.
    auto* italic = new QWidget(&host);
    italic->setGeometry(650, 320, 300, 150);
    italic->setFont(bold);
    auto* small_chart = new strip_chart(clk, italic);
    small_chart->setGeometry(0, 0, 300, 150);

    for (strip_chart* c : {chart, small_chart}) {
        c->add_channel(QStringLiteral("Tsig %DCA"), kAlarmRed);
        c->add_channel(QStringLiteral("RPM   "), QColor(0, 192, 0));
        c->add_channel(QStringLiteral("TAlm 100%"), kBlue);
        c->set_capacity(500000);
        c->set_title(QStringLiteral("1: Engine1"));
        c->set_update_period(100);
    }
    polar->add_channel();
    polar->add_channel();
    polar->set_channel_color(0, kWhite);
    polar->set_channel_color(1, kAlarmRed);
    polar->set_frame_color(kBlue);
    host.show();
    settle(300);
    shots.take(host, "controls-start");

    int t = 0;
    // t is shared across calls, so the sine curves go on where the last call stopped.
    auto points = [&](int n) {
        for (int k = 0; k < n; ++k, ++t) {
            clk.set(clk.now().addMSecs(100));
            for (strip_chart* c : {chart, small_chart}) {
                const auto idx = c->add_time_point();
                c->begin_update();
                c->set_value(0, idx, 50 + 40 * std::sin(t / 9.0));
                // Channel 1 gets no value for 10 of every 50 points, which leaves a gap in its
                // trace.
                if (t % 50 < 40)
                    c->set_value(1, idx, 120 - t % 100);
                c->set_value(2, idx, 100);
                c->end_update();
            }
            if (k % 3 == 0)
                settle(0);
        }
    };
    // One number drives every control, scaled per control; the polar plot's channel 1 is cleared
    // and filled again with 256 points each time.
    auto values = [&](double v) {
        angular->set_value(v);
        big_angular->set_value(v * 1.5);
        small_angular->set_value(v / 2);
        linear->set_value(v / 10);
        tall_linear->set_value(v / 8);
        digits->set_value(v);
        digit->set_value(v / 300);
        analog->set_value(v / 7);
        analog2->set_value(v / 100);
        led->set_on(v > 500);
        polar->clear_channel(1);
        for (int k = 0; k < 256; ++k) {
            const double a = 3.1415 / 2 - k * 0.024639215686274512;
            const double r = 30 + 10 * std::sin(k / 20.0 + v / 100);
            polar->add_point(1, r * std::cos(a), r * std::sin(a));
        }
    };
    values(437);
    points(200);
    shots.take(host, "controls-values");

    values(1199);
    angular->set_maximum(3000);
    angular->set_major_tick_count(4);
    angular->set_section_end(0, 2000);
    linear->set_maximum(250);
    tall_linear->set_pointer_color(QColor(0, 192, 0));
    digits->set_color(kNavy);
    analog->set_color(kDarkDigits);
    chart->set_channel_name(1, QStringLiteral("RPM /25"));
    chart->set_y_axis_max(300);
    chart->set_y_axis_major_ticks(4);
    small_chart->set_channel_visible(0, false);
    points(500);
    shots.take(host, "controls-restyled");

    values(-250);
    chart->set_paused(true);
    small_chart->set_title(QStringLiteral("not installed"));
    small_chart->set_background_color(kWhite);
    small_chart->set_grid_line_style(strip_chart::dash);
    points(300); // past midnight
    shots.take(host, "controls-paused");

    // NaN reaches every control at once.
    values(std::numeric_limits<double>::quiet_NaN());
    chart->set_paused(false);
    chart->setGeometry(5, 320, 500, 300);
    small_chart->set_x_axis_min(0);
    small_chart->set_x_axis_max(1.0 / 1440);
    polar->set_x_axis(-40, 80);
    frame->setTitle(QStringLiteral("2: Engine2"));
    frame->setEnabled(false);
    points(40);
    shots.take(host, "controls-resized");

    values(5000);
    angular->set_section_count(1);
    big_angular->set_section_color(1, QColor(255, 0, 255));
    linear->set_section_count(1);
    chart->remove_all_channels();
    chart->add_channel(QStringLiteral("new"), QColor(0, 128, 128));
    frame->setEnabled(true);
    points(30);
    shots.take(host, "controls-sections");
}

// Compares every PNG of folder a with the file of the same name in b; a missing or other-size file
// counts as differing, otherwise differing pixels are counted, boxed and painted magenta on a copy
// of a's picture.
int compare(const QString& a, const QString& b, const QString& diffs)
{
    if (!diffs.isEmpty())
        QDir().mkpath(diffs);
    const QStringList names = QDir(a).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    int differing = 0;
    for (const QString& name : names) {
        // A file that cannot be loaded gives a null image, and converting it keeps it null.
        const QImage x = QImage(a + u'/' + name).convertToFormat(QImage::Format_RGB32);
        const QImage y = QImage(b + u'/' + name).convertToFormat(QImage::Format_RGB32);
        if (y.isNull() || x.size() != y.size()) {
            std::printf("%s: %s\n", qPrintable(name), y.isNull() ? "missing" : "other size");
            ++differing;
            continue;
        }
        long count = 0;
        QRect box;
        QImage marked = x;
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col)
                if (x.pixel(col, row) != y.pixel(col, row)) {
                    ++count;
                    // Uniting one-pixel rectangles grows the smallest box that holds every
                    // differing pixel.
                    box |= QRect(col, row, 1, 1);
                    marked.setPixel(col, row, qRgb(255, 0, 255));
                }
        if (count > 0) {
            ++differing;
            std::printf("%s: %ld pixels differ, within %d,%d %dx%d\n", qPrintable(name), count, box.x(), box.y(),
                        box.width(), box.height());
            if (!diffs.isEmpty())
                marked.save(diffs + u'/' + name);
        }
    }
    std::printf("%lld pictures compared, %d differ\n", static_cast<long long>(names.size()), differing);
    // An empty folder a also fails, so comparing the wrong folder cannot pass.
    return names.isEmpty() || differing > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // args.value(4) is empty when no diff folder is given, and compare() then writes no diff
    // pictures.
    if (args.size() >= 4 && args[1] == QStringLiteral("--compare"))
        return compare(args[2], args[3], args.value(4));
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR | --compare DIR_A DIR_B [DIFF_DIR]\n", argv[0]);
        return 2;
    }
    pictures shots(args[1]);
    // Both main-window scenes and the controls use the same pictures object, so their numbers run
    // on in one sequence.
    main_window_pictures(shots, 4);
    main_window_pictures(shots, 2);
    controls(shots);
    return 0;
}
