/*
 * Resets the polar scale factors when logging is not running, and saves the display settings as
 * one batch.
 */
#include "ui/logic/display_settings_rules.h"

#include "core/model.h"
#include "core/settings_store.h"

namespace vesk {

bool set_default_scales(const run_state& run, settings_data& m)
{
    if (run.logging_active)
        return false;
    m.scale_polar_a = kDefaultScalePolarA;
    m.scale_polar_t = kDefaultScalePolarT;
    return true;
}

bool save_display_settings(const settings_data& m, settings_store& s)
{
    s.begin_batch();
    bool saved = true;
    for (const settings_key* key : {&keys::scale_polar_a, &keys::scale_polar_t, &keys::log_mode, &keys::upd_periode})
        saved = save_setting(m, s, *key) && saved;
    return s.commit_batch() && saved;
}

} // namespace vesk
