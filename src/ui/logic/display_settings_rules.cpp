#include "ui/logic/display_settings_rules.h"

#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_store.h"

namespace vesk {

bool set_default_scales(model& m)
{
    if (m.logging_active)
        return false;
    m.scale_polar_a = kDefaultScaleA;
    m.scale_polar_t = kDefaultScaleT;
    return true;
}

bool save_display_settings(const model& m, settings_store& s)
{
    bool saved = s.write_ini(QStringLiteral("scale_polar_a"), str_number(m.scale_polar_a));
    saved = s.write_ini(QStringLiteral("scale_polar_t"), str_number(m.scale_polar_t)) && saved;
    saved = s.write_ini(QStringLiteral("log_mode"), str_number(m.log_mode)) && saved;
    saved = s.write_ini(QStringLiteral("upd_periode"), str_number(m.upd_periode)) && saved;
    return saved;
}

} // namespace vesk
