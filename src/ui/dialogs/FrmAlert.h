#pragma once

#include "core/event_sink.h"
#include "core/sensor_rec.h"
#include "platform/clock.h"
#include "platform/interval_timer.h"
#include "platform/sound.h"
#include "ui/logic/window_state.h"

#include <QWidget>

#include <array>
#include <chrono>

class QLabel;
class QPushButton;

namespace vesk {

class blink_label;

// The main-alarm window: non-modal, on top, blinking red and grey and
// sounding in every red phase until the operator confirms or closes it.
// It stays usable while a modal dialog of the program is open.
// Constructing it is loading it (alarm_window_open); closing deletes it.
class FrmAlert : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kBlinkInterval{600};

    FrmAlert(window_state& m, const clock& clk, event_sink& events, sound& snd, QString sound_file,
             QWidget* owner = nullptr, std::chrono::milliseconds blink = kBlinkInterval);
    ~FrmAlert() override;

    // Shows it without making it modal, in front, centred on its owner.
    void present();
    // The row of a sensor (0..3): lbl_inst(i) and lbl_inst1(i).
    void show_row(int sensor);
    void set_row_text(int sensor, const QString& text);

    // One blink step (timer_alert's tick).
    void timer_alert_Timer();

    bool row_visible(int sensor) const;
    QString row_text(int sensor) const;
    bool red_phase() const { return red_; }
    int blink_interval() const { return timer_alert_.interval(); }
    bool blinking() const { return timer_alert_.enabled(); }
    QPushButton* CmdAck() const { return CmdAck_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void centre(); // on the owner, else on the screen
    void set_phase_colours(bool red);
    void attach_to_active_modal();
    void Form_Unload();

    window_state& m_;
    const clock& clk_;
    event_sink& events_;
    sound& sound_;
    QString sound_file_;
    interval_timer timer_alert_;
    bool red_ = false;
    bool loaded_ = true;
    bool program_ending_ = false;

    blink_label* Lbl_attention_ = nullptr;
    blink_label* Lbl_relay_ = nullptr;
    // The banner's two warning pictures (Image1, Image2), shown in the red phase.
    QLabel* left_warning_ = nullptr;
    QLabel* right_warning_ = nullptr;
    std::array<QLabel*, kSensorCount> lbl_inst_{};
    std::array<QLabel*, kSensorCount> lbl_inst1_{};
    QPushButton* CmdAck_ = nullptr;
};

} // namespace vesk
