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
class alert_window : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kBlinkInterval{600};

    alert_window(window_state& m, const clock& clk, event_sink& events, sound& snd, QString sound_file,
                 QWidget* owner = nullptr, std::chrono::milliseconds blink = kBlinkInterval);
    ~alert_window() override;

    // Shows it without making it modal, in front, centred on its owner.
    void present();
    // The row of a sensor (0..3): lbl_inst(i) and lbl_inst1(i).
    void show_row(int sensor);
    void set_row_text(int sensor, const QString& text);

    // One blink step (a tick of the blink timer).
    void blink_step();

    bool row_visible(int sensor) const;
    QString row_text(int sensor) const;
    bool red_phase() const { return red_; }
    int blink_interval() const { return blink_timer_.interval(); }
    bool blinking() const { return blink_timer_.enabled(); }
    QPushButton* confirm_button() const { return confirm_button_; }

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
    void unload();

    window_state& m_;
    const clock& clk_;
    event_sink& events_;
    sound& sound_;
    QString sound_file_;
    interval_timer blink_timer_;
    bool red_ = false;
    bool loaded_ = true;
    bool program_ending_ = false;

    blink_label* attention_label_ = nullptr;
    blink_label* relay_label_ = nullptr;
    // The banner's two warning pictures (Image1, Image2), shown in the red phase.
    QLabel* left_warning_ = nullptr;
    QLabel* right_warning_ = nullptr;
    std::array<QLabel*, kSensorCount> sensor_labels_{};
    std::array<QLabel*, kSensorCount> row_text_labels_{};
    QPushButton* confirm_button_ = nullptr;
};

} // namespace vesk
