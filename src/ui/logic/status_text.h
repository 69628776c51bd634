#pragma once

#include <QString>

namespace vesk {

// The event lines of the main window's event_lines_edit as written, CR LF
// included, and how much of them the window keeps.
class status_text {
public:
    static constexpr int kCap = 60000;

    void append(const QString& line) { text_ += line; }
    // Keeps the last kCap characters; false when nothing had to go.
    bool cap();
    const QString& text() const { return text_; }

    // A text as the box shows it: lines without CR, no empty last line.
    static QString shown_form(QString text);

private:
    QString text_;
};

} // namespace vesk
