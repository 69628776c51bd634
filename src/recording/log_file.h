#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

#include <sys/types.h>

class QFile;

namespace vesk {

// The system calls a log file makes; a test puts a full disk or a refusing
// folder in between.
class file_io {
public:
    virtual ~file_io() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int truncate(int fd, off_t size);
};

// The machine's own calls.
file_io& system_file_io();

// The system's text for an error number ("No space left on device").
QString system_error_text(int error);

// True when the file, open for reading, does not end with a line end: the
// next line must not continue its last one.
bool ends_inside_a_line(QFile& f);

// One open log file (or the all-events file), written by appending: each line
// is one write call, so a line reaches the file whole or, when the file system
// takes only part of it, that part is taken back again where it can be.
class log_file {
public:
    enum class outcome {
        whole,   // all of it is in the file
        none,    // nothing of it is in the file
        partial, // a part is in the file and could not be taken back
    };

    enum class creation {
        existing, // the file must be there
        new_file, // the file must not be there
        either,   // made where it is not there
    };

    // Opens the file at path for appending. Null with the reason in why when it cannot.
    static std::unique_ptr<log_file> open(const QString& path, creation how, file_io& io, QString& why);
    ~log_file();
    log_file(const log_file&) = delete;
    log_file& operator=(const log_file&) = delete;

    outcome append(const QByteArray& bytes);
    // Why the last append did not go in whole.
    const QString& error_text() const { return error_; }
    const QString& path() const { return path_; }
    // False once the path no longer leads to this file: removed or replaced.
    bool still_at_path() const;

private:
    log_file(int fd, QString path, file_io& io);

    int fd_;
    QString path_;
    QByteArray encoded_path_;
    std::optional<std::pair<dev_t, ino_t>> identity_; // of the open file
    file_io& io_;
    QString error_;
};

} // namespace vesk
