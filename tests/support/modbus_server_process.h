#pragma once

// The libmodbus test server (tests/modbus/helpers) as a child process, and an
// independent libmodbus client that reads its registers back.

#include <modbus/modbus.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vesk::test {

class modbus_server_process {
public:
    static constexpr int kWaitMs = 20000;

    // Starts the server with these arguments; port() is 0 when it did not start.
    explicit modbus_server_process(const QStringList& args = {}) { start(args); }
    ~modbus_server_process() { stop(); }

    int port() const { return port_; }
    QString port_text() const { return QString::number(port_); }

    // Sends a mode line ("silent", "delay 300", "refuse", ...) and waits until it applies.
    bool command(const QString& line)
    {
        process_.write((line + QLatin1Char('\n')).toUtf8());
        return wait_for_line(QStringLiteral("ok ") + line);
    }

    // Ends the server's standard input, as `< /dev/null` or a background start does.
    void close_input() { process_.closeWriteChannel(); }

    // The requests received so far, as "FC START COUNT", read_registers' own included.
    QStringList requests()
    {
        collect();
        return requests_;
    }

    // Ends the server (the listening port closes with it) and starts it again
    // on the same port.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }
    bool restart(const QStringList& args = {})
    {
        stop();
        return start(QStringList{QStringLiteral("--port"), port_text()} + args);
    }

    // Holding registers as an independent client reads them; nothing when it cannot.
    std::optional<std::vector<std::uint16_t>> read_registers(int start, int count) const
    {
        std::unique_ptr<modbus_t, decltype(&modbus_free)> ctx(modbus_new_tcp("127.0.0.1", port_), &modbus_free);
        if (!ctx || modbus_connect(ctx.get()) != 0)
            return std::nullopt;
        modbus_set_response_timeout(ctx.get(), kWaitMs / 1000, 0);
        std::vector<std::uint16_t> values(static_cast<std::size_t>(count));
        for (int done = 0; done < count;) {
            const int n = std::min(count - done, MODBUS_MAX_READ_REGISTERS);
            if (modbus_read_registers(ctx.get(), start + done, n, values.data() + done) != n) {
                modbus_close(ctx.get());
                return std::nullopt;
            }
            done += n;
        }
        modbus_close(ctx.get());
        return values;
    }

private:
    bool start(const QStringList& args)
    {
        port_ = 0;
        lines_.clear();
        requests_.clear();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(VESK_MODBUS_SERVER), args);
        if (!process_.waitForStarted(kWaitMs) || !wait_for_line(QStringLiteral("port ")))
            return false;
        for (const QString& l : lines_)
            if (l.startsWith(QStringLiteral("port ")))
                port_ = l.mid(5).toInt();
        return port_ > 0;
    }

    void collect()
    {
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("request ")))
                requests_ << line.mid(8);
            else
                lines_ << line;
        }
    }

    bool wait_for_line(const QString& prefix)
    {
        const QDeadlineTimer deadline(kWaitMs);
        for (;;) {
            collect();
            for (qsizetype i = 0; i < lines_.size(); ++i)
                if (lines_[i].startsWith(prefix)) {
                    if (prefix.startsWith(QStringLiteral("ok ")))
                        lines_.removeAt(i);
                    return true;
                }
            if (deadline.hasExpired() || process_.state() != QProcess::Running)
                return false;
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
    }

    QProcess process_;
    int port_ = 0;
    QStringList lines_;
    QStringList requests_;
};

} // namespace vesk::test
