#pragma once

#include <QFont>
#include <QWidget>

namespace vesk {

// A font as a painter on the widget draws with it: what the font leaves open
// comes from the widget's font. A picture of the widget's texts drawn once
// and kept needs it, as a painter on a picture has no widget to ask.
inline QFont as_on(const QFont& f, const QWidget& w)
{
    QFont shown = f.resolve(w.font());
    shown.setResolveMask(QFont::AllPropertiesResolved);
    return shown;
}

} // namespace vesk
