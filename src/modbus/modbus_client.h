#pragma once

#include "modbus/block_link.h"
#include "modbus/modbus_frame.h"
#include "modbus/modbus_view.h"
#include "platform/interval_timer.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>

namespace vesk {

struct modbus_client_timing {
    // A connection attempt that is not connected by then has failed.
    std::chrono::milliseconds connect_deadline{500};
    // An answer later than this counts as lost; long enough for a loaded server.
    std::chrono::milliseconds answer_timeout{1600};
    // After a time-out or a refused write, the connection is reset this often until it succeeds.
    std::chrono::milliseconds reconnect_interval{40000};
};

// The Modbus TCP client: one connection to the supervisory system, the lock
// after three failed attempts, one request at a time with its answer time-out,
// and the reconnect timer. It shows its states in the status field of the
// Modbus settings window and reads the addresses and values from its boxes.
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

    // The settings window attaches itself and is shown the current status at
    // once; without a window, texts go nowhere and boxes read empty.
    void attach_view(modbus_view* v);
    modbus_view& view() override;

    // Connection. Mode 1 connects; any other mode does nothing.
    void TCP_connect(int mode);
    // The start-up's connection under automatic connection: should it fail,
    // the reconnect timer retries it, as after a lost link, until an attempt
    // succeeds or the link is disconnected.
    void TCP_connect_at_start_up();
    // Also ends the reconnecting: a link disconnected stays down.
    void TCP_disconnect();
    // Drops the connection without touching tcp_connected ("Save parameters").
    void close_socket();
    void Connect_Click() { TCP_connect(1); }
    void cmd_discon_Click();
    void res_con_Click();
    void Timer_reconnect_Timer();

    // Requests.
    void Cmd_read_R_Click();
    void Cmd_write_R_Click();
    void FC16MB_write(std::int64_t start, std::span<const std::int32_t> values) override;

    bool tcp_connected() const override { return tcp_connected_; }
    bool request_outstanding() const override { return request_ != request::none; }
    bool tcp_locked() const { return tcp_locked_; }
    int tcp_fail_count() const { return tcp_fail_count_; }
    bool modbus_timeout() const { return modbus_timeout_; }
    bool connecting() const { return attempt_.has_value(); }
    bool reconnect_running() const { return Timer_reconnect_.enabled(); }
    int socket_state() const;

private:
    enum class request { none, read, write };
    struct attempt {
        QString address;
    };

    void status(const QString& text, status_colour colour);
    void reset_connection(const QString& text);
    void abort_socket();
    void connection_succeeded();
    void connection_failed();
    void connect_deadline_passed();

    bool refuse_when_busy();
    void clamp_manual_range();
    void send(const QByteArray& frame, request kind);
    void end_request();
    void Winsock_A_DataArrival();
    void answer_arrived(const QByteArray& answer);
    void show_read_answer(const QByteArray& answer);
    void Timer1_Timer();

    modbus_client_timing timing_;
    modbus_view* view_ = nullptr;
    QTcpSocket Winsock_A_;
    bool socket_error_ = false;
    std::optional<attempt> attempt_;
    QTimer connect_deadline_;
    QTimer Timer1_;  // the answer time-out
    interval_timer Timer_reconnect_;

    bool tcp_connected_ = false;
    bool tcp_locked_ = false;
    std::int16_t tcp_fail_count_ = 0;
    bool modbus_timeout_ = false;
    bool retry_failed_attempt_ = false;
    request request_ = request::none;
    QByteArray sent_;  // the request that request_ waits for
    answer_splitter rx_frame_;
    QString status_text_;
    status_colour status_colour_ = status_colour::red;
};

} // namespace vesk
