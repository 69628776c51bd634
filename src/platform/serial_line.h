#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <chrono>

namespace vesk {

// One serial line to an Evaluator: 38400 baud, 8 data bits, no parity, one
// stop bit, no flow control. A read or resource error of a device that has
// gone (hung up) closes the line, since Qt would otherwise report the error
// again and again; a full output buffer, which Qt reports as a resource error
// too, does not.
class serial_line : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 kBaud = 38400;
    // How long a close waits for output still queued.
    static constexpr std::chrono::milliseconds kCloseDrain{2000};

    explicit serial_line(QObject* parent = nullptr);

    // Opens the device and discards what its input buffer holds. RTS off is
    // attempted; its failure is only logged (pseudo-terminals refuse it).
    bool open(const QString& device);
    // Waits (bounded) for queued output first, so a command is not lost.
    // False when output had to be dropped.
    bool close();
    bool is_open() const { return port_.isOpen(); }
    QString device() const { return port_.portName(); }

    QByteArray read_all() { return port_.readAll(); }
    qint64 bytes_available() const { return port_.bytesAvailable(); }
    // True when all of data was queued; it is then sent as the event loop runs.
    bool write(const QByteArray& data);
    qint64 pending_output() const { return port_.bytesToWrite(); }
    // The text of the last failure of open or write.
    QString error_text() const { return error_text_; }

signals:
    void data_received();
    void closed_by_error(const QString& text);

private:
    void rts_off();
    bool device_gone() const;
    void on_error(QSerialPort::SerialPortError error);

    QSerialPort port_;
    QString error_text_;
    bool closing_ = false;
};

} // namespace vesk
