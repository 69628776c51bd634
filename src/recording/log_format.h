#pragma once

#include <array>
#include <cstdint>

namespace vesk::log_format {

// What the log writer and the log reader agree on: the file name's parts, the
// tags of the lines and the entry types of the header.

// A log's file name: the date (and hour), the infix, the location, the extension.
constexpr char kNameInfix[] = "Ov_";
constexpr char kExtension[] = ".xlg";

constexpr char kMeasurementTag[] = "REC1";
constexpr char kThermoProfileTag[] = "REC2";
constexpr char kSpeedProfileTag[] = "REC3";
// "<!-- hh:mm:ss text -->" and "<#-- hh:mm:ss text -->"
constexpr char kCommentOpen[] = "<!-- ";
constexpr char kNoteOpen[] = "<#-- ";
constexpr char kCommentClose[] = " -->";
// The header's field with the day the log was made on, as yyyymmdd.
constexpr char kDateField[] = "LOGDATE";
// The last line of the header; the record lines follow it.
constexpr char kLogStart[] = "<LOG>";

// An entry type Tn of the header. The strip chart shows a value as the
// logged number times its scale, in its unit.
struct entry_type {
    int number;
    const char* name;
    const char* unit;   // null: the sensor's own (Speed)
    const char* scale;  // the header's text; null: none (Time) or the sensor's or settings' own
    std::int32_t color; // -1: none
};

inline constexpr std::array<entry_type, 8> kEntryTypes{{
    {1, "Time", "HH:MM:SS", nullptr, -1},
    {2, "Tsignal", "  % alarm", "1", 255},
    {3, "Speed", nullptr, nullptr, 16711680},
    {4, "Angular Signal", "", nullptr, 255},
    {5, "Angular Acceleration", "", nullptr, 16711680},
    {6, "Tvoltage", "  mV x50", ".5", 65280},
    {7, "Teff DC", "  %alarm", "1", 16711935},
    {8, "Teff AC", "  %alarm", "1", 16777215},
}};

// The speed as logged is in rpm: the unit and scale of the slowest speed range.
constexpr char kPlainSpeedUnit[] = "RPM";

constexpr int kTimeType = 1;
constexpr int kSpeedType = 3;
// The values of a REC1 line after its time, by entry type.
inline constexpr std::array<int, 5> kMeasurementTypes{2, 3, 6, 7, 8};
// Each sample of a REC2 and of a REC3 line.
constexpr int kThermoSampleType = 4;
constexpr int kSpeedSampleType = 5;

} // namespace vesk::log_format
