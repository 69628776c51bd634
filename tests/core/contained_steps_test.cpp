/*
 * Tests contained_steps, which runs each callable, catches whatever it throws and returns whether
 * the step succeeded, keeping a failure flag, the last error text and the first exception to
 * rethrow once. An std::out_of_range counts as a programming error: under the tests' handler it
 * fails the test without a fatal failure, the handler being removed shows the shipped behaviour,
 * and VESK_FAIL_ON_PROGRAMMING_ERRORS turns it into a process death. The capture helper redirects
 * Qt messages of the test category into a global vector, so the tests can check failure_log's
 * warning-then-debug reporting.
 */
#include "core/contained_steps.h"
#include "core/hex.h"

#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

// Defaults to QtInfoMsg, so debug lines appear only while capture enables them with a filter rule.
Q_LOGGING_CATEGORY(lc_steps_test, "vesk.test.steps", QtInfoMsg)

using namespace vesk;

namespace {

struct logged {
    QtMsgType type;
    QString text;
};

// Global because the plain message-handler function cannot capture state; every capture clears it.
std::vector<logged> lines;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    // Only the test category is kept, so other Qt output cannot change the counts.
    if (QByteArrayView(context.category) == "vesk.test.steps")
        lines.push_back({type, msg});
}

// Collects the test category's output, debug lines included.
struct capture {
    capture()
    {
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.test.steps.debug=true"));
        // The previous handler is kept so the destructor can put it back before the filter rules
        // are reset.
        previous = qInstallMessageHandler(collect);
    }
    ~capture()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QtMessageHandler previous = nullptr;
};

TEST(contained_steps, a_failing_step_costs_only_itself_whatever_it_throws)
{
    contained_steps steps;
    QStringList ran;
    EXPECT_TRUE(steps.run([&] { ran << "first"; }));
    EXPECT_FALSE(steps.run([&] { throw std::runtime_error("log gone"); }));
    EXPECT_TRUE(steps.run([&] { ran << "third"; }));
    // A non-std exception yields the text unknown error, which becomes the last error.
    EXPECT_FALSE(steps.run([&] { throw 42; }));
    EXPECT_EQ(ran, (QStringList{"first", "third"}));
    EXPECT_TRUE(steps.any_failed());
    EXPECT_EQ(steps.last_error(), QStringLiteral("unknown error"));
    // Of the two failures the runtime_error came first, so it is the one rethrown; the second call
    // finds nothing stored.
    EXPECT_THROW(steps.rethrow_first(), std::runtime_error) << "the first failure is the one passed on";
    EXPECT_NO_THROW(steps.rethrow_first()) << "and only once";
}

TEST(contained_steps, in_the_tests_a_programming_error_fails_the_test_bad_input_stays_contained)
{
    contained_steps steps;
    EXPECT_NONFATAL_FAILURE(steps.run([] { throw std::out_of_range("sensor index 9"); }),
                            "programming error contained: sensor index 9");
    EXPECT_FALSE(steps.run([] { throw std::runtime_error("port gone"); }));
    // hex_to_long rejects G with conversion_error, which is contained like any other bad input.
    EXPECT_FALSE(steps.run([] { hex_to_long("1G"); })) << "a garbled field is bad input";
    EXPECT_EQ(steps.last_error(), QStringLiteral("not a hex number"));
}

// The program as shipped, without the tests' handler.
struct without_test_handler {
    // set_programming_error_handler returns the handler it replaces, which is restored on
    // destruction.
    without_test_handler() : test_handler(set_programming_error_handler(nullptr)) {}
    ~without_test_handler() { set_programming_error_handler(test_handler); }
    programming_error_handler test_handler;
};

TEST(contained_steps, the_program_contains_a_programming_error_unless_built_to_fail_on_it)
{
    without_test_handler shipped;
    contained_steps steps;
    auto index_error = [] { throw std::out_of_range("sensor index 9"); };
#ifdef VESK_FAIL_ON_PROGRAMMING_ERRORS
    EXPECT_DEATH(steps.run(index_error), "programming error: sensor index 9");
#else
    QStringList ran;
    EXPECT_FALSE(steps.run(index_error));
    EXPECT_TRUE(steps.run([&] { ran << "next"; }));
    EXPECT_EQ(ran, QStringList{"next"});
    EXPECT_EQ(steps.last_error(), QStringLiteral("sensor index 9"));
    EXPECT_THROW(steps.rethrow_first(), std::out_of_range);
#endif
}

// A kind is a prefix joined to the error text; failure_log remembers kinds across separate
// contained_steps, so a second mscomm report is a debug line and a new kind warns again.
TEST(contained_steps, the_first_report_of_each_kind_is_a_warning_its_repeats_are_debug_lines)
{
    capture c;
    failure_log log(lc_steps_test);
    auto routine = [&](const char* kind, const char* error) {
        contained_steps steps;
        steps.run([&] { throw std::runtime_error(error); });
        steps.report(log, kind);
    };
    routine("mscomm: ", "bad field 91");
    routine("mscomm: ", "bad field 92");
    routine("error: disp thermosignal ", "plot gone");
    contained_steps clean;
    clean.run([] {});
    clean.report(log, "mscomm: ");

    ASSERT_EQ(lines.size(), 3u) << "a routine without a failure reports nothing";
    EXPECT_EQ(lines[0].type, QtWarningMsg);
    EXPECT_EQ(lines[0].text, QStringLiteral("mscomm: bad field 91"));
    EXPECT_EQ(lines[1].type, QtDebugMsg);
    EXPECT_EQ(lines[1].text, QStringLiteral("mscomm: bad field 92"));
    EXPECT_EQ(lines[2].type, QtWarningMsg);
    EXPECT_EQ(lines[2].text, QStringLiteral("error: disp thermosignal plot gone"));
}

} // namespace
