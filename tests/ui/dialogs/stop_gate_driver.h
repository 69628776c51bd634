#pragma once

#include "ui/dialogs/stop_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// Shows the stop gate modally, as its callers do, and runs `drive` on the open dialog.
inline void show_and_drive(vesk::FrmAbort& gate, const std::function<void(vesk::stop_dialog&)>& drive)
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
        drive(*dialog);
        if (dialog->isVisible()) // a failed expectation must not leave the loop running
            dialog->reject();
    });
    gate.show_modal(nullptr);
    EXPECT_FALSE(gate.is_open());
}
