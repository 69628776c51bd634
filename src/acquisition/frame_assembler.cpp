/*
 * Splits a serial byte stream into frames; the partial frame and its started and CR-seen flags
 * persist between feed calls, so a frame split across chunks is joined before on_frame sees it.
 */
#include "acquisition/frame_assembler.h"

#include "platform/serial_log.h"

namespace vesk {

void frame_assembler::reset()
{
    com_frame_.clear();
    com_started_ = false;
    com_got_cr_ = false;
}

void frame_assembler::feed(QByteArrayView chunk, const frame_handler& on_frame)
{
    for (const char c : chunk) {
        switch (c) {
        case ':':
            // A ':' inside a frame discards what came before it: ':01ab:0112' followed by CR LF
            // delivers ':0112' with CR LF.
            com_frame_.clear();
            com_frame_.append(':');
            com_started_ = true;
            com_got_cr_ = false;
            break;
        case '\r':
            if (com_started_)
                com_got_cr_ = true;
            break;
        case '\n':
            if (com_started_ && com_got_cr_) {
                com_started_ = false;
                com_got_cr_ = false;
                com_frame_.append("\r\n");
                const QByteArray frame = std::move(com_frame_);
                com_frame_ = QByteArray();
                on_frame(frame);
            }
            break;
        default:
            if (!com_started_)
                break;
            // A byte that arrives with kMaxFrame bytes already stored drops the frame, and bytes
            // up to the next ':' are then ignored.
            if (com_frame_.size() >= kMaxFrame) {
                qCDebug(lc_serial) << "frame longer than" << kMaxFrame << "characters dropped";
                reset();
                break;
            }
            com_frame_.append(c);
        }
    }
}

} // namespace vesk
