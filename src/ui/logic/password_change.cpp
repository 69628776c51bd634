#include "ui/logic/password_change.h"

#include "core/settings_store.h"

namespace vesk {

namespace {
const QString kKey = QStringLiteral("passwd");
}

QString stored_password(const settings_store& store)
{
    return store.read_ini(kKey);
}

password_change change_password(settings_store& store, const QString& entry, const QString& confirmation,
                                const password_hashing& hashing)
{
    if (entry != confirmation)
        return password_change::inputs_differ;
    const QString stored = hashing.hash(entry);
    // An empty hash would clear the password: never write it.
    if (stored.isEmpty() || !store.write_ini(kKey, stored) || store.read_ini(kKey) != stored)
        return password_change::not_saved;
    return password_change::changed;
}

} // namespace vesk
