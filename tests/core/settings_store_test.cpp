/*
 * Tests the settings store and the routines that load a model from an INI-style file and save it
 * back. Covered are number parsing and formatting, replacing out-of-range values at start-up and
 * writing them back, per-sensor keys, clamping, default chart period and polar scales,
 * all-or-nothing saving, byte preservation for legacy files, symlinked files, finishing an
 * interrupted write, and duplicate-key notices. The fixture writes a file with a section header
 * into a temporary folder. Each load builds a fresh model and store and runs var_load. A recording
 * view captures what the load pushes to the screen.
 */
#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_duplicates.h"
#include "core/settings_store.h"
#include "core/settings_view.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Captures the three calls var_load makes on the view. The starting values -1 and "<unset>" tell
// "never called" apart from a call that passed 0 or an empty text. Later loads overwrite earlier
// captures, so the last load wins.
struct recording_view final : settings_view {
    void set_time_span_captions(const QStringList& c) override { captions = c; }
    void select_time_span(int option) override { selected = option; }
    void set_stop_password(const QString& stored) override { password = stored; }
    QStringList captions;
    int selected = -1;
    QString password = QStringLiteral("<unset>");
};

class settings_test : public ::testing::Test {
protected:
    // The file lives inside the temporary folder, so every test starts without it and it vanishes
    // with the fixture.
    QString path() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    // Replaces the whole file with the section header followed by body. An empty body leaves a
    // file holding only the header line. Lines end in CRLF, as the store writes them (see the
    // expected content at 100).
    void put(const QByteArray& body)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Vesk-Logger_4]\r\n" + body);
    }
    QByteArray content() const { return test::file_bytes(path()); }
    // Each call uses a new store and model, so it sees only what is on disk. The load may also
    // write to the file (test at 90).
    model load()
    {
        model m;
        settings_store s(path());
        var_load(m, s, view);
        return m;
    }
    QTemporaryDir dir;
    recording_view view;
};

} // namespace

// A leading blank or plus sign is skipped. Reading stops at the first character that does not
// continue the number, so "1x" gives 1 and "1.2.3" gives 1.2. Empty or non-numeric text gives 0.
// "&H" introduces hex in either case, and "&hffff" reads as -1, so four hex digits come back as a
// negative value.
TEST(number_text, val_reads_the_leading_number)
{
    const struct {
        const char* text;
        double v;
    } cases[] = {
        {"", 0},     {"  42", 42}, {" 500", 500}, {"-1", -1},     {"1x", 1},      {"1.5", 1.5}, {"01.5", 1.5},
        {".5", 0.5}, {"abc", 0},   {"&HFF", 255}, {"&hffff", -1}, {"1.2.3", 1.2}, {"+7", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromLatin1(c.text)), c.v) << c.text;
}

// Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. Values beyond the target type
// saturate at its limits instead of wrapping, and unsigned types floor negatives at 0.
TEST(number_text, conversion_rounds_halves_to_even_and_clamps)
{
    EXPECT_EQ(to_int16(2.5), 2);
    EXPECT_EQ(to_int16(3.5), 4);
    EXPECT_EQ(to_int16(-2.5), -2);
    EXPECT_EQ(to_int16(99999), 32767);
    EXPECT_EQ(to_int16(-99999), -32768);
    EXPECT_EQ(to_uint16(70000), 65535);
    EXPECT_EQ(to_uint16(-3), 0);
    EXPECT_EQ(to_uint8(255.5), 255);
    EXPECT_EQ(to_int32(1e12), 2147483647);
}

// Non-negative numbers get one leading blank where a minus would stand. A zero before the decimal
// point is dropped, so 0.5 is " .5", but 0 alone stays " 0".
TEST(number_text, str_number_writes_a_blank_before_non_negative_numbers)
{
    EXPECT_EQ(str_number(500), " 500");
    EXPECT_EQ(str_number(0), " 0");
    EXPECT_EQ(str_number(-1), "-1");
    EXPECT_EQ(str_number(0.5), " .5");
    EXPECT_EQ(str_number(-0.25), "-.25");
    EXPECT_EQ(str_number(0.04), " .04");
    EXPECT_EQ(str_number(150), " 150");
    EXPECT_EQ(str_number(1.5), " 1.5");
}

// With no file, the model gets defaults and the view gets an empty password (not left "<unset>"),
// the four time-span captions and option 0. Only adc_offset and zyl_speed_range are created in the
// file.
TEST_F(settings_test, missing_file_loads_defaults_and_writes_the_two_ranged_keys)
{
    const model m = load();
    EXPECT_EQ(m.adc_offset, 479);
    EXPECT_EQ(m.cylinder_speed_range, 1);
    EXPECT_EQ(m.max_sensors, 0);
    EXPECT_FALSE(m.autostart);
    EXPECT_EQ(view.password, "");
    EXPECT_EQ(view.captions, QStringList({"2 min", "15 min", "1 h", "24 h"}));
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(content(), "[Vesk-Logger_4]\r\nadc_offset=479\r\nzyl_speed_range=1\r\n");
}

// The boundary cases show the accepted ranges: 460..520 for adc_offset and 1..20 for
// zyl_speed_range. Anything outside becomes 479 or 1.
TEST_F(settings_test, ranged_keys_outside_their_range_are_replaced_and_written_back)
{
    const struct {
        const char* adc;
        int adc_loaded;
        const char* range;
        int range_loaded;
    } cases[] = {
        {"459", 479, "0", 1},
        {"521", 479, "21", 1},
        {"460", 460, "20", 20},
        {"520", 520, "1", 1},
    };
    for (const auto& c : cases) {
        // Each iteration rewrites both keys, so no case depends on the file left by the one
        // before.
        put(QByteArray("adc_offset=") + c.adc + "\r\nzyl_speed_range=" + c.range + "\r\n");
        const model m = load();
        EXPECT_EQ(m.adc_offset, c.adc_loaded) << c.adc;
        EXPECT_EQ(m.cylinder_speed_range, c.range_loaded) << c.range;
        // A separate store reads the file again, proving that the replaced value was written to
        // disk, not only held in the model.
        settings_store s(path());
        EXPECT_EQ(s.read_ini("adc_offset").toInt(), c.adc_loaded);
        EXPECT_EQ(s.read_ini("zyl_speed_range").toInt(), c.range_loaded);
    }
}

// The value is read with val and compared with 1, so "01", "1.0", "1x" and " 1" all count. "1.5"
// and "01.5" do not, and an absent key is false.
TEST_F(settings_test, autostart_is_true_only_for_a_number_that_reads_back_as_1)
{
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"autostart=1", true},    {"autostart=01", true},
        {"autostart=1.0", true},  {"autostart=1x", true},
        {"autostart= 1", true},   {"autostart=2", false},
        {"autostart=1.5", false}, {"autostart=01.5", false},
        {"autostart=0", false},   {"", false},
    };
    for (const auto& c : cases) {
        put(QByteArray(c.line) + "\r\n");
        EXPECT_EQ(load().autostart, c.on) << c.line;
    }
}

// max_sensors=2 limits reading to sensors 1 and 2, whatever keys for sensor 3 the file holds. An
// empty typecode becomes "unknown", and missing relay texts become "Alarmrel 1" and "Alarmrel 2".
// comport 2 lands in comport[1] (sensor number minus one). The quotes around IPAdr are removed.
TEST_F(settings_test, per_sensor_keys_follow_max_sensors_with_defaults)
{
    put("max_sensors=2\r\ntypecode 1=\r\nlocation 1=Engine 1\r\ncomport 2= 7\r\nTYPECODE 3=x\r\nlocation 3=Engine 3\r\n"
        "text_almrel1 2=Horn\r\nth_dig_val 1= 2\r\npasswd=secret\r\nIPPort=502\r\nIPAdr=\"10.0.0.1\"\r\n");
    const model m = load();
    EXPECT_EQ(m.max_sensors, 2);
    EXPECT_EQ(m.sensor_setup[0].typecode, "unknown");
    EXPECT_EQ(m.sensor_setup[0].location, "Engine 1");
    EXPECT_EQ(m.sensor_setup[0].th_dig_val, 2);
    EXPECT_EQ(m.sensor_setup[0].text_almrel1, "Alarmrel 1");
    EXPECT_EQ(m.sensor_setup[1].text_almrel1, "Horn");
    EXPECT_EQ(m.sensor_setup[1].text_almrel2, "Alarmrel 2");
    EXPECT_EQ(m.comport[1], 7);
    EXPECT_EQ(m.sensor_setup[2].typecode, "") << "sensors beyond max_sensors are not read";
    EXPECT_EQ(m.sensor_setup[2].location, "");
    EXPECT_EQ(m.sensor_setup[2].text_almrel1, "");
    EXPECT_EQ(view.password, "secret");
    EXPECT_EQ(m.IPport, 502);
    EXPECT_EQ(m.IPAdr, "10.0.0.1");
}

// Each value is clamped to its field: max_sensors 9 to 4, upd_periode to the 16-bit signed maximum
// 32767, IPport to the 16-bit unsigned maximum 65535, and IPRefresh -4 to 0.
TEST_F(settings_test, out_of_range_numbers_are_clamped_to_their_type)
{
    put("max_sensors=9\r\nupd_periode=99999\r\nIPport=70000\r\nIPRefresh=-4\r\n");
    const model m = load();
    EXPECT_EQ(m.max_sensors, 4);
    EXPECT_EQ(m.upd_periode, 32767);
    EXPECT_EQ(m.IPport, 65535);
    EXPECT_EQ(m.IPRefresh, 0);
}

// A file the program wrote itself has no upd_periode; 0 would stop the chart
// and display timer while the logs go on.
TEST_F(settings_test, a_chart_period_missing_zero_or_negative_is_250_ms_and_others_keep_their_value)
{
    // Missing, empty, zero, negative and non-numeric entries all load as 250. Any positive value,
    // even 1, is kept.
    const struct {
        const char* name;
        QByteArray line;
        int loaded;
    } cases[] = {
        {"missing", "", 250},
        {"empty", "upd_periode=\r\n", 250},
        {"zero", "upd_periode= 0\r\n", 250},
        {"negative", "upd_periode=-100\r\n", 250},
        {"not a number", "upd_periode=fast\r\n", 250},
        {"an option", "upd_periode= 100\r\n", 100},
        {"another value", "upd_periode= 300\r\n", 300},
        {"one millisecond", "upd_periode=1\r\n", 1},
    };
    for (const auto& c : cases) {
        put(c.line);
        model m = load();
        EXPECT_EQ(m.upd_periode, c.loaded) << c.name;
        // Saving and reloading gives the same value, so the replacement 250 is written out by
        // var_save rather than only held in memory.
        settings_store s(path());
        ASSERT_TRUE(var_save(m, s)) << c.name;
        EXPECT_EQ(load().upd_periode, c.loaded) << c.name << ": written back";
    }
    EXPECT_EQ(model{}.upd_periode, 250) << "before any settings are loaded";
}

// Without a scale the polar plots stay empty: a file the program wrote itself
// gets the scales of "default settings".
TEST_F(settings_test, polar_scales_missing_zero_or_negative_are_the_default_scales_and_others_keep_their_value)
{
    // Missing or non-positive scales become 0.5 and 3.0; positive values, including small ones
    // such as .03, pass through.
    const struct {
        const char* name;
        QByteArray lines;
        double a, t;
    } cases[] = {
        {"missing", "", 0.5, 3.0},
        {"zero", "scale_polar_a= 0\r\nscale_polar_t= 0\r\n", 0.5, 3.0},
        {"negative", "scale_polar_a=-1\r\nscale_polar_t=-.5\r\n", 0.5, 3.0},
        {"options", "scale_polar_a= .03\r\nscale_polar_t= 5\r\n", 0.03, 5.0},
        {"another value", "scale_polar_a= .25\r\nscale_polar_t= 7\r\n", 0.25, 7.0},
    };
    for (const auto& c : cases) {
        put(c.lines);
        const model m = load();
        EXPECT_EQ(m.scale_polar_a, c.a) << c.name;
        EXPECT_EQ(m.scale_polar_t, c.t) << c.name;
    }
    EXPECT_EQ(model{}.scale_polar_a, 0.5) << "before any settings are loaded";
    EXPECT_EQ(model{}.scale_polar_t, 3.0) << "before any settings are loaded";
}

// A save that cannot write every key writes none: the logs read their folder
// from the file and must not move to half of a refused setup.
TEST_F(settings_test, var_save_that_cannot_write_every_key_writes_none)
{
    // The file starts with one sensor whose log folder is /old/. The failed save below must leave
    // that folder in place.
    put("max_sensors= 1\r\nlogpath 1=/old/\r\nlocation 1=Engine\r\n");
    model m = load();
    const QByteArray before = content();
    m.sensor_setup[0].logpath = QStringLiteral("/new/");
    // A line break in the location makes var_save refuse the whole save. The byte comparison shows
    // that the new logpath was not written either.
    m.sensor_setup[0].location = QStringLiteral("Eng\nine");
    settings_store s(path());
    EXPECT_FALSE(var_save(m, s));
    EXPECT_EQ(content(), before);

    // The same store object saves once the location is clean, so a refused save does not leave the
    // store unusable.
    m.sensor_setup[0].location = QStringLiteral("Engine 2");
    ASSERT_TRUE(var_save(m, s));
    EXPECT_EQ(load().sensor_setup[0].logpath, QStringLiteral("/new/"));
    EXPECT_EQ(load().sensor_setup[0].location, QStringLiteral("Engine 2"));
}

// cmd_periode -3 survives the round trip, unlike a negative upd_periode. eventfile_ena is saved as
// 0 with eventfile_ena_new 1 and reloads as 1, so the reloaded flag follows the new one.
TEST_F(settings_test, var_save_then_var_load_round_trips)
{
    model m;
    m.upd_periode = 250;
    m.cmd_periode = -3;
    m.max_sensors = 2;
    m.speedbar_mode = 1;
    m.eventfile_ena = 0;
    m.eventfile_ena_new = 1;
    m.evtpath = QStringLiteral("/var/log/vesk/");
    m.autostart = true;
    // Only the first max_sensors entries are saved, so comport[2] set to 5 reads back as 0, and
    // sensor 3's location never reaches the file.
    m.comport = {3, 12, 5, 6};
    m.sensor_setup[0].location = QStringLiteral("ME port");
    m.sensor_setup[0].typecode = QStringLiteral("7S50");
    m.sensor_setup[0].logpath = QStringLiteral("/data/");
    m.sensor_setup[0].text_almrel1 = QStringLiteral("A1");
    m.sensor_setup[0].text_almrel2 = QStringLiteral("A2");
    m.sensor_setup[0].tstsig_visible = 1;
    m.sensor_setup[1].location = QStringLiteral("ME stbd");
    m.sensor_setup[2].location = QStringLiteral("never saved");
    settings_store s(path());
    EXPECT_TRUE(var_save(m, s));
    // Numbers are written with str_number, hence the blank in " 250". autostart is written as a
    // plain 1.
    EXPECT_TRUE(content().contains("upd_periode= 250\r\n"));
    EXPECT_TRUE(content().contains("autostart=1\r\n"));
    EXPECT_FALSE(content().contains("location 3"));

    const model back = load();
    EXPECT_EQ(back.upd_periode, 250);
    EXPECT_EQ(back.cmd_periode, -3);
    EXPECT_EQ(back.max_sensors, 2);
    EXPECT_EQ(back.speedbar_mode, 1);
    EXPECT_EQ(back.eventfile_ena, 1);
    EXPECT_EQ(back.eventfile_ena_new, 1);
    EXPECT_EQ(back.evtpath, "/var/log/vesk/");
    EXPECT_TRUE(back.autostart);
    EXPECT_EQ(back.comport[0], 3);
    EXPECT_EQ(back.comport[1], 12);
    EXPECT_EQ(back.comport[2], 0);
    EXPECT_EQ(back.sensor_setup[0].location, "ME port");
    EXPECT_EQ(back.sensor_setup[0].typecode, "7S50");
    EXPECT_EQ(back.sensor_setup[0].logpath, "/data/");
    EXPECT_EQ(back.sensor_setup[0].text_almrel1, "A1");
    EXPECT_EQ(back.sensor_setup[0].tstsig_visible, 1);
    EXPECT_EQ(back.sensor_setup[1].location, "ME stbd");
    EXPECT_EQ(back.sensor_setup[2].location, "");
}

TEST_F(settings_test, var_save_reports_a_file_it_cannot_write)
{
    model m;
    // The folder does not exist; var_save reports failure and does not create it.
    settings_store s(dir.filePath(QStringLiteral("missing/Vesk-Logger_4.ini")));
    EXPECT_FALSE(var_save(m, s));
}

TEST_F(settings_test, long_location_reads_back_cut_to_69)
{
    model m;
    m.max_sensors = 1;
    // An 80-character location is saved in full but reads back cut to its first 69 characters.
    m.sensor_setup[0].location = QString(80, QLatin1Char('L'));
    settings_store s(path());
    ASSERT_TRUE(var_save(m, s));
    EXPECT_EQ(load().sensor_setup[0].location, QString(69, QLatin1Char('L')));
}

TEST_F(settings_test, location_with_a_line_break_cannot_plant_a_password)
{
    model m;
    m.max_sensors = 1;
    // Written as is, the CRLF would have put a passwd line of its own into the file. The save
    // refuses it, writes no other key, and a later load hands the view an empty password.
    m.sensor_setup[0].location = QStringLiteral("x\r\npasswd=x");
    settings_store s(path());
    EXPECT_FALSE(var_save(m, s)) << "a refused entry is a failed save";
    EXPECT_FALSE(content().contains("typecode 1=")) << "a save with a refused entry writes none of the others";
    EXPECT_FALSE(content().toLower().contains("passwd"));
    load();
    EXPECT_EQ(view.password, "");
}

TEST_F(settings_test, windows_written_file_loads_its_characters_and_keeps_its_bytes_through_the_write_back)
{
    // A legacy plain password and a location with Windows-1252 letters; the
    // start-up write-back of adc_offset must not touch them.
    const QByteArray legacy = "max_sensors=1\r\npasswd=Gr\xFC\xDF"
                              "e\r\nlocation 1=Hauptmaschine B\xF6rde\r\nadc_offset=9\r\n";
    // The legacy bytes are not UTF-8; the load must decode them to the expected characters.
    put(legacy);
    const model m = load();
    EXPECT_EQ(view.password, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                               "e"));
    EXPECT_EQ(m.sensor_setup[0].location, QString::fromUtf8("Hauptmaschine B\xC3\xB6rde"));
    // adc_offset 9 is below 460 and becomes 479. The expected file changes only that line in place
    // and appends zyl_speed_range at the end, so every other byte, including the legacy text,
    // stays as it was.
    EXPECT_EQ(m.adc_offset, 479);
    EXPECT_EQ(content(), "[Vesk-Logger_4]\r\n" + QByteArray(legacy).replace("adc_offset=9", "adc_offset=479") +
                             "zyl_speed_range=1\r\n");
}

TEST_F(settings_test, start_up_leaves_a_file_that_the_settings_link_names_elsewhere_untouched)
{
    // The settings path becomes a symbolic link to a file in another folder, with other content.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("shared.conf"));
    const QByteArray shared = "[Other]\r\nx=1\r\n";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(shared);
    }
    // Permissions are set explicitly so that any change by the load shows in the comparison.
    const auto mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(target, mode));
    const QFileDevice::Permissions before = QFile::permissions(target);
    ASSERT_TRUE(QFile::link(target, path()));

    const model m = load();
    // The load still replaces the value in the model. The target's content and permissions stay
    // unchanged, and a direct write_ini through the link is refused.
    EXPECT_EQ(m.adc_offset, 479) << "the value in memory all the same";
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), shared);
    EXPECT_EQ(QFile::permissions(target), before);
    settings_store s(path());
    EXPECT_FALSE(s.write_ini(QStringLiteral("passwd"), QStringLiteral("x")));
}

// The kill came after the new content was written in place but before the
// file was cut to its length: the old content's tail still follows it.
TEST_F(settings_test, the_load_first_finishes_a_write_that_a_kill_cut_short)
{
    // The head shared by the old and the new content; the old location is longer, so its tail
    // outlasts the in-place overwrite.
    const QByteArray kept = "adc_offset=479\r\nzyl_speed_range=1\r\nmax_sensors=1\r\n";
    put(kept + "location 1=Engine room at the far end of the hall\r\nautostart=0\r\n");
    const QByteArray written = "[Vesk-Logger_4]\r\n" + kept + "location 1=Deck 2\r\nautostart=1\r\n";
    QTemporaryDir state;
    // write_in_place asks this predicate at each step. Returning false at overwritten stops it
    // after the new bytes are in place but before the file is cut to length, so the call fails and
    // a journal stays in state.
    const auto cut_short = [](in_place_step s) { return s != in_place_step::overwritten; };
    ASSERT_FALSE(write_in_place(QFileInfo(path()).canonicalFilePath(), written, state.path(), cut_short));
    ASSERT_TRUE(content().startsWith(written) && content() != written) << "the tail is there";

    model m;
    // A store given the journal folder completes the pending write before reading. The model sees
    // the new values, the file equals the new content exactly, and the journal is deleted.
    settings_store s(path(), {.journal_folder = state.path()});
    var_load(m, s, view);
    EXPECT_EQ(m.sensor_setup[0].location, "Deck 2");
    EXPECT_TRUE(m.autostart);
    EXPECT_EQ(content(), written);
    EXPECT_TRUE(QDir(state.path()).isEmpty()) << "the journal is gone";
}

TEST_F(settings_test, duplicate_keys_notice_names_the_keys_and_that_the_first_entry_is_used)
{
    const struct {
        const char* name;
        QByteArray body;
        QString notice;
    } cases[] = {
        {"none", "autostart=0\r\nmax_sensors=1\r\n", ""},
        {"one_key", "autostart=0\r\nmax_sensors=1\r\nautostart=1\r\n",
         R"(Settings file: key "autostart" in [Vesk-Logger_4] appears 2 times; the first entry is used)"},
        {"two_keys", "a=1\r\nA=2\r\nb=1\r\nb=2\r\nb=3\r\n",
         R"(Settings file: keys "a" (2 times), "b" (3 times) in [Vesk-Logger_4] appear more than once; )"
         "the first entry of each is used"},
        {"more_than_fit_the_line", "k1=1\r\nk2=1\r\nk3=1\r\nk4=1\r\nk5=1\r\nk1=2\r\nk2=2\r\nk3=2\r\nk4=2\r\nk5=2\r\n",
         R"(Settings file: keys "k1" (2 times), "k2" (2 times), "k3" (2 times) and 2 more in [Vesk-Logger_4] )"
         "appear more than once; the first entry of each is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.body);
        // The notice is built straight from a store over the file, without loading a model.
        EXPECT_EQ(duplicate_keys_notice(settings_store(path())), c.notice);
    }
}
