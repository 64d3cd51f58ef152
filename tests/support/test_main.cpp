// One main for every test program: a QApplication on the offscreen platform.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace korvall {
void installLinkWindows(); // linkwindows.h
namespace test {
void installFallbackBoxAnswers(); // boxes.h
}
} // namespace korvall

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    korvall::installLinkWindows();
    // No message box may wait for a user who is not there.
    korvall::test::installFallbackBoxAnswers();
    return RUN_ALL_TESTS();
}
