#pragma once

#include "modbus/block_link.h"
#include "modbus/modbus_frame.h"
#include "platform/interval_timer.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace vesk {

// The highest port the client connects to.
constexpr int kPortMax = 65535;

struct modbus_client_timing {
    // A connection attempt that is not connected by then has failed.
    std::chrono::milliseconds connect_deadline{500};
    // An answer later than this counts as lost; long enough for a loaded server.
    std::chrono::milliseconds answer_timeout{1600};
    // After a time-out or a refused write, the connection is reset this often until it succeeds.
    std::chrono::milliseconds reconnect_interval{40000};
};

// What the client did last; each comes with its text (status_text()), the
// connection failure's naming the address and the socket's state.
enum class modbus_status : std::uint8_t {
    disconnected,
    connected,
    connect_failed,
    locked,        // an attempt refused by the lock after three failures
    reset,         // by the operator
    auto_reset,    // by the reconnect timer
    not_connected, // a manual request without the link
    request_pending,
    out_of_range,  // a start register or count that no request carries
    write_refused, // not connected, or timed out since the last connection
    written,
    write_not_confirmed, // the answer to a write carried another function code
    registers_read,
    read_failed, // the answer to a read carried an exception or no byte count
    timed_out,
};

// The Modbus TCP client: one connection to the supervisory system, the lock
// after three failed attempts, one request at a time with its answer time-out,
// and the reconnect timer. It is given the server's address and port, and the
// start register with the values or the count of each request; it reports its
// status with the status's text, and the registers of each read answer.
// Nothing waits: connecting and requests are states that the socket's events
// and two deadline timers end.
class modbus_client : public QObject, public block_link {
    Q_OBJECT
public:
    // Socket states as the status texts show them.
    static constexpr int kStateClosed = 0;
    static constexpr int kStateHostLookup = 4;
    static constexpr int kStateConnecting = 6;
    static constexpr int kStateConnected = 7;
    static constexpr int kStateClosing = 8;
    static constexpr int kStateError = 9;

    explicit modbus_client(modbus_client_timing timing = {}, QObject* parent = nullptr);
    ~modbus_client() override;

    // Where the next connection attempt goes, as the settings window's address
    // and port boxes give it. A port outside 1..65535 fails the attempt
    // without reaching the socket.
    void set_remote_host(const QString& host) { remote_host_ = host; }
    void set_remote_port(std::int32_t port) { remote_port_ = port; }

    // Connects to the remote host (the Connect button). Does nothing while
    // connected; while locked it only shows so.
    void connect_to_server();
    // The start-up's connection under automatic connection: should it fail,
    // the reconnect timer retries it, as after a lost link, until an attempt
    // succeeds or the link is disconnected.
    void connect_at_start_up();
    // Automatic connection switched off: a failed start-up connection is not tried again.
    void end_start_up_retries();
    // Also ends the reconnecting: a link disconnected stays down.
    void disconnect_from_server();
    // Drops the connection without touching tcp_connected ("Save parameters").
    void close_socket();
    void disconnect_and_unlock();
    void reset_by_operator();
    void reset_by_timer();

    // Requests. A manual request (the settings window's read and write) needs
    // the link and no request outstanding, and a range that one request
    // carries: the checks say whether it can go, and when not, the status says why.
    bool check_manual_request();
    bool check_range(std::int64_t start, std::int64_t count);
    // The manual read of count holding registers from start (function 3).
    void read_registers(std::int64_t start, std::int64_t count);
    void write_registers(std::int64_t start, std::span<const std::int32_t> values) override;

    modbus_status status() const { return status_; }
    const QString& status_text() const { return status_text_; }

    bool tcp_connected() const override { return tcp_connected_; }
    bool request_outstanding() const override { return request_ != request::none; }
    bool tcp_locked() const { return tcp_locked_; }
    int tcp_fail_count() const { return tcp_fail_count_; }
    bool modbus_timeout() const { return modbus_timeout_; }
    bool connecting() const { return attempt_.has_value(); }
    bool reconnect_running() const { return reconnect_timer_.enabled(); }
    int socket_state() const;

signals:
    void status_changed(vesk::modbus_status status, const QString& text);
    // The registers of a read answer, in order (at most 123).
    void registers_read(const std::vector<std::uint16_t>& registers);

private:
    enum class request { none, read, write };
    struct attempt {
        QString address;
    };

    void show(modbus_status s, const QString& text);
    void show(modbus_status s);
    void reset_connection(modbus_status s);
    void abort_socket();
    void connection_succeeded();
    void connection_failed();
    void connect_deadline_passed();

    void send(const QByteArray& frame, request kind);
    void end_request();
    void take_arrived_bytes();
    void answer_arrived(const QByteArray& answer);
    void read_answer_arrived(const QByteArray& answer);
    void answer_timed_out();

    modbus_client_timing timing_;
    QString remote_host_;
    std::int32_t remote_port_ = 0;
    QTcpSocket socket_;
    bool socket_error_ = false;
    std::optional<attempt> attempt_;
    QTimer connect_deadline_;
    QTimer answer_timer_; // the answer time-out (Timer1 in the original form)
    interval_timer reconnect_timer_;

    bool tcp_connected_ = false;
    bool tcp_locked_ = false;
    std::int16_t tcp_fail_count_ = 0;
    bool modbus_timeout_ = false;
    bool retry_failed_attempt_ = false;
    request request_ = request::none;
    QByteArray sent_; // the request that request_ waits for
    answer_splitter rx_frame_;
    modbus_status status_ = modbus_status::disconnected;
    QString status_text_;
};

} // namespace vesk
