#pragma once

#include "platform/profile_file.h"
#include "platform/program_name.h"

#include <QString>

namespace vesk {

struct model;
class settings_view;

// The program's settings file: one section named after the program, in the
// working folder.
class settings_store {
public:
    static QString default_path() { return QStringLiteral("./") + program_name() + QStringLiteral(".ini"); }

    explicit settings_store(QString path = default_path());

    // At most kProfileValueMaxChars characters; empty when the file or key is missing.
    QString read_ini(const QString& key) const;
    // False when the entry could not be written (or holds a line break).
    bool write_ini(const QString& key, const QString& value);

    const QString& path() const { return file_.path(); }

private:
    profile_file file_;
};

// Reads every setting into the model at start-up.
void var_load(model& m, settings_store& s, settings_view& view);
// Reads the per-sensor keys of one sensor (index 0..3) into its record and port,
// with the defaults of the texts.
void load_sensor_keys(model& m, const settings_store& s, int index);
// Writes back the settings that the setup dialog edits; false when any of
// them could not be written (the others are written all the same).
bool var_save(const model& m, settings_store& s);

} // namespace vesk
