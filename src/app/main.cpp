#include "app/program.h"
#include "core/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The immediate end of the close handling: nothing of the program runs after
// it. Every log and event line has reached the operating system already.
[[noreturn]] void end_program_now()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

void save(const QPixmap& picture, const QString& path)
{
    const QString part = path + QStringLiteral(".part");
    if (picture.save(part, "PNG")) {
        QFile::remove(path);
        QFile::rename(part, path);
    }
}

// SIGUSR1 asks for a screenshot; the handler only writes a byte to this pipe,
// the event loop takes the picture.
int screenshot_pipe[2] = {-1, -1};

extern "C" void request_screenshot(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(screenshot_pipe[1], &byte, 1);
}

// For documentation and end-to-end tests: VESK_SCREENSHOT names a PNG that
// receives the main window VESK_SCREENSHOT_AFTER_MS (default 5000; negative:
// never) after the start and at each SIGUSR1, and "<name>-screen.png" the
// whole screen, other windows included.
void screenshot_on_request(QWidget& window)
{
    const QString path = qEnvironmentVariable("VESK_SCREENSHOT");
    if (path.isEmpty())
        return;
    auto take = [&window, path] {
        QString screen_path = path;
        if (screen_path.endsWith(QStringLiteral(".png")))
            screen_path.chop(4);
        if (QScreen* s = window.screen())
            save(s->grabWindow(0), screen_path + QStringLiteral("-screen.png"));
        save(window.grab(), path);
    };
    bool ok = false;
    int after = qEnvironmentVariableIntValue("VESK_SCREENSHOT_AFTER_MS", &ok);
    if (!ok)
        after = 5000;
    if (after >= 0)
        QTimer::singleShot(after, &window, take);

    if (::pipe2(screenshot_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* requests = new QSocketNotifier(screenshot_pipe[0], QSocketNotifier::Read, &window);
    QObject::connect(requests, &QSocketNotifier::activated, &window, [take] {
        char bytes[16];
        while (::read(screenshot_pipe[0], bytes, sizeof bytes) > 0) {
        }
        take();
    });
    struct sigaction action {};
    action.sa_handler = request_screenshot;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vesk::settings_store::program_name());

    vesk::program program({QDir::currentPath(), QStringLiteral("/dev"), end_program_now});
    if (!program.Form_Load())
        return 0;
    program.window().show();
    screenshot_on_request(program.window());
    return app.exec();
}
