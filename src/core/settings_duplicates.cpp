/*
 * Turns the store's list of repeated keys into one status-bar line. A single key is named
 * outright; otherwise up to three keys are named, each with its count.
 */
#include "core/settings_duplicates.h"

#include "core/settings_store.h"

#include <QStringList>

namespace vesk {

namespace {

// More would not fit the status bar; the rest are counted.
constexpr qsizetype kNamedKeys = 3;

QString quoted(const QString& key) { return u'"' + key + u'"'; }

} // namespace

QString duplicate_keys_notice(const settings_store& s)
{
    const QList<profile_duplicate> keys = s.duplicate_keys();
    // An empty text tells the caller there is nothing to show.
    if (keys.isEmpty())
        return QString();
    // The section is the program's own name in brackets, the same one the store reads from.
    const QString section = u'[' + program_name() + u']';
    if (keys.size() == 1)
        return QStringLiteral("Settings file: key %1 in %2 appears %3 times; the first entry is used")
            .arg(quoted(keys[0].key), section, QString::number(keys[0].count));
    QStringList named;
    for (qsizetype i = 0; i < keys.size() && i < kNamedKeys; ++i)
        named << QStringLiteral("%1 (%2 times)").arg(quoted(keys[i].key), QString::number(keys[i].count));
    QString list = named.join(QStringLiteral(", "));
    // With five repeated keys, the first three are named and " and 2 more" follows.
    if (keys.size() > kNamedKeys)
        list += QStringLiteral(" and %1 more").arg(keys.size() - kNamedKeys);
    return QStringLiteral("Settings file: keys %1 in %2 appear more than once; the first entry of each is used")
        .arg(list, section);
}

} // namespace vesk
