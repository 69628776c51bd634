/*
 * Tests the print selection dialog and strip chart printing. The fixture uses two configured
 * sensors, a chart of twenty points, and a chooser that writes a PDF into a temporary folder.
 * print_to_pdf records which sensor index the dialog asks to print, then prints it through that
 * chooser. The sensor choice is carried between dialogs only by the shared window_state. Other
 * tests check that a cancel stays silent while a failure is reported, and that Qt's own print
 * dialog offers a PDF file.
 */
#include "ui/dialogs/print_select_dialog.h"
#include "ui/dialogs/print_strip_chart.h"
#include "ui/dialogs/printer_chooser.h"
#include "ui/logic/window_state.h"

#include "platform/clock.h"
#include "support/pdf_text.h"
#include "support/recording_boxes.h"
#include "ui/controls/palette.h"
#include "ui/controls/strip_chart.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vesk;

namespace {

// Picks a PDF file in place of the operator, or cancels.
class pdf_chooser final : public printer_chooser {
public:
    // Counts each call. An empty file name returns false as a cancel would; otherwise the printer
    // writes PDF to that file.
    bool choose(QPrinter& printer) override
    {
        ++asked;
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    QString file; // empty: cancel
    int asked = 0;
};

struct print_fixture : testing::Test {
    QTemporaryDir dir;
    model m;
    window_state windows;
    manual_clock clk;
    strip_chart chart{clk};
    pdf_chooser chooser;
    test::recording_boxes box;
    std::vector<int> printed;

    void SetUp() override
    {
        // Only the first two sensors are configured, so only their options are enabled.
        m.max_sensors = 2;
        m.sensor_setup[0].location = QStringLiteral("Aft engine");
        m.sensor_setup[1].location = QStringLiteral("Fore engine");
        chart.add_channel(QStringLiteral("Thermosignal"), kAlarmRed);
        // Twenty points, values 40 to 59 on channel 0, give the chart something to draw.
        for (int i = 0; i < 20; ++i) {
            const auto t = chart.add_time_point();
            chart.set_value(0, t, 40 + i);
        }
    }
    strip_chart_printer print_to_pdf()
    {
        return [this](int index) {
            printed.push_back(index);
            // The heading uses the chosen sensor's location.
            print_strip_chart(chart, index, m.sensor_setup[index].location, chooser, box);
        };
    }
};

} // namespace

TEST_F(print_fixture, options_name_every_sensor_and_offer_the_configured_ones)
{
    print_select_dialog dialog(m, windows, print_to_pdf());
    EXPECT_EQ(dialog.windowTitle(), "Select print");
    // Unconfigured sensors keep the label prefix with an empty location.
    const QString texts[] = {"Sensor 1:   Aft engine", "Sensor 2:   Fore engine", "Sensor 3:   ", "Sensor 4:   "};
    for (int i = 0; i < kSensorCount; ++i) {
        EXPECT_EQ(dialog.sensor_option(i)->text(), texts[i]) << i;
        EXPECT_EQ(dialog.sensor_option(i)->isEnabled(), i < 2) << i;
    }
    EXPECT_TRUE(dialog.sensor_option(0)->isChecked()); // the first opening
}

TEST_F(print_fixture, chosen_sensor_is_printed_and_offered_again)
{
    // Needs pdftotext to read the printout back as text.
    if (!test::have_pdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    chooser.file = dir.filePath("sensor2.pdf");
    {
        print_select_dialog dialog(m, windows, print_to_pdf());
        QTest::mouseClick(dialog.sensor_option(1), Qt::LeftButton);
        QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(printed, std::vector<int>{1});
    EXPECT_TRUE(box.texts.isEmpty()) << box.texts.join('\n').toStdString();
    const QString text = test::pdf_text(chooser.file);
    EXPECT_TRUE(text.contains("Sensor 2: Fore engine")) << text.toStdString(); // blanks folded by pdftotext
    EXPECT_TRUE(text.contains("Printed by Orlane | Vesk Data Logger Version 2.10_4")) << text.toStdString();

    // the choice stays, cancelled or not
    for (const bool ok : {false, true}) {
        // A no-op printer, so printed keeps its single entry whether these dialogs end in OK or
        // Cancel.
        print_select_dialog dialog(m, windows, [](int) {});
        EXPECT_TRUE(dialog.sensor_option(1)->isChecked()) << ok;
        QTest::mouseClick(ok ? dialog.ok_button() : dialog.cancel_button(), Qt::LeftButton);
    }
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(print_fixture, a_printout_that_cannot_be_made_is_reported_a_cancelled_one_is_not)
{
    // An empty file makes the chooser cancel: false, and no box.
    chooser.file.clear();
    EXPECT_FALSE(print_strip_chart(chart, 0, m.sensor_setup[0].location, chooser, box));
    EXPECT_TRUE(box.texts.isEmpty());

    // A missing folder makes the PDF fail. The message numbers sensors from 1, so index 0 reads
    // "sensor 1".
    chooser.file = QStringLiteral("/nonexistent-folder/chart.pdf");
    EXPECT_FALSE(print_strip_chart(chart, 0, m.sensor_setup[0].location, chooser, box));
    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_TRUE(box.texts[0].startsWith("The strip chart of sensor 1 could not be printed"))
        << box.texts[0].toStdString();
    EXPECT_EQ(box.icons.back(), box_icon::critical);
}

// The printer choice is Qt's print dialog, which offers printing to a PDF file.
TEST_F(print_fixture, print_dialog_offers_a_pdf_file)
{
    const QString file = dir.filePath("chosen.pdf");
    bool offered = false;
    bool found = false;
    std::function<void()> answer;
    const QDeadlineTimer deadline(30000);
    // The print dialog opens inside the blocking print call, so this handler polls every 10 ms
    // until it is the active modal widget. It captures itself by reference to reschedule, and
    // stops after 30 s.
    answer = [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (!deadline.hasExpired())
                QTimer::singleShot(10, answer);
            return;
        }
        found = true;
        // Chooses the PDF entry in whichever combo box lists it, and records that it was offered.
        for (QComboBox* printers : dialog->findChildren<QComboBox*>()) {
            const int i = printers->findText(QStringLiteral("Print to File (PDF)"));
            if (i < 0)
                continue;
            offered = true;
            printers->setCurrentIndex(i);
        }
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->objectName() == QLatin1String("filename"))
                edit->setText(file);
        dialog->accept();
    };
    // Queued before the blocking call, so it runs in the event loop the print dialog starts.
    QTimer::singleShot(0, answer);

    qt_printer_chooser real;
    EXPECT_TRUE(print_strip_chart(chart, 1, m.sensor_setup[1].location, real, box));
    EXPECT_TRUE(found);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(box.texts.isEmpty()) << box.texts.join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(file));
}
