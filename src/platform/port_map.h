#pragma once

#include <QList>
#include <QString>

namespace vesk {

// One serial port the machine offers: its device and its name ("COM3").
struct port_entry {
    QString device;
    QString name;
};

// COM port numbers to devices. COM<n> is first the entry "ports/COM<n>" of the
// working folder (a link to any serial device); such an entry is the only
// device of COM<n>, also while the device it leads to is away. Otherwise
// COM1..100 are ttyS0..99, COM101..200 ttyUSB0..99 and COM201..300 ttyACM0..99.
class port_map {
public:
    explicit port_map(QString working_folder, QString dev_folder = QStringLiteral("/dev"));

    // The device of COM port n: its ports/ entry even when that dangles; empty
    // for 0, an unmapped number or a missing device.
    QString device_path(int com) const;
    // The ports/ entry of COM port n, whether it is there or not; empty for 0.
    QString link_path(int com) const;

    // Every port whose device exists, unsorted: the ports/ entries, then the
    // devices. False with errno in *error when a folder cannot be read.
    bool entries(QList<port_entry>& out, int* error = nullptr) const;

private:
    QString ports_folder() const;

    QString working_folder_;
    QString dev_folder_;
};

} // namespace vesk
