#pragma once

#include "core/model.h"
#include "diagrams/detail_engine.h"
#include "ui/diagrams/detail_modal.h"
#include "ui/logic/window_state.h"

#include <QPointer>

class QWidget;

namespace vesk {

class detail_diagram_window;

// The detailed display as the rest of the program reaches it: the polar-plot
// click that opens it, the window's procedures for the profile distribution
// and the hiding before the alarm window. A closed window is unloaded; a
// hidden one stays loaded and is shown again by the next click. While no
// window is loaded the procedures do nothing and no box counts as ticked.
class detail_display {
public:
    // owner: the window it is shown over (the main window), may be null.
    detail_display(const model& m, window_state& w, detail_modal& modal, QWidget* owner = nullptr);
    ~detail_display();
    detail_display(const detail_display&) = delete;
    detail_display& operator=(const detail_display&) = delete;

    // main_window.open_detail_diagram_window for the plot of sensor index 0..3: selects the
    // sensor, and for a configured one shows the window modally.
    void open_detail_diagram_window(int index);

    void clear();
    void draw_scale();
    void draw_engine(engine_drawing mode);
    void draw_refcircle();
    bool tsrel_ticked() const;
    bool tsabs_ticked() const;
    bool aa_ticked() const;
    void draw_thermo();
    void draw_thermo_abs();
    void draw_angle();
    void take_thermo();
    void take_speed();

    void hide();

    // The loaded window, or null.
    detail_diagram_window* window() const;

private:
    // The loaded window's procedure; nothing while none is loaded.
    void on_window(void (detail_diagram_window::*procedure)());
    bool ticked(bool (detail_diagram_window::*box)() const) const;

    const model& m_;
    window_state& w_;
    detail_modal& modal_;
    QPointer<QWidget> owner_;
    QPointer<detail_diagram_window> window_;
};

} // namespace vesk
