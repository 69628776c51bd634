#pragma once

#include <QDialog>

class QFrame;
class QLabel;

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

// Loads the About box, runs it modally and unloads it.
void show_about_dialog(QWidget* owner);

} // namespace vesk
