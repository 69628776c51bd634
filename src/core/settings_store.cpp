#include "core/settings_store.h"

#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_view.h"

namespace vesk {

settings_store::settings_store(QString path) : file_(std::move(path)) {}

QString settings_store::read_ini(const QString& key) const
{
    return file_.read(program_name(), key);
}

bool settings_store::write_ini(const QString& key, const QString& value)
{
    return file_.write(program_name(), key, value);
}

namespace {

QString per_sensor(const char* key, int n)
{
    return QLatin1String(key) + QLatin1Char(' ') + QString::number(n);
}

double number(const settings_store& s, const QString& key)
{
    return val(s.read_ini(key));
}

QString text_or(const QString& value, const char* fallback)
{
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

void load_sensor_keys(model& m, const settings_store& s, int index)
{
    const int n = index + 1;
    sensor_rec& r = m.sensors[index];
    m.comport[index] = to_int16(number(s, per_sensor("comport", n)));
    r.location = s.read_ini(per_sensor("location", n));
    r.typecode = text_or(s.read_ini(per_sensor("typecode", n)), "unknown");
    r.logpath = s.read_ini(per_sensor("logpath", n));
    r.text_almrel1 = text_or(s.read_ini(per_sensor("text_almrel1", n)), "Alarmrel 1");
    r.text_almrel2 = text_or(s.read_ini(per_sensor("text_almrel2", n)), "Alarmrel 2");
    r.tstsig_visible = to_int16(number(s, per_sensor("tstsig_visible", n)));
    r.th_dig_val = to_int16(number(s, per_sensor("th_dig_val", n)));
    m.sensor_keys_unread[index] = false;
}

void var_load(model& m, settings_store& s, settings_view& view)
{
    m.upd_periode = to_int16(number(s, QStringLiteral("upd_periode")));
    if (m.upd_periode <= 0)
        m.upd_periode = kDefaultUpdPeriodeMs;
    m.cmd_periode = to_int32(number(s, QStringLiteral("cmd_periode")));
    m.max_sensors = std::clamp<std::int16_t>(to_int16(number(s, QStringLiteral("max_sensors"))), 0, kSensorCount);
    m.scale_polar_a = number(s, QStringLiteral("scale_polar_a"));
    m.scale_polar_t = number(s, QStringLiteral("scale_polar_t"));

    m.adc_offset = to_int16(number(s, QStringLiteral("adc_offset")));
    if (m.adc_offset < 460 || m.adc_offset > 520) {
        m.adc_offset = 479;
        s.write_ini(QStringLiteral("adc_offset"), QStringLiteral("479"));
    }
    m.zyl_speed_range = to_int16(number(s, QStringLiteral("zyl_speed_range")));
    if (m.zyl_speed_range < 1 || m.zyl_speed_range > 20) {
        m.zyl_speed_range = 1;
        s.write_ini(QStringLiteral("zyl_speed_range"), QStringLiteral("1"));
    }

    m.log_mode = to_int16(number(s, QStringLiteral("log_mode")));
    m.xy_tmv = to_int16(number(s, QStringLiteral("xy_tmv")));
    m.xy_theff = to_int16(number(s, QStringLiteral("xy_theff")));
    m.xy_theff_AC = to_int16(number(s, QStringLiteral("xy_theff_AC")));
    m.xy_tha = to_int16(number(s, QStringLiteral("xy_tha")));

    view.set_stop_password(s.read_ini(QStringLiteral("passwd")));

    // True only when the number reads back as exactly "1" (1.0 does, 1.5 does not).
    m.autostart = QString::number(number(s, QStringLiteral("autostart")), 'g', 15) == QLatin1String("1");

    // The others are read when the setup dialog first shows them.
    for (int i = 0; i < kSensorCount; ++i) {
        if (i < m.max_sensors)
            load_sensor_keys(m, s, i);
        else
            m.sensor_keys_unread[i] = true;
    }

    m.speedbar_mode = to_int16(number(s, QStringLiteral("speedbar_mode")));
    m.eventfile_ena = to_int16(number(s, QStringLiteral("eventfile_ena")));
    m.eventfile_ena_new = m.eventfile_ena;
    m.evtpath = s.read_ini(QStringLiteral("evtpath"));

    view.set_time_span_captions({QStringLiteral("2 min"), QStringLiteral("15 min"), QStringLiteral("1 h"), QStringLiteral("24 h")});
    view.select_time_span(0);

    m.IPAdr = s.read_ini(QStringLiteral("IPAdr"));
    m.IPport = to_uint16(number(s, QStringLiteral("IPport")));
    m.REGBase = to_int32(number(s, QStringLiteral("REGBase")));
    m.REGNumber = to_int16(number(s, QStringLiteral("REGNumber")));
    m.IPAutoC = to_uint8(number(s, QStringLiteral("IPAutoC")));
    m.IPenaTRS = to_uint8(number(s, QStringLiteral("IPenaTRS")));
    m.IPpolar = to_int16(number(s, QStringLiteral("IPpolar")));
    m.IPsysstat = to_int16(number(s, QStringLiteral("IPsysstat")));
    m.Sendbase = to_int32(number(s, QStringLiteral("Sendbase")));
    m.REGView = to_uint8(number(s, QStringLiteral("REGView")));
    m.IPRefresh = to_uint8(number(s, QStringLiteral("IPRefresh")));
}

bool var_save(const model& m, settings_store& s)
{
    bool saved = true;
    const auto write = [&](const QString& key, const QString& value) { saved = s.write_ini(key, value) && saved; };
    write(QStringLiteral("upd_periode"), str_number(m.upd_periode));
    write(QStringLiteral("cmd_periode"), str_number(m.cmd_periode));
    write(QStringLiteral("max_sensors"), str_number(m.max_sensors));
    write(QStringLiteral("speedbar_mode"), str_number(m.speedbar_mode));
    write(QStringLiteral("eventfile_ena"), str_number(m.eventfile_ena_new));
    write(QStringLiteral("evtpath"), m.evtpath);
    write(QStringLiteral("autostart"), m.autostart ? QStringLiteral("1") : QStringLiteral("0"));

    const int count = configured_sensors(m);
    for (int n = 1; n <= count; ++n) {
        const sensor_rec& r = m.sensors[n - 1];
        write(per_sensor("comport", n), str_number(m.comport[n - 1]));
        write(per_sensor("location", n), r.location);
        write(per_sensor("typecode", n), r.typecode);
        write(per_sensor("logpath", n), r.logpath);
        write(per_sensor("text_almrel1", n), r.text_almrel1);
        write(per_sensor("text_almrel2", n), r.text_almrel2);
        write(per_sensor("tstsig_visible", n), str_number(r.tstsig_visible));
    }
    return saved;
}

} // namespace vesk
