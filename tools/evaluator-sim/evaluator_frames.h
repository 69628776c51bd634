#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

namespace sim {

// What an Evaluator reports, in engineering units; the builders below turn it
// into frames with their fixed-position hex fields.
struct live_values {
    double tsignal = 20; // % of the DC alarm level
    double speed = 750;  // rpm
    int test_state = 0;
    int tvoltage = 250;  // mV
    double teff_dc = 18; // %
    double teff_ac = 12; // %
};

struct status_words {
    QString eva_ver = QStringLiteral("V2.10");
    int alarm_word = 0;
    int error_word = 0;
    int eva_mode = 1;
    int inhibit_state = 0;
    int inhibit_time_left = 0;
    int status_spare = 0;
};

struct engine_params {
    int alarmlevel = 3;
    int prealarmlevel = 2;
    int rated_speed = 750;
    int overspeed = 900;
    int engine_typ = 4; // 4 four-stroke, 2 two-stroke
    int num_cyl = 6;
    int engine_layout = 4; // 4 in-line, 2 V engine
    std::array<int, 24> firing_order{};
    std::array<int, 24> firing_angle{};
    int impoffset = 0;
    int tst_time = 60;
    int tst_len = 10;
    int impulse_value = 1;
    int ialmlevel1 = 50;
    int ialmlevel2 = 80;
    int ialmrpm = 100;
    QString eva_ver_ac = QStringLiteral("FW 2.10");
    int aimp_del = 5;
    int aimp_len = 10;
    int aimp_level = 40;
    int theff_alm = 80;
    int theff_cnt = 10;
    int alminhibit = 600;
    QString eva_snr = QStringLiteral("SIM00001");
    int dc_percent = 100;
};

// The lengths a parameter frame can have, each one group longer than the last.
inline constexpr std::array<int, 7> kParamLengths{183, 191, 215, 227, 235, 247, 251};

// body + checksum + CR LF; a bad frame gets a checksum that is off by one.
QByteArray finish(QByteArrayView body, bool bad_lrc = false);

QByteArray ident_frame(const std::array<QString, 4>& texts);
QByteArray value_frame(const live_values& v, bool long_form);
// type 3 (thermosignal) or 4 (speed), block 1..4 of the 256 samples
QByteArray profile_frame(int type, int block, const std::array<int, 256>& samples);
// length: one of kParamLengths
QByteArray param_frame(const engine_params& p, int length);
QByteArray status_frame(const status_words& s, bool long_form);

// A firing order and angles for the layout: in-line 1, 2, ... or V A1, B1, A2, ...
void default_firing(engine_params& p);

} // namespace sim
