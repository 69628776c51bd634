#include "platform/port_map.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <cerrno>
#include <dirent.h>

namespace vesk {

namespace {

struct device_range {
    const char* prefix;
    int first_com;
};

constexpr std::array<device_range, 3> kRanges{{{"ttyS", 1}, {"ttyUSB", 101}, {"ttyACM", 201}}};
constexpr int kPerRange = 100;

// The number after prefix when the rest of name is 1..5 decimal digits; -1 otherwise.
int number_after(const QString& name, QLatin1StringView prefix)
{
    if (!name.startsWith(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 5)
        return -1;
    if (name[prefix.size()] == u'0' && name.size() > prefix.size() + 1)
        return -1; // "COM03" is not the name of COM3
    int n = 0;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name[i];
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// The entry itself, not what a link leads to: a link whose device is
// unplugged is still there.
bool entry_exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Directory names in the order the system lists them; errno when it cannot.
bool list_folder(const QString& folder, QStringList& names, int& error)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        error = errno;
        return false;
    }
    while (const dirent* e = ::readdir(dir))
        names << QFile::decodeName(e->d_name);
    ::closedir(dir);
    return true;
}

} // namespace

port_map::port_map(QString working_folder, QString dev_folder)
    : working_folder_(std::move(working_folder)), dev_folder_(std::move(dev_folder))
{
}

QString port_map::ports_folder() const { return QDir(working_folder_).absoluteFilePath(QStringLiteral("ports")); }

QString port_map::link_path(int com) const
{
    return com > 0 ? ports_folder() + QStringLiteral("/COM") + QString::number(com) : QString();
}

QString port_map::device_path(int com) const
{
    if (com <= 0)
        return {};
    const QString link = link_path(com);
    if (entry_exists(link))
        return link;
    for (const device_range& r : kRanges) {
        if (com >= r.first_com && com < r.first_com + kPerRange) {
            const QString dev = dev_folder_ + u'/' + QLatin1StringView(r.prefix) + QString::number(com - r.first_com);
            return QFileInfo::exists(dev) ? dev : QString();
        }
    }
    return {};
}

bool port_map::entries(QList<port_entry>& out, int* error) const
{
    int err = 0;
    QSet<int> linked;
    QStringList names;
    if (list_folder(ports_folder(), names, err)) {
        for (const QString& name : names) {
            const int n = number_after(name, QLatin1StringView("COM"));
            const QString link = ports_folder() + u'/' + name;
            if (n <= 0 || n > 32767 || !entry_exists(link))
                continue;
            // a dangling link keeps its number from the devices, but is no port until its device is back
            linked.insert(n);
            if (QFileInfo::exists(link))
                out.append({link, name});
        }
    } else if (err != ENOENT) {
        if (error)
            *error = err;
        return false;
    }

    names.clear();
    if (!list_folder(dev_folder_, names, err)) {
        if (error)
            *error = err;
        return false;
    }
    for (const QString& name : names) {
        for (const device_range& r : kRanges) {
            const int k = number_after(name, QLatin1StringView(r.prefix));
            if (k < 0 || k >= kPerRange)
                continue;
            const int n = r.first_com + k;
            if (!linked.contains(n))
                out.append({dev_folder_ + u'/' + name, QStringLiteral("COM") + QString::number(n)});
        }
    }
    return true;
}

} // namespace vesk
