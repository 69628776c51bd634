#include "app/working_folder.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace vesk {

bool enter_working_folder(const QString& folder, QString& error)
{
    // Converted to the system's file-name encoding so that non-ASCII names survive.
    const std::filesystem::path path = QFile::encodeName(folder).toStdString();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing folder raises no error, so it is entered as well.
    if (!ec)
        std::filesystem::current_path(path, ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

} // namespace vesk
