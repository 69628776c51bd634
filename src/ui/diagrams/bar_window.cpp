/*
 * Builds and drives one cylinder bar diagram window. The constructor lays out the chart and
 * labels, and load() sets up two channels: channel 0 is the absolute value on the first axis, and
 * channel 1 is the difference on a second axis tied by name. refresh_bargraph() evaluates the
 * selected sensor's samples into the shared cylinder table and plots one pair of bars per
 * cylinder. The axes are set up again only when the sensor, cylinder count or overspeed changes;
 * the labels are placed on every activation. The selection and open flag live in window_state and
 * are reached through the configuration's member pointers.
 */
#include "ui/diagrams/bar_window.h"

#include "ui/controls/bar_chart.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>

namespace vesk {

namespace {

constexpr QColor kDifferenceColor = kPurple;
const QString kDifferenceAxis = QStringLiteral("diffspeed");
// Passed to set_y_axis as the difference axis's minimum and span.
constexpr double kDifferenceMin = -60;
constexpr double kDifferenceSpan = 80;
constexpr double kBarWidth = 0.5;

// design positions in pixels
constexpr QRect kChart{0, 0, 870, 433};
constexpr QPoint kCylinderCaption{8, 440};
constexpr QSize kBarLabelSize{25, 17};
constexpr QPoint kStrokeLabel{8, 454};
constexpr QPoint kLayoutLabel{100, 454};
constexpr int kPlotTop = 48;
constexpr int kPlotBottom = 12;

QLabel* make_label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(design_font(8.25, false, QStringLiteral("Microsoft Sans Serif")));
    return l;
}

} // namespace

bar_window::bar_window(const bar_window_config& config, const model& m, diagram_results& results, window_state& w,
                       QWidget* owner)
    : QWidget(owner, Qt::Window), cfg_(config), m_(m), results_(results), windows_(w)
{
    setObjectName(QLatin1String(cfg_.name));
    // Closing deletes the widget; the slot's QPointer then reads null, so the next use builds a
    // new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientSize);
    fill_background(this, kWindowGrey);

    chart_ = new bar_chart(this);
    chart_->setGeometry(kChart);
    // The right margin leaves exactly cfg_.label_width pixels of plot, so the X range 0..n + 1
    // lines up with the positions bar_label_left gives the labels.
    chart_->set_plot_margins(
        QMargins(kBarLabelOrigin, kPlotTop, kChart.width() - kBarLabelOrigin - cfg_.label_width, kPlotBottom));

    cylinder_caption_ = make_label(QStringLiteral("Cylinder"), this);
    cylinder_caption_->move(kCylinderCaption);
    cylinder_caption_->adjustSize();
    // A label exists for every possible cylinder; place_labels shows only the first n and hides
    // the rest.
    for (int i = 0; i < kMaxCylinders; ++i) {
        bar_labels_[i] = make_label(QString(), this);
        bar_labels_[i]->resize(kBarLabelSize);
        bar_labels_[i]->hide();
    }
    stroke_label_ = make_label(QStringLiteral("Label1"), this);
    stroke_label_->hide();
    layout_label_ = make_label(QString(), this);
    layout_label_->hide();

    // Runs last because set_axes and the channel setup need chart_ to exist.
    load();
}

const sensor_rec* bar_window::sensor() const
{
    const int s = windows_.*cfg_.selection;
    // The selection is 1-based: 3 gives sensors[2], while 0 or anything above kSensorCount gives
    // null.
    return s >= 1 && s <= kSensorCount ? &m_.sensors[s - 1] : nullptr;
}

bar_window::shown_engine bar_window::engine_now() const
{
    const sensor_rec* r = sensor();
    if (!r)
        return {};
    // With no sensor the default sensor of -1 differs from any real selection, so a later
    // selection always triggers a new axis setup.
    return {windows_.*cfg_.selection, r->num_cyl, r->overspeed};
}

void bar_window::load()
{
    bar_chart& c = *chart_;
    // Clearing first lets load rebuild both channels and the second axis from scratch.
    c.remove_all_channels();
    c.add_channel();
    c.set_channel_color(0, cfg_.absolute_color);
    c.set_channel_title(0, cfg_.absolute_title);
    c.set_title(cfg_.chart_title);
    c.set_x_axis_visible(false);
    c.set_y_axis_color(0, cfg_.absolute_color);
    c.set_y_axis_title(0, cfg_.absolute_axis_title);
    c.add_channel();
    // The new axis's index comes from add_y_axis; channel 1 is bound to it by name below.
    const int diff_axis = c.add_y_axis();
    c.set_y_axis_name(diff_axis, kDifferenceAxis);
    c.set_y_axis(diff_axis, kDifferenceMin, kDifferenceSpan);
    c.set_channel_color(1, kDifferenceColor);
    c.set_channel_title(1, cfg_.difference_title);
    c.set_channel_y_axis(1, kDifferenceAxis);
    c.set_y_axis_color(diff_axis, kDifferenceColor);
    c.set_y_axis_title(diff_axis, cfg_.difference_axis_title);
    set_axes();
    // Remembers what the axes fit, so follow_engine can skip a setup that would be the same.
    set_up_for_ = engine_now();
}

// The X span and the value axis follow the sensor shown.
void bar_window::set_axes()
{
    const sensor_rec* r = sensor();
    // Bars sit at X = 1..n, so the range 0..n + 1 leaves one unit free at each end; with no sensor
    // it is 0..1.
    const int n = r ? cylinder_count(*r) : 0;
    chart_->set_x_axis(0, n + 1);
    if (cfg_.axis_by_overspeed) {
        // With no sensor the span is chosen for an overspeed of 0.
        const speed_axis a = speed_axis_for(r ? r->overspeed : 0);
        chart_->set_y_axis(0, 0, a.span);
        chart_->set_y_axis_increment(0, a.increment);
    } else {
        chart_->set_y_axis(0, 0, cfg_.fixed_axis_span);
        chart_->set_y_axis_increment(0, cfg_.fixed_axis_increment);
    }
}

void bar_window::place_labels()
{
    // A default record is used when nothing is selected, so the labels can still be placed.
    static const sensor_rec none{};
    const sensor_rec& r = sensor() ? *sensor() : none;
    const int n = cylinder_count(r);
    name_bars(r, m_.speedbar_mode, captions_);
    for (int i = 0; i < kMaxCylinders; ++i) {
        QLabel* l = bar_labels_[i];
        l->setText(captions_[i]);
        if (i < n) {
            l->move(bar_label_left(i + 1, n, cfg_.label_width), kCylinderCaption.y());
            l->show();
        } else {
            l->hide(); // no bar of this sensor above it
        }
    }
    const QString stroke = engine_stroke_text(r.engine_typ);
    // An empty text keeps the label's previous caption, which is "Label1" at first.
    if (!stroke.isEmpty())
        stroke_label_->setText(stroke);
    stroke_label_->move(kStrokeLabel);
    stroke_label_->adjustSize();
    stroke_label_->show();
    const QString layout = engine_layout_text(r.num_cyl, r.engine_layout);
    if (!layout.isEmpty())
        layout_label_->setText(layout);
    layout_label_->move(kLayoutLabel);
    layout_label_->adjustSize();
    layout_label_->show();
}

void bar_window::follow_engine()
{
    // Unchanged sensor, cylinder count and overspeed: the axes are left as they are.
    if (engine_now() == set_up_for_)
        return;
    set_axes();
    set_up_for_ = engine_now();
}

void bar_window::refresh_on_activation()
{
    follow_engine();
    place_labels();
    activated_ = true;
    // The open flag is set on each activation, not when open() is called; closing clears it.
    windows_.*cfg_.open_flag = true;
}

void bar_window::refresh_bargraph()
{
    const sensor_rec* r = sensor();
    if (!r)
        return;
    // A non-null sensor() means the selection is in 1..kSensorCount, so selection - 1 is a valid
    // table index.
    cylinder_table& t = results_.diagram_cylinders[std::size_t(windows_.*cfg_.selection - 1)];
    follow_engine();
    // speedbar_mode decides whether the results come in firing order or in cylinder-number order.
    const result_order order = firing_order(m_.speedbar_mode) ? result_order::firing : result_order::cylinder_number;
    // Fills this quantity's value and difference tables in the shared results through the
    // configuration's member pointers; the plot below reads them back.
    cylinder_eval(*r, cfg_.quantity, order, m_.*cfg_.samples, m_.cylinder_speed_range, m_.adc_offset, t.*cfg_.values,
                  t.*cfg_.diffs);

    chart_->clear_data();
    const int n = cylinder_count(*r);
    const cylinder_value_table& values = t.*cfg_.values;
    const cylinder_diff_table& diffs = t.*cfg_.diffs;
    for (int k = 0; k < n; ++k) {
        chart_->begin_update();
        chart_->add_point(0, k + 1, values[k]);
        chart_->set_bar_width(0, k, kBarWidth);
        chart_->add_point(1, k + 1, diffs[k]);
        chart_->set_bar_width(1, k, kBarWidth);
        chart_->end_update();
    }
    // The names follow the bars: their order and the engine's latest parameters.
    if (activated_)
        place_labels();
}

void bar_window::open(const QString& caption)
{
    setWindowTitle(caption);
    // show() on a widget that is already visible sends no show event, so the refresh has to run
    // here.
    if (isVisible())
        refresh_on_activation(); // shown already: no show event
    show();
    raise();
    activateWindow();
}

void bar_window::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events from the window system, such as restoring a minimised window, neither centre nor
    // refresh.
    if (e->spontaneous())
        return;
    // Centred once, over the owner's top-level window, at the first programmatic show.
    if (!centred_ && parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
        centred_ = true;
    }
    refresh_on_activation();
}

bool bar_window::event(QEvent* e)
{
    // Activation refreshes only a visible window, so labels and the open flag follow whichever
    // showing is current.
    if (e->type() == QEvent::WindowActivate && isVisible())
        refresh_on_activation();
    return QWidget::event(e);
}

void bar_window::closeEvent(QCloseEvent* e)
{
    // Clears the selection and open flag before the close is accepted and the widget is deleted.
    unload();
    e->accept();
}

void bar_window::unload()
{
    windows_.*cfg_.selection = 0;
    windows_.*cfg_.open_flag = false;
}

} // namespace vesk
