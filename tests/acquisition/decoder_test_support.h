/*
 * Test helpers for the frame decoder. recording_hooks implements decoder_hooks and turns each hook
 * call into a "hook sensor:argument" line, except the status-panel clear, which is only counted.
 * Naming a hook in failing makes that hook throw after it is recorded, so tests can check how the
 * decoder handles a hook failing partway through. framed adds the checksum and line end to a frame
 * body, and debug_capture gathers the decoder's debug lines for as long as it is in scope.
 */
#pragma once

#include "acquisition/decoder_hooks.h"
#include "core/hex.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>

#include <cstring>
#include <stdexcept>

namespace vesk::testing {

// Records every call except the status-panel clear, which it counts; the hook
// named in `failing` throws after it was recorded.
class recording_hooks : public decoder_hooks {
public:
    QStringList calls;
    int panel_clears = 0;
    QString failing;

    // The kind as its number after a blank: "write_log_record 0: 1".
    void write_log_record(int s, record_kind kind) override
    {
        // The argument starts with a blank, so this line alone reads ": " followed by the kind,
        // for example "write_log_record 0: 1".
        call("write_log_record", s, QStringLiteral(" %1").arg(static_cast<int>(kind)));
    }
    void write_log_note(int s, const QString& text) override { call("write_log_note", s, text); }
    void createlog(int s) override { call("createlog", s); }
    void disp_thermosignal(int s) override { call("disp_thermosignal", s); }
    void disp_angle_acc(int s) override { call("disp_angle_acc", s); }
    void eval_sensor_status(int s) override { call("eval_sensor_status", s); }
    void clear_status_panel() override
    {
        // Counted before the failure check, so a throwing clear still counts.
        ++panel_clears;
        fail_if("clear_status_panel");
    }
    void set_speed_gauge_first_section_end(int s, double end) override
    {
        call("first_section_end", s, QString::number(end));
    }
    void set_speed_gauge_second_section_end(int s, double end) override
    {
        call("second_section_end", s, QString::number(end));
    }
    void set_speed_gauge_range(int s, double maximum, int ticks) override
    {
        call("gauge_range", s, QStringLiteral("%1/%2").arg(maximum).arg(ticks));
    }

private:
    void call(const char* hook, int sensor, const QString& arg = {})
    {
        QString line = QStringLiteral("%1 %2").arg(QLatin1String(hook)).arg(sensor);
        // A default argument is null and adds no colon. An empty text that is not null, such as an
        // empty note, still adds ":".
        if (!arg.isNull())
            line += QLatin1Char(':') + arg;
        calls << line;
        fail_if(hook);
    }
    void fail_if(const char* hook)
    {
        // Compared by hook name. The throw comes after the call was recorded, so the failing call
        // still shows in calls.
        if (failing == QLatin1String(hook))
            throw std::runtime_error(std::string(hook) + " broke");
    }
};

// The frame as the Evaluator sends it: body from ":" on, checksum, CR LF.
inline QByteArray framed(const QByteArray& body) { return body + calc_lrc(body) + "\r\n"; }

// Collects the decoder's debug lines while it lives.
class debug_capture {
public:
    debug_capture()
    {
        // Set before the handler is installed, so the first message already finds this capture.
        active() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.decoder.debug=true"));
        // Only one capture can be active, because the static pointer holds a single instance.
        // Messages from other categories are dropped, not passed on to previous_.
        previous_ = qInstallMessageHandler(&handle);
    }
    ~debug_capture()
    {
        qInstallMessageHandler(previous_);
        // Clears the filter rules, which switches the decoder's debug category back off.
        QLoggingCategory::setFilterRules(QString());
        active() = nullptr;
    }
    // Not copyable, because the static pointer refers to this exact object.
    debug_capture(const debug_capture&) = delete;
    debug_capture& operator=(const debug_capture&) = delete;

    QStringList lines;

private:
    static debug_capture*& active()
    {
        static debug_capture* current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& msg)
    {
        if (active() && context.category && std::strcmp(context.category, "vesk.decoder") == 0)
            active()->lines << msg;
    }

    QtMessageHandler previous_ = nullptr;
};

} // namespace vesk::testing
