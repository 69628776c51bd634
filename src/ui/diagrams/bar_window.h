#pragma once

#include "core/model.h"
#include "diagrams/bar_labels.h"
#include "ui/diagrams/bar_window_config.h"

#include <QWidget>

#include <array>

class QLabel;

namespace vesk {

class bar_chart;

// A cylinder bar diagram (speed_bar_window or thermo_bar_window by its configuration): per
// cylinder a bar of its value and one of its difference from the cycle mean,
// the cylinder names under the bars and the engine type. Modeless; closing
// it clears its selection and open flag and deletes it.
class bar_window : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{873, 470};

    bar_window(const bar_window_config& config, const model& m, diagram_results& results, window_state& w,
               QWidget* owner = nullptr);

    // The profile distribution's call, after the selected sensor's profile was copied.
    void refresh_bargraph();
    // Takes the caption and shows the window (again), which activates it.
    void open(const QString& caption);
    // Places and names the cylinder labels and sets the open flag; runs at
    // every showing and whenever the window becomes the active one.
    void refresh_on_activation();

    bar_chart* chart() const { return chart_; }
    QLabel* cylinder_caption() const { return cylinder_caption_; }
    QLabel* bar_label(int i) const { return bar_labels_.at(i); }
    QLabel* stroke_label() const { return stroke_label_; }
    QLabel* layout_label() const { return layout_label_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // What the axes were last set up for; the labels are named anew each time.
    struct shown_engine {
        int sensor = -1;
        std::int32_t num_cyl = 0;
        std::int32_t overspeed = 0;
        bool operator==(const shown_engine&) const = default;
    };
    void load();
    void unload();
    void set_axes();
    void place_labels();
    shown_engine engine_now() const;
    void follow_engine();
    const sensor_rec* sensor() const; // of the selection; null when none

    const bar_window_config& cfg_;
    const model& m_;
    diagram_results& results_;
    window_state& windows_;
    bar_chart* chart_ = nullptr;
    QLabel* cylinder_caption_ = nullptr;
    std::array<QLabel*, kMaxCylinders> bar_labels_{};
    QLabel* stroke_label_ = nullptr;
    QLabel* layout_label_ = nullptr;
    bar_captions captions_;
    shown_engine set_up_for_;
    bool activated_ = false;
    bool centred_ = false;
};

} // namespace vesk
