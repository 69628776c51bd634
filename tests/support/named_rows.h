#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vesk::test {

// Names each row of a TEST_P table after its `name` (letters, digits and
// underscores only), so that CTest lists, runs and reports every row on its
// own. A row type also gives gtest its name to print, instead of its bytes:
//   friend void PrintTo(const my_case& c, std::ostream* os) { *os << c.name; }
struct row_name {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

} // namespace vesk::test
