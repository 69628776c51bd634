/*
 * Builds the fixed message texts of the settings dialogs by joining the parts the caller gives
 * with fixed wording. Each line break is written as a carriage return followed by a line feed.
 */
#include "ui/logic/dialog_texts.h"

#include "core/settings_store.h"

namespace vesk {

QString not_saved_text(const QString& what, const QString& settings_path)
{
    return what + QStringLiteral(" could not be saved !! \r\nPlease check the settings file ") + settings_path +
           QStringLiteral(" ! ");
}

QString port_out_of_range_text(const QString& typed)
{
    return QStringLiteral("Comport ") + typed + QStringLiteral(" is out of range !! \r\nThe port is not changed. ");
}

QString path_too_long_text(const QString& path)
{
    // The limit in the text is kProfileValueMaxChars from the settings store, so the message
    // always shows the current value of that constant.
    return QStringLiteral("The path ") + path + QStringLiteral(" is longer than ") +
           QString::number(kProfileValueMaxChars) + QStringLiteral(" characters !! \r\nThe path is not changed. ");
}

QString control_character_text(const QString& what)
{
    return what + QStringLiteral(" holds a control character (tab, line break or NUL) !! \r\nIt is not accepted. ");
}

QString sensor_count_at_next_start_text()
{
    return QStringLiteral("The number of sensors takes effect at the next start");
}

} // namespace vesk
