#pragma once

#include <pwd.h>

namespace vesk::test {

// The account that checks meant for an operator run as when the tests run as
// root, who passes every file permission and a device's exclusive claim.
// Null when the machine has no such account.
inline const passwd* ordinary_user() { return getpwnam("nobody"); }

} // namespace vesk::test
