#pragma once

#include "platform/serial_tick.h"
#include "platform/tty_port.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace vesk {

// One serial line to an Evaluator: 38400 baud, 8 data bits, no parity, one
// stop bit, no flow control. An open line reads its device on the shared
// tick and says data_received when something came in. A device that has gone
// (hung up) closes the line, which says closed_by_error.
//
// Output goes to the device at once as far as it takes it; the rest waits and
// goes out as the device takes it. A close never waits: the line is closed
// at once, and output it still has queued (a command sent on a stopped
// channel) goes out as the event loop runs; the device is let go once that
// is written, or after close_drain at the latest. Opening the same device
// again meanwhile takes it back with its output still queued.
class serial_line : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCloseDrain{2000};

    explicit serial_line(serial_tick& tick, QObject* parent = nullptr,
                         std::chrono::milliseconds close_drain = kCloseDrain);
    ~serial_line() override;

    // Opens the device and discards what its input buffer holds. RTS off is
    // attempted; its failure is only logged (pseudo-terminals refuse it).
    bool open(const QString& device);
    void close();
    bool is_open() const { return port_->dev.is_open(); }
    // A closed line's device, held until its queued output is out.
    bool releasing() const { return closing_->dev.is_open(); }
    // Ends this line's claims to its devices and leaves them open, for the
    // process's end, which closes them without running anything of ours.
    void let_go_claims();
    QString device() const { return port_->name; }

    // Everything received so far.
    QByteArray read_all();
    qint64 bytes_available() const { return input_.size() + port_->dev.input_waiting(); }
    // True when all of data was queued; it is then sent as the event loop runs.
    bool write(const QByteArray& data);
    qint64 pending_output() const { return port_->output.size(); }
    // The text of the last failure of open or write.
    QString error_text() const { return error_text_; }

signals:
    // The line was opened, also when it took back its closing device: what
    // it receives from now on continues nothing received before.
    void opened();
    void data_received();
    void closed_by_error(const QString& text);

private:
    // An opened device with the output it has not taken yet.
    struct side {
        tty_port dev;
        QString name;   // as the line was asked to open it
        QString target; // the device file
        QByteArray output;
        QSocketNotifier writable{QSocketNotifier::Write};
    };

    void read_input();
    void send(side& s);
    void gone(side& s, const QString& text);
    void swap_sides();
    void release();
    void hold_tick();
    static void shut(side& s);
    static void rts_off(side& s);

    serial_tick& tick_;
    std::unique_ptr<side> port_;    // the line's
    std::unique_ptr<side> closing_; // closed by the line, open until its output is out
    QByteArray input_;              // read on the tick, not taken yet
    bool holds_tick_ = false;
    quint64 opened_ = 0; // counts the opens, so a handler's close and reopen shows
    QTimer release_deadline_;
    QString error_text_;
};

} // namespace vesk
