// evaluator-sim: a simulated Evaluator on a serial device, for tests and for
// trying the logger without hardware. See --help.
#include "evaluator_sim.h"
#include "sim_options.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("evaluator-sim"));
    QString error;
    const std::optional<sim::sim_options> options = sim::parse_options(QCoreApplication::arguments(), error);
    if (!options) {
        std::fprintf(stderr, "evaluator-sim: %s (see --help)\n", qPrintable(error));
        return 1;
    }
    sim::install_stop_handler();
    sim::evaluator_sim evaluator(*options);
    if (!evaluator.start())
        return 2;
    return app.exec();
}
