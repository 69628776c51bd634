/*
 * An in-memory Modbus window: text boxes are plain strings the test can preset or inspect, and
 * each status shown is appended with its colour. status() and colour() give the latest entry and
 * status_texts() gives them all, so a test can check both the final state and the sequence.
 */
#pragma once

#include "modbus/modbus_view.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace vesk::test {

// The Modbus window's boxes and status field, in memory; every status shown is kept.
class fake_modbus_view : public modbus_view {
public:
    // Every register box starts as "0".
    fake_modbus_view() { boxes.fill(QStringLiteral("0")); }

    void show_status(const QString& text, status_colour colour) override { statuses.emplace_back(text, colour); }
    QString address_text() const override { return address; }
    QString port_text() const override { return port; }
    QString sendbase_text() const override { return sendbase; }
    void set_sendbase_text(const QString& text) override { sendbase = text; }
    QString regnumber_text() const override { return regnumber; }
    void set_regnumber_text(const QString& text) override { regnumber = text; }
    // at() throws std::out_of_range for an index outside the boxes, so a wrong register index
    // fails the test loudly.
    QString register_text(int k) const override { return boxes.at(static_cast<std::size_t>(k)); }
    void set_register_text(int k, const QString& text) override { boxes.at(static_cast<std::size_t>(k)) = text; }

    QString status() const { return statuses.empty() ? QString() : statuses.back().first; }
    // Before any status has been shown, colour() reports red and status() an empty string.
    status_colour colour() const { return statuses.empty() ? status_colour::red : statuses.back().second; }
    QStringList status_texts() const
    {
        QStringList texts;
        for (const auto& s : statuses)
            texts << s.first;
        return texts;
    }

    // Defaults: a loopback address, an empty port, send base "0" and a register count of "10";
    // tests overwrite them as needed.
    QString address = QStringLiteral("127.0.0.1");
    QString port;
    QString sendbase = QStringLiteral("0");
    QString regnumber = QStringLiteral("10");
    std::array<QString, kRegisterBoxes> boxes;
    std::vector<std::pair<QString, status_colour>> statuses;
};

} // namespace vesk::test
