// The comments of L330200 on the demo register, reached from the login as a new user
// does: "Skrá/Skoða athugasemdir" of the parcel menu, the older comment behind "Sjá
// eldri færslur", and a new comment registered.
#include "frmathugasemd.h"
#include "parcelpapersdemo.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using korvall::test::WhenModal;

namespace {

using CommentsDemo = parcelpapers::ParcelPapersDemo;

} // namespace

TEST_F(CommentsDemo, ReadTheCommentsAndRegisterOne)
{
    WhenModal<frmAthugasemd> user([&](frmAthugasemd &w) {
        EXPECT_EQ(w.windowTitle(), "Athugasemdir fyrir  L330200");
        korvall::SpreadGrid *g = w.sprListi();
        ASSERT_EQ(g->maxRows(), 3);
        EXPECT_FALSE(g->isRowHidden(1));
        EXPECT_FALSE(g->isRowHidden(2));
        EXPECT_TRUE(g->isRowHidden(3));
        EXPECT_EQ(g->foreColor(3, 1), QColor(0, 0, 255));
        EXPECT_EQ(w.txtAth()->toPlainText(), "Lokaúttekt bílskúrs eftir");
        EXPECT_TRUE(w.vaegi(1)->isChecked());
        w.SSCsjaeldri()->click();
        EXPECT_FALSE(g->isRowHidden(3));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 3).center());
        EXPECT_EQ(w.txtAth()->toPlainText(), "Lóðarleigusamningur endurnýjaður");
        korvall::test::expectNothingCut(&w);
        const QString shot = qEnvironmentVariable("KORVALL_COMMENTS_SCREENSHOT");
        if (!shot.isEmpty()) {
            EXPECT_TRUE(w.grab().save(shot));
        }
        w.cmdskra()->click();
        korvall::test::typeText(w.txtAth(), QStringLiteral("Bílskúr tekinn út; í lagi"));
        w.cmdskra()->click();
        EXPECT_EQ(w.cmdskra()->text(), "Skrá nýja");
        w.Command1()->click();
    });
    ASSERT_NO_FATAL_FAILURE(choose("mnuAth"));
    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(server.requestLines({655}), QStringList{"655\t1\t330200;2001;Bílskúr tekinn út  í lagi;0;"});
    EXPECT_EQ(server.requestLines({656}).size(), 2);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// Make docs/comments.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_COMMENTS_SCREENSHOT=$PWD/docs/comments.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/tests/reports/tests_reports --gtest_filter='CommentsDemo.*'
