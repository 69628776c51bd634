#pragma once

#include "app/evaluator_link.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vesk::test {

inline void write_file(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text.toUtf8());
}

// The program's settings file in the folder, of "key=value" lines.
inline void write_settings_file(const QString& folder, const QStringList& lines)
{
    write_file(QDir(folder).filePath(QStringLiteral("Vesk-Logger_4.ini")),
               QStringLiteral("[Vesk-Logger_4]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Starts the program itself as an operator would, in the folder as its
// working folder, on an offscreen screen of 1280 x 1024; env adds to the
// environment. False when it is not built or did not start.
inline bool start_logger(QProcess& logger, const QString& folder,
                         QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
#ifndef VESK_LOGGER
    (void)logger;
    (void)folder;
    (void)env;
    return false;
#else
    const QString screen = QDir(folder).filePath(QStringLiteral("screen.json"));
    write_file(screen, QStringLiteral(R"({"screens":[{"name":"screen","x":0,"y":0,"width":1280,"height":1024,)"
                                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen);
    logger.setProcessEnvironment(env);
    logger.setWorkingDirectory(folder);
    logger.setProcessChannelMode(QProcess::ForwardedChannels);
    logger.start(QStringLiteral(VESK_LOGGER), {});
    return logger.waitForStarted(kLinkWaitMs);
#endif
}

} // namespace vesk::test
