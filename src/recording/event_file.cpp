#include "recording/event_file.h"

#include "core/control_characters.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "recording/recording_debug.h"

#include <QFile>

namespace vesk {

event_file::event_file(const model& m, settings_store& settings, message_box& box, file_io& io)
    : m_(m), settings_(settings), box_(box), io_(io)
{
}

void event_file::init_eventfile()
{
    // Only the value loaded at start-up counts; the setup dialog's change waits for the next start.
    enabled_ = m_.eventfile_ena == 1;
    if (enabled_)
        evt_file_ = settings_.read(keys::evtpath) + QStringLiteral("QX_all_events.txt");
}

void event_file::write_event(const QString& body)
{
    if (!enabled_ || m_.eventfile_ena != 1 || evt_disabled_)
        return;

    QByteArray line = (QLatin1String("##;") + body + QLatin1String("\r\n")).toUtf8();
    {
        QFile probe(evt_file_);
        if (probe.open(QIODevice::ReadOnly) && ends_inside_a_line(probe))
            line.prepend("\r\n");
    }
    QString why;
    const std::unique_ptr<log_file> file =
        holds_control_character(evt_file_) ? nullptr : log_file::open(evt_file_, log_file::creation::either, io_, why);
    if (!file && why.isEmpty())
        why = QStringLiteral("the all-events folder holds a control character");
    if (file) {
        if (file->append(line) == log_file::outcome::whole)
            return;
        why = file->error_text();
    }

    qCDebug(lc_recording) << "write_event :" << evt_file_ << why;
    // Set before the box: events raised while it is open must not show a second one.
    evt_disabled_ = true;
    box_.show(QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation !"), app_title(),
              box_buttons::ok, box_icon::none);
}

} // namespace vesk
