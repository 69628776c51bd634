/*
 * A log attaches to a Modbus client's status and read signals on construction and appends each
 * emission to the public vectors, in arrival order. status() and state() give the latest entry,
 * and clear() drops what came so far. The connections call lambdas that capture this without a
 * context object, so they must be cut before the log dies.
 */
#pragma once

#include "modbus/modbus_client.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace vesk::test {

// What a Modbus client reports: every status with its text, and the registers
// of every read answer.
class modbus_client_log {
public:
    explicit modbus_client_log(modbus_client& client)
        : status_(QObject::connect(&client, &modbus_client::status_changed,
                                   [this](modbus_status s, const QString& text) { statuses.emplace_back(s, text); }))
        , reads_(QObject::connect(&client, &modbus_client::registers_read,
                                  [this](const std::vector<std::uint16_t>& r) { reads.push_back(r); }))
    {
    }
    ~modbus_client_log()
    {
        // Without this, a later signal would write into a destroyed log.
        QObject::disconnect(status_);
        QObject::disconnect(reads_);
    }
    // A copy would hold connections that still write to the original.
    modbus_client_log(const modbus_client_log&) = delete;
    modbus_client_log& operator=(const modbus_client_log&) = delete;

    QString status() const { return statuses.empty() ? QString() : statuses.back().second; }
    // Before the first status, the log reports disconnected and an empty text.
    modbus_status state() const { return statuses.empty() ? modbus_status::disconnected : statuses.back().first; }
    QStringList status_texts() const
    {
        QStringList texts;
        for (const auto& s : statuses)
            texts << s.second;
        return texts;
    }
    void clear()
    {
        statuses.clear();
        reads.clear();
    }

    std::vector<std::pair<modbus_status, QString>> statuses;
    std::vector<std::vector<std::uint16_t>> reads;

private:
    QMetaObject::Connection status_;
    QMetaObject::Connection reads_;
};

} // namespace vesk::test
