// The test server's own command line: what a person starting it by hand sees.

#include "support/modbus_server_process.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <string>

namespace vesk {
namespace {

// Both the help output and every refusal must begin with this text: on stdout for --help, and on
// stderr after one error line for a refusal.
constexpr const char* kUsageStart = "Usage: modbus_test_server";

// exit_code stays -1 when the server timed out or crashed, so such a run fails every exit-code
// check; out and err are then empty.
struct run_result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

run_result run_server(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VESK_MODBUS_SERVER), args);
    // Closing stdin at once gives the server end of input from the start, so these runs never wait
    // on an open pipe.
    p.closeWriteChannel();
    run_result r;
    // On timeout the process is killed and reaped so it cannot outlive the test.
    if (!p.waitForFinished(test::modbus_server_process::kWaitMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

TEST(modbus_test_server_command_line, help_prints_the_usage_and_succeeds)
{
    const run_result r = run_server({QStringLiteral("--help")});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.out.starts_with(kUsageStart)) << r.out;
    EXPECT_NE(r.out.find("--no-stdin"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

struct refused_case {
    const char* name;
    QStringList args;
    const char* first_line;
    // Prints only the name so failure messages stay short.
    friend void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }
};

class modbus_test_server_refuses : public ::testing::TestWithParam<refused_case> {};

TEST_P(modbus_test_server_refuses, one_line_then_the_usage_on_stderr)
{
    const refused_case& c = GetParam();
    const run_result r = run_server(c.args);
    // Exit code 2 sets a refusal apart from --help, which exits with 0.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, ""); // no "port N": nothing listens
    EXPECT_TRUE(r.err.starts_with(std::string(c.first_line) + "\n" + kUsageStart)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    arguments, modbus_test_server_refuses,
    ::testing::Values(
        refused_case{"unknown_option", {QStringLiteral("--stay")}, "modbus_test_server: unknown option --stay"},
        refused_case{"unknown_mode", {QStringLiteral("sleepy")}, "modbus_test_server: unknown mode sleepy"},
        refused_case{
            "port_without_number", {QStringLiteral("--port")}, "modbus_test_server: option --port needs a value"}),
    test::row_name{});

// Once its stdin has ended, a server that still watched it would end at its
// next wake-up, before it could take the connection.
TEST(modbus_test_server_command_line, no_stdin_keeps_serving_after_stdin_ends)
{
    test::modbus_server_process server({QStringLiteral("--no-stdin")});
    // A positive port means the server got as far as listening before its input is closed.
    ASSERT_GT(server.port(), 0);
    server.close_input();
    EXPECT_TRUE(server.read_registers(0, 4).has_value());
}

} // namespace
} // namespace vesk
