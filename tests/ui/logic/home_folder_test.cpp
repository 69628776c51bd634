/*
 * Checks expand_home row by row: each row gives a typed path, a home folder and the expected
 * result, and the row's name labels the test.
 */
#include "ui/logic/home_folder.h"

#include "support/named_rows.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// typed and home go to expand_home; expanded is the exact text it must return.
struct home_case {
    const char* name;
    const char* typed;
    const char* home;
    const char* expanded;
    friend void PrintTo(const home_case& c, std::ostream* os) { *os << c.name; }
};

class home_folder : public ::testing::TestWithParam<home_case> {};

TEST_P(home_folder, a_leading_tilde_stands_for_the_home_folder_and_no_other_does)
{
    const home_case& c = GetParam();
    EXPECT_EQ(expand_home(QString::fromUtf8(c.typed), QString::fromUtf8(c.home)), QString::fromUtf8(c.expanded));
}

// Only a lone "~" or a leading "~/" is replaced. A home with a trailing slash or the root "/"
// gives no doubled slash, as in "/home/op/" with "~/logs" giving "/home/op/logs". A tilde
// elsewhere, "~user", a tilde after a blank, empty input and an unknown, empty home all leave the
// text unchanged.
INSTANTIATE_TEST_SUITE_P(
    folders, home_folder,
    ::testing::Values(home_case{"below_home", "~/vesk/logs", "/home/op", "/home/op/vesk/logs"},
                      home_case{"below_home_with_slash", "~/vesk/logs/", "/home/op", "/home/op/vesk/logs/"},
                      home_case{"home_itself", "~", "/home/op", "/home/op"},
                      home_case{"home_with_slash", "~/", "/home/op", "/home/op/"},
                      home_case{"home_given_with_slash", "~/logs", "/home/op/", "/home/op/logs"},
                      home_case{"home_is_the_root", "~/logs", "/", "/logs"},
                      home_case{"lone_tilde_home_is_the_root", "~", "/", "/"},
                      home_case{"tilde_inside", "a/~/b", "/home/op", "a/~/b"},
                      home_case{"tilde_of_another_user", "~user/x", "/home/op", "~user/x"},
                      home_case{"tilde_in_a_name", "~logs", "/home/op", "~logs"},
                      home_case{"tilde_after_a_blank", " ~/x", "/home/op", " ~/x"},
                      home_case{"absolute", "/srv/~/x", "/home/op", "/srv/~/x"},
                      home_case{"relative", "logs", "/home/op", "logs"}, home_case{"empty", "", "/home/op", ""},
                      home_case{"no_home_known", "~/x", "", "~/x"}),
    row_name{});

} // namespace
