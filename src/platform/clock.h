#pragma once

#include <QDateTime>
#include <QString>

namespace vesk {

// The wall clock as the logger sees it; tests set their own time.
class clock {
public:
    virtual ~clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds since the epoch, for stamps that need no calendar fields; on the
    // system clock far cheaper than now(), which converts to local time.
    virtual qint64 now_ms() const { return now().toMSecsSinceEpoch(); }

    QString date_text() const; // mm-dd-yyyy
    QString time_text() const; // hh:mm:ss
    int hour() const;

    static QString date_text(const QDateTime& t);
    static QString time_text(const QDateTime& t);
};

class system_clock final : public clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 now_ms() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

class manual_clock final : public clock {
public:
    explicit manual_clock(QDateTime t = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))) : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }
    void advance_seconds(qint64 s) { t_ = t_.addSecs(s); }

private:
    QDateTime t_;
};

} // namespace vesk
