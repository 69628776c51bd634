#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace vesk {

// A large copy of the main window's event lines; it follows them only on "Refresh".
class status_text_dialog : public QDialog {
    Q_OBJECT
public:
    // status_text gives the main window's event lines as they stand.
    explicit status_text_dialog(std::function<QString()> status_text, QWidget* owner = nullptr);

    void refresh();

    QPlainTextEdit* event_lines_edit() const { return event_lines_edit_; }
    QPushButton* refresh_button() const { return refresh_button_; }
    QPushButton* close_button() const { return close_button_; }

private:
    std::function<QString()> status_text_;
    QPlainTextEdit* event_lines_edit_;
    QPushButton* refresh_button_;
    QPushButton* close_button_;
};

// Loads the window, runs it modally and unloads it.
void show_status_text_dialog(std::function<QString()> status_text, QWidget* owner);

} // namespace vesk
