#pragma once

#include <QByteArray>
#include <QString>

namespace sim {

// The simulator's end of a serial line, a raw non-blocking descriptor: a serial
// device, or the master of a pseudo-terminal of its own. It behaves as a wire:
// output that the other side cannot take now is dropped, never kept for later.
class sim_port {
public:
    sim_port() = default;
    sim_port(const sim_port&) = delete;
    sim_port& operator=(const sim_port&) = delete;
    ~sim_port();

    // A serial device, raw at 38400 8N1; what it received before is discarded.
    bool open_device(const QString& path);
    // A new pseudo-terminal, raw, with `link` made a symbolic link to its far
    // end (the device a logger opens). While nobody has that end open, output
    // is dropped, as on a line whose receiver is not listening.
    bool open_pty(const QString& link);
    void close();

    // False while nobody has a pseudo-terminal's far end open; always true for a device.
    bool peer_open() const;
    // Writes what the other side takes now: the bytes taken (0 to data.size()),
    // or -1 when the device is gone.
    qint64 write_some(const QByteArray& data);
    // What has arrived; empty when nothing has. Sets gone() when the device went away.
    QByteArray read_available();
    bool gone() const { return gone_; }
    QString error_text() const { return error_text_; }

private:
    bool fail(const QString& what);

    int fd_ = -1;
    bool pty_ = false;
    bool gone_ = false;
    QString link_;
    QString error_text_;
};

} // namespace sim
