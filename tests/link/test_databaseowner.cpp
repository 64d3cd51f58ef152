// The link's database and its one owner: every switch (109) writes the main window's
// database panel; the windows that hold the working database let go in any order and
// only the last switches back, with the request.
#include "boxes.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>

using korvall::ProgramEnded;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
namespace wd = korvall::workingDatabase;

namespace {

class DatabaseOwner : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault("0", "0");
        main.setCentralWidget(area);
        panel = new QLabel(QStringLiteral("Gagnagrunnur"), &main);
        panel->setObjectName(QStringLiteral("panBas"));
        korvall::setMdiArea(area);
        server.clearLog();
    }
    void TearDown() override
    {
        korvall::setMdiArea(nullptr);
        LinkTest::TearDown();
    }
    QStringList switches() const { return server.requestLines({109}); }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QLabel *panel = nullptr;
    BoxAnswers boxes;
    QObject form, hub;
};

TEST_F(DatabaseOwner, EverySwitchWritesTheDatabasePanel)
{
    struct Case
    {
        int database;
        bool checked;
        const char *panel;
    };
    for (const Case &c : {Case{1, true, "Vinnugrunnur"}, Case{0, true, "Matsgrunnur"},
                          Case{1, false, "Vinnugrunnur"}, Case{0, false, "Matsgrunnur"}}) {
        SCOPED_TRACE(c.database * 10 + int(c.checked));
        server.clearLog();
        korvall::selectDatabase(c.database, c.checked);
        EXPECT_EQ(switches(), QStringList{"109\t0\t" + QString::number(c.database)});
        EXPECT_EQ(gGagnagrunnur, c.database);
        EXPECT_EQ(panel->text(), c.panel);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseOwner, TheLastHolderToLetGoSwitchesBackInEitherOrder)
{
    for (bool formFirst : {true, false}) {
        SCOPED_TRACE(formFirst);
        server.clearLog();
        wd::hold(&form);
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"});
        EXPECT_EQ(panel->text(), "Vinnugrunnur");
        // The hub's take put the link there itself: it holds it without a request.
        wd::adopt(&hub);
        wd::hold(&form);
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"}) << "a second hold asks nothing";
        EXPECT_EQ(wd::holders(), 2);

        EXPECT_FALSE(wd::release(formFirst ? &form : &hub));
        EXPECT_EQ(switches(), QStringList{"109\t0\t1"});
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(panel->text(), "Vinnugrunnur");
        EXPECT_TRUE(wd::heldByOthers(nullptr));

        EXPECT_TRUE(wd::release(formFirst ? &hub : &form));
        EXPECT_EQ(switches(), (QStringList{"109\t0\t1", "109\t0\t0"}));
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(panel->text(), "Matsgrunnur");
        // Letting go twice, or without a hold, asks nothing.
        EXPECT_TRUE(wd::release(&form));
        EXPECT_EQ(switches().size(), 2);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseOwner, ALastHolderOnTheRegisterAlreadyAsksNothing)
{
    wd::hold(&form);
    korvall::selectDatabase(0);
    server.clearLog();
    EXPECT_TRUE(wd::release(&form));
    EXPECT_TRUE(switches().isEmpty());
    EXPECT_EQ(gGagnagrunnur, 0);
}

TEST_F(DatabaseOwner, AHolderGoneWithoutLettingGoHoldsNothing)
{
    {
        QObject gone;
        wd::adopt(&gone);
        EXPECT_EQ(wd::holders(), 1);
    }
    EXPECT_EQ(wd::holders(), 0);
    EXPECT_FALSE(wd::heldByOthers(nullptr));
}

TEST_F(DatabaseOwner, ARefusedSwitchBackInTheCallersWordsEndsTheProgram)
{
    wd::adopt(&hub);
    server.on(109).result(1);
    EXPECT_THROW(wd::release(&hub, QStringLiteral(" loka vinnugrunni, loka forriti")), ProgramEnded);
    EXPECT_NE(korvall::lastEndStatus(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa: 1 loka vinnugrunni, loka forriti");
}

} // namespace
