// libFuzzer target for the frame decoder. The input is a few setup bytes and
// then a series of frames, each fed to a fresh decoder state in order:
//   byte 0        bit 0: tstsig_visible, bits 1-2: the log request of every sensor (0 none, 1 requested, 2 open)
//   byte 1        one bit per hook that throws (see fuzz_hooks::fails)
//   then records  ctrl, length (2 bytes, little endian), that many bytes
// ctrl bits 0-1 pick the sensor; bits 2-3 how the bytes become a frame:
//   0 as they are, 1 ":" + bytes + checksum + CR LF, 2 the same after a
//   two-digit type (ctrl bits 4-7, modulo 10), 3 bytes + CR LF.
#include "acquisition/frame_decoder.h"
#include "acquisition/log_requests.h"
#include "core/hex.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace vesk;

enum hook_bit : unsigned {
    record = 1,
    note = 2,
    create = 4,
    display = 8,
    status = 16,
    panel = 32,
    gauge = 64,
};

class fuzz_hooks : public decoder_hooks {
public:
    explicit fuzz_hooks(unsigned failing) : failing_(failing) {}

    void write_log_record(int s, record_kind kind) override
    {
        check(s);
        if (kind != record_kind::measurement && kind != record_kind::thermo_profile &&
            kind != record_kind::speed_profile)
            std::abort();
        fails(record);
    }
    void write_log_note(int s, const QString&) override
    {
        check(s);
        fails(note);
    }
    void createlog(int s) override
    {
        check(s);
        fails(create);
    }
    void disp_thermosignal(int s) override
    {
        check(s);
        fails(display);
    }
    void disp_angle_acc(int s) override
    {
        check(s);
        fails(display);
    }
    void eval_sensor_status(int s) override
    {
        check(s);
        fails(status);
    }
    void clear_status_panel() override { fails(panel); }
    void set_speed_gauge_first_section_end(int s, double) override
    {
        check(s);
        fails(gauge);
    }
    void set_speed_gauge_second_section_end(int s, double) override
    {
        check(s);
        fails(gauge);
    }
    void set_speed_gauge_range(int s, double maximum, int ticks) override
    {
        check(s);
        if (!(maximum >= 120 && maximum <= 4000) || ticks < 7 || ticks > 13)
            std::abort();
        fails(gauge);
    }

private:
    static void check(int s)
    {
        if (s < 0 || s >= kSensorCount)
            std::abort();
    }
    void fails(unsigned bit) const
    {
        if (failing_ & bit)
            throw std::runtime_error("hook failed");
    }
    unsigned failing_;
};

// What every reader of the records may rely on, whatever the frames held.
void check_records(const model& m)
{
    for (const sensor_rec& r : m.sensors) {
        const bool ok = r.alarm_word >= 0 && r.alarm_word <= 0xFFFF && r.error_word >= 0 && r.error_word <= 0xFFFF &&
                        r.tsignal >= 0 && r.tsignal <= 3277 && r.speed >= 0 && r.speed <= 6554 &&
                        std::isfinite(r.tvoltage) && r.tvoltage >= 0 && r.tvoltage <= 32768 && r.num_cyl >= 0 &&
                        r.num_cyl <= 0xFFFF && r.alarmlevel >= 0 && r.alarmlevel <= 0xFFFF;
        if (!ok)
            std::abort();
    }
}

QByteArray with_checksum(QByteArray body)
{
    body += calc_lrc(body);
    body += "\r\n";
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    model m;
    log_requests requests;
    const unsigned log_mode = ((data[0] >> 1) & 3) % 3; // no log, requested, open
    for (int i = 0; i < kSensorCount; ++i) {
        m.sensor_setup[i].tstsig_visible = data[0] & 1;
        if (log_mode >= 1)
            requests.request(i);
        if (log_mode == 2)
            requests.parameters_arrived(i);
    }
    fuzz_hooks hooks(data[1]);
    frame_decoder decoder(m, m, hooks, requests);

    std::size_t at = 2;
    while (at + 3 <= size) {
        const unsigned ctrl = data[at];
        std::size_t len = data[at + 1] | (std::size_t{data[at + 2]} << 8);
        at += 3;
        len = std::min({len, size - at, std::size_t{1100}});
        const QByteArray bytes(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(len));
        at += len;

        QByteArray frame;
        switch ((ctrl >> 2) & 3) {
        case 0:
            frame = bytes;
            break;
        case 1:
            frame = with_checksum(':' + bytes);
            break;
        case 2:
            frame = with_checksum(":0" + QByteArray(1, char('0' + (ctrl >> 4) % 10)) + bytes);
            break;
        default:
            frame = bytes + "\r\n";
            break;
        }
        try {
            decoder.parse_frame(frame, static_cast<int>(ctrl & 3));
        } catch (const std::exception&) {
            // conversion errors and failing hooks end one frame only
        }
        check_records(m);
    }
    return 0;
}
