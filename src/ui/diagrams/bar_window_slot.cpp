/*
 * Creates its bar window on the first load and tracks it with a QPointer. The pointer reads null
 * once the window deletes itself on close, so the next load builds a new window.
 */
#include "ui/diagrams/bar_window_slot.h"

namespace vesk {

bar_window_slot::bar_window_slot(const bar_window_config& config, const model& m, diagram_results& results,
                                 window_state& w, QWidget* owner)
    : cfg_(config), m_(m), results_(results), windows_(w), owner_(owner)
{
}

bar_window_slot::~bar_window_slot() { delete w_.data(); }

bar_window& bar_window_slot::load()
{
    if (!w_)
        w_ = new bar_window(cfg_, m_, results_, windows_, owner_);
    return *w_;
}

void bar_window_slot::hide()
{
    if (w_)
        w_->hide();
}

} // namespace vesk
