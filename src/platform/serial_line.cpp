#include "platform/serial_line.h"

#include "platform/serial_log.h"

#include <QFileInfo>

#include <utility>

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

serial_line::serial_line(serial_tick& tick, QObject* parent, std::chrono::milliseconds close_drain)
    : QObject(parent), tick_(tick), port_(std::make_unique<side>()), closing_(std::make_unique<side>())
{
    // Both sides take turns as the line's and as the closing one.
    for (side* s : {port_.get(), closing_.get()})
        connect(&s->writable, &QSocketNotifier::activated, this, [this, s] { send(*s); });
    connect(&tick_, &serial_tick::tick, this, &serial_line::read_input);
    release_deadline_.setSingleShot(true);
    release_deadline_.setInterval(close_drain);
    connect(&release_deadline_, &QTimer::timeout, this, &serial_line::release);
}

serial_line::~serial_line()
{
    shut(*port_);
    shut(*closing_);
    hold_tick();
}

// The tick runs for the line while it is open.
void serial_line::hold_tick()
{
    const bool want = is_open();
    if (want == holds_tick_)
        return;
    holds_tick_ = want;
    if (want)
        tick_.hold();
    else
        tick_.release();
}

void serial_line::swap_sides() { std::swap(port_, closing_); }

bool serial_line::open(const QString& device)
{
    close();
    error_text_.clear();
    input_.clear();
    if (closing_->dev.is_open() && closing_->target == device_file(device)) {
        release_deadline_.stop();
        swap_sides();
        port_->name = device;
        port_->dev.discard_input();
        rts_off(*port_);
        ++opened_;
        hold_tick();
        qCDebug(lc_serial) << "opened" << device << "again with" << port_->output.size() << "bytes still to send";
        emit opened();
        return true;
    }
    port_->name = device;
    port_->output.clear();
    if (!port_->dev.open(device)) {
        error_text_ = port_->dev.error_text();
        qCDebug(lc_serial) << "open" << device << "failed:" << error_text_;
        return false;
    }
    port_->target = device_file(device);
    port_->writable.setSocket(port_->dev.handle());
    rts_off(*port_);
    ++opened_;
    hold_tick();
    qCDebug(lc_serial) << "opened" << device;
    emit opened();
    return true;
}

void serial_line::close()
{
    if (!is_open())
        return;
    input_.clear();
    if (port_->output.isEmpty()) {
        shut(*port_);
        hold_tick();
        return;
    }
    // One device is let go at a time: an earlier one's time is up.
    if (closing_->dev.is_open())
        release();
    swap_sides();
    port_->name = closing_->name;
    release_deadline_.start();
    hold_tick();
    qCDebug(lc_serial) << "closing" << closing_->name << "once" << closing_->output.size() << "bytes are sent";
}

void serial_line::let_go_claims()
{
    port_->dev.let_go_claim();
    closing_->dev.let_go_claim();
}

void serial_line::release()
{
    release_deadline_.stop();
    if (closing_->dev.is_open())
        shut(*closing_);
}

void serial_line::shut(side& s)
{
    if (!s.dev.is_open())
        return;
    s.writable.setEnabled(false);
    if (!s.output.isEmpty())
        qCDebug(lc_serial) << "close" << s.name << "drops" << s.output.size() << "bytes of output";
    s.output.clear();
    s.dev.close();
    qCDebug(lc_serial) << "closed" << s.name;
}

void serial_line::read_input()
{
    if (closing_->dev.is_open()) {
        QByteArray unread; // the line is closed: nobody reads this
        if (!closing_->dev.read_available(unread))
            gone(*closing_, closing_->dev.error_text());
    }
    if (!is_open())
        return;
    const qsizetype had = input_.size();
    const bool there = port_->dev.read_available(input_);
    const QString why = there ? QString() : port_->dev.error_text();
    const quint64 opened = opened_;
    // What came before a hang-up is still delivered.
    if (input_.size() > had)
        emit data_received();
    if (!there && opened_ == opened && is_open())
        gone(*port_, why);
}

QByteArray serial_line::read_all()
{
    // A device gone meanwhile shows at the next tick.
    if (is_open())
        port_->dev.read_available(input_);
    return std::exchange(input_, QByteArray());
}

bool serial_line::write(const QByteArray& data)
{
    error_text_.clear();
    if (!is_open()) {
        error_text_ = QStringLiteral("port not open");
        return false;
    }
    port_->output += data;
    send(*port_);
    if (!is_open()) {
        error_text_ = port_->dev.error_text();
        return false;
    }
    return true;
}

// Writes what the device takes; the rest when it is writable again.
void serial_line::send(side& s)
{
    if (!s.dev.is_open())
        return;
    while (!s.output.isEmpty()) {
        const qint64 n = s.dev.write_some(s.output.constData(), s.output.size());
        if (n < 0) {
            gone(s, s.dev.error_text());
            return;
        }
        if (n == 0)
            break;
        s.output.remove(0, n);
    }
    s.writable.setEnabled(!s.output.isEmpty());
    if (!s.output.isEmpty())
        return;
    if (&s == closing_.get())
        release();
    else
        rts_off(s); // the send buffer ran empty: RTS off again, as after every send
}

void serial_line::gone(side& s, const QString& text)
{
    qCDebug(lc_serial) << "line error on" << s.name << ":" << text;
    if (&s == closing_.get()) {
        // Nobody uses the line any more: what it still had to send is lost with the device.
        release();
        return;
    }
    shut(s);
    hold_tick();
    emit closed_by_error(text);
}

void serial_line::rts_off(side& s)
{
    if (!s.dev.rts_off())
        qCDebug(lc_serial) << "RTS off refused on" << s.name << ":" << s.dev.error_text();
}

} // namespace vesk
