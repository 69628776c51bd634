#pragma once

#include "core/model.h"
#include "diagrams/detail_picture.h"
#include "ui/diagrams/detail_image_surface.h"
#include "ui/logic/window_state.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;

namespace vesk {

// The detailed display of one working cycle of the sensor detail_sensor.
// Constructing it is loading it: all three plots chosen, detail_open set and
// the scale drawn. Closing it unloads it (detail_sensor and detail_open
// cleared); hiding it does not, and it goes on being drawn while hidden.
class detail_diagram_window : public QDialog {
    Q_OBJECT
public:
    detail_diagram_window(const model& m, window_state& w, QWidget* owner = nullptr);

    bool loaded() const { return loaded_; }

    // The window's procedures, drawn at once into its picture.
    void clear();
    void draw_scale();
    void draw_engine(engine_drawing mode);
    void draw_refcircle();
    void draw_thermo();
    void draw_thermo_abs();
    void draw_angle();
    // The shown sensor's new profile is in its diagram buffer: the plots' own copy.
    void take_thermo() { picture_.take_thermo(); }
    void take_speed() { picture_.take_speed(); }

    // The check boxes' values (1 = ticked); they act at the next redraw.
    bool tsrel_ticked() const;
    bool tsabs_ticked() const;
    bool aa_ticked() const;

    const QImage& picture() const { return surface_.image(); }
    const detail_labels& labels() const { return picture_.labels(); }
    QCheckBox* thermo_relative_box() const { return thermo_relative_box_; }
    QCheckBox* thermo_absolute_box() const { return thermo_absolute_box_; }
    QCheckBox* acceleration_box() const { return acceleration_box_; }
    QLabel* polar_name_label(int i) const { return polar_name_labels_.at(std::size_t(i)); }
    QLabel* linear_name_label(int i) const { return linear_name_labels_.at(std::size_t(i)); }
    QLabel* zero_degree_label() const { return zero_degree_label_; }
    QLabel* end_degree_label() const { return end_degree_label_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void load();
    void unload();
    // After a drawing: the labels as the picture placed them, and a repaint.
    void drawn();

    const model& m_;
    window_state& w_;
    detail_image_surface surface_;
    detail_picture picture_;
    bool loaded_ = false;

    QCheckBox* thermo_relative_box_ = nullptr;
    QCheckBox* thermo_absolute_box_ = nullptr;
    QCheckBox* acceleration_box_ = nullptr;
    std::array<QLabel*, kMaxCylinders> polar_name_labels_{};
    std::array<QLabel*, kMaxCylinders> linear_name_labels_{};
    QLabel* zero_degree_label_ = nullptr;
    QLabel* end_degree_label_ = nullptr;
};

} // namespace vesk
