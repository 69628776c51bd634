#include "modbus/modbus_client.h"

#include "core/number_text.h"

#include <QLoggingCategory>

#include <vector>

// debug lines only when QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_modbus, "vesk.modbus", QtInfoMsg)

namespace vesk {

namespace {

constexpr std::int64_t kRegisterAddressMax = 65535;

const QString kTextConnected = QStringLiteral("Connected");
const QString kTextLocked = QStringLiteral("Connection locked");
const QString kTextDisconnected = QStringLiteral("Disconnected");
const QString kTextReset = QStringLiteral("TCP IP connection reset!");
const QString kTextAutoReset = QStringLiteral("TCP IP connection auto reset!");
const QString kTextNotConnected = QStringLiteral("Device not connected via TCP/IP");
const QString kTextWriteRefused = QStringLiteral("Error writting registers");
const QString kTextRead = QStringLiteral("Registers read");
const QString kTextReadError = QStringLiteral("Error reading registers");
const QString kTextWritten = QStringLiteral("Registers written");
const QString kTextWriteFeedback = QStringLiteral("Error writting registers feedback");
const QString kTextTimeout = QStringLiteral("Modbus Time Out");
const QString kTextPending = QStringLiteral("Modbus request pending");
const QString kTextRange = QStringLiteral("Start register or count out of range");
const QString kTextNoValue = QStringLiteral("*****");

// Shows nothing and reads empty boxes, while no settings window is attached.
class null_view final : public modbus_view {
public:
    void show_status(const QString&, status_colour) override {}
    QString address_text() const override { return {}; }
    QString port_text() const override { return {}; }
    QString sendbase_text() const override { return {}; }
    void set_sendbase_text(const QString&) override {}
    QString regnumber_text() const override { return {}; }
    void set_regnumber_text(const QString&) override {}
    QString register_text(int) const override { return {}; }
    void set_register_text(int, const QString&) override {}
};

null_view& no_view()
{
    static null_view v;
    return v;
}

bool is_read_answer(const QByteArray& answer)
{
    const std::uint8_t fc = answer_function(answer);
    return fc == kFcReadHolding || fc == (kFcReadHolding | kFcExceptionBit);
}

// Every register of the request, the last one too, has an address.
bool frame_fits(std::int64_t start, std::int64_t count)
{
    return start >= 0 && start <= kRegisterAddressMax && count >= 0 && count <= kMaxFrameRegisters &&
           start + count - 1 <= kRegisterAddressMax;
}

} // namespace

modbus_client::modbus_client(modbus_client_timing timing, QObject* parent)
    : QObject(parent), timing_(timing), status_text_(kTextDisconnected)
{
    connect_deadline_.setSingleShot(true);
    connect_deadline_.setTimerType(Qt::PreciseTimer);
    connect(&connect_deadline_, &QTimer::timeout, this, &modbus_client::connect_deadline_passed);
    Timer1_.setSingleShot(true);
    Timer1_.setTimerType(Qt::PreciseTimer);
    connect(&Timer1_, &QTimer::timeout, this, &modbus_client::Timer1_Timer);
    Timer_reconnect_.set_interval(static_cast<int>(timing_.reconnect_interval.count()));
    connect(&Timer_reconnect_, &interval_timer::timeout, this, &modbus_client::Timer_reconnect_Timer);

    connect(&Winsock_A_, &QTcpSocket::connected, this, [this] {
        if (attempt_)
            connection_succeeded();
        else
            abort_socket();  // a connection nobody waits for any more
    });
    connect(&Winsock_A_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        qCDebug(lc_modbus) << "socket error" << e << Winsock_A_.errorString();
        socket_error_ = true;
        if (attempt_)
            connection_failed();
    });
    Winsock_A_.setReadBufferSize(answer_splitter::kCapacity);
    connect(&Winsock_A_, &QTcpSocket::readyRead, this, &modbus_client::Winsock_A_DataArrival);
}

modbus_client::~modbus_client() = default;

void modbus_client::attach_view(modbus_view* v)
{
    view_ = v;
    if (view_)
        view_->show_status(status_text_, status_colour_);
}

modbus_view& modbus_client::view() { return view_ ? *view_ : no_view(); }

void modbus_client::status(const QString& text, status_colour colour)
{
    qCDebug(lc_modbus) << "status:" << text;
    status_text_ = text;
    status_colour_ = colour;
    view().show_status(text, colour);
}

int modbus_client::socket_state() const
{
    if (socket_error_)
        return kStateError;
    switch (Winsock_A_.state()) {
    case QAbstractSocket::HostLookupState: return kStateHostLookup;
    case QAbstractSocket::ConnectingState: return kStateConnecting;
    case QAbstractSocket::ConnectedState: return kStateConnected;
    case QAbstractSocket::ClosingState: return kStateClosing;
    default: return kStateClosed;
    }
}

// --- connection ---

void modbus_client::abort_socket()
{
    Winsock_A_.abort();
    socket_error_ = false;
}

void modbus_client::close_socket()
{
    attempt_.reset();
    connect_deadline_.stop();
    // A request dies with its connection: its time-out must not strike the next one.
    end_request();
    rx_frame_.clear();
    abort_socket();
}

void modbus_client::TCP_connect(int mode)
{
    if (mode != 1)
        return;
    if (socket_state() == kStateConnected)
        return;
    if (tcp_locked_) {
        status(kTextLocked, status_colour::yellow);
        return;
    }
    close_socket();

    attempt_ = attempt{view().address_text()};
    const std::int32_t port = to_int32(val(view().port_text()));
    // A port the frame cannot carry never reaches the socket (70000 must not become 4464).
    if (port < 1 || port > kPortMax) {
        connection_failed();
        return;
    }
    qCDebug(lc_modbus) << "connecting to" << attempt_->address << port;
    connect_deadline_.start(timing_.connect_deadline);
    Winsock_A_.connectToHost(attempt_->address, static_cast<quint16>(port));
}

void modbus_client::TCP_connect_at_start_up()
{
    retry_failed_attempt_ = true;
    TCP_connect(1);
}

void modbus_client::connect_deadline_passed()
{
    if (attempt_)
        connection_failed();
}

void modbus_client::connection_succeeded()
{
    attempt_.reset();
    connect_deadline_.stop();
    tcp_connected_ = true;
    status(kTextConnected, status_colour::green);
    modbus_timeout_ = false;
    retry_failed_attempt_ = false;
    Timer_reconnect_.set_enabled(false);
}

void modbus_client::connection_failed()
{
    const QString address = attempt_ ? attempt_->address : QString();
    attempt_.reset();
    connect_deadline_.stop();
    tcp_connected_ = false;
    status(QStringLiteral("Can't connect to ") + address + QStringLiteral("  State: ") + str_number(socket_state()),
           status_colour::red);
    if (++tcp_fail_count_ >= 3) {
        tcp_locked_ = true;
        tcp_fail_count_ = 0;
    }
    if (retry_failed_attempt_)
        Timer_reconnect_.set_enabled(true);
    // A connection completing after the deadline would disagree with tcp_connected.
    if (Winsock_A_.state() != QAbstractSocket::UnconnectedState)
        abort_socket();
}

void modbus_client::TCP_disconnect()
{
    close_socket();
    retry_failed_attempt_ = false;
    Timer_reconnect_.set_enabled(false);
    tcp_connected_ = false;
    status(kTextDisconnected, status_colour::red);
}

void modbus_client::cmd_discon_Click()
{
    TCP_disconnect();
    tcp_locked_ = false;
}

void modbus_client::reset_connection(const QString& text)
{
    tcp_locked_ = false;
    status(text, status_colour::green);
    close_socket();
    TCP_connect(1);
}

void modbus_client::res_con_Click() { reset_connection(kTextReset); }

void modbus_client::Timer_reconnect_Timer() { reset_connection(kTextAutoReset); }

// --- requests ---

bool modbus_client::refuse_when_busy()
{
    if (socket_state() != kStateConnected) {
        status(kTextNotConnected, status_colour::red);
        return true;
    }
    if (request_outstanding()) {
        status(kTextPending, status_colour::yellow);
        return true;
    }
    return false;
}

void modbus_client::clamp_manual_range()
{
    modbus_view& v = view();
    v.set_sendbase_text(bounded_box_text(v.sendbase_text(), kSendbaseMax));
    v.set_regnumber_text(bounded_box_text(v.regnumber_text(), kRegisterBoxes));
}

void modbus_client::Cmd_read_R_Click()
{
    if (refuse_when_busy())
        return;
    clamp_manual_range();
    const std::int64_t start = to_int32(val(view().sendbase_text()));
    const std::int64_t count = to_int32(val(view().regnumber_text()));
    if (!frame_fits(start, count)) {
        status(kTextRange, status_colour::red);
        return;
    }
    send(fc3_request(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(count)), request::read);
}

void modbus_client::Cmd_write_R_Click()
{
    if (refuse_when_busy())
        return;
    clamp_manual_range();
    modbus_view& v = view();
    const std::int64_t start = to_int32(val(v.sendbase_text()));
    const std::int64_t n = to_int16(val(v.regnumber_text()));
    if (!frame_fits(start, n)) {
        status(kTextRange, status_colour::red);
        return;
    }
    std::vector<std::int32_t> values;
    for (int k = 0; k < n; ++k) {
        const double typed = val(v.register_text(k));
        const double value = typed < 0 || typed > kRegisterMax ? kRegisterMax : typed;
        values.push_back(to_int32(value));
        v.set_register_text(k, QString::number(values.back()));
    }
    FC16MB_write(start, values);
}

void modbus_client::FC16MB_write(std::int64_t start, std::span<const std::int32_t> values)
{
    if (modbus_timeout_ || socket_state() != kStateConnected) {
        status(kTextWriteRefused, status_colour::red);
        Timer_reconnect_.set_enabled(true);
        return;
    }
    if (request_outstanding()) {
        status(kTextPending, status_colour::yellow);
        return;
    }
    if (!frame_fits(start, static_cast<std::int64_t>(values.size()))) {
        status(kTextRange, status_colour::red);
        return;
    }
    send(fc16_request(static_cast<std::uint16_t>(start), values), request::write);
}

void modbus_client::send(const QByteArray& frame, request kind)
{
    rx_frame_.clear();
    request_ = kind;
    sent_ = frame;
    qCDebug(lc_modbus) << "send" << frame.toHex(' ');
    Winsock_A_.write(frame);
    Timer1_.start(timing_.answer_timeout);
}

void modbus_client::end_request()
{
    Timer1_.stop();
    request_ = request::none;
}

// The socket buffers no more than the splitter holds, and the splitter takes
// only what it has room for: a peer that floods costs neither memory nor a long
// stall. (readAll() also lets the socket read on once its buffer was full.)
void modbus_client::Winsock_A_DataArrival()
{
    const QByteArray bytes = Winsock_A_.readAll();
    qCDebug(lc_modbus) << "received" << bytes.toHex(' ');
    QByteArrayView rest(bytes);
    while (!rest.isEmpty()) {
        const qsizetype taken = rx_frame_.append(rest);
        rest = rest.sliced(taken);
        while (const std::optional<QByteArray> answer = rx_frame_.take())
            answer_arrived(*answer);
        if (taken == 0)
            return;  // never: with its answers taken, the splitter has room again
    }
}

void modbus_client::answer_arrived(const QByteArray& answer)
{
    if (!request_outstanding()) {
        qCDebug(lc_modbus) << "answer without a request dropped";
        return;
    }
    // Garbage, or the answer to another request: this one ends with its own answer or the time-out.
    if (!answers_request(sent_, answer)) {
        qCDebug(lc_modbus) << "answer not matching the request dropped";
        return;
    }
    if (request_ == request::read) {
        // A late answer to an earlier request is not this one's: it ends with its own or the time-out.
        if (!is_read_answer(answer)) {
            qCDebug(lc_modbus) << "answer to another request dropped";
            return;
        }
        end_request();
        show_read_answer(answer);
        return;
    }
    if (answer_function(answer) == kFcWriteMultiple) {
        end_request();
        status(kTextWritten, status_colour::green);
    } else {
        // Not the answer awaited: the write ends with a later one or with the time-out.
        status(kTextWriteFeedback, status_colour::red);
    }
}

void modbus_client::show_read_answer(const QByteArray& answer)
{
    if (answer_function(answer) != kFcReadHolding || !read_answer_has_byte_count(answer)) {
        status(kTextReadError, status_colour::red);
        return;
    }
    const std::vector<std::uint16_t> registers = read_answer_registers(answer);
    modbus_view& v = view();
    for (int k = 0; k < kRegisterBoxes; ++k)
        v.set_register_text(k, k < static_cast<int>(registers.size()) ? str_number(registers[static_cast<std::size_t>(k)])
                                                                       : kTextNoValue);
    status(kTextRead, status_colour::green);
}

void modbus_client::Timer1_Timer()
{
    if (!request_outstanding())
        return;
    end_request();
    status(kTextTimeout, status_colour::red);
    modbus_timeout_ = true;
    Timer_reconnect_.set_enabled(true);
}

} // namespace vesk
