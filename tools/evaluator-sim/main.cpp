// evaluator-sim: a simulated Evaluator on a serial device, for tests and for
// trying the logger without hardware. See --help.
#include "evaluator_sim.h"
#include "sim_options.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kStartFailed = 1; // the device could not be opened or made
constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("evaluator-sim"));
    const sim::command_line command = sim::parse_command_line(QCoreApplication::arguments());
    switch (command.what) {
    case sim::command_line::action::help:
    case sim::command_line::action::version:
        std::fputs(qPrintable(command.text), stdout);
        return 0;
    case sim::command_line::action::usage_error:
        std::fputs(qPrintable(command.text), stderr);
        return kUsageError;
    case sim::command_line::action::run:
        break;
    }
    sim::install_stop_handler();
    sim::evaluator_sim evaluator(command.options);
    if (!evaluator.start())
        return kStartFailed;
    return app.exec();
}
