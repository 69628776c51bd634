#pragma once

#include "support/file_bytes.h"
#include "ui/logic/window_state.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "core/settings_view.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/folder_picker.h"
#include "ui/logic/setup_view.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace vesk::test {

// The main window as the setup dialog sees it: every call as a line.
class recording_setup_view final : public setup_view {
public:
    void set_start_channel_visible(int sensor, bool visible) override
    {
        calls << QStringLiteral("start_channel %1 %2").arg(sensor).arg(visible ? "shown" : "hidden");
    }
    void set_relay_labels(int sensor, const QString& almrel1, const QString& almrel2) override
    {
        calls << QStringLiteral("relay labels %1 %2/%3").arg(sensor).arg(almrel1, almrel2);
    }
    void set_strip_chart_channel_visible(int sensor, chart_channel channel, bool visible) override
    {
        calls
            << QStringLiteral("chart %1 channel %2 %3").arg(sensor).arg(int(channel)).arg(visible ? "shown" : "hidden");
    }
    void set_status_panel_text(const QString& text) override { calls << QStringLiteral("status bar ") + text; }
    QStringList calls;
};

// The path picker as an operator answers it: "Ok" on `folder`, or closed
// without "Ok" when `folder` is null.
class scripted_picker final : public folder_picker {
public:
    explicit scripted_picker(window_state& windows) : windows_(windows) {}
    bool pick(QWidget*) override
    {
        ++shown;
        if (folder.isNull())
            return false;
        windows_.browse_path = folder;
        return true;
    }
    QString folder;
    int shown = 0;

private:
    window_state& windows_;
};

// The whole file as bytes; empty when it is missing.
// The settings as the next program start loads them from the file.
inline model loaded_settings(const QString& path)
{
    struct ignoring_view final : settings_view {
        void set_time_span_captions(const QStringList&) override {}
        void select_time_span(int) override {}
        void set_stop_password(const QString&) override {}
    } view;
    model m;
    settings_store s(path);
    var_load(m, s, view);
    return m;
}

} // namespace vesk::test
