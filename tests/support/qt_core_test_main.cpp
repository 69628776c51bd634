#include <QCoreApplication>

#include <gtest/gtest.h>

// The tests of logic that draws nothing run inside one QCoreApplication: no
// widget, no screen.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
