#include "core/model.h"
#include "core/settings_store.h"
#include "core/settings_view.h"

#include <QApplication>
#include <QMainWindow>

namespace {

// Stands in for the main window until it is built: shows the title only.
class main_window final : public QMainWindow, public vesk::settings_view {
public:
    void set_time_span_captions(const QStringList&) override {}
    void select_time_span(int) override {}
    void set_stop_password(const QString&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vesk::settings_store::program_name());

    vesk::model model;
    vesk::settings_store settings;
    main_window window;
    vesk::var_load(model, settings, window);

    window.setWindowTitle(QStringLiteral(" Orlane / Vesk Data Logger  Version 2.10_4"));
    window.resize(1272, 937);
    window.show();
    return app.exec();
}
