/*
 * Sets the chart's print layout and comment lines, asks the chooser for a printer, and prints only
 * if one was chosen. end_print runs in every case. A chosen printer that then fails gives a
 * critical box naming the output file, or else the printer name, or else saying there is no
 * printer. A cancelled choice returns false with no box.
 */
#include "ui/dialogs/print_strip_chart.h"

#include "core/program_version.h"
#include "ui/controls/strip_chart.h"

#include <QPrinter>

namespace vesk {

bool print_strip_chart(strip_chart& chart, int index, const QString& location, printer_chooser& chooser,
                       message_box& box)
{
    chart.set_print_landscape(true);
    chart.set_print_copies(1);
    chart.set_print_comment_font(QStringLiteral("arial"), 12, true);
    chart.add_print_comment_line(QStringLiteral(" "));
    // index is zero-based but shown one-based: index 2 gives "Sensor 3:  " followed by the
    // location.
    chart.add_print_comment_line(QStringLiteral("Sensor ") + QString::number(index + 1) + QStringLiteral(":  ") +
                                 location);
    chart.add_print_comment_line(QStringLiteral(" "));
    chart.add_print_comment_line(QStringLiteral("Printed by Orlane | Vesk Data Logger ") + program_version());
    chart.set_print_margins_cm(0.5, 0.5, 2.0, 2.0);

    QPrinter printer(QPrinter::HighResolution);
    const bool chosen = chooser.choose(printer);
    const bool printed = chosen && chart.print(printer);
    // end_print also runs after a cancelled choice, closing the print setup started above.
    chart.end_print();
    if (chosen && !printed) {
        QString target = printer.outputFileName();
        if (target.isEmpty())
            target = printer.printerName();
        box.show(
            QStringLiteral("The strip chart of sensor %1 could not be printed").arg(index + 1) +
                (target.isEmpty() ? QStringLiteral(": there is no printer.") : QStringLiteral(" on %1.").arg(target)),
            app_title(), box_buttons::ok, box_icon::critical);
    }
    return printed;
}

} // namespace vesk
