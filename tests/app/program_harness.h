#pragma once

#include "app/program.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "support/cheap_password_hashing.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/printer_chooser.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/stop_gate_driver.h"
#include "ui/main/main_window.h"
#include "ui/main/screen_size.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace vesk::test {

class fixed_screen final : public screen_size {
public:
    QSize pixels() const override { return size; }
    QSize size{1280, 1024};
};

class quiet_sound final : public sound {
public:
    void beep() override {}
    void play_file(const QString&) override {}
};

// Prints into a PDF file in place of the operator's choice of printer;
// without a file the choice is cancelled.
class pdf_printers final : public printer_chooser {
public:
    bool choose(QPrinter& printer) override
    {
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    QString file;
};

// A working folder with a settings file, and the program built on it.
// Ending the program is only counted; the stop password is hashed and checked
// with the cheap pair (cheap_hash makes a stored one).
class program_harness {
public:
    // settings: "key=value" lines, "{dir}" standing for the working folder;
    // the all-events file goes into that folder.
    explicit program_harness(QStringList settings_lines)
    {
        settings_lines.replaceInStrings(QStringLiteral("{dir}"), dir.path());
        QApplication::setQuitOnLastWindowClosed(false);
        EXPECT_TRUE(dir.isValid());
        QFile ini(dir.filePath(QStringLiteral("Vesk-Logger_4.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        QStringList lines{QStringLiteral("[Vesk-Logger_4]"), QStringLiteral("evtpath=") + dir.path() + u'/'};
        lines << settings_lines;
        ini.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        ini.close();
    }

    program& make(const QString& dev_folder = QStringLiteral("/nonexistent-dev"))
    {
        run = std::make_unique<program>(program_deps{dir.path(), dev_folder, [this] { ++ends; }, &clk, &boxes, &screen,
                                                     &snd, &printers, modbus_timing, hashing});
        return *run;
    }

    main_window& window() { return run->window(); }
    model& m() { return run->m(); }
    window_state& windows() { return run->windows(); }

    QStringList event_lines() const
    {
        QFile f(dir.filePath(QStringLiteral("QX_all_events.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }

    // "##;" + date;time; + text, stamped by the harness's clock
    QString event_line(const QString& text) const
    {
        return QStringLiteral("##;") + clk.date_text() + u';' + clk.time_text() + u';' + text;
    }

    QTemporaryDir dir;
    manual_clock clk;
    recording_boxes boxes;
    fixed_screen screen;
    quiet_sound snd;
    pdf_printers printers;
    modbus_client_timing modbus_timing;
    password_hashing hashing = cheap_hashing();
    int ends = 0;
    std::unique_ptr<program> run;
};

// Runs `drive` on the modal window that `open` shows, if it is a Dialog;
// a window left open is closed so a failed expectation cannot hang the test.
template <class Dialog>
void drive_modal(const std::function<void()>& open, const std::function<void(Dialog&)>& drive)
{
    QTimer::singleShot(0, [&drive] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<Dialog*>(modal))
            drive(*d);
        else
            ADD_FAILURE() << "the modal window is " << (modal ? modal->metaObject()->className() : "none");
        if (modal && modal->isVisible())
            modal->close();
    });
    open();
}

// Runs `drive` on the stop dialog once it is the modal window and has checked
// its empty entry; a dialog left open is closed with Continue so a failed
// expectation cannot hang the test.
inline void when_stop_dialog_opens(const std::function<void(stop_dialog&)>& drive)
{
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<stop_dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the stop dialog is not the modal window";
            return;
        }
        EXPECT_TRUE(wait_for_check(*dialog)) << "the empty entry at load";
        drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Stops a running channel as the operator does: its menu item, then Stop in
// the stop dialog (no password set).
inline void stop_channel(main_window& window, int sensor)
{
    when_stop_dialog_opens([](stop_dialog& d) { d.stop_button()->click(); });
    window.start_channel_item(sensor)->trigger();
}

} // namespace vesk::test
