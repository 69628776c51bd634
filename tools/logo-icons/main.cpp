// logo-icons: writes the program's own picture, the logo of the main window,
// as the menu entry's icons DIR/vesk-logger-<size>.png, one for each size
// desktops look for. The committed icons are made so; a test holds them to the
// logo.
#include "ui/main/logo_picture.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: logo-icons DIR\n");
        return 2;
    }
    const QDir dir(args[1]);
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = dir.filePath(QStringLiteral("vesk-logger-%1.png").arg(side));
        if (!vesk::logo_image(side).save(path, "PNG")) {
            std::fprintf(stderr, "logo-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
