#include "platform/serial_line.h"

#include "platform/serial_log.h"

#include <QFileInfo>

#include <poll.h>

namespace vesk {

namespace {

// Two names of one device (a ports/ link and its target) are one device,
// which cannot be opened twice.
QString device_file(const QString& device)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    return target.isEmpty() ? device : target;
}

} // namespace

serial_line::serial_line(QObject* parent, std::chrono::milliseconds close_drain)
    : QObject(parent), port_(std::make_unique<QSerialPort>()), closing_(std::make_unique<QSerialPort>())
{
    watch(*port_);
    watch(*closing_);
    release_deadline_.setSingleShot(true);
    release_deadline_.setInterval(close_drain);
    connect(&release_deadline_, &QTimer::timeout, this, &serial_line::release);
}

serial_line::~serial_line()
{
    port_->disconnect(this);
    closing_->disconnect(this);
}

// Both ports take turns as the line's and as the closing one.
void serial_line::watch(QSerialPort& p)
{
    connect(&p, &QSerialPort::readyRead, this, [this, &p] {
        if (&p == port_.get())
            emit data_received();
        else
            p.readAll(); // the line is closed: nobody reads this
    });
    connect(&p, &QSerialPort::errorOccurred, this,
            [this, &p](QSerialPort::SerialPortError error) { on_error(p, error); });
    connect(&p, &QSerialPort::bytesWritten, this, [this, &p] {
        if (p.bytesToWrite() > 0)
            return;
        if (&p == closing_.get())
            release();
        else
            rts_off(p); // the send buffer ran empty: RTS off again, as after every send
    });
}

void serial_line::swap_ports()
{
    std::swap(port_, closing_);
    std::swap(target_, closing_target_);
}

bool serial_line::open(const QString& device)
{
    close();
    error_text_.clear();
    if (closing_->isOpen() && closing_target_ == device_file(device)) {
        release_deadline_.stop();
        swap_ports();
        port_->clear(QSerialPort::Input);
        rts_off(*port_);
        qCDebug(lc_serial) << "opened" << device << "again with" << port_->bytesToWrite() << "bytes still to send";
        return true;
    }
    port_->setPortName(device);
    port_->setBaudRate(kBaud);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        error_text_ = port_->errorString();
        qCDebug(lc_serial) << "open" << device << "failed:" << error_text_;
        port_->clearError();
        return false;
    }
    target_ = device_file(device);
    port_->clear(QSerialPort::Input);
    rts_off(*port_);
    qCDebug(lc_serial) << "opened" << device;
    return true;
}

void serial_line::close()
{
    if (!port_->isOpen())
        return;
    if (port_->bytesToWrite() == 0) {
        shut(*port_);
        return;
    }
    // One device is let go at a time: an earlier one's time is up.
    if (closing_->isOpen())
        release();
    swap_ports();
    port_->setPortName(closing_->portName());
    release_deadline_.start();
    qCDebug(lc_serial) << "closing" << closing_->portName() << "once" << closing_->bytesToWrite() << "bytes are sent";
}

void serial_line::release()
{
    release_deadline_.stop();
    if (closing_->isOpen())
        shut(*closing_);
}

void serial_line::shut(QSerialPort& p)
{
    const qint64 dropped = p.bytesToWrite();
    if (dropped > 0)
        qCDebug(lc_serial) << "close" << p.portName() << "drops" << dropped << "bytes of output";
    p.close();
    p.clearError();
    qCDebug(lc_serial) << "closed" << p.portName();
}

bool serial_line::write(const QByteArray& data)
{
    error_text_.clear();
    if (!port_->isOpen()) {
        error_text_ = QStringLiteral("port not open");
        return false;
    }
    if (port_->write(data) != data.size()) {
        error_text_ = port_->errorString();
        port_->clearError();
        return false;
    }
    port_->flush();
    return true;
}

void serial_line::rts_off(QSerialPort& p)
{
    if (!p.isOpen())
        return;
    const QSignalBlocker quiet(p); // a refusal is no line error
    if (!p.setRequestToSend(false))
        qCDebug(lc_serial) << "RTS off refused on" << p.portName() << ":" << p.errorString();
    p.clearError();
}

bool serial_line::device_gone(const QSerialPort& p)
{
    pollfd fd{int(p.handle()), POLLIN | POLLOUT, 0};
    if (fd.fd < 0 || ::poll(&fd, 1, 0) < 0)
        return true;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void serial_line::on_error(QSerialPort& p, QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    const QString text = p.errorString();
    qCDebug(lc_serial) << "line error on" << p.portName() << ":" << error << text;
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    if (error == QSerialPort::ResourceError && !device_gone(p)) {
        // A full output buffer ("would block"): the rest goes out as the device takes it.
        p.clearError();
        return;
    }
    if (&p == closing_.get()) {
        // Nobody uses the line any more: what it still had to send is lost with the device.
        release();
        return;
    }
    p.close();
    p.clearError();
    emit closed_by_error(text);
}

} // namespace vesk
