/*
 * Checks how COM numbers are found, mapped to devices and opened, using a temporary folder with a
 * ports/ folder of links and a device folder of its own. port_map turns a COM number into a path:
 * a ports/COMn link comes first, otherwise a device from one of three name ranges. port_control
 * lists the usable ports into model::serial_ports and opens a channel's port, remembering the port
 * it tried and why a device refused it. Further tests cover how evaluator_commands reports a port
 * it cannot open, the frame it builds for a command, and the text error_number_text gives.
 */
#include "acquisition/evaluator_commands.h"
#include "acquisition/port_control.h"
#include "support/held_terminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

using namespace vesk;

namespace {

// A working folder with ports/ links and an empty device folder of its own,
// so the machine's serial devices never take part.
struct port_folder {
    // dir must stay declared before dev and map, because members are built in declaration order
    // and both read the temporary folder's path.
    QTemporaryDir dir;
    QString dev = dir.filePath("dev");
    port_map map{dir.path(), dev};

    port_folder()
    {
        QDir(dir.path()).mkpath("ports");
        QDir(dir.path()).mkpath("dev");
    }
    // A link to a plain file: it exists, but is no serial device.
    void link(const QString& name)
    {
        // The link target is a real, empty file, so the link resolves but opening it gives no
        // terminal.
        const QString target = dir.filePath(name + ".target");
        QFile f(target);
        (void)f.open(QIODevice::WriteOnly);
        QFile::link(target, dir.filePath("ports/" + name));
    }
    void device(const QString& name)
    {
        QFile f(dev + "/" + name);
        (void)f.open(QIODevice::WriteOnly);
    }
};

TEST(port_list, holds_the_linked_and_the_device_ports_ascending)
{
    port_folder f;
    f.link("COM3");
    f.link("COM1");
    f.link("COM12");
    model m;
    port_control ports(m, f.map);
    // Ports are listed sorted: links made as COM3, COM1 and COM12 come out as 1, 3, 12.
    ports.get_serial_port();
    EXPECT_EQ(m.serial_ports, (QList<std::int16_t>{1, 3, 12}));

    // Device names map by range: ttyS0 to ttyS99 are COM1 to COM100, ttyUSB counts from COM101 and
    // ttyACM from COM201, so ttyUSB4 is COM105 and ttyACM0 is COM201.
    f.device("ttyACM0");
    f.device("ttyS0"); // COM1: the ports/ link wins
    f.device("ttyUSB4");
    f.device("ttyS100"); // beyond the range
    // A zero-padded name such as ttyS01 is not listed, and neither is the COM05 link below.
    f.device("ttyS01");
    QFile::link(f.dir.filePath("nowhere"), f.dir.filePath("ports/COM7")); // dangling
    f.device("ttyS6"); // COM7 too, but the dangling link is COM7's only device
    f.link("COM05");
    ports.get_serial_port();
    // COM7 is missing although ttyS6 exists, because its dangling link takes the number and leads
    // nowhere.
    EXPECT_EQ(m.serial_ports, (QList<std::int16_t>{1, 3, 12, 105, 201}));
}

TEST(port_list, is_left_as_it_was_when_the_device_folder_cannot_be_read)
{
    model m;
    m.serial_ports = {4};
    // An unreadable device folder leaves the earlier list, here {4}, as it was instead of emptying
    // it.
    port_map map(QDir::tempPath(), "/nonexistent-device-folder");
    port_control(m, map).get_serial_port();
    EXPECT_EQ(m.serial_ports, QList<std::int16_t>{4});
}

TEST(port_map, maps_com_numbers_to_links_first_then_to_the_device_ranges)
{
    port_folder f;
    f.link("COM2");
    // A dangling link still claims its number in the map, although the listing drops such a port.
    QFile::link(f.dir.filePath("unplugged"), f.dir.filePath("ports/COM4")); // dangling
    for (const char* d : {"ttyS1", "ttyS3", "ttyS4", "ttyS99", "ttyUSB0", "ttyACM99"})
        f.device(d);
    // Worked cases: COM2 and COM4 stay on their links although ttyS1 and ttyS3 exist; COM5 is
    // ttyS4; COM3 would be ttyS2, which is missing, so it maps to an empty path; 0, negative
    // numbers and anything above 300 map to nothing.
    const struct {
        int com;
        QString device;
    } cases[] = {
        {2, f.dir.filePath("ports/COM2")},
        {4, f.dir.filePath("ports/COM4")},
        {5, f.dev + "/ttyS4"},
        {100, f.dev + "/ttyS99"},
        {101, f.dev + "/ttyUSB0"},
        {300, f.dev + "/ttyACM99"},
        {0, ""},
        {-3, ""},
        {3, ""},
        {301, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.map.device_path(c.com), c.device) << "COM" << c.com;
}

TEST(open_comport, fails_with_1_for_a_port_without_a_usable_device)
{
    port_folder f;
    f.link("COM4"); // a plain file
    QFile::link(f.dir.filePath("nowhere"), f.dir.filePath("ports/COM6"));
    model m;
    port_control ports(m, f.map);
    // 0 and -1 have no mapping, COM4 links to a plain file, COM6 dangles and COM9 has nothing;
    // each returns 1 with the line closed, and last_port still records the number asked for.
    for (const std::int16_t port : {0, 4, 6, 9, -1}) {
        EXPECT_EQ(ports.open_comport(0, port), 1) << "COM" << port;
        EXPECT_FALSE(ports.line(0).is_open());
        EXPECT_EQ(ports.last_port(0), port);
    }
}

// The operator reads why: the system's reason, then the device that refused.
TEST(open_comport, a_refused_device_gives_the_systems_reason_and_the_device)
{
    port_folder f;
    test::held_terminal held;
    ASSERT_TRUE(held.held()) << "no pseudo-terminal to hold";
    ASSERT_TRUE(QDir(f.dir.path()).mkpath("a_folder"));
    f.link("COM2"); // a plain file: no terminal
    // COM1 links to a folder and COM2 to a plain file, so the system's reasons for these two are
    // known exactly; COM3 is the terminal that held keeps open, and its refusal may be any reason
    // in held_terminal::refusals.
    QFile::link(f.dir.filePath("a_folder"), f.dir.filePath("ports/COM1"));
    QFile::link(held.device(), f.dir.filePath("ports/COM3"));
    const struct {
        std::int16_t com;
        QStringList reasons;
    } rows[] = {
        {1, {test::held_terminal::reason(EISDIR)}},
        {2, {test::held_terminal::reason(ENOTTY)}},
        {3, test::held_terminal::refusals()},
    };
    model m;
    port_control ports(m, f.map);
    for (const auto& row : rows) {
        ASSERT_EQ(ports.open_comport(0, row.com), 1) << "COM" << row.com;
        // The device named in the message is the ports/ link path, not the file it points to.
        const QString device = f.dir.filePath(QStringLiteral("ports/COM%1").arg(row.com));
        QStringList texts;
        for (const QString& reason : row.reasons)
            texts << reason + ": " + device;
        EXPECT_TRUE(texts.contains(ports.open_failure(0))) << ports.open_failure(0).toStdString();
    }
    // COM9 has neither link nor device, so nothing refused it and the earlier reason must not
    // linger.
    ports.open_comport(0, 9);
    EXPECT_EQ(ports.open_failure(0), "") << "no device, nothing refused";
}

TEST(send_command, reports_a_port_that_cannot_be_opened_for_it)
{
    port_folder f;
    model m;
    // Channel 1 was never opened, so the command goes to its configured port, COM9, which this
    // folder lacks.
    m.comport[1] = 9;
    port_control ports(m, f.map);
    evaluator_commands commands(m, ports);
    EXPECT_FALSE(commands.send_command(inhibit_restart_cmd, 1));
    EXPECT_FALSE(ports.line(1).is_open());
    EXPECT_EQ(ports.last_port(1), 9) << "a channel never started uses its configured port";
}

TEST(send_command, frames_the_command_with_its_checksum)
{
    EXPECT_EQ(evaluator_commands::command_frame(inhibit_restart_cmd), ":80092f\r\n");
}

TEST(error_number_text, gives_the_system_text_also_for_an_unknown_number)
{
    EXPECT_EQ(error_number_text(ENOENT), "No such file or directory");
    // The wording "Unknown error N" is expected only under the C, POSIX or English message
    // locales; elsewhere the rest of the test is skipped.
    const QByteArray messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages != "C" && messages != "POSIX" && !messages.startsWith("C.") && !messages.startsWith("en"))
        GTEST_SKIP() << "the system words unknown numbers in its own language here: " << messages.constData();
    // 0x7ABC is 31420 in decimal, and that number must appear in the text; a negative number keeps
    // its sign.
    EXPECT_EQ(error_number_text(0x7ABC), "Unknown error 31420");
    EXPECT_EQ(error_number_text(-1), "Unknown error -1");
}

} // namespace
