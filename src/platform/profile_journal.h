#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vesk {

// The new content of a file that is about to be overwritten where it stands,
// kept on disk first so that a write cut short can be finished. One journal
// per file, named by a hash of the file's canonical path, so that two working
// folders never share one; owner-only, as the content holds the stop
// password. It records the file's path, the content and a checksum of both,
// written last: a journal without a matching checksum was cut short itself.
class profile_journal {
public:
    // folder: where journals live (made on demand); file: canonical path.
    profile_journal(const QString& folder, QString file);
    ~profile_journal();
    profile_journal(const profile_journal&) = delete;
    profile_journal& operator=(const profile_journal&) = delete;

    // Path and content, not yet the checksum. False when no journal can be kept.
    [[nodiscard]] bool begin(const QByteArray& content);
    // The checksum, then all of it on disk, its folder entry included.
    [[nodiscard]] bool commit();

    struct found {
        bool exists = false;
        std::optional<QByteArray> content; // only of a complete journal of this file
    };
    found pending() const;
    void remove();

    const QString& path() const { return path_; }

private:
    QString folder_;
    QString file_;
    QString path_; // empty without a folder
    QByteArray body_;
    int fd_ = -1;
};

} // namespace vesk
