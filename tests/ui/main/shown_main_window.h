#pragma once

#include "core/model.h"
#include "platform/clock.h"
#include "ui/main/close_handling.h"
#include "ui/main/main_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vesk::test {

// The window alone at its design size, its four panels prepared as the
// settings load would have them; closing it is refused.
class shown_main_window : public ::testing::Test, public close_handling {
protected:
    shown_main_window()
    {
        m.max_sensors = 4;
        for (sensor_settings& s : m.sensor_setup) {
            s.text_almrel1 = QStringLiteral("Alarmrel 1");
            s.text_almrel2 = QStringLiteral("Alarmrel 2");
        }
        window.prepare_panels(m);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void query_close(bool& cancel) override { cancel = true; }
    main_window& w() { return window; }

    model m;
    manual_clock clk;
    main_window window{clk, *this};
};

} // namespace vesk::test
