/*
 * Tests the dialog that sends the restart command for a sensor's alarm inhibit time and records
 * it. Its command_sender is the only way out. One test plugs in write_framed on a pseudo-terminal
 * and reads the frame back from the master side; others plug in senders that succeed, fail, throw
 * or are empty. After a sent restart the dialog writes one status line, one comment and one event
 * to the fake sink and accepts. After an unsent one it shows one critical box, records nothing and
 * rejects. The last test opens the dialog modally through show_inhibit_restart_dialog and clicks
 * its buttons from a zero-delay timer.
 */
#include "core/hex.h"
#include "support/fake_event_sink.h"
#include "support/fake_sound.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/inhibit_restart_dialog.h"
#include "ui/logic/window_state.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <stdexcept>

namespace vesk {
namespace {

// A pseudo-terminal pair: the dialog's command goes out on the slave side,
// the test reads the wire on the master side.
class pty_pair {
public:
    pty_pair()
    {
        // openpty fills this with the slave's device path.
        char name[256] = {};
        // On failure slave_name stays empty, which the test asserts before using it.
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slave_name_ = QString::fromLocal8Bit(name);
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~pty_pair()
    {
        // A descriptor is still -1 when openpty failed, so only opened ones are closed.
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    QString slave_name() const { return slave_name_; }
    QByteArray read_master()
    {
        QByteArray out;
        char buf[256];
        (void)QTest::qWaitFor(
            [&] {
                // The master is non-blocking, so read returns at once with -1 when nothing has
                // arrived, and the wait keeps polling.
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, n);
                // A frame ends in CR LF, so reading stops there, or after five seconds with
                // whatever came.
                return out.endsWith("\r\n");
            },
            5000);
        return out;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slave_name_;
};

// Stands in for send_command: frames the command and writes it to a port
// opened for it, false when the port does not open.
bool write_framed(const QString& port_name, const QString& command)
{
    // A port that cannot be opened makes this return false, which the dialog must treat as unsent.
    QSerialPort port(port_name);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    const QByteArray text = command.toLatin1();
    // The Latin-1 bytes, then calc_lrc of those bytes, then CR LF.
    const QByteArray frame = text + calc_lrc(text) + "\r\n";
    port.write(frame);
    // Also true when everything was already written before the wait.
    const bool ok = port.waitForBytesWritten(5000) || port.bytesToWrite() == 0;
    port.close();
    return ok;
}

class inhibit_restart_dialog_test : public ::testing::Test {
protected:
    // Only sensor 2 gets a location; sensor 0 keeps an empty one for the blanks test.
    inhibit_restart_dialog_test() { m.sensor_setup[2].location = QStringLiteral("Engine 3"); }
    // Bundles the fixture's parts with the sender under test.
    inhibit_restart_deps deps(command_sender send) { return {m, windows, clk, sink, box, std::move(send)}; }

    model m;
    window_state windows;
    manual_clock clk;
    test::fake_event_sink sink;
    test::recording_boxes box;
};

TEST_F(inhibit_restart_dialog_test, restart_on_the_wire_then_three_lines)
{
    pty_pair pty;
    ASSERT_FALSE(pty.slave_name().isEmpty());
    windows.inh_reset_sensor = 2;
    QList<int> sensors;
    // Records which sensor each command was for, then really writes the command to the port.
    inhibit_restart_dialog dialog(deps([&](const QString& cmd, int sensor) {
        sensors << sensor;
        return write_framed(pty.slave_name(), cmd);
    }));
    dialog.restart_button()->click();

    // The master side sees the whole frame as write_framed built it.
    EXPECT_EQ(pty.read_master(), QByteArray(":80092f\r\n"));
    EXPECT_EQ(sensors, QList<int>{2});
    const QString text = QStringLiteral("ZEQ Engine 3 ## Restart Alarm Inhibit Time");
    // The sink's three records carry the same text. The status line has a blank-separated time and
    // ends in CR LF, the comment is paired with the sensor, and the event has semicolon-separated
    // fields.
    EXPECT_EQ(sink.status_lines, QStringList{"01-02-2026 03:04:05 " + text + "\r\n"});
    ASSERT_EQ(sink.comments.size(), 1u);
    EXPECT_EQ(sink.comments[0], std::make_pair(2, text));
    EXPECT_EQ(sink.events, QStringList{"01-02-2026;03:04:05;" + text});
    EXPECT_TRUE(box.texts.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(inhibit_restart_dialog_test, empty_location_leaves_two_blanks_before_the_hashes)
{
    windows.inh_reset_sensor = 0;
    inhibit_restart_dialog dialog(deps([](const QString&, int) { return true; }));
    dialog.restart_button()->click();
    // An empty location leaves the blank before it and the blank after it side by side.
    EXPECT_EQ(sink.events, QStringList{"01-02-2026;03:04:05;ZEQ  ## Restart Alarm Inhibit Time"});
}

TEST_F(inhibit_restart_dialog_test, unsent_restart_tells_the_operator_and_records_nothing)
{
    const std::pair<const char*, command_sender> senders[] = {
        {"port missing",
         [](const QString& cmd, int) { return write_framed(QStringLiteral("/dev/no-such-port"), cmd); }},
        {"sender throws", [](const QString&, int) -> bool { throw std::runtime_error("port gone"); }},
        {"no sender", {}},
    };
    // box is cleared on each pass but the sink is not, so the sink's checks prove that no pass
    // recorded anything.
    for (const auto& [name, send] : senders) {
        SCOPED_TRACE(name);
        box.clear();
        windows.inh_reset_sensor = 2;
        inhibit_restart_dialog dialog(deps(send));
        dialog.restart_button()->click();
        // One box per failed send, whichever way the send failed.
        EXPECT_EQ(box.texts.size(), 1);
        EXPECT_EQ(box.titles, QStringList{QStringLiteral("Vesk-Logger_4")});
        EXPECT_EQ(box.icons, std::vector<box_icon>{box_icon::critical});
        EXPECT_TRUE(sink.status_lines.isEmpty());
        EXPECT_TRUE(sink.comments.empty());
        EXPECT_TRUE(sink.events.isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(inhibit_restart_dialog_test, double_click_on_inhibit_label_opens_the_dialog_for_that_sensor)
{
    struct click_case {
        const char* button;
        QList<int> sent;
        int result;
    };
    const click_case cases[] = {{"Restart", {2}, QDialog::Accepted}, {"Cancel", {}, QDialog::Rejected}};
    for (const click_case& c : cases) {
        SCOPED_TRACE(c.button);
        QList<int> sent;
        // The timer fires inside the modal loop that show_inhibit_restart_dialog runs, so the
        // active modal widget is the dialog; an ASSERT here ends only the lambda.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<inhibit_restart_dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Alarm Inhibit Time"));
            // Restart holds focus when the dialog opens.
            EXPECT_EQ(dialog->focusWidget(), dialog->restart_button());
            (c.button == QStringLiteral("Restart") ? dialog->restart_button() : dialog->cancel_button())->click();
        });
        // Every command sent is checked against the one expected for a restart.
        const int result = show_inhibit_restart_dialog(2, deps([&](const QString& cmd, int sensor) {
                                                           EXPECT_EQ(cmd, QStringLiteral(":8009"));
                                                           sent << sensor;
                                                           return true;
                                                       }));
        // Opening the dialog records which sensor it is for.
        EXPECT_EQ(windows.inh_reset_sensor, 2);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(result, c.result);
    }
}

} // namespace
} // namespace vesk
