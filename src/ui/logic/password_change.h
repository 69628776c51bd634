#pragma once

#include "core/stop_password.h"

#include <QString>

namespace vesk {

class settings_store;

// The password's stored form as the settings file holds it now; empty when none is set.
QString stored_password(const settings_store& store);

enum class password_change { changed, inputs_differ, not_saved };

// Stores the hashed new password when entry and confirmation agree exactly,
// and checks the write by reading the key back.
[[nodiscard]] password_change change_password(settings_store& store, const QString& entry, const QString& confirmation,
                                              const password_hashing& hashing = {});

} // namespace vesk
