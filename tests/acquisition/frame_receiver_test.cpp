#include "acquisition/frame_receiver.h"
#include "core/hex.h"
#include "recording_link_hooks.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

QStringList mscomm_lines;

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
    receiver.receive_chunk(2, ":91\r\n:01\r\n:92\r\n:03\r\n");
    EXPECT_EQ(hooks.calls, (QStringList{"decode 2 :91", "decode 2 :01", "decode 2 :92", "decode 2 :03"}));
    EXPECT_EQ(mscomm_lines, QStringList{"mscomm: bad field 92"}) << "the chunk's last error, once";

    mscomm_lines.clear();
    receiver.receive_chunk(2, ":01\r\n");
    EXPECT_TRUE(mscomm_lines.isEmpty());
}

TEST_F(receiver_fixture, a_silent_sensor_is_marked_connected_after_the_frames_of_its_chunk)
{
    m.sensors[2].connected = false;
    receiver.set_decoder([&](const QByteArray&, int sensor) {
        hooks.calls << QStringLiteral("decode connected=%1").arg(m.sensors[sensor].connected);
    });
    hooks.throw_on_log_comment = true;
    receiver.receive_chunk(2, ":08status\r\n");
    ASSERT_EQ(hooks.calls.size(), 5);
    EXPECT_EQ(hooks.calls[0], "decode connected=0") << "a status frame is evaluated while still not connected";
    EXPECT_TRUE(hooks.calls[1].startsWith("status "));
    EXPECT_TRUE(hooks.calls[2].startsWith("comment 2 "));
    EXPECT_TRUE(hooks.calls[3].startsWith("event ")) << "a failing log comment does not stop the marking";
    EXPECT_EQ(hooks.calls[4], "eval 2");
    EXPECT_EQ(mscomm_lines, QStringList{"mscomm: log file gone"});
}

} // namespace
