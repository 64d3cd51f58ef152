// The tests' fresh start: what one test sets for the run does not reach the next.
#include "linkfixture.h"
#include "reportfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A test that gives the run a documents folder of its own and does not put the earlier
// back would have the next tests propose and write their files there (a folder removed
// with that test).
TEST(FreshStart, ADocumentsFolderATestLeftIsNotTheNextTestsFolder)
{
    const QString programs = korvall::documentsFolder();
    QTemporaryDir left;
    ASSERT_TRUE(left.isValid());
    korvall::setDocumentsFolder(left.path());
    ASSERT_EQ(korvall::documentsFolder(), left.path());
    korvall::test::resetRunState();
    EXPECT_EQ(korvall::documentsFolder(), programs);
}
