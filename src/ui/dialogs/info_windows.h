#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vesk {

// The About box: closes on any key that gives a character, or a click on
// its background (not on its texts or pictures).
class about_dialog : public QDialog {
    Q_OBJECT
public:
    explicit about_dialog(QWidget* owner = nullptr);

    // The white frame that fills the window (Frame1); a click on it closes the box.
    QFrame* background() const { return background_; }
    QLabel* product_name_label() const { return product_name_label_; }
    QLabel* version_label() const { return version_label_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QFrame* background_;
    QLabel* product_name_label_;
    QLabel* version_label_;
    bool pressed_on_background_ = false;
};

// The software information box.
class software_info_dialog : public QDialog {
    Q_OBJECT
public:
    explicit software_info_dialog(QWidget* owner = nullptr);

    QLabel* version_label() const { return version_label_; }
    QLabel* date_label() const { return date_label_; }
    QPushButton* ok_button() const { return ok_button_; }

private:
    QLabel* version_label_;
    QLabel* date_label_;
    QPushButton* ok_button_;
};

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

// The openers: each loads its window, runs it modally and unloads it.
void show_about_dialog(QWidget* owner);
void show_software_info_dialog(QWidget* owner);
void show_status_text_dialog(std::function<QString()> status_text, QWidget* owner);

} // namespace vesk
