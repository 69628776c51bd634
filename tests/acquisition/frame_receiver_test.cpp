/*
 * Checks frame_receiver, which splits incoming chunks into frames, hands each frame to a decoder
 * and marks a silent sensor connected again. A message handler collects the serial category's
 * mscomm lines, so tests can see which errors a chunk reports. The reopened_line suite runs a
 * port_control line against a pseudo-terminal. It checks that a half frame read before a reopen is
 * discarded, whether the reopen comes from a channel restart, a hang-up or a closing line taken
 * back.
 */
#include "acquisition/frame_receiver.h"
#include "core/hex.h"
#include "recording_link_hooks.h"
#include "support/named_rows.h"
#include "support/pty_peer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace vesk;
using vesk::test::pty_peer;

namespace {

QStringList mscomm_lines;

// Installed as the global Qt message handler. Messages of other categories, or without the mscomm
// prefix, are dropped.
void collect(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
{
    if (QByteArrayView(ctx.category) == "vesk.serial" && msg.startsWith(QStringLiteral("mscomm: ")))
        mscomm_lines << msg;
}

// Debug output of the serial category is collected while the fixture lives.
struct receiver_fixture : testing::Test {
    model m;
    recording_link_hooks hooks;
    manual_clock clk;
    link_watchdog watchdog{m, hooks, hooks};
    frame_receiver receiver{m, hooks, hooks, watchdog, clk};
    QtMessageHandler previous = nullptr;

    receiver_fixture()
    {
        m.sensors[2].connected = true;
        mscomm_lines.clear();
        // Turns on debug output of the serial category so its lines reach collect. The destructor
        // clears the rules and restores the previous handler, so later tests see the usual
        // logging.
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.serial.debug=true"));
        previous = qInstallMessageHandler(collect);
    }
    ~receiver_fixture() override
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
};

TEST_F(receiver_fixture, a_decode_error_ends_only_its_frame_and_is_reported_once_per_chunk)
{
    receiver.set_decoder([&](const QByteArray& frame, int sensor) {
        hooks.calls << QStringLiteral("decode %1 ").arg(sensor) + QString::fromLatin1(frame.trimmed());
        if (frame.startsWith(":9"))
            throw conversion_error("bad field " + frame.mid(1, 2).toStdString());
    });
    // The errors from :91 and :92 do not stop :01 and :03 from being decoded.
    receiver.receive_chunk(2, ":91\r\n:01\r\n:92\r\n:03\r\n");
    EXPECT_EQ(hooks.calls, (QStringList{"decode 2 :91", "decode 2 :01", "decode 2 :92", "decode 2 :03"}));
    EXPECT_EQ(mscomm_lines, QStringList{"mscomm: bad field 92"}) << "the chunk's last error, once";

    mscomm_lines.clear();
    // A chunk without errors logs nothing, so an error is not carried into the next chunk.
    receiver.receive_chunk(2, ":01\r\n");
    EXPECT_TRUE(mscomm_lines.isEmpty());
}

TEST_F(receiver_fixture, a_silent_sensor_is_marked_connected_after_the_frames_of_its_chunk)
{
    m.sensors[2].connected = false;
    receiver.set_decoder([&](const QByteArray&, int sensor) {
        hooks.calls << QStringLiteral("decode connected=%1").arg(m.sensors[sensor].connected);
    });
    // The only mscomm line expected from this chunk is the report of this failing comment.
    hooks.throw_on_log_comment = true;
    receiver.receive_chunk(2, ":08status\r\n");
    // Five calls in all: the decode, then the status line, the log comment, the event and the
    // evaluation that announce the connection.
    ASSERT_EQ(hooks.calls.size(), 5);
    EXPECT_EQ(hooks.calls[0], "decode connected=0") << "a status frame is evaluated while still not connected";
    EXPECT_TRUE(hooks.calls[1].startsWith("status "));
    EXPECT_TRUE(hooks.calls[2].startsWith("comment 2 "));
    EXPECT_TRUE(hooks.calls[3].startsWith("event ")) << "a failing log comment does not stop the marking";
    EXPECT_EQ(hooks.calls[4], "eval 2");
    EXPECT_EQ(mscomm_lines, QStringList{"mscomm: log file gone"});
}

// Sensor 1 on COM1 of a working folder, a link to a pseudo-terminal whose
// master the test holds: the Evaluator's end.
struct reopened_line_fixture {
    static constexpr int kWaitMs = 30000; // generous: a loaded machine must not fail these

    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the ports and the receiver go before this peer.
    // The unique_ptr lets a case replace the peer.
    std::unique_ptr<pty_peer> evaluator = std::make_unique<pty_peer>();
    model m;
    recording_link_hooks hooks;
    manual_clock clk;
    port_map map{dir.path(), dir.filePath(QStringLiteral("dev"))};
    port_control ports{m, map, std::chrono::milliseconds(10)};
    link_watchdog watchdog{m, hooks, hooks};
    frame_receiver receiver{m, hooks, hooks, watchdog, clk};
    QList<QByteArray> decoded;

    reopened_line_fixture()
    {
        // Connects the receiver to the port lines, so bytes read on a line reach it as chunks.
        receiver.attach(ports);
        receiver.set_decoder([this](const QByteArray& frame, int) { decoded << frame; });
        // The ports folder must exist before link_com1 places the COM1 link in it.
        QDir(dir.path()).mkpath(QStringLiteral("ports"));
        link_com1();
    }
    serial_line& line() { return ports.line(0); }
    void link_com1()
    {
        const QString com1 = dir.filePath(QStringLiteral("ports/COM1"));
        // QFile::link does not overwrite an existing file, so the old link is removed first.
        QFile::remove(com1);
        EXPECT_TRUE(QFile::link(evaluator->device(), com1));
    }
};

struct reopen_case {
    const char* name;
    // Closes sensor 1's line and opens it again, the Evaluator's end perhaps another.
    void (*reopen)(reopened_line_fixture& f);
};

void PrintTo(const reopen_case& c, std::ostream* os) { *os << c.name; }

const reopen_case kReopenCases[] = {
    {"channel_stopped_and_started",
     [](reopened_line_fixture& f) {
         f.ports.close_comport(0);
         // 0 is the success result; any other result prints the line's error text.
         ASSERT_EQ(f.ports.open_comport(0, 1), 0) << f.line().error_text().toStdString();
     }},
    {"device_hung_up_and_back",
     [](reopened_line_fixture& f) {
         f.evaluator->close();
         // Closing the pseudo-terminal master makes the line see the hang-up and close.
         ASSERT_TRUE(QTest::qWaitFor([&] { return !f.line().is_open(); }, f.kWaitMs));
         f.evaluator = std::make_unique<pty_peer>();
         f.link_com1();
         ASSERT_TRUE(QTest::qWaitFor([&] { return f.line().is_open(); }, f.kWaitMs)) << "reopened by itself";
     }},
    // A command's output still queued: the channel takes the closing line back.
    {"closing_line_taken_back",
     [](reopened_line_fixture& f) {
         // Writes 4096-byte blocks, at most 1024 of them, until the line holds unsent output, so
         // the close has to wait for it.
         for (int i = 0; i < 1024 && f.line().pending_output() == 0; ++i)
             ASSERT_TRUE(f.line().write(QByteArray(4096, 'x')));
         ASSERT_GT(f.line().pending_output(), 0) << "the device took everything";
         f.ports.close_comport(0);
         // The line is still draining after the close, which is the state the next open must take
         // back.
         ASSERT_TRUE(f.line().releasing());
         ASSERT_EQ(f.ports.open_comport(0, 1), 0) << f.line().error_text().toStdString();
     }},
};

class reopened_line : public testing::TestWithParam<reopen_case> {};

// A half frame from before, completed by the bytes after, would decode as a
// frame of the device that is there now: only its checksum might refuse it.
TEST_P(reopened_line, starts_with_no_frame_begun)
{
    reopened_line_fixture f;
    f.m.channel_running[0] = true;
    ASSERT_EQ(f.ports.open_comport(0, 1), 0) << f.line().error_text().toStdString();
    f.m.sensors[0].connected = false;
    // Sends only the start of a frame. The later tail ab\r\n would complete it into
    // :0100010002ab\r\n if the assembler kept this part.
    f.evaluator->write(":0100010002");
    // A chunk marks a sensor connected even without a complete frame, so this shows the half frame
    // was read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.m.sensors[0].connected; }, f.kWaitMs)) << "the half frame came in";

    GetParam().reopen(f);
    // An ASSERT inside reopen returns only from the lambda, so its fatal failure is checked here.
    if (HasFatalFailure())
        return;
    const QByteArray whole = ":0100030004cd\r\n";
    f.evaluator->write("ab\r\n" + whole);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.decoded.contains(whole); }, f.kWaitMs)) << "a whole frame decodes";
    // Exactly one frame is expected; a completed half frame would have been decoded as a second
    // one.
    EXPECT_EQ(f.decoded, QList<QByteArray>{whole});
}

INSTANTIATE_TEST_SUITE_P(lines, reopened_line, testing::ValuesIn(kReopenCases), vesk::test::row_name());

} // namespace
