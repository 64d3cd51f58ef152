// The demo register as a new user meets the query window: from the report menu to a
// run, a total, the workbook and the printout. Also makes docs/query-window.png.
#include "demoroads.h"
#include "test_queryfixture.h"

#include "../link/test_report_helpers.h"
#include "doors.h"
#include "dud.h"
#include "frmskyrslur.h"
#include "fyrirspurnabreytur.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "reportfiles.h"
#include "reportsdoors.h"
#include "xlsxreader.h"
#include "nothingcut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace fyr;

namespace {

class QueryDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 860)));
        gAdgangsnr = 2001;
        saved = korvall::reports::doors();
        korvall::registerAllDoors();
        oldDocuments = korvall::setDocumentsFolder(tmp.filePath(QStringLiteral("skjol")));
        dud->SmidaSkyrsluvalmynd();
    }
    void TearDown() override
    {
        frmskyrslur::instance()->hide();
        korvall::setDocumentsFolder(oldDocuments);
        korvall::reports::doors() = saved;
        gFyrirspurnForm = nullptr;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    void run(kr::frmFyrirspurnir *w) { fyr::runAsAUser(w, *boxes); }
    // The first report entry opened from the menu and run.
    kr::frmFyrirspurnir *runFirstReport()
    {
        dud->menuAction("mnuReport_0")->trigger();
        auto *w = dud->findChild<kr::frmFyrirspurnir *>();
        if (w)
            run(w);
        return w;
    }
    void totalColumn(kr::frmFyrirspurnir *w, int column)
    {
        QTableView *v = w->lstvutlistunView();
        QHeaderView *h = v->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column - 1) + 5, h->height() / 2));
        const QPoint at = v->visualRect(w->listi()->index(0, column - 1)).center();
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnusnið"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        boxes->answer(6);
        dud->menuAction("mnuSamtala")->trigger();
        menu->hide();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::reports::ReportsDoors saved;
    QString oldDocuments;
};

TEST_F(QueryDemo, ANewUserRunsAQueryTotalsItExportsAndPrints)
{
    server.clearLog();
    kr::frmFyrirspurnir *w = runFirstReport();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Landeignir eftir sveitarfélögum");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Queries");
    EXPECT_TRUE(road.quotes(w->windowTitle()));
    for (const char *caption : {"Sækja gögn", "Stærð (ha)", "Samtala", "Setja í Excel", "Prenta", "Samtals"})
        EXPECT_TRUE(road.quotes(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(w->findChild<QLabel *>("lblysing")->text(), "Landeignir hvers sveitarfélags með flatarmáli og notkun.");
    EXPECT_NE(w->findChild<QCheckBox *>("Gildi4"), nullptr);
    const QStringList runs = server.requestLines({447});
    ASSERT_EQ(runs.size(), 1) << boxes->texts().join('\n').toStdString();
    EXPECT_TRUE(runs.first().startsWith("447\t0\t101;")) << runs.first().toStdString();
    EXPECT_TRUE(runs.first().endsWith(";0;")) << runs.first().toStdString(); // the check box unticked
    ASSERT_EQ(w->listi()->rowCount(), 5);
    EXPECT_EQ(w->listi()->headerData(3, Qt::Horizontal).toString(), "Stærð (ha)");
    EXPECT_TRUE(road.quotes(w->listi()->headerData(3, Qt::Horizontal).toString()));

    ASSERT_NO_FATAL_FAILURE(totalColumn(w, 4));
    EXPECT_EQ(boxes->last().text, "Setja samtölu á dálk Stærð (ha)");
    EXPECT_TRUE(road.quotes(boxes->last().text));

    OpenedFiles opened;
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Cmdexcel")), Qt::LeftButton);
    ASSERT_EQ(opened.files.size(), 1);
    korvall::XlsxReader reader;
    ASSERT_TRUE(reader.open(opened.files.first()));
    const auto sheet = reader.sheet(QStringLiteral("Landeignir eftir sveitarfélögum"));
    ASSERT_TRUE(sheet.has_value()) << reader.sheetNames().join(',').toStdString();
    ASSERT_NE(sheet->cell(8, 4), nullptr);
    EXPECT_EQ(sheet->cell(8, 4)->formula, "SUM(D3:D7)");
    EXPECT_NEAR(sheet->cell(8, 4)->number, 1268.8, 1e-9);
    // The status line tells the workbook ready, as after every report or export, and
    // the road says so.
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
    EXPECT_TRUE(road.says("opens a new workbook with a sum under the column, and the status line says \"Prentun lokið\""));
    // Alt+E, as the road gives it too, opens another.
    SkrifaStodulinu(QString());
    QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(opened.files.size(), 2);
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");

    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdPrenta")), Qt::LeftButton);
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    const QString pdf = frmskyrslur::instance()->savePdf();
    const QString text = korvall::test::pdfText(pdf, true);
    EXPECT_TRUE(text.contains("Landeignir eftir sveitarfélögum"));
    EXPECT_TRUE(text.contains("1 af 1"));
    bool totals = false;
    for (const QString &line : text.split(u'\n'))
        totals = totals || (line.simplified().startsWith("Samtals") && line.contains("1268,8"));
    EXPECT_TRUE(totals) << text.toStdString();
}

// "Sækja gögn" pressed as the road walks it, no list picked: it asks about each list
// left empty, as the road says; Yes runs the query with the list empty, No gives the
// list the cursor and runs nothing.
TEST_F(QueryDemo, ANewUserIsAskedAboutEachListLeftEmpty)
{
    dud->menuAction("mnuReport_0")->trigger();
    auto *w = dud->findChild<kr::frmFyrirspurnir *>();
    ASSERT_NE(w, nullptr);
    server.clearLog();
    boxes->answer(6).answer(6);
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(boxes->texts(), (QStringList{"Ekki hefur verið valið fyrir Byggð. Á sviðið að vera tómt?",
                                           "Ekki hefur verið valið fyrir Notkun. Á sviðið að vera tómt?"}));
    EXPECT_EQ(server.requestLines({447}).size(), 1);
    EXPECT_EQ(w->listi()->rowCount(), 5);
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Queries");
    EXPECT_TRUE(road.quotes(boxes->texts().value(0)));
    EXPECT_TRUE(road.says("and the same for \"Notkun\"; answer Yes to each (No puts the cursor in the list"));

    boxes->clear();
    server.clearLog();
    boxes->answer(7);
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(server.requestLines({447}), QStringList());
    EXPECT_EQ(w->focusWidget(), w->findChild<QComboBox *>(QStringLiteral("Gildi2")));
}

// Every kind of parameter the window knows stands in one of the three entries.
TEST_F(QueryDemo, TheThreeEntriesShowEveryKindOfParameter)
{
    QStringList kinds;
    for (const char *entry : {"mnuReport_0", "mnuReport_1", "mnuReport_2"}) {
        dud->menuAction(entry)->trigger();
        const auto windows = dud->findChildren<kr::frmFyrirspurnir *>();
        ASSERT_FALSE(windows.isEmpty());
        kr::frmFyrirspurnir *w = windows.last();
        for (QObject *o : w->children())
            if (o->objectName().startsWith("Gildi"))
                kinds << o->property("tag").toString();
        run(w);
        EXPECT_EQ(boxes->pending(), 0) << entry;
        boxes->clear();
        EXPECT_GT(w->listi()->rowCount(), 0) << entry;
    }
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"", "", "AR", "BSTIG", "CHECKBOX", "GERDHUS", "MSTIG", "NOTKUN", "NYLOD", "SVEIT",
                                  "SVEITBYGGD", "USERID"}));
}

// Make docs/query-window.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_QUERY_SCREENSHOT=$PWD/docs/query-window.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1280x860x24' build/tests/reports/tests_reports
//   --gtest_filter=QueryDemo.Screenshot
TEST_F(QueryDemo, Screenshot)
{
    kr::frmFyrirspurnir *w = runFirstReport();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(totalColumn(w, 4));
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(w);
    w->resize(900, 520);
    w->lstvutlistunView()->clearSelection();
    const QString shot = qEnvironmentVariable("KORVALL_QUERY_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(w->grab().save(shot));
}

} // namespace
