// Writes log lines for sensor 1 into the folder set up by the test, then is
// killed at once, so nothing gets a chance to flush or close the file.
#include "core/chart_look.h"
#include "core/log_gate.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "platform/clock.h"
#include "recording/log_writer.h"

#include <csignal>
#include <cstdlib>

namespace {

// The log stays open, as after the channel start's parameter frame.
struct open_gate final : vesk::log_gate {
    bool log_open(int) const override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    using namespace vesk;
    if (argc != 3)
        return 2;
    model m;
    m.max_sensors = 1;
    settings_store settings(QString::fromLocal8Bit(argv[1]));
    manual_clock clk(QDateTime(QDate(2025, 12, 13), QTime(14, 5, 9)));
    default_chart_properties charts;
    const open_gate gate;
    log_writer writer(m, gate, settings, clk, charts);

    writer.createlog(0);
    const int records = std::atoi(argv[2]);
    for (int i = 0; i < records; ++i) {
        m.sensors[0].tsignal = i;
        writer.write_log_record(0, record_kind::measurement);
    }
    writer.write_log_comment(0, QStringLiteral("last line"));
    std::raise(SIGKILL);
    return 3;
}
