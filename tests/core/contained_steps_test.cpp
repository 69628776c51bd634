#include "core/contained_steps.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

Q_LOGGING_CATEGORY(lc_steps_test, "vesk.test.steps", QtInfoMsg)

using namespace vesk;

namespace {

struct logged {
    QtMsgType type;
    QString text;
};

std::vector<logged> lines;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (QByteArrayView(context.category) == "vesk.test.steps")
        lines.push_back({type, msg});
}

// Collects the test category's output, debug lines included.
struct capture {
    capture()
    {
        lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.test.steps.debug=true"));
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
    EXPECT_FALSE(steps.run([&] { throw 42; }));
    EXPECT_EQ(ran, (QStringList{"first", "third"}));
    EXPECT_TRUE(steps.any_failed());
    EXPECT_EQ(steps.last_error(), QStringLiteral("unknown error"));
    EXPECT_THROW(steps.rethrow_first(), std::runtime_error) << "the first failure is the one passed on";
    EXPECT_NO_THROW(steps.rethrow_first()) << "and only once";
}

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
