/*
 * Loads the settings file into the model and saves it back, driven by the key tables. var_load
 * walks every program key in table order, then the per-sensor keys of the configured sensors.
 * var_save writes a fixed subset inside one batch. settings_store is the thin layer over the
 * profile file, doing all reads and writes in the program's own section. While a batch is open,
 * writes are only collected; they go to the file together at commit_batch.
 */
#include "core/settings_store.h"

#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_view.h"

#include <QLoggingCategory>

#include <algorithm>
#include <type_traits>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_settings, "vesk.core.settings", QtInfoMsg)

template <typename T>
T converted(double v)
{
    if constexpr (std::is_same_v<T, double>)
        return v;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return to_int16(v);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return to_int32(v);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return to_uint16(v);
    else
        return to_uint8(v);
}

// The number is converted to the field's type before it is checked. So for upd_periode, "70000"
// becomes 32767 and passes, while "0" becomes the default 250. For adc_offset, "600" becomes 479
// and is written back as "479"; max_sensors "7" has no outside value and is clamped to 4. A failed
// write-back still yields the replacement.
template <typename T>
T loaded_number(settings_store& s, const settings_key& key, const QString& text)
{
    const T v = converted<T>(val(text));
    if (!key.range || (v >= key.range->low && v <= key.range->high))
        return v;
    const key_range& range = *key.range;
    if (!range.outside)
        return converted<T>(std::clamp<double>(v, range.low, range.high));
    if (range.written_back && !s.write(key, *range.outside))
        qCDebug(lc_settings) << "could not write back" << key.name << "- the value holds for this run only";
    return converted<T>(*range.outside);
}

// True only when the number reads back as exactly "1" (1.0 does, 1.5 does not).
bool loaded_flag(const QString& text) { return QString::number(val(text), 'g', 15) == QLatin1String("1"); }

// A key with no model field, such as passwd, reads nothing here.
void load_key(settings_data& m, settings_store& s, const settings_key& key)
{
    const auto load = [&]<typename T>(T settings_data::*field) {
        if constexpr (std::is_same_v<T, QString>)
            m.*field = s.read(key);
        else if constexpr (std::is_same_v<T, bool>)
            m.*field = loaded_flag(s.read(key));
        else
            m.*field = loaded_number<T>(s, key, s.read(key));
    };
    std::visit(
        [&](auto field) {
            if constexpr (!std::is_same_v<decltype(field), std::monostate>)
                load(field);
        },
        key.field);
    // The edited copy starts equal to the loaded value, so a save without edits writes back what
    // was read. Only an int16 field works here, since std::get throws for any other.
    if (key.saved_from)
        m.*key.saved_from = m.*std::get<std::int16_t settings_data::*>(key.field);
}

// A number as the key's writer puts it into the file.
QString written_number(key_written written, double number)
{
    // For bare_number and text, the leading blank is dropped: 479 gives " 479" and then "479",
    // while -1 stays "-1".
    const QString with_blank = str_number(number);
    if (written == key_written::number || !with_blank.startsWith(QLatin1Char(' ')))
        return with_blank;
    return with_blank.mid(1);
}

QString text_or(const QString& value, const char* fallback)
{
    // A null fallback leaves an empty text empty.
    return value.isEmpty() && fallback ? QString::fromLatin1(fallback) : value;
}

} // namespace

settings_store::settings_store(QString path, profile_file_options options) : file_(std::move(path), std::move(options))
{
}

QList<profile_duplicate> settings_store::duplicate_keys() const { return file_.duplicate_keys(program_name()); }

QString settings_store::read_ini(const QString& key) const { return file_.read(program_name(), key); }

bool settings_store::write_ini(const QString& key, const QString& value)
{
    // Outside a batch, the entry goes to the file at once and the result is the file's. Inside a
    // batch, the result only predicts whether the file will take the entry at commit.
    if (!batch_)
        return file_.write(program_name(), key, value);
    // A refused entry stays in the batch: the file takes none of it then.
    batch_->append({key, value});
    return profile_file::takes(key, value);
}

void settings_store::begin_batch() { batch_.emplace(); }

bool settings_store::commit_batch()
{
    if (!batch_)
        return true;
    // The batch is closed before writing, so it ends even when write_all fails and later writes go
    // straight to the file.
    const QList<std::pair<QString, QString>> entries = std::move(*batch_);
    batch_.reset();
    return file_.write_all(program_name(), entries);
}

bool settings_store::write(const settings_key& key, double number)
{
    // A key's own spelling wins, so IPenaTRS is written as "IpenaTRS".
    return write_ini(key.spelling(), written_number(key.written, number));
}

void load_sensor_keys(settings_data& m, const settings_store& s, int index)
{
    sensor_settings& r = m.sensor_setup[index];
    // Text fields fall back to the key's empty text (typecode gives "unknown"). Numbers are
    // rounded to int16, and comport lands in the model's array at this sensor's place.
    for (const sensor_key* key : kSensorKeys) {
        const QString text = s.read(*key, index);
        std::visit(
            [&]<typename F>(F field) {
                if constexpr (std::is_same_v<F, QString sensor_settings::*>)
                    r.*field = text_or(text, key->empty_gives);
                else if constexpr (std::is_same_v<F, std::int16_t sensor_settings::*>)
                    r.*field = to_int16(val(text));
                else
                    (m.*field)[index] = to_int16(val(text));
            },
            key->field);
    }
    m.sensor_keys_unread[index] = false;
}

void var_load(settings_data& m, settings_store& s, settings_view& view)
{
    // A write that a kill cut short is finished, or dropped, before anything is read.
    if (!s.finish_interrupted_write())
        qCWarning(lc_settings) << "the settings file may be half written:" << s.path();
    // Reading has no effect but the write-backs of the ranged keys, which
    // keep the table's order.
    for (const settings_key* key : kSettingsKeys)
        load_key(m, s, *key);
    view.set_stop_password(s.read(keys::passwd));

    // The others are read when the setup dialog first shows them.
    for (int i = 0; i < kSensorCount; ++i) {
        // max_sensors is read earlier in the table and is already limited to 0..4, so it can bound
        // this loop.
        if (i < m.max_sensors)
            load_sensor_keys(m, s, i);
        else
            m.sensor_keys_unread[i] = true;
    }

    view.set_time_span_captions(
        {QStringLiteral("2 min"), QStringLiteral("15 min"), QStringLiteral("1 h"), QStringLiteral("24 h")});
    // The first of the four spans is shown at start.
    view.select_time_span(0);
}

bool save_setting(const settings_data& m, settings_store& s, const settings_key& key)
{
    // For eventfile_ena, this writes the edited copy, not the value in force for this run.
    if (key.saved_from)
        return s.write(key, m.*key.saved_from);
    return std::visit(
        [&]<typename F>(F field) {
            // A key with no model field, such as passwd, is not saved and reports failure.
            if constexpr (std::is_same_v<F, std::monostate>)
                return false;
            else if constexpr (std::is_same_v<F, QString settings_data::*>)
                return s.write(key, m.*field);
            else
                return s.write(key, static_cast<double>(m.*field));
        },
        key.field);
}

bool save_setting(const settings_data& m, settings_store& s, const sensor_key& key, int index)
{
    const sensor_settings& r = m.sensor_setup[index];
    const QString text = std::visit(
        [&]<typename F>(F field) {
            if constexpr (std::is_same_v<F, QString sensor_settings::*>)
                return r.*field;
            else if constexpr (std::is_same_v<F, std::int16_t sensor_settings::*>)
                return written_number(key.written, r.*field);
            else
                return written_number(key.written, (m.*field)[index]);
        },
        key.field);
    // The entry's key is the name with the sensor's number, for example "comport 2" for index 1.
    return s.write_ini(key.for_sensor(index), text);
}

bool var_save(const settings_data& m, settings_store& s)
{
    static constexpr const settings_key* kSaved[] = {&keys::upd_periode,   &keys::cmd_periode,   &keys::max_sensors,
                                                     &keys::speedbar_mode, &keys::eventfile_ena, &keys::evtpath,
                                                     &keys::autostart};
    static constexpr const sensor_key* kSavedPerSensor[] = {
        &keys::comport,      &keys::location,     &keys::typecode,      &keys::logpath,
        &keys::text_almrel1, &keys::text_almrel2, &keys::tstsig_visible};
    s.begin_batch();
    bool saved = true;
    for (const settings_key* key : kSaved)
        saved = save_setting(m, s, *key) && saved;
    // Entries are written only for the configured sensors.
    const int count = configured_sensors(m);
    for (int i = 0; i < count; ++i)
        for (const sensor_key* key : kSavedPerSensor)
            saved = save_setting(m, s, *key, i) && saved;
    // A refused batch makes the whole save fail.
    return s.commit_batch() && saved;
}

} // namespace vesk
