// The start-up's notice of a key that the settings file holds more than once.

#include "app/program.h"

#include "app/program_log.h"
#include "core/settings_duplicates.h"

namespace vesk {

// Only the first entry is read: an operator who appended a second one would
// otherwise wonder why it has no effect.
void program::show_duplicate_settings()
{
    const QString notice = duplicate_keys_notice(settings_);
    if (notice.isEmpty())
        return;
    qCDebug(lc_program).noquote() << notice;
    window_.set_status_panel_text(notice);
}

} // namespace vesk
