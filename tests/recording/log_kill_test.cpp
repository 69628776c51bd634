/*
 * Runs the helper program VESK_LOG_KILL_CHILD with the settings path and a record count, and it
 * must end by crashing within two minutes. The day's log must then hold Log Started, all 200
 * records in order with their index as first value, and the helper's last line.
 */
#include "log_test_support.h"

#include <QProcess>

using namespace vesk;
using namespace vesk::test;

// The logger may be killed or end abruptly at any moment: what was written must already be on disk.
TEST_F(log_test, kill_right_after_a_write_loses_no_line)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    constexpr int records = 200;

    QProcess child;
    child.start(QStringLiteral(VESK_LOG_KILL_CHILD), {settings.path(), QString::number(records)});
    ASSERT_TRUE(child.waitForFinished(120000)) << child.errorString().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QStringList lines = body_lines(path(QStringLiteral("logs/E1/20251213Ov_E1.xlg")));
    ASSERT_EQ(lines.size(), records + 2);
    EXPECT_EQ(lines.first(), QStringLiteral("<!-- 14:05:09 Log Started -->"));
    for (int i = 0; i < records; ++i)
        EXPECT_EQ(lines[i + 1], QStringLiteral("<REC1> 14:05:09 %1 0 0 0 0 </REC1>").arg(i));
    EXPECT_EQ(lines.last(), QStringLiteral("<!-- 14:05:09 last line -->"));
}
