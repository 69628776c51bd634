#pragma once

#include <QString>
#include <QStringList>

namespace vesk {

// What loading the settings does to the main window and the stop dialog.
class settings_view {
public:
    virtual ~settings_view() = default;
    virtual void set_time_span_captions(const QStringList& captions) = 0;
    virtual void select_time_span(int option) = 0;
    virtual void set_stop_password(const QString& stored) = 0;
};

} // namespace vesk
