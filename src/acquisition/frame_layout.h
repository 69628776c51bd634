#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string_view>

namespace vesk {

// The number in positions 2-3 of every frame. Other numbers (2 and 5 among
// them) are sent too, and ignored.
enum class frame_type : std::int16_t {
    ident_frame = 0,
    value_frame = 1,
    thermo_frame = 3,
    speed_frame = 4,
    param_frame = 6,
    write_ack_frame = 7,
    status_frame = 8,
};

// How a field's characters become its value.
enum class field_kind {
    hex,         // all its characters as an unsigned hex number; anything else is a conversion error
    leading_hex, // the hex digits at its start as 16 bits; no digits give 0
    decimal,     // the decimal number at its start, blanks before it skipped; no digits give 0
    text,        // the characters as sent, cut where the payload ends
};

// A field at fixed positions, counted from 1 with the ":" at 1. A run of
// `count` fields of one name lies back to back: element k starts at
// pos + k * width.
template <field_kind Kind>
struct frame_field {
    static constexpr field_kind kind = Kind;
    std::string_view name;
    qsizetype pos;
    qsizetype width;
    int count = 1;

    constexpr frame_field at(int k) const { return {name, pos + k * width, width}; }
};

using hex_field = frame_field<field_kind::hex>;
using leading_hex_field = frame_field<field_kind::leading_hex>;
using decimal_field = frame_field<field_kind::decimal>;
using text_field = frame_field<field_kind::text>;

// Every frame's own fields follow, one table per frame type. A frame is L
// characters long with its checksum and CR LF; where newer Evaluators append
// fields, L tells whether they are there.

namespace frame_header {
inline constexpr decimal_field type{"type", 2, 2};
} // namespace frame_header

namespace ident_frame_fields {
inline constexpr text_field ident_text_1{"ident_text 1", 4, 7};
inline constexpr text_field ident_text_2{"ident_text 2", 11, 7};
inline constexpr text_field ident_text_3{"ident_text 3", 18, 6};
inline constexpr text_field ident_text_4{"ident_text 4", 24, 10};
} // namespace ident_frame_fields

namespace value_frame_fields {
inline constexpr hex_field tsignal{"tsignal", 4, 4};
inline constexpr hex_field speed{"speed", 8, 4};
inline constexpr hex_field test_state{"test_state", 12, 4};
inline constexpr hex_field tvoltage{"tvoltage", 16, 4};
inline constexpr hex_field teff_dc{"teff_dc", 20, 4};
inline constexpr hex_field teff_ac{"teff_ac", 24, 4};
// Up to this length the frame carries tsignal and speed only.
inline constexpr qsizetype kShortFormMax = 16;
// Above these lengths the field is read.
inline constexpr qsizetype kTvoltageAbove = 20;
inline constexpr qsizetype kTeffDcAbove = 24;
inline constexpr qsizetype kTeffAcAbove = 28;
} // namespace value_frame_fields

// thermo_frame and speed_frame: one quarter of a profile.
namespace profile_frame_fields {
inline constexpr hex_field block{"block number", 4, 2};
inline constexpr hex_field sample{"sample", 6, 4, 64};
// Frames up to this length carry no block.
inline constexpr qsizetype kIgnoredMax = 10;
} // namespace profile_frame_fields

namespace param_frame_fields {
inline constexpr hex_field alarmlevel{"alarmlevel", 4, 4};
inline constexpr hex_field prealarmlevel{"prealarmlevel", 8, 4};
inline constexpr hex_field rated_speed{"nendehzahl", 12, 4};
inline constexpr hex_field overspeed{"overspeed", 16, 4};
inline constexpr hex_field engine_typ{"engine_typ", 20, 4};
inline constexpr hex_field num_cyl{"num_cyl", 24, 4};
inline constexpr hex_field engine_layout{"engine_anord", 28, 4};
inline constexpr hex_field firing_order{"zundfolge", 32, 2, 24};
inline constexpr hex_field firing_angle{"zuendw", 80, 4, 24};
inline constexpr hex_field impoffset{"impoffset", 176, 4};
// The groups newer Evaluators append; each is read from its frame length on.
inline constexpr qsizetype kTestSignalGroup = 186;
inline constexpr hex_field tst_time{"tst_time", 180, 4};
inline constexpr hex_field tst_len{"tst_len", 184, 4};
inline constexpr qsizetype kAcGroup = 192;
inline constexpr hex_field impulse_value{"impulse_value", 188, 2};
inline constexpr hex_field ialmlevel1{"ialmlevel1", 190, 4};
inline constexpr hex_field ialmlevel2{"ialmlevel2", 194, 4};
inline constexpr hex_field ialmrpm{"ialmrpm", 198, 4};
inline constexpr text_field eva_ver_ac{"eva_ver_ac", 202, 10};
inline constexpr qsizetype kAlarmImpulseGroup = 221;
inline constexpr hex_field aimp_del{"aimp_del", 212, 4};
inline constexpr hex_field aimp_len{"aimp_len", 216, 4};
inline constexpr hex_field aimp_level{"aimp_level", 220, 4};
inline constexpr qsizetype kEffectiveGroup = 231;
inline constexpr hex_field theff_alm{"theff_alm", 224, 4};
inline constexpr hex_field theff_cnt{"theff_cnt", 228, 4};
inline constexpr qsizetype kInhibitGroup = 237;
inline constexpr hex_field alminhibit{"alminhibit", 232, 4};
inline constexpr text_field eva_snr{"eva_snr", 236, 8};
inline constexpr qsizetype kDcPercentGroup = 248;
inline constexpr hex_field dc_percent{"dc_percent", 244, 4};
} // namespace param_frame_fields

namespace write_ack_frame_fields {
// 1 when the Evaluator took the parameters.
inline constexpr leading_hex_field result{"write result", 4, 2};
} // namespace write_ack_frame_fields

namespace status_frame_fields {
inline constexpr text_field eva_ver{"eva_ver", 4, 5};
inline constexpr hex_field alarm_word{"alarm_word", 9, 4};
inline constexpr hex_field error_word{"error_word", 13, 4};
// 17-20 are not read
inline constexpr hex_field eva_mode{"eva_mode", 21, 2};
inline constexpr hex_field inhibit_state{"inhibit_state", 23, 4};
inline constexpr hex_field inhibit_time_left{"inhibit_time_left", 27, 4};
inline constexpr hex_field status_spare{"status_spare", 31, 2};
// From this length on, the fields from eva_mode on are there.
inline constexpr qsizetype kLongFormFrom = 31;
} // namespace status_frame_fields

} // namespace vesk
