#pragma once

#include <QByteArray>
#include <QString>

namespace vesk {

// An open serial device as a raw, non-blocking descriptor: 38400 baud, 8 data
// bits, no parity, one stop bit, no flow control. Nothing here waits or
// signals; the owner decides when to read and write.
//
// A device that has gone (an adapter unplugged: the terminal is hung up; a
// pseudo-terminal whose other end closed) shows as a failed read, from then on
// at every read.
class tty_port {
public:
    tty_port() = default;
    tty_port(const tty_port&) = delete;
    tty_port& operator=(const tty_port&) = delete;
    ~tty_port() { close(); }

    // Opens the device for this process alone and sets the line up; what its
    // input buffer held is discarded.
    bool open(const QString& path);
    // Also ends the claim to the device that open made.
    void close();
    // Ends the claim and keeps the device open, for an end of the process
    // that closes nothing itself.
    void let_go_claim();
    bool is_open() const { return fd_ >= 0; }
    int handle() const { return fd_; }

    // Appends everything received so far to `to`; false when the device is gone.
    bool read_available(QByteArray& to);
    // Bytes received and not read yet.
    qint64 input_waiting() const;
    void discard_input();
    // The bytes the device took now (0 when it takes none now), -1 when it is gone.
    qint64 write_some(const char* data, qint64 size);
    // False when the device refuses it (pseudo-terminals do).
    bool rts_off();

    // The text of the last failure.
    QString error_text() const { return error_text_; }

private:
    bool fail();
    bool claim();

    int fd_ = -1;
    bool exclusive_ = false; // this descriptor set the device's exclusive flag
    QString error_text_;
};

} // namespace vesk
