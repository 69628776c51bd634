/*
 * Tests the manual-register panel, which holds the texts of a start box, a count box and
 * kRegisterBoxes register boxes, and pushes them to an attached manual_panel_view. A fake view
 * records each shown text and counts the shows, so a test can tell what the panel pushes apart
 * from what it only stores. Typing goes in through the *_typed calls and is read back through the
 * *_text getters. bounded_range, write_values, show_read_answer and show_block are the calls that
 * rewrite boxes on the view.
 */
#include "ui/logic/manual_panel.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// The window's boxes as the panel fills them; counts what it is shown.
struct boxes_view final : manual_panel_view {
    // Each show_* keeps the last text and bumps shown, so a test can check that typing alone
    // pushes nothing back.
    void show_sendbase(const QString& text) override
    {
        sendbase = text;
        ++shown;
    }
    void show_regnumber(const QString& text) override
    {
        regnumber = text;
        ++shown;
    }
    void show_register(int k, const QString& text) override
    {
        // at() throws for an index outside the array, so a wrong box index fails the test instead
        // of writing past the boxes.
        registers.at(static_cast<std::size_t>(k)) = text;
        ++shown;
    }
    // n must not exceed kRegisterBoxes, or the range runs past the array.
    QStringList first(int n) const { return QStringList(registers.begin(), registers.begin() + n); }

    QString sendbase;
    QString regnumber;
    std::array<QString, kRegisterBoxes> registers;
    // Counts every show of any box; a test resets it before the calls it measures.
    int shown = 0;
};

class manual_panel_test : public ::testing::Test {
protected:
    manual_panel_test()
    {
        // Members are built before this body runs, so the panel already exists when the count is
        // set here.
        m.REGNumber = 10;
        panel.attach_view(&view);
    }
    // Feeds start, then count, then registers 0 up to values.size() - 1, in the order a user would
    // type them.
    void type(const QString& sendbase, const QString& regnumber, const QStringList& values = {})
    {
        panel.sendbase_typed(sendbase);
        panel.regnumber_typed(regnumber);
        for (int k = 0; k < values.size(); ++k)
            panel.register_typed(k, values[k]);
    }

    model m;
    // Declared after m so the panel gets a fully built model; swapping the two declarations would
    // hand it an unbuilt one.
    manual_panel panel{m};
    boxes_view view;
};

// A stored count of 0 becomes 123 in both the panel's text and the model. Attaching a view then
// pushes start, count and every register box, each register starting at "0".
TEST(manual_panel, loads_start_and_count_from_the_settings_a_count_of_0_as_123)
{
    model m;
    m.REGNumber = 0;
    m.Sendbase = 40;
    manual_panel panel(m);
    EXPECT_EQ(panel.regnumber_text(), QStringLiteral("123"));
    EXPECT_EQ(m.REGNumber, 123);
    EXPECT_EQ(panel.sendbase_text(), QStringLiteral("40"));

    boxes_view view;
    panel.attach_view(&view);
    EXPECT_EQ(view.regnumber, QStringLiteral("123"));
    EXPECT_EQ(view.sendbase, QStringLiteral("40"));
    EXPECT_EQ(view.registers[0], QStringLiteral("0"));
    EXPECT_EQ(view.registers[122], QStringLiteral("0"));
}

TEST_F(manual_panel_test, shows_no_typed_text_back)
{
    // Reset so that only shows caused by the typing below are counted.
    view.shown = 0;
    type(QStringLiteral("5"), QStringLiteral("6"), {"7"});
    EXPECT_EQ(view.shown, 0);
    EXPECT_EQ(panel.sendbase_text(), QStringLiteral("5"));
    EXPECT_EQ(panel.regnumber_text(), QStringLiteral("6"));
    EXPECT_EQ(panel.register_text(0), QStringLiteral("7"));
}

// Texts typed into start and count, the texts both boxes must hold afterwards, and the numbers
// bounded_range must return.
struct range_case {
    const char* name;
    const char* sendbase;
    const char* regnumber;
    const char* sendbase_after;
    const char* regnumber_after;
    std::int32_t start;
    std::int32_t count;
};

class manual_panel_range : public manual_panel_test, public ::testing::WithParamInterface<range_case> {};

// bounded_range returns the numbers and also rewrites any box that was out of bounds, on the view
// and in the panel.
TEST_P(manual_panel_range, bounds_the_boxes_then_reads_them)
{
    const range_case& c = GetParam();
    type(QString::fromLatin1(c.sendbase), QString::fromLatin1(c.regnumber));
    const manual_range r = panel.bounded_range();
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(view.sendbase, QString::fromLatin1(c.sendbase_after));
    EXPECT_EQ(view.regnumber, QString::fromLatin1(c.regnumber_after));
    EXPECT_EQ(panel.sendbase_text(), QString::fromLatin1(c.sendbase_after));
}

// 70000 is bounded to 65410 and a count of 200 to 123. Halves round to even, so 12.5 gives 12 and
// 3.5 gives 4, while the boxes keep their typed text. Negative values pass unchanged.
INSTANTIATE_TEST_SUITE_P(logic, manual_panel_range,
                         ::testing::Values(range_case{"within_the_bounds", "100", "4", "100", "4", 100, 4},
                                           range_case{"above_the_bounds_becomes_the_bounds", "70000", "200", "65410",
                                                      "123", 65410, 123},
                                           range_case{"rounded_half_to_even", "12.5", "3.5", "12.5", "3.5", 12, 4},
                                           range_case{"negative_start_kept", "-1", "2", "-1", "2", -1, 2},
                                           range_case{"negative_count_kept", "5", "-2", "5", "-2", 5, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// -5 and 65535.5 are outside 0..65535 and are sent as 65535; 12.5 rounds to 12 and 13.5 to 14.
// Only the first count boxes are sent and shown. Box 4 keeps its typed "99" inside the panel, but
// the view still shows the loaded "0", since typing is not echoed.
TEST_F(manual_panel_test, write_values_send_what_no_register_holds_as_65535_and_show_what_they_send)
{
    type(QStringLiteral("100"), QStringLiteral("4"), {"7", "-5", "12.5", "65535.5", "99"});
    EXPECT_EQ(panel.write_values(4), (std::vector<std::int32_t>{7, 65535, 12, 65535}));
    EXPECT_EQ(view.first(5), (QStringList{"7", "65535", "12", "65535", "0"})); // box 4 as loaded
    EXPECT_EQ(panel.register_text(4), QStringLiteral("99"));

    panel.register_typed(0, QStringLiteral("13.5"));
    EXPECT_EQ(panel.write_values(1), std::vector<std::int32_t>{14});
    EXPECT_EQ(view.registers[0], QStringLiteral("14"));
    // A count of 0 sends nothing.
    EXPECT_TRUE(panel.write_values(0).empty());
}

// Each read value is shown with a leading space, and every box past the end of the answer gets
// "*****". A full answer fills all boxes.
TEST_F(manual_panel_test, read_answer_fills_its_registers_and_marks_the_rest)
{
    const std::vector<std::uint16_t> two{65535, 12};
    panel.show_read_answer(two);
    EXPECT_EQ(view.registers[0], QStringLiteral(" 65535"));
    EXPECT_EQ(view.registers[1], QStringLiteral(" 12"));
    for (int k = 2; k < kRegisterBoxes; ++k)
        ASSERT_EQ(view.registers[static_cast<std::size_t>(k)], QStringLiteral("*****")) << k;

    std::vector<std::uint16_t> full(kRegisterBoxes, 0);
    full[100] = 7;
    panel.show_read_answer(full);
    EXPECT_EQ(view.registers[100], QStringLiteral(" 7"));
    EXPECT_EQ(view.registers[122], QStringLiteral(" 0"));
    // The panel stores what it shows, so register_text reads back the answer text.
    EXPECT_EQ(panel.register_text(122), QStringLiteral(" 0"));
}

// show_block puts its first register in the start box and its number of values in the count box.
// It overwrites only that many register boxes, so box 3 keeps its typed text.
TEST_F(manual_panel_test, echoes_a_block_with_its_first_register_and_count)
{
    panel.register_typed(3, QStringLiteral("kept"));
    panel.show_block(1006, {" 1", " 5", " 0"});
    EXPECT_EQ(view.sendbase, QStringLiteral("1006"));
    EXPECT_EQ(view.regnumber, QStringLiteral("3"));
    EXPECT_EQ(view.registers[0], QStringLiteral(" 1"));
    EXPECT_EQ(view.registers[1], QStringLiteral(" 5"));
    EXPECT_EQ(panel.register_text(3), QStringLiteral("kept"));

    // Shown to a window attached later too.
    panel.attach_view(nullptr);
    // With no view attached the block still updates the stored texts, and a later attach pushes
    // them out. Boxes 1 and 2 keep " 5" and " 0" from the earlier three-value block.
    panel.show_block(1010, {" 2"});
    boxes_view later;
    panel.attach_view(&later);
    EXPECT_EQ(later.sendbase, QStringLiteral("1010"));
    EXPECT_EQ(later.regnumber, QStringLiteral("1"));
    EXPECT_EQ(later.first(4), (QStringList{" 2", " 5", " 0", "kept"}));
}

} // namespace
