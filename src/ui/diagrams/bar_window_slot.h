#pragma once

#include "core/model.h"
#include "ui/diagrams/bar_window.h"
#include "ui/diagrams/bar_window_config.h"

#include <QPointer>
#include <QWidget>

namespace vesk {

// One bar window's life: loaded on first use (by a refresh or by its button),
// gone once the operator closes it.
class bar_window_slot {
public:
    bar_window_slot(const bar_window_config& config, const model& m, diagram_results& results, window_state& w,
                    QWidget* owner = nullptr);
    ~bar_window_slot();
    bar_window_slot(const bar_window_slot&) = delete;
    bar_window_slot& operator=(const bar_window_slot&) = delete;

    bar_window& load();                       // the window, loaded (set up, not shown) if it was not
    bar_window* loaded() const { return w_; } // null when not loaded
    const bar_window_config& config() const { return cfg_; }

    void refresh_bargraph() { load().refresh_bargraph(); }
    void open(const QString& caption) { load().open(caption); }
    void hide(); // stays loaded, open flag and refreshes go on

private:
    const bar_window_config& cfg_;
    const model& m_;
    diagram_results& results_;
    window_state& windows_;
    QPointer<QWidget> owner_;
    QPointer<bar_window> w_;
};

} // namespace vesk
