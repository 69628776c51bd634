#pragma once

#include "support/ordinary_user.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <iostream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace vesk::test {

// Marks the child that runs a test again as the ordinary user.
inline constexpr char kOrdinaryUserChild[] = "VESK_ORDINARY_USER_CHILD";

// Root passes what an operator's account meets (file permissions, a
// device's exclusive claim), so such a case would pass as root for the wrong
// reason. As root, this runs the current test again in a child process as the
// user nobody, with a home and temporary folder of its own handed to that
// user, reports the child's outcome as this test's and returns true: the
// caller returns. Otherwise (not root, or in that child) it returns false and
// the caller runs the case itself.
inline bool ran_as_ordinary_user()
{
    if (geteuid() != 0)
        return false;
    if (qEnvironmentVariableIsSet(kOrdinaryUserChild)) {
        ADD_FAILURE() << "the child still runs as root";
        return true;
    }
    const auto skip = [](const std::string& why) { GTEST_SKIP() << why; };
    const passwd* user = ordinary_user();
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!user || setpriv.isEmpty()) {
        skip("running as root, without the user nobody or setpriv to run the case as an ordinary user");
        return true;
    }
    QTemporaryDir home;
    if (!home.isValid() || ::chown(QFile::encodeName(home.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
        ADD_FAILURE() << "no folder for the user nobody";
        return true;
    }

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kOrdinaryUserChild), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv,
                {QStringLiteral("--reuid=%1").arg(user->pw_uid), QStringLiteral("--regid=%1").arg(user->pw_gid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    child.waitForFinished(-1); // the case ends by its own deadlines
    const QByteArray output = child.readAll();
    std::cout << "--- as the user nobody:\n" << output.toStdString() << "--- end of the user nobody's run\n";

    constexpr int kCannotExecute = 126; // setpriv's code when the exec is refused
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kCannotExecute)
        skip("the user nobody may not run " + QCoreApplication::applicationFilePath().toStdString() +
             " (a folder on its path closed to other users?)");
    else if (!output.contains("[==========] Running 1 test"))
        ADD_FAILURE() << "the user nobody's run did not run the case (output above)";
    else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        ADD_FAILURE() << "the case failed as the user nobody (output above)";
    else if (output.contains("[  SKIPPED ] 1 test"))
        skip("the case was skipped as the user nobody (output above)");
    return true;
}

} // namespace vesk::test
