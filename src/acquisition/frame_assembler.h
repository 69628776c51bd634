#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace vesk {

// Collects one port's frames from ":" to CR LF across received chunks.
// A ":" starts the frame anew; a CR is never stored, and an LF completes the
// frame only after a CR; bytes outside a frame are dropped.
class frame_assembler {
public:
    // Longest frame text kept from ":" on (the longest real frame has 263);
    // a longer one is dropped whole.
    static constexpr qsizetype kMaxFrame = 1024;

    using frame_handler = std::function<void(const QByteArray& frame)>;

    // Hands each completed frame, ending in CR LF, to on_frame at once, in order.
    void feed(QByteArrayView chunk, const frame_handler& on_frame);

    bool started() const { return com_started_; }
    // Drops a frame begun so far.
    void reset();

private:
    QByteArray com_frame_;
    bool com_started_ = false;
    bool com_got_cr_ = false;
};

} // namespace vesk
