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
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    // The white frame that fills the window (Frame1); a click on it closes the box.
    QFrame* background() const { return background_; }
    QLabel* lblProductName() const { return lblProductName_; }
    QLabel* Lblversion() const { return Lblversion_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QFrame* background_;
    QLabel* lblProductName_;
    QLabel* Lblversion_;
    bool pressed_on_background_ = false;
};

// The software information box.
class Frmlog : public QDialog {
    Q_OBJECT
public:
    explicit Frmlog(QWidget* owner = nullptr);

    QLabel* Lblversion() const { return Lblversion_; }
    QLabel* Lbldate() const { return Lbldate_; }
    QPushButton* Cmd_ok() const { return Cmd_ok_; }

private:
    QLabel* Lblversion_;
    QLabel* Lbldate_;
    QPushButton* Cmd_ok_;
};

// A large copy of the main window's event lines; it follows them only on "Refresh".
class frmstatustext : public QDialog {
    Q_OBJECT
public:
    // status_text gives the main window's event lines as they stand.
    explicit frmstatustext(std::function<QString()> status_text, QWidget* owner = nullptr);

    void Cmdrefresh_Click();

    QPlainTextEdit* event_lines_edit() const { return event_lines_edit_; }
    QPushButton* Cmdrefresh() const { return Cmdrefresh_; }
    QPushButton* Cmdclose() const { return Cmdclose_; }

private:
    std::function<QString()> status_text_;
    QPlainTextEdit* event_lines_edit_;
    QPushButton* Cmdrefresh_;
    QPushButton* Cmdclose_;
};

// The openers: each loads its window, runs it modally and unloads it.
void show_frmSplash(QWidget* owner);
void show_Frmlog(QWidget* owner);
void show_frmstatustext(std::function<QString()> status_text, QWidget* owner);

} // namespace vesk
