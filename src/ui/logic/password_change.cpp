/*
 * Reads and replaces the stored password: change_password hashes matching entries, writes the
 * hash, reads it back and reports why a change failed.
 */
#include "ui/logic/password_change.h"

#include "core/settings_store.h"

namespace vesk {

QString stored_password(const settings_store& store) { return store.read(keys::passwd); }

password_change change_password(settings_store& store, const QString& entry, const QString& confirmation,
                                const password_hashing& hashing)
{
    // Exact comparison: any difference refuses the change before hashing.
    if (entry != confirmation)
        return password_change::inputs_differ;
    const QString stored = hashing.hash(entry);
    // An empty hash would clear the password: never write it.
    if (stored.isEmpty() || !store.write(keys::passwd, stored) || store.read(keys::passwd) != stored)
        return password_change::not_saved;
    return password_change::changed;
}

} // namespace vesk
