#pragma once

#include "core/settings_keys.h"
#include "platform/profile_file.h"
#include "platform/program_name.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vesk {

class settings_view;

// The program's settings file: one section named after the program, in the
// working folder.
class settings_store {
public:
    static QString default_path() { return QStringLiteral("./") + program_name() + QStringLiteral(".ini"); }

    explicit settings_store(QString path = default_path(), profile_file_options options = {});

    // At most kProfileValueMaxChars characters; empty when the file or key is missing.
    QString read_ini(const QString& key) const;
    // False when the entry could not be written (or holds a line break).
    [[nodiscard]] bool write_ini(const QString& key, const QString& value);

    // A key's value as the file holds it now.
    QString read(const settings_key& key) const { return read_ini(QLatin1String(key.name)); }
    QString read(const sensor_key& key, int index) const { return read_ini(key.for_sensor(index)); }
    // A value that the model does not hold yet, under the key's spelling: a text
    // as it stands, a number in the key's format.
    [[nodiscard]] bool write(const settings_key& key, const QString& text) { return write_ini(key.spelling(), text); }
    [[nodiscard]] bool write(const settings_key& key, double number);

    const QString& path() const { return file_.path(); }

    // Keys of the program's section that the file holds more than once.
    QList<profile_duplicate> duplicate_keys() const;

    // From begin_batch() on, writes are gathered (each tells only whether the
    // file could take it) and reads still see the file; commit_batch() puts
    // them into the file in one replace: all of them, or none when any was
    // refused or the file cannot be written.
    void begin_batch();
    [[nodiscard]] bool commit_batch();

    // At start-up, before the file is read: see profile_file.
    bool finish_interrupted_write() { return file_.finish_interrupted_write(); }

private:
    profile_file file_;
    std::optional<QList<std::pair<QString, QString>>> batch_;
};

// Reads every setting into the model at start-up.
void var_load(settings_data& m, settings_store& s, settings_view& view);
// Reads the per-sensor keys of one sensor (index 0..3) into its record and port,
// with the defaults of the texts.
void load_sensor_keys(settings_data& m, const settings_store& s, int index);
// Writes the key's value as the model holds it; false for a key the model does
// not hold.
[[nodiscard]] bool save_setting(const settings_data& m, settings_store& s, const settings_key& key);
[[nodiscard]] bool save_setting(const settings_data& m, settings_store& s, const sensor_key& key, int index);
// Writes back the settings that the setup dialog edits, all of them or, when
// any could not be written, none.
[[nodiscard]] bool var_save(const settings_data& m, settings_store& s);

} // namespace vesk
