/*
 * A Modbus TCP client that holds one connection and at most one outstanding request. attempt_
 * tracks a connection attempt, which ends with the socket's connected or error signal or with the
 * connect deadline. Three failed attempts lock further connects until a reset or
 * disconnect_and_unlock. Requests go through send, which starts the answer timer. Arriving bytes
 * are split into frames, and a frame that matches the sent request ends it. A time-out marks the
 * link and enables the reconnect timer. Every state change is reported through show as a status
 * and a text.
 */
#include "modbus/modbus_client.h"

#include "core/number_text.h"

#include <QLoggingCategory>

// debug lines only when QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_modbus, "vesk.modbus", QtInfoMsg)

namespace vesk {

namespace {

// The fixed text of each status; the connection failure's is built when it happens.
QString text_of(modbus_status s)
{
    switch (s) {
    case modbus_status::disconnected:
        return QStringLiteral("Disconnected");
    case modbus_status::connected:
        return QStringLiteral("Connected");
    case modbus_status::connect_failed:
        return QStringLiteral("Can't connect to ");
    case modbus_status::locked:
        return QStringLiteral("Connection locked");
    case modbus_status::reset:
        return QStringLiteral("TCP IP connection reset!");
    case modbus_status::auto_reset:
        return QStringLiteral("TCP IP connection auto reset!");
    case modbus_status::not_connected:
        return QStringLiteral("Device not connected via TCP/IP");
    case modbus_status::request_pending:
        return QStringLiteral("Modbus request pending");
    case modbus_status::out_of_range:
        return QStringLiteral("Start register or count out of range");
    case modbus_status::write_refused:
        return QStringLiteral("Error writting registers");
    case modbus_status::written:
        return QStringLiteral("Registers written");
    case modbus_status::write_not_confirmed:
        return QStringLiteral("Error writting registers feedback");
    case modbus_status::registers_read:
        return QStringLiteral("Registers read");
    case modbus_status::read_failed:
        return QStringLiteral("Error reading registers");
    case modbus_status::timed_out:
        return QStringLiteral("Modbus Time Out");
    }
    // Reached only for a value outside the enumerators, and gives an empty text.
    return {};
}

bool is_read_answer(const QByteArray& answer)
{
    const std::uint8_t fc = answer_function(answer);
    // The exception form of function 3 also counts as a read answer here. read_answer_arrived
    // later treats it as a failed read.
    return fc == kFcReadHolding || fc == (kFcReadHolding | kFcExceptionBit);
}

// Every register of the request, the last one too, has an address.
bool frame_fits(std::int64_t start, std::int64_t count)
{
    // A count of 0 passes whenever start is itself a valid address, since start − 1 then never
    // exceeds the maximum.
    return start >= 0 && start <= kRegisterAddressMax && count >= 0 && count <= kMaxFrameRegisters &&
           start + count - 1 <= kRegisterAddressMax;
}

} // namespace

modbus_client::modbus_client(modbus_client_timing timing, QObject* parent)
    : QObject(parent), timing_(timing), status_text_(text_of(modbus_status::disconnected))
{
    // Both the connect deadline and the answer timer are single-shot and precise, so each fires
    // once per start, at the configured time.
    connect_deadline_.setSingleShot(true);
    connect_deadline_.setTimerType(Qt::PreciseTimer);
    connect(&connect_deadline_, &QTimer::timeout, this, &modbus_client::connect_deadline_passed);
    answer_timer_.setSingleShot(true);
    answer_timer_.setTimerType(Qt::PreciseTimer);
    connect(&answer_timer_, &QTimer::timeout, this, &modbus_client::answer_timed_out);
    reconnect_timer_.set_interval(static_cast<int>(timing_.reconnect_interval.count()));
    connect(&reconnect_timer_, &interval_timer::timeout, this, &modbus_client::reset_by_timer);

    // A connection that completes after connection_failed or close_socket has already given up
    // finds no attempt and is aborted instead of being counted as success.
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (attempt_)
            connection_succeeded();
        else
            abort_socket(); // a connection nobody waits for any more
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        qCDebug(lc_modbus) << "socket error" << e << socket_.errorString();
        // While this flag is set, socket_state reports kStateError whatever the socket's own state
        // says; only abort_socket clears it.
        socket_error_ = true;
        if (attempt_)
            connection_failed();
    });
    socket_.setReadBufferSize(answer_splitter::kCapacity);
    connect(&socket_, &QTcpSocket::readyRead, this, &modbus_client::take_arrived_bytes);
}

modbus_client::~modbus_client() = default;

void modbus_client::show(modbus_status s, const QString& text)
{
    qCDebug(lc_modbus) << "status:" << text;
    status_ = s;
    status_text_ = text;
    // status_ and status_text_ are stored before the signal goes out.
    emit status_changed(s, text);
}

void modbus_client::show(modbus_status s) { show(s, text_of(s)); }

int modbus_client::socket_state() const
{
    if (socket_error_)
        return kStateError;
    switch (socket_.state()) {
    case QAbstractSocket::HostLookupState:
        return kStateHostLookup;
    case QAbstractSocket::ConnectingState:
        return kStateConnecting;
    case QAbstractSocket::ConnectedState:
        return kStateConnected;
    case QAbstractSocket::ClosingState:
        return kStateClosing;
    default:
        return kStateClosed;
    }
}

// --- connection ---

void modbus_client::abort_socket()
{
    // Clearing the flag after the abort lets socket_state follow the socket's real state again.
    socket_.abort();
    socket_error_ = false;
}

void modbus_client::close_socket()
{
    // With the attempt forgotten first, the connected and error handlers no longer treat later
    // socket events as belonging to an attempt.
    attempt_.reset();
    connect_deadline_.stop();
    // A request dies with its connection: its time-out must not strike the next one.
    end_request();
    rx_frame_.clear();
    abort_socket();
}

void modbus_client::connect_to_server()
{
    // When already connected, nothing happens and no status is shown.
    if (socket_state() == kStateConnected)
        return;
    // The lock comes from three failed attempts and stays until reset_connection or
    // disconnect_and_unlock clears it.
    if (tcp_locked_) {
        show(modbus_status::locked);
        return;
    }
    close_socket();

    // The address is captured so that the failure text names the host actually tried.
    attempt_ = attempt{remote_host_};
    const std::int32_t port = remote_port_;
    // A port the frame cannot carry never reaches the socket (70000 must not become 4464).
    if (port < 1 || port > kPortMax) {
        // An unusable port counts as a failed attempt: it shows the failure text, adds to the fail
        // count and may lock.
        connection_failed();
        return;
    }
    qCDebug(lc_modbus) << "connecting to" << attempt_->address << port;
    connect_deadline_.start(timing_.connect_deadline);
    socket_.connectToHost(attempt_->address, static_cast<quint16>(port));
}

void modbus_client::connect_at_start_up()
{
    // Only start-up sets the retry flag. A failure then enables the reconnect timer, which retries
    // through reset_by_timer until a connection succeeds or end_start_up_retries runs.
    retry_failed_attempt_ = true;
    connect_to_server();
}

void modbus_client::end_start_up_retries()
{
    if (!retry_failed_attempt_)
        return;
    retry_failed_attempt_ = false;
    reconnect_timer_.set_enabled(false);
}

void modbus_client::connect_deadline_passed()
{
    // A deadline that fires after the attempt has already ended changes nothing.
    if (attempt_)
        connection_failed();
}

void modbus_client::connection_succeeded()
{
    attempt_.reset();
    connect_deadline_.stop();
    tcp_connected_ = true;
    show(modbus_status::connected);
    // A new connection clears the time-out flag, so write_registers accepts writes again; it also
    // ends any start-up retries.
    modbus_timeout_ = false;
    retry_failed_attempt_ = false;
    reconnect_timer_.set_enabled(false);
}

void modbus_client::connection_failed()
{
    // The address is read before the attempt is reset, because the failure text needs it.
    const QString address = attempt_ ? attempt_->address : QString();
    attempt_.reset();
    connect_deadline_.stop();
    tcp_connected_ = false;
    show(modbus_status::connect_failed,
         text_of(modbus_status::connect_failed) + address + QStringLiteral("  State: ") + str_number(socket_state()));
    // The counter is cleared only here, when it reaches three. The third failure locks, and the
    // next lock needs three more failures.
    if (++tcp_fail_count_ >= 3) {
        tcp_locked_ = true;
        tcp_fail_count_ = 0;
    }
    if (retry_failed_attempt_)
        reconnect_timer_.set_enabled(true);
    // A connection completing after the deadline would disagree with tcp_connected.
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        abort_socket();
}

void modbus_client::disconnect_from_server()
{
    close_socket();
    // Start-up retries and the reconnect timer stop as well; the lock stays unless
    // disconnect_and_unlock follows.
    retry_failed_attempt_ = false;
    reconnect_timer_.set_enabled(false);
    tcp_connected_ = false;
    show(modbus_status::disconnected);
}

void modbus_client::disconnect_and_unlock()
{
    disconnect_from_server();
    tcp_locked_ = false;
}

void modbus_client::reset_connection(modbus_status s)
{
    // The unlock comes first, so a reset reconnects even after three failures; the fail count
    // itself is kept.
    tcp_locked_ = false;
    show(s);
    close_socket();
    // close_socket leaves the socket closed and unlocked, so this always starts a new attempt.
    connect_to_server();
}

void modbus_client::reset_by_operator() { reset_connection(modbus_status::reset); }

void modbus_client::reset_by_timer() { reset_connection(modbus_status::auto_reset); }

// --- requests ---

bool modbus_client::check_manual_request()
{
    // A manual read needs a connected socket and no request awaiting its answer.
    if (socket_state() != kStateConnected) {
        show(modbus_status::not_connected);
        return false;
    }
    if (request_outstanding()) {
        show(modbus_status::request_pending);
        return false;
    }
    return true;
}

bool modbus_client::check_range(std::int64_t start, std::int64_t count)
{
    if (frame_fits(start, count))
        return true;
    show(modbus_status::out_of_range);
    return false;
}

void modbus_client::read_registers(std::int64_t start, std::int64_t count)
{
    if (!check_manual_request() || !check_range(start, count))
        return;
    send(fc3_request(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(count)), request::read);
}

void modbus_client::write_registers(std::int64_t start, std::span<const std::int32_t> values)
{
    // Unlike a manual read, a refused write after a time-out or without a connection enables the
    // reconnect timer, so the cyclic writes bring the link back.
    if (modbus_timeout_ || socket_state() != kStateConnected) {
        show(modbus_status::write_refused);
        reconnect_timer_.set_enabled(true);
        return;
    }
    if (request_outstanding()) {
        show(modbus_status::request_pending);
        return;
    }
    // The range is checked after the pending test, so a busy link reports request_pending even for
    // a block out of range.
    if (!check_range(start, static_cast<std::int64_t>(values.size())))
        return;
    send(fc16_request(static_cast<std::uint16_t>(start), values), request::write);
}

void modbus_client::send(const QByteArray& frame, request kind)
{
    // Leftover bytes of an earlier frame are dropped, so the new answer starts a fresh frame.
    // sent_ is kept so the answer can be matched against it.
    rx_frame_.clear();
    request_ = kind;
    sent_ = frame;
    qCDebug(lc_modbus) << "send" << frame.toHex(' ');
    socket_.write(frame);
    // Each request restarts the answer timer; end_request stops it.
    answer_timer_.start(timing_.answer_timeout);
}

void modbus_client::end_request()
{
    // Stopping the timer here keeps a pending time-out from ending the next request.
    answer_timer_.stop();
    request_ = request::none;
}

// The socket buffers no more than the splitter holds, and the splitter takes
// only what it has room for: a peer that floods costs neither memory nor a long
// stall. (readAll() also lets the socket read on once its buffer was full.)
void modbus_client::take_arrived_bytes()
{
    const QByteArray bytes = socket_.readAll();
    qCDebug(lc_modbus) << "received" << bytes.toHex(' ');
    QByteArrayView rest(bytes);
    while (!rest.isEmpty()) {
        // append returns how many bytes it accepted. The remainder is offered again once the
        // complete frames have been taken out.
        const qsizetype taken = rx_frame_.append(rest);
        rest = rest.sliced(taken);
        // Each complete frame is handled in turn, before more bytes are appended.
        while (const std::optional<QByteArray> answer = rx_frame_.take())
            answer_arrived(*answer);
        if (taken == 0)
            return; // never: with its answers taken, the splitter has room again
    }
}

void modbus_client::answer_arrived(const QByteArray& answer)
{
    // An answer with no request awaiting it is dropped.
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
        read_answer_arrived(answer);
        return;
    }
    // A write is confirmed only by a function 16 answer. Any other matching answer leaves the
    // request outstanding until a later answer or the time-out.
    if (answer_function(answer) == kFcWriteMultiple) {
        end_request();
        show(modbus_status::written);
    } else {
        // Not the answer awaited: the write ends with a later one or with the time-out.
        show(modbus_status::write_not_confirmed);
    }
}

void modbus_client::read_answer_arrived(const QByteArray& answer)
{
    // An exception answer, or a byte count that does not fit, is a failed read; the request has
    // already ended.
    if (answer_function(answer) != kFcReadHolding || !read_answer_has_byte_count(answer)) {
        show(modbus_status::read_failed);
        return;
    }
    // The registers are emitted before the status changes to "Registers read".
    emit registers_read(read_answer_registers(answer));
    show(modbus_status::registers_read);
}

void modbus_client::answer_timed_out()
{
    if (!request_outstanding())
        return;
    end_request();
    show(modbus_status::timed_out);
    // This flag refuses writes until a successful connection clears it. The reconnect timer then
    // resets the connection.
    modbus_timeout_ = true;
    reconnect_timer_.set_enabled(true);
}

} // namespace vesk
