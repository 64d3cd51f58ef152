// One main for every test program: the program's application object on the offscreen
// platform.
#include "application.h"
#include "databaseowner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvall {
void installLinkWindows(); // linkwindows.h
namespace test {
void installFallbackBoxAnswers(); // boxes.h
void resetRunState();             // linkfixture.h
}
} // namespace korvall

namespace {

// The programs run many tests in one process: each starts as the program starts, from
// its start run state and with no window showing, whatever the test before it left.
class FreshStart : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { korvall::test::resetRunState(); }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // A window a test left showing (a one-instance window keeps its object) would
        // be the active one when the next test's windows open.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        // The window system's word that they left (the activation going away) is
        // taken now, not among the next test's windows.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // What the windows write to the user's temporary folder (workbooks, previews) goes
    // to a folder of this run's own, removed when it ends: nothing stays behind in the
    // system's temporary folder, and runs side by side never share a file.
    QTemporaryDir runTemp(QDir::temp().filePath(QStringLiteral("korvall-tests-XXXXXX")));
    if (runTemp.isValid())
        qputenv("TMPDIR", QFile::encodeName(runTemp.path()));
    korvall::Application app(argc, argv);
    korvall::installLinkWindows();
    // A request the program's windows send in an event no window sends (and no step of
    // the program's names) would go wherever the link stands.
    korvall::setWindowlessRequestListener([](int32_t code) {
        ADD_FAILURE() << "request " << code << " was sent in an event that no window sends";
    });
    // No message box may wait for a user who is not there.
    korvall::test::installFallbackBoxAnswers();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
