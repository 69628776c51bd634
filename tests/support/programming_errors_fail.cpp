#include "core/contained_steps.h"

#include <gtest/gtest.h>

// In the tests, a programming error that a step contains fails the running
// test, naming the error; the code under test goes on as the program would.
namespace {

void fail_the_running_test(const std::logic_error& error)
{
    ADD_FAILURE() << "programming error contained: " << error.what();
}

const bool installed = (vesk::set_programming_error_handler(fail_the_running_test), true);

} // namespace
