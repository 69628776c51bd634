#include "recording/event_file.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "recording/recording_debug.h"

#include <QFile>

namespace vesk {

event_file::event_file(model& m, settings_store& settings, message_box& box)
    : m_(m), settings_(settings), box_(box)
{
}

void event_file::init_eventfile()
{
    // Only the value loaded at start-up counts; the setup dialog's change waits for the next start.
    enabled_ = m_.eventfile_ena == 1;
    if (enabled_)
        evt_file_ = settings_.read_ini(QStringLiteral("evtpath")) + QStringLiteral("QX_all_events.txt");
}

void event_file::write_event(const QString& body)
{
    if (!enabled_ || m_.eventfile_ena != 1 || evt_disabled_)
        return;

    const QByteArray line = (QLatin1String("##;") + body + QLatin1String("\r\n")).toUtf8();
    QFile f(evt_file_);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append);
    ok = ok && f.write(line) == line.size();
    if (f.isOpen()) {
        ok = f.flush() && ok;
        f.close();
        ok = ok && f.error() == QFileDevice::NoError;
    }
    if (ok)
        return;

    qCDebug(lc_recording) << "write_event :" << evt_file_ << f.errorString();
    // Set before the box: events raised while it is open must not show a second one.
    evt_disabled_ = true;
    box_.show(QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation !"), app_title(),
              box_buttons::ok, box_icon::none);
}

} // namespace vesk
