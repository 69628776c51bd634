#pragma once

class QPrinter;
class QWidget;

namespace vesk {

// Lets the operator pick the printer (or a file) for a printout, modally.
class printer_chooser {
public:
    virtual ~printer_chooser() = default;
    // False when the operator cancelled.
    virtual bool choose(QPrinter& printer) = 0;
};

// QPrintDialog: the system's printers and "Print to File (PDF)".
class qt_printer_chooser final : public printer_chooser {
public:
    explicit qt_printer_chooser(QWidget* owner = nullptr) : owner_(owner) {}
    void set_owner(QWidget* owner) { owner_ = owner; }
    bool choose(QPrinter& printer) override;

private:
    QWidget* owner_;
};

} // namespace vesk
