// A subdivision on the demo register, as a new user walks it from the login: a search
// for 300100, "Breyta landeign" on the parcel menu of its row, "Stofna landeignir úr
// þessari" on the parcel form, two new rows named in the name dialog, "&Staðfesta"
// with its summary, and "Til baka".
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "parcelformwalk.h"
#include "whenmodal.h"

#include "doors.h"
#include "dud.h"
#include "frmheiti2.h"
#include "frmstofn2.h"
#include "frmstofnalodir2.h"
#include "frmvland.h"
#include "maskededit.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "nothingcut.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

std::string demoLines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

class SubdivisionDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        gMalsnr = 0;
    }
    void TearDown() override
    {
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gGagnagrunnur = 0;
        gMalsnr = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

// Types into a cell of the grid as the user does, and takes the edit in with Enter.
QWidget *focused(QWidget *fallback)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : fallback;
}

void typeCell(korvall::SpreadGrid *g, int col, int row, const QString &text)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(col, row);
    for (QChar ch : text)
        QTest::keyClick(focused(g), ch.toLatin1());
    QTest::keyClick(focused(g), Qt::Key_Return);
}

// The name button of a row, and the name dialog answered with a house number.
void nameRow(korvall::SpreadGrid *g, int row, const QString &husnumer, QString *opened)
{
    korvall::test::WhenModal<frmHeiti2> dialog([&](frmHeiti2 &d) {
        *opened = d.findChild<QLineEdit *>(QStringLiteral("txtHeita"))->text() + QLatin1Char('|')
            + d.findChild<korvall::MaskedEdit *>(QStringLiteral("txtIHnum"))->unformattedText().trimmed();
        auto *hnum = d.findChild<korvall::MaskedEdit *>(QStringLiteral("txtIHnum"));
        hnum->setFocus();
        hnum->selectAll();
        korvall::test::typeText(hnum, husnumer);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
    });
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(4, row).center());
    EXPECT_EQ(dialog.shown(), 1);
}

} // namespace

// Also makes docs/subdivision.png: run under Xvfb with the variable set to the file to
// write, e.g. (one command line)
//   KORVALL_SUBDIVISION_SCREENSHOT=$PWD/docs/subdivision.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1280x800x24' build/tests/groups/tests_groups
//   --gtest_filter=SubdivisionDemo.*
TEST_F(SubdivisionDemo, SubdivisionDemoCreatesTwoParcelsFromAConfirmedParcel)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(korvall::test::opnaLandeignarform(*dud, QStringLiteral("300100"), form));
    EXPECT_EQ(form->windowTitle(), "Breyta landeign L300100");

    // "Stofna landeignir úr þessari": two rows, named, confirmed, and back.
    server.clearLog();
    boxes->clear();
    QString caption, firstName, secondName, area;
    QStringList created;
    bool summaryOffered = false;
    korvall::test::WhenModal<FrmStofnaLodir2> user([&](FrmStofnaLodir2 &w) {
        caption = w.windowTitle();
        auto *g = w.findChild<korvall::SpreadGrid *>(QStringLiteral("sprLodir"));
        typeCell(g, 3, 2, QStringLiteral("9100-00"));
        nameRow(g, 2, QStringLiteral("5"), &firstName);
        typeCell(g, 7, 2, QStringLiteral("600"));
        typeCell(g, 9, 2, QStringLiteral("30101"));
        QApplication::setActiveWindow(&w);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(13, 2);
        QTest::keyClick(focused(g), Qt::Key_Tab);
        QApplication::processEvents();
        nameRow(g, 3, QStringLiteral("7"), &secondName);
        typeCell(g, 7, 3, QStringLiteral("450"));
        typeCell(g, 9, 3, QStringLiteral("30102"));
        area = w.findChild<QLabel *>(QStringLiteral("lblStaerd"))->text();
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
        for (int r = 2; r <= 3; ++r)
            created << g->text(1, r) + '|' + g->text(2, r) + '|' + g->value(4, r);
        w.activateWindow();
        QApplication::processEvents();
        summaryOffered = w.findChild<QPushButton *>(QStringLiteral("cmdPrenta"))->isVisible();
        korvall::test::expectNothingCut(&w);
        const QString shot = qEnvironmentVariable("KORVALL_SUBDIVISION_SCREENSHOT");
        if (!shot.isEmpty()) {
            QTest::qWait(200);
            EXPECT_TRUE(w.grab().save(shot));
        }
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
    });
    auto *stofna = form->findChild<QPushButton *>(QStringLiteral("cmdStofnaLodir"));
    ASSERT_NE(stofna, nullptr);
    QTest::mouseClick(stofna, Qt::LeftButton);

    ASSERT_EQ(user.shown(), 1);
    EXPECT_EQ(caption, "Stofna landeignir úr landeign nr L300100");
    EXPECT_EQ(firstName, "Lyngbrekka|");
    EXPECT_EQ(secondName, "Lyngbrekka|7") << "the row above's number and 2";
    EXPECT_EQ(area, "450 m²");
    EXPECT_EQ(demoLines(created), demoLines({"L300101|5300101|Lyngbrekka 5 ", "L300102|5300102|Lyngbrekka 7 "}));
    EXPECT_TRUE(summaryOffered);
    QStringList titles;
    for (const auto &b : boxes->shown())
        titles << b.title + '|' + b.text;
    EXPECT_TRUE(titles.join('\n').contains("Yfirlit yfir stofnaðar landeignir")) << demoLines(titles);
    EXPECT_EQ(demoLines(server.requestLines({118, 862, 637, 638, 413, 844, 733})),
              demoLines({"118\t1\t300100;", "862\t0\t300100;", "637\t1\t9100;00;30101;2001;300100;310;5140;",
                     "638\t1\t300101;9100;00;30101;15;Íbúðarhúsalóð;L;1;600,00;m²;310;2001;Lyngbrekka;5;;1;;;;;;;;51;;"
                     "Lyngbrekka;;",
                     "637\t1\t9100;00;30102;2001;300100;310;5140;",
                     "638\t1\t300102;9100;00;30102;15;Íbúðarhúsalóð;L;1;450,00;m²;310;2001;Lyngbrekka;7;;1;;;;;;;;51;;"
                     "Lyngbrekka;;",
                     "844\t1\t5140;300100;0;",
                     "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                     "L300101,L300102;RAU;5140;"}));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("txtFFlmal"))->text(), "450")
        << "the origin keeps 1500 m² less 1050";
}
