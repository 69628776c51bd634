#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace vesk {

// One serial line to an Evaluator: 38400 baud, 8 data bits, no parity, one
// stop bit, no flow control. A read or resource error of a device that has
// gone (hung up) closes the line, since Qt would otherwise report the error
// again and again; a full output buffer, which Qt reports as a resource error
// too, does not.
//
// A close never waits: the line is closed at once, and output it still has
// queued (a command sent on a stopped channel) goes out as the event loop
// runs; the device is let go once that is written, or after close_drain at
// the latest. Opening the same device again meanwhile takes it back with its
// output still queued.
class serial_line : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 kBaud = 38400;
    static constexpr std::chrono::milliseconds kCloseDrain{2000};

    explicit serial_line(QObject* parent = nullptr, std::chrono::milliseconds close_drain = kCloseDrain);
    ~serial_line() override;

    // Opens the device and discards what its input buffer holds. RTS off is
    // attempted; its failure is only logged (pseudo-terminals refuse it).
    bool open(const QString& device);
    void close();
    bool is_open() const { return port_->isOpen(); }
    // A closed line's device, held until its queued output is out.
    bool releasing() const { return closing_->isOpen(); }
    QString device() const { return port_->portName(); }

    QByteArray read_all() { return port_->readAll(); }
    qint64 bytes_available() const { return port_->bytesAvailable(); }
    // True when all of data was queued; it is then sent as the event loop runs.
    bool write(const QByteArray& data);
    qint64 pending_output() const { return port_->bytesToWrite(); }
    // The text of the last failure of open or write.
    QString error_text() const { return error_text_; }

signals:
    void data_received();
    void closed_by_error(const QString& text);

private:
    void watch(QSerialPort& p);
    void swap_ports();
    void release();
    static void shut(QSerialPort& p);
    static void rts_off(QSerialPort& p);
    static bool device_gone(const QSerialPort& p);
    void on_error(QSerialPort& p, QSerialPort::SerialPortError error);

    std::unique_ptr<QSerialPort> port_;    // the line's
    std::unique_ptr<QSerialPort> closing_; // closed by the line, open until its output is out
    QString target_;                       // the device file port_ was opened on
    QString closing_target_;               // and closing_
    QTimer release_deadline_;
    QString error_text_;
};

} // namespace vesk
