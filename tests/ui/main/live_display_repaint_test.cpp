// The live display sets every gauge, digit, caption and view on every tick;
// what did not change must not repaint. Only the strip charts take a new
// point each tick.

#include "shown_main_window.h"
#include "ui/controls/strip_chart.h"
#include "ui/logic/live_display.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QTest>
#include <QWidget>

namespace vesk {
namespace {

// The paint events of every widget of the program, by widget.
class paint_log : public QObject {
public:
    paint_log() { qApp->installEventFilter(this); }
    ~paint_log() override { qApp->removeEventFilter(this); }
    QMap<QString, int> painted; // class and object name of each widget painted
    int count(const QWidget* w) const { return counts_.value(w); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            ++counts_[static_cast<QWidget*>(o)];
            if (!qobject_cast<strip_chart*>(o))
                ++painted[QLatin1String(o->metaObject()->className()) + u' ' + o->objectName()];
        }
        return false;
    }

private:
    QMap<const QWidget*, int> counts_;
};

class live_display_repaint : public test::shown_main_window {};

TEST_F(live_display_repaint, a_tick_with_unchanged_values_repaints_only_the_strip_charts)
{
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_rec& s = m.sensors[i];
        s.tsignal = 40 + i;
        s.speed = 500 + 100 * i;
        s.tvoltage = 1234;
        s.teff_dc = 60;
        s.teff_ac = 30;
        s.params_valid = true;
        s.overspeed = 1000;
        m.sensor_setup[i].th_dig_val = std::int16_t(i % 2);
        s.alarmlevel = 2;
        s.ac_params = i % 2 == 0; // the impulse digits lit, and dark
        s.impulse_value = 7;
        s.aimp_params = true;
        s.aimp_level = 57;
        s.dc_percent_valid = true;
        s.dc_percent = 81;
        s.eva_mode = i < 2 ? 1 : 0; // both panel views
        m.channel_running[i] = true;
    }
    live_display live(m, w().panel_displays());

    // Every widget of a window that waits for a repaint gets it in the same
    // pass: once the marker has repainted, so has everything that was due.
    QWidget marker(w().client_area());
    marker.setAttribute(Qt::WA_OpaquePaintEvent);
    marker.setGeometry(0, 0, 1, 1);
    marker.show();
    paint_log paints;
    auto settled = [&] {
        const int m = paints.count(&marker);
        marker.update();
        return QTest::qWaitFor([&] { return paints.count(&marker) > m; }, 5000);
    };

    live.update_charts();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(paints.painted.isEmpty()) << "the first tick shows the values";

    paints.painted.clear();
    clk.advance_seconds(1);
    live.update_charts();
    ASSERT_TRUE(settled());
    paints.painted.remove(QStringLiteral("QWidget "));
    EXPECT_TRUE(paints.painted.isEmpty()) << QStringList(paints.painted.keys()).join(u", ").toStdString();
}

} // namespace
} // namespace vesk
