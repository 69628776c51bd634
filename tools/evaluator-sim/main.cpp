// evaluator-sim: a simulated Evaluator on a serial device, for tests and for
// trying the logger without hardware. See --help.
#include "evaluator_sim.h"
#include "sim_options.h"

#include <QCoreApplication>
#include <QTimer>

#include <optional>

namespace {

constexpr int kStartFailed = 1; // the device could not be opened or made

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("evaluator-sim"));
    const sim::command_line command = sim::parse_command_line(QCoreApplication::arguments());
    if (const std::optional<int> status = vesk::finish_without_running(command.answer))
        return *status;
    sim::install_stop_handler();
    sim::evaluator_sim evaluator(command.options);
    if (!evaluator.start())
        return kStartFailed;
    return app.exec();
}
