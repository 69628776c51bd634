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
class frmdetailedpic : public QDialog {
    Q_OBJECT
public:
    frmdetailedpic(const model& m, window_state& w, QWidget* owner = nullptr);

    bool loaded() const { return loaded_; }

    // The window's procedures, drawn at once into its picture.
    void clear();
    void draw_scale();
    void draw_engine(int mode);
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
    QCheckBox* Chck_tsrel() const { return Chck_tsrel_; }
    QCheckBox* Chck_tsabs() const { return Chck_tsabs_; }
    QCheckBox* Chck_aa() const { return Chck_aa_; }
    QLabel* Lblcylinder(int i) const { return Lblcylinder_.at(std::size_t(i)); }
    QLabel* Lblcylinder2(int i) const { return Lblcylinder2_.at(std::size_t(i)); }
    QLabel* Lbl0deg() const { return Lbl0deg_; }
    QLabel* Lblenddeg() const { return Lblenddeg_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void Form_Unload();
    // After a drawing: the labels as the picture placed them, and a repaint.
    void drawn();

    const model& m_;
    window_state& w_;
    detail_image_surface surface_;
    detail_picture picture_;
    bool loaded_ = false;

    QCheckBox* Chck_tsrel_ = nullptr;
    QCheckBox* Chck_tsabs_ = nullptr;
    QCheckBox* Chck_aa_ = nullptr;
    std::array<QLabel*, kMaxCylinders> Lblcylinder_{};
    std::array<QLabel*, kMaxCylinders> Lblcylinder2_{};
    QLabel* Lbl0deg_ = nullptr;
    QLabel* Lblenddeg_ = nullptr;
};

} // namespace vesk
