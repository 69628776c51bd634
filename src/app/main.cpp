#include "app/command_line.h"
#include "app/program.h"
#include "app/working_folder.h"
#include "platform/program_name.h"
#include "platform/signal_events.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A shutdown or service stop, Ctrl+C, a closed terminal: the system's close request.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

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

// For documentation and end-to-end tests: VESK_SCREENSHOT names a PNG that
// receives the main window VESK_SCREENSHOT_AFTER_MS (default 5000; negative:
// never) after the start and at each SIGUSR1, and "<name>-screen.png" the
// whole screen, other windows included.
void screenshot_on_request(QWidget& window, vesk::signal_events& os_signals)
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

    if (os_signals.watch(SIGUSR1))
        QObject::connect(&os_signals, &vesk::signal_events::received, &window, [take](int signo) {
            if (signo == SIGUSR1)
                take();
        });
}

// The exit status when the folder of --folder or --home-folder cannot be worked in.
constexpr int kFolderError = 1;

QStringList arguments_of(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Read before the QApplication is made, which needs a display.
    const QStringList arguments = arguments_of(argc, argv);
    const vesk::command_line options = vesk::parse_command_line(arguments, QDir::homePath());
    if (const std::optional<int> status = vesk::finish_without_running(options.answer))
        return *status;
    if (!options.folder.isEmpty()) {
        QString why;
        if (!vesk::enter_working_folder(options.folder, why)) {
            std::fprintf(stderr, "%s: cannot work in the folder %s: %s\n",
                         qPrintable(QFileInfo(arguments.value(0)).fileName()), qPrintable(options.folder),
                         qPrintable(why));
            return kFolderError;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(vesk::program_name());

    vesk::program program({QDir::currentPath(), QStringLiteral("/dev"), end_program_now});
    vesk::signal_events os_signals;
    for (const int signo : kStopSignals)
        os_signals.watch(signo);
    QObject::connect(&os_signals, &vesk::signal_events::received, &program, [&program](int signo) {
        if (std::find(std::begin(kStopSignals), std::end(kStopSignals), signo) != std::end(kStopSignals))
            program.system_close_request();
    });
    if (!program.start_up())
        return 0;
    program.window().show();
    screenshot_on_request(program.window(), os_signals);
    return app.exec();
}
