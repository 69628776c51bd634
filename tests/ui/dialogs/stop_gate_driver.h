#pragma once

#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/stop_gate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// A password check takes its time on a worker thread; a loaded machine must
// not miss this.
constexpr int kPasswordCheckWaitMs = 30000;

// Waits until the entry as it stands has been checked (stop gate or password dialog).
template <typename Dialog>
bool wait_for_check(const Dialog& dialog)
{
    return QTest::qWaitFor([&] { return !dialog.checking(); }, kPasswordCheckWaitMs);
}

// Types `entry` into the password box in one go and waits for its check.
inline bool enter_password(vesk::stop_dialog& dialog, const QString& entry)
{
    dialog.password_edit()->setText(entry);
    return wait_for_check(dialog);
}

// Shows the stop gate modally, as its callers do, and runs `drive` on the open dialog.
inline void show_and_drive(vesk::stop_gate& gate, const std::function<void(vesk::stop_dialog&)>& drive)
{
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<vesk::stop_dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the stop dialog is not the modal window";
            if (modal)
                modal->close();
            return;
        }
        EXPECT_TRUE(gate.is_open());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)); // keys go to the focus widget of the active window
        EXPECT_TRUE(wait_for_check(*dialog)) << "the empty entry at load";
        drive(*dialog);
        if (dialog->isVisible()) // a failed expectation must not leave the loop running
            dialog->reject();
    });
    gate.show_modal(nullptr);
    EXPECT_FALSE(gate.is_open());
}
