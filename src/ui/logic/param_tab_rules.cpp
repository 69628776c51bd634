/*
 * Describes the read-only boxes of a sensor's parameter tab as a table. Each entry pairs a box
 * name, label and column with a function that turns a sensor record into the text to show. The
 * file also decides each tab's caption and whether the tab opens. A value the record marks as not
 * sent shows "NA"; the marking is a flag for the AC and impulse groups and a sentinel value for
 * Theff and alminhibit. Unknown engine type or layout codes give nothing, so those boxes keep
 * their previous text.
 */
#include "ui/logic/param_tab_rules.h"

namespace vesk {

namespace {

using box_text = std::optional<QString>;

// "NA" marks a value the record flags as not sent; an empty optional instead leaves the box as it
// was.
const QString kNotSent = QStringLiteral("NA");

QString number(std::int32_t v) { return QString::number(v); }

// Yields "NA" when missing is true, else v in decimal; e.g. unless(true, 5) is "NA" and
// unless(false, 5) is "5".
QString unless(bool missing, std::int32_t v) { return missing ? kNotSent : number(v); }

} // namespace

// The three AC alarm entries turn to "NA" together when ac_params is false, and the three impulse
// entries when aimp_params is false. The version box takes eva_ver_ac over eva_ver under
// ac_params. The layout entry has an empty label and shows next to the engine type.
const std::array<param_field, 20> kParamFields{{
    {"txt_alarmlevel", "Alarmlevel DC", param_column::engine,
     [](const sensor_rec& r) -> box_text { return number(r.alarmlevel); }},
    {"Txt_ialmlevel1", "Alarmlevel1 AC", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.ac_params, r.ialmlevel1); }},
    {"Txt_ialmlevel2", "Alarmlevel2 AC", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.ac_params, r.ialmlevel2); }},
    {"txt_ialmrpm", "RPM for Alarmlevel2 AC", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.ac_params, r.ialmrpm); }},
    {"txt_prealarmlevel", "Prealarmlevel", param_column::engine,
     [](const sensor_rec& r) -> box_text { return number(r.prealarmlevel); }},
    {"txt_aimp_del", "Alarm Impuls Delay", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.aimp_params, r.aimp_del); }},
    {"txt_aimp_len", "Alarm Impuls Length", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.aimp_params, r.aimp_len); }},
    {"txt_aimp_level", "Alarm Impuls Level", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.aimp_params, r.aimp_level); }},
    {"txt_engine_typ", "Engine type", param_column::engine,
     [](const sensor_rec& r) -> box_text {
         // Only codes 4 and 2 have a text; any other code returns nothing, so the box keeps its
         // previous text.
         if (r.engine_typ == 4)
             return QStringLiteral("4 stroke");
         if (r.engine_typ == 2)
             return QStringLiteral("2 stroke");
         return std::nullopt;
     }},
    {"txt_engine_layout", "", param_column::engine,
     [](const sensor_rec& r) -> box_text {
         // Same codes as the engine type but other words: 4 is in-line and 2 is V-cylinder; other
         // codes leave the box unchanged.
         if (r.engine_layout == 4)
             return QStringLiteral("in-line");
         if (r.engine_layout == 2)
             return QStringLiteral("V-cylinder");
         return std::nullopt;
     }},
    {"txt_num_cyl", "Number of cylinders", param_column::engine,
     [](const sensor_rec& r) -> box_text { return number(r.num_cyl); }},
    {"txt_rated_speed", "Nominal speed", param_column::engine,
     [](const sensor_rec& r) -> box_text { return number(r.rated_speed); }},
    {"txt_overspeed", "Overspeed", param_column::engine,
     [](const sensor_rec& r) -> box_text { return number(r.overspeed); }},
    {"Txt_theff_alm", "Theff for DC measuring", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(r.theff_alm == kTheffNotSent, r.theff_alm); }},
    {"Txt_theff_cnt", "Values for Theff calc.", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(r.theff_cnt == kTheffNotSent, r.theff_cnt); }},
    {"Txt_dc_percent", "DC Alarm Level percent", param_column::engine,
     [](const sensor_rec& r) -> box_text { return unless(!r.dc_percent_valid, r.dc_percent); }},
    {"txt_impoffset", "TDC Impulsoffset", param_column::firing_order,
     [](const sensor_rec& r) -> box_text { return number(r.impoffset); }},
    {"txt_alminhibit", "Start alarminhibit time", param_column::firing_order,
     [](const sensor_rec& r) -> box_text { return unless(r.alminhibit == kAlminhibitNotSent, r.alminhibit); }},
    {"txt_Eva_ver", "Evaluator Version", param_column::firing_angle,
     [](const sensor_rec& r) -> box_text { return r.ac_params ? r.eva_ver_ac : r.eva_ver; }},
    {"Txt_eva_snr", "Evaluator serial number", param_column::firing_angle,
     [](const sensor_rec& r) -> box_text { return r.eva_snr; }},
}};

QString param_tab_caption(const model& m, int sensor)
{
    // Indices at or beyond the configured count show "No sensor" whatever their records hold; e.g.
    // with two configured sensors, index 2 (tab 3) shows it.
    if (sensor >= configured_sensors(m))
        return QStringLiteral("No sensor");
    // Index 0 is tab 1, so sensor 0 with location "Engine 1" gives "1 : Engine 1".
    return QString::number(sensor + 1) + QStringLiteral(" : ") + m.sensor_setup[sensor].location;
}

bool param_tab_enabled(const model& m, int sensor)
{
    // The count check runs first, so m.sensors is only consulted for configured sensors, and those
    // need status_valid as well.
    return sensor < configured_sensors(m) && m.sensors[sensor].status_valid;
}

} // namespace vesk
