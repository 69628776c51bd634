#pragma once

#include <QPushButton>
#include <QString>

namespace vesk {

// A command button whose caption wraps onto two lines when it does not fit,
// as the design's narrow buttons need ("Thermosignal difference").
class caption_button : public QPushButton {
    Q_OBJECT
public:
    explicit caption_button(const QString& caption, QWidget* parent = nullptr);

    void set_caption(const QString& caption);
    QString caption() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void wrap();

    QString caption_;
};

} // namespace vesk
