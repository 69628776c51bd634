#pragma once

#include "acquisition/decoder_log.h"

#include <exception>
#include <utility>

namespace vesk {

// Runs the decoder's calls into other modules so that a failing one cannot cut
// the frame's own bookkeeping short (block counter, log record, log state).
// The first failure is raised again once the frame is done, for the receiver
// to report.
class hook_failures {
public:
    template <typename Call>
    void run(const char* hook, Call&& call)
    {
        try {
            std::forward<Call>(call)();
        } catch (const std::exception& e) {
            qCDebug(lc_decoder, "%s failed: %s", hook, e.what());
            keep(std::current_exception());
        } catch (...) {
            qCDebug(lc_decoder, "%s failed", hook);
            keep(std::current_exception());
        }
    }

    void rethrow_first()
    {
        if (first_)
            std::rethrow_exception(std::exchange(first_, nullptr));
    }

private:
    void keep(std::exception_ptr e)
    {
        if (!first_)
            first_ = std::move(e);
    }

    std::exception_ptr first_;
};

} // namespace vesk
