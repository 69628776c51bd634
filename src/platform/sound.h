#pragma once

#include <QString>

namespace vesk {

// The alarm's sounds: the system beep and a wave file played asynchronously
// (a new play cuts off the one still running).
class sound {
public:
    virtual ~sound() = default;
    virtual void beep() = 0;
    virtual void play_file(const QString& path) = 0;
};

} // namespace vesk
