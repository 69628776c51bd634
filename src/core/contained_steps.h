#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace vesk {

// Where a module reports the failures its routines contained, in the
// module's logging category: the first report of each kind at warning level,
// so a fault shows once on a normal run, its repeats at debug level.
class failure_log {
public:
    using category = const QLoggingCategory& (*)();

    explicit failure_log(category lc) : lc_(lc) {}

    // One line: kind (the routine's own text) followed by the error's text.
    void report(const char* kind, const QString& error)
    {
        const QString line = QString::fromLatin1(kind) + error;
        if (warned_.insert(kind).second)
            qCWarning(lc_).noquote() << line;
        else
            qCDebug(lc_).noquote() << line;
    }

private:
    category lc_;
    std::set<std::string> warned_;
};

// A programming error a step threw: a std::logic_error (an index out of
// range, a broken invariant), never what a bad frame or a lost device raises.
// The program contains it like any other failure, so one bad frame never ends
// it; the tests install a handler that fails the running test, and a build
// configured with VESK_FAIL_ON_PROGRAMMING_ERRORS (the sanitizer and fuzz
// builds) ends the program on it. A handler that returns leaves the error
// contained.
using programming_error_handler = void (*)(const std::logic_error& error);

namespace detail {
inline programming_error_handler installed_programming_error_handler = nullptr;
}

// Installs the handler (nullptr: the build's default) and returns the one before.
inline programming_error_handler set_programming_error_handler(programming_error_handler handler)
{
    return std::exchange(detail::installed_programming_error_handler, handler);
}

inline void programming_error(const std::logic_error& error)
{
    if (detail::installed_programming_error_handler)
        detail::installed_programming_error_handler(error);
#ifdef VESK_FAIL_ON_PROGRAMMING_ERRORS
    else
        qFatal("programming error: %s", error.what());
#endif
}

// Runs the steps of one routine so that a failing step (a display, a log, a
// window) costs only itself: whatever it throws is caught and the routine
// goes on with its next step. Once the routine is done, it reports its last
// failure, or passes its first one on to its caller.
class contained_steps {
public:
    // True when the step ran through.
    template <typename Step>
    bool run(Step&& step)
    {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const std::logic_error& e) {
            programming_error(e);
            failed(QString::fromLocal8Bit(e.what()));
        } catch (const std::exception& e) {
            failed(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            failed(QStringLiteral("unknown error"));
        }
        return false;
    }

    bool any_failed() const { return first_ != nullptr; }
    const QString& last_error() const { return last_error_; }

    void report(failure_log& log, const char* kind) const
    {
        if (any_failed())
            log.report(kind, last_error_);
    }

    void rethrow_first()
    {
        if (first_)
            std::rethrow_exception(std::exchange(first_, nullptr));
    }

private:
    void failed(QString error)
    {
        if (!first_)
            first_ = std::current_exception();
        last_error_ = std::move(error);
    }

    std::exception_ptr first_;
    QString last_error_;
};

} // namespace vesk
