/*
 * Tests display_settings_dialog against a settings file in a temporary folder. key reads a value
 * straight from the file bytes, leading blank included, and reloaded parses the file as the next
 * program start would. selected finds which option of a radio group is checked. The tests check
 * that each click updates the model at once and that Ok writes text which loads back to the same
 * choice. They also check that a stored value checks only an exactly equal option and that Default
 * changes just the two factors, and only while not logging. Closing without Ok writes nothing, and
 * a file that cannot be written is reported.
 */
#include "core/settings_store.h"
#include "support/named_rows.h"
#include "ui/dialogs/dialog_fakes.h"
#include "ui/dialogs/display_settings_dialog.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;
using namespace vesk::test;

namespace {

class display_settings : public ::testing::Test {
protected:
    // The file the store writes; it does not exist until Ok saves.
    QString ini() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    QByteArray file() const { return file_bytes(ini()); }
    // The value as the file holds it, blanks included.
    QString key(const char* name) const
    {
        const QByteArray content = file();
        // Looking for a leading CR-LF finds a key only at the start of a line, never inside a
        // longer name.
        const QByteArray entry = "\r\n" + QByteArray(name) + '=';
        const qsizetype at = content.indexOf(entry);
        if (at < 0)
            return QStringLiteral("<missing>");
        const qsizetype from = at + entry.size();
        // The value runs to the next CR-LF. If the last line has none, indexOf gives -1, the
        // length goes negative and mid returns the rest.
        return QString::fromLatin1(content.mid(from, content.indexOf("\r\n", from) - from));
    }
    model reloaded() const { return loaded_settings(ini()); }
    // The option of the group that is selected; -1 for none.
    template <typename Get>
    static int selected(const display_settings_dialog& d, Get option, int count)
    {
        for (int k = 0; k < count; ++k)
            if ((d.*option)(k)->isChecked())
                return k;
        return -1;
    }

    QTemporaryDir dir;
    model m;
    // Members initialise in declaration order, so dir exists before ini() gives the store its
    // path.
    settings_store store{ini()};
    recording_boxes boxes;
};

} // namespace

TEST_F(display_settings, each_choice_acts_at_once_and_ok_writes_its_text_that_loads_back_to_the_same_choice)
{
    const struct {
        const char* caption;
        double factor;
        const char* text;
    } factors[] = {
        {"x 5", 5, " 5"},      {"x 3", 3, " 3"},      {"x 2", 2, " 2"},      {"x 1", 1, " 1"},
        {"x 0.5", 0.5, " .5"}, {"x 0.2", 0.2, " .2"}, {"x 0.1", 0.1, " .1"}, {"x 0.03", 0.03, " .03"},
    };
    const struct {
        const char* caption;
        std::int16_t ms;
        const char* text;
    } periods[] = {
        {"100 ms", 100, " 100"},
        {"250 ms", 250, " 250"},
        {"500 ms", 500, " 500"},
        {"1000 ms", 1000, " 1000"},
    };
    const struct {
        const char* caption;
        std::int16_t mode;
        const char* text;
    } log_times[] = {
        {"1 hour", 1, " 1"},
        {"1 day  (24 hours)", 0, " 0"},
    };
    for (int k = 0; k < 8; ++k) {
        // Each pass sets all four groups. k walks the angle factors, t walks the thermo factors
        // backwards, r cycles the four periods twice and l alternates. For example, k = 5 picks x
        // 0.2, x 2, 250 ms and 1 day.
        const int t = 7 - k, r = k % 4, l = k % 2;
        {
            display_settings_dialog d(m, m, store, boxes);
            ASSERT_EQ(d.angle_scale_option(k)->text(), QLatin1String(factors[k].caption));
            ASSERT_EQ(d.thermo_scale_option(t)->text(), QLatin1String(factors[t].caption));
            ASSERT_EQ(d.refresh_option(r)->text(), QLatin1String(periods[r].caption));
            ASSERT_EQ(d.log_period_option(l)->text(), QLatin1String(log_times[l].caption));
            d.angle_scale_option(k)->click();
            d.thermo_scale_option(t)->click();
            d.refresh_option(r)->click();
            d.log_period_option(l)->click();
            // Each click updates the model before Ok; for example, option 4 gives a factor of 0.5.
            EXPECT_EQ(m.scale_polar_a, factors[k].factor) << k;
            EXPECT_EQ(m.scale_polar_t, factors[t].factor) << k;
            EXPECT_EQ(m.upd_periode, periods[r].ms) << k;
            EXPECT_EQ(m.log_mode, log_times[l].mode) << k;
            d.ok_button()->click();
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(key("scale_polar_a"), QLatin1String(factors[k].text)) << k;
        EXPECT_EQ(key("scale_polar_t"), QLatin1String(factors[t].text)) << k;
        EXPECT_EQ(key("upd_periode"), QLatin1String(periods[r].text)) << k;
        EXPECT_EQ(key("log_mode"), QLatin1String(log_times[l].text)) << k;

        model back = reloaded();
        // A fresh dialog over the reloaded model must check the same options, so the written text
        // loads back exactly.
        display_settings_dialog again(back, back, store, boxes);
        EXPECT_EQ(selected(again, &display_settings_dialog::angle_scale_option, 8), k);
        EXPECT_EQ(selected(again, &display_settings_dialog::thermo_scale_option, 8), t);
        EXPECT_EQ(selected(again, &display_settings_dialog::refresh_option, 4), r);
        EXPECT_EQ(selected(again, &display_settings_dialog::log_period_option, 2), l);
    }
    const QByteArray written = file();
    // Ok writes the keys in this order: scale_polar_a, scale_polar_t, log_mode, upd_periode.
    EXPECT_LT(written.indexOf("scale_polar_a"), written.indexOf("scale_polar_t"));
    EXPECT_LT(written.indexOf("scale_polar_t"), written.indexOf("log_mode"));
    EXPECT_LT(written.indexOf("log_mode"), written.indexOf("upd_periode"));
}

namespace {

struct stored_case {
    const char* name;
    double scale;
    std::int16_t period;
    std::int16_t mode;
    // The index expected to be checked in each group, or -1 when none is.
    int option, refr, logtime;
    friend void PrintTo(const stored_case& c, std::ostream* os) { *os << c.name; }
};

class display_settings_stored : public display_settings, public ::testing::WithParamInterface<stored_case> {};

} // namespace

TEST_P(display_settings_stored, a_stored_value_selects_only_the_option_it_equals_exactly)
{
    const stored_case& c = GetParam();
    // Both factors get the same value, so both groups expect the same option.
    m.scale_polar_a = m.scale_polar_t = c.scale;
    m.upd_periode = c.period;
    m.log_mode = c.mode;
    display_settings_dialog d(m, m, store, boxes);
    EXPECT_EQ(selected(d, &display_settings_dialog::angle_scale_option, 8), c.option);
    EXPECT_EQ(selected(d, &display_settings_dialog::thermo_scale_option, 8), c.option);
    EXPECT_EQ(selected(d, &display_settings_dialog::refresh_option, 4), c.refr);
    EXPECT_EQ(selected(d, &display_settings_dialog::log_period_option, 2), c.logtime);
}

INSTANTIATE_TEST_SUITE_P(stored, display_settings_stored,
                         ::testing::Values(stored_case{"missing_keys", 0, 0, 0, -1, -1, 1},
                                           stored_case{"exact_values", 0.1, 250, 1, 6, 1, 0},
                                           stored_case{"a_sum_that_misses_0_3", 0.1 + 0.2, 300, 2, -1, -1, -1},
                                           stored_case{"x_0_03", 0.03, 1000, -1, 7, 3, -1},
                                           stored_case{"next_double_above_0_03", std::nextafter(0.03, 1.0), 100, 0, -1,
                                                       0, 1}),
                         row_name{});

namespace {

struct default_case {
    const char* name;
    bool logging;
    double a, t;
    friend void PrintTo(const default_case& c, std::ostream* os) { *os << c.name; }
};

class display_settings_defaults : public display_settings, public ::testing::WithParamInterface<default_case> {};

} // namespace

TEST_P(display_settings_defaults, set_the_factors_only_while_not_logging_and_write_nothing)
{
    const default_case& c = GetParam();
    m.logging_active = c.logging;
    m.scale_polar_a = 2;
    m.scale_polar_t = 0.1;
    m.upd_periode = 500;
    m.log_mode = 1;
    display_settings_dialog d(m, m, store, boxes);
    // Each of the four frames is disabled while logging and enabled otherwise.
    for (QGroupBox* f : {d.angle_scale_frame(), d.thermo_scale_frame(), d.log_period_frame(), d.refresh_frame()})
        EXPECT_EQ(f->isEnabled(), !c.logging) << f->objectName().toStdString();
    // When idle, Default sets x 0.5 for angle and x 3 for thermo (options 4 and 1). While logging
    // the factors stay 2 and 0.1. Either way the period and log mode are left alone.
    d.default_button()->click();
    EXPECT_EQ(m.scale_polar_a, c.a);
    EXPECT_EQ(m.scale_polar_t, c.t);
    EXPECT_EQ(m.upd_periode, 500);
    EXPECT_EQ(m.log_mode, 1);
    EXPECT_EQ(selected(d, &display_settings_dialog::angle_scale_option, 8), c.logging ? 2 : 4);
    EXPECT_EQ(selected(d, &display_settings_dialog::thermo_scale_option, 8), c.logging ? 6 : 1);
    // Default writes nothing; only Ok saves.
    EXPECT_FALSE(QFile::exists(ini()));
}

INSTANTIATE_TEST_SUITE_P(default_settings, display_settings_defaults,
                         ::testing::Values(default_case{"idle", false, 0.5, 3.0},
                                           default_case{"logging", true, 2, 0.1}),
                         row_name{});

TEST_F(display_settings, closing_without_ok_keeps_the_choice_in_memory_only)
{
    m.scale_polar_a = 0.5;
    {
        display_settings_dialog d(m, m, store, boxes);
        d.angle_scale_option(2)->click();
        // reject keeps the clicked factor of 2 in the model but writes no file.
        d.reject();
    }
    EXPECT_EQ(m.scale_polar_a, 2);
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(display_settings, ok_reports_a_settings_file_it_could_not_write_and_stays_open)
{
    // The folder in this path does not exist, so the save fails.
    settings_store unwritable(dir.filePath(QStringLiteral("no such folder/Vesk-Logger_4.ini")));
    display_settings_dialog d(m, m, unwritable, boxes);
    d.show();
    d.ok_button()->click();
    // Exactly one message box, naming the file path, and the dialog stays shown.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(unwritable.path()));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(display_settings, a_settings_file_the_program_made_itself_selects_the_period_in_force)
{
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file has no upd_periode key. Reloading it must give the period that checks the 250
        // ms option, and Ok then writes that period out.
        f.write("[Vesk-Logger_4]\r\nadc_offset=479\r\nzyl_speed_range=1\r\n");
    }
    m = reloaded();
    display_settings_dialog d(m, m, store, boxes);
    EXPECT_EQ(selected(d, &display_settings_dialog::refresh_option, 4), 1) << "250 ms";
    d.ok_button()->click();
    EXPECT_EQ(key("upd_periode"), QStringLiteral(" 250"));
}
