#include "platform/serial_line.h"

#include "platform/serial_log.h"

#include <QDeadlineTimer>

#include <poll.h>

namespace vesk {

serial_line::serial_line(QObject* parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &serial_line::data_received);
    connect(&port_, &QSerialPort::errorOccurred, this, &serial_line::on_error);
    // the send buffer ran empty: RTS off again, as after every send
    connect(&port_, &QSerialPort::bytesWritten, this, [this] {
        if (port_.bytesToWrite() == 0)
            rts_off();
    });
}

bool serial_line::open(const QString& device)
{
    if (port_.isOpen())
        close();
    error_text_.clear();
    port_.setPortName(device);
    port_.setBaudRate(kBaud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        error_text_ = port_.errorString();
        qCDebug(lc_serial) << "open" << device << "failed:" << error_text_;
        port_.clearError();
        return false;
    }
    port_.clear(QSerialPort::Input);
    rts_off();
    qCDebug(lc_serial) << "opened" << device;
    return true;
}

bool serial_line::close()
{
    if (!port_.isOpen() || closing_)
        return true;
    closing_ = true;
    const QDeadlineTimer deadline(kCloseDrain);
    while (port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_.waitForBytesWritten(int(deadline.remainingTime())))
            break;
    }
    const qint64 dropped = port_.bytesToWrite();
    if (dropped > 0)
        qCDebug(lc_serial) << "close" << port_.portName() << "drops" << dropped << "bytes of output";
    port_.close();
    port_.clearError();
    closing_ = false;
    qCDebug(lc_serial) << "closed" << port_.portName();
    return dropped == 0;
}

bool serial_line::write(const QByteArray& data)
{
    error_text_.clear();
    if (!port_.isOpen()) {
        error_text_ = QStringLiteral("port not open");
        return false;
    }
    if (port_.write(data) != data.size()) {
        error_text_ = port_.errorString();
        port_.clearError();
        return false;
    }
    port_.flush();
    return true;
}

void serial_line::rts_off()
{
    if (!port_.isOpen())
        return;
    const QSignalBlocker quiet(port_);  // a refusal is no line error
    if (!port_.setRequestToSend(false))
        qCDebug(lc_serial) << "RTS off refused on" << port_.portName() << ":" << port_.errorString();
    port_.clearError();
}

bool serial_line::device_gone() const
{
    pollfd p{int(port_.handle()), POLLIN | POLLOUT, 0};
    if (p.fd < 0 || ::poll(&p, 1, 0) < 0)
        return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void serial_line::on_error(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    const QString text = port_.errorString();
    qCDebug(lc_serial) << "line error on" << port_.portName() << ":" << error << text;
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    if (error == QSerialPort::ResourceError && !device_gone()) {
        // A full output buffer ("would block"): the rest goes out as the device takes it.
        port_.clearError();
        return;
    }
    if (closing_) {
        // inside close(): it closes the port itself
        return;
    }
    port_.close();
    port_.clearError();
    emit closed_by_error(text);
}

} // namespace vesk
