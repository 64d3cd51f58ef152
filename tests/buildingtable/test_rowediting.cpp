// Row editing of the table's grids as the user does it: cells typed and left with the
// keys, the row stored on the server (the request exactly), its colour, locks and the
// status line; the checks that keep the cursor; Alt+D on each grid.
#include "tablefixture.h"

#include "colors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "mathead.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

const QString kRodLykill = QStringLiteral("100200;01;");
const QColor kRodRautt = korvall::standardColor(12);
const QColor kRodSvart = korvall::standardColor(0);

// A cell typed: its column, row and text.
struct Reitur
{
    int col;
    int row;
    const char *text;
};

class BuildingTableEditing : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5", "B\t0102\tGeymsla\tT\t0101;8"});
        serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
        // Line 2 was deleted once: the grid's third row is no free line number.
        serve(250, {"Fyrsta;1;", "Þriðja;3;"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t3"});
        w = open();
        ASSERT_NE(w, nullptr);
        server.clearLog();
        SkrifaStodulinu(QString());
    }

    // The grids by the tab that shows them, selected as the user clicks it.
    enum Flipi { Haedir, Einingar, Athugasemdir, Mannvirki, Sameign };
    SpreadGrid *synaGrind(Flipi f)
    {
        const auto smella = [this](QTabWidget *tabs, int index) {
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            settle();
        };
        switch (f) {
        case Haedir:
            smella(w->tabLysing(), 1);
            return w->sprHaed();
        case Einingar:
            smella(w->tabLysing(), 2);
            return w->sprEiningar(0);
        case Athugasemdir:
            smella(w->tabLysing(), 2);
            smella(w->tabEin(), 1);
            return w->sprAth();
        case Mannvirki:
            smella(w->tabLysing(), 0);
            return w->sprMannv();
        case Sameign:
            smella(w->tabLysing(), 3);
            return w->sprSumir();
        }
        return nullptr;
    }

    // Types each cell, leaving it with Tab, then presses the last key (if any).
    void slaInn(SpreadGrid *g, const QList<Reitur> &reitir, Qt::Key sidast = Qt::Key_unknown)
    {
        settle();
        g->setFocus(Qt::MouseFocusReason);
        for (const Reitur &r : reitir) {
            g->setActiveCell(r.col, r.row);
            korvall::test::typeText(g, QString::fromUtf8(r.text).left(1));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            korvall::test::typeText(QApplication::focusWidget(), QString::fromUtf8(r.text).mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        if (sidast != Qt::Key_unknown)
            QTest::keyClick(QApplication::focusWidget(), sidast);
        QCoreApplication::processEvents();
    }

    static QColor litur(SpreadGrid *g, int col, int row)
    {
        const QColor c = g->foreColor(col, row);
        return c.isValid() ? c : kRodSvart;
    }

    frmNyRein *w = nullptr;
};

} // namespace

// Each grid's row stored as the cursor leaves it: the record as the server gets it,
// the row's colour and locks after the answer, the status line.
TEST_F(BuildingTableEditing, EachGridStoresTheRowTheCursorLeaves)
{
    serve(619, {"\t40\t160"});
    const auto laest = [](int col, int row) {
        return [col, row](SpreadGrid *g) { return QString::number(g->isLocked(col, row)); };
    };
    const struct
    {
        const char *name;
        Flipi flipi;
        QList<Reitur> reitir;
        Qt::Key sidast;
        int code;
        int result;
        QString sent;
        QColor litur; // of the first cell typed, after the answer
        QString stada;
        std::function<QString(SpreadGrid *)> synir;
        QString vaent;
    } cases[] = {
        // The cell refuses the ";" typed.
        {"a new floor, its number locked once tried", Haedir, {{1, 3, "02"}, {2, 3, "Ris;efra"}}, Qt::Key_Up, 613, 0,
         "613\t0\t" + kRodLykill + "02;Risefra;;;5;", kRodSvart, "Færsla uppfærð", laest(1, 3), "1"},
        {"a space's ownership part without its blanks", Einingar, {{5, 1, "01 02"}}, Qt::Key_Down, 614, 0,
         "614\t0\t" + kRodLykill + "A;0101;Íbúð;N;0102;95,5;;;;;;;;;;;;;5;", kRodSvart, "Færsla uppfærð",
         [](SpreadGrid *g) { return g->text(5, 1); }, "0102"},
        // Shown again, the floors are read anew: row 3 is empty and open. The row's own
        // words do not name the server's code; the line gives the cause.
        {"a refused floor stays red, its number locked all the same", Haedir, {{1, 3, "03"}}, Qt::Key_Up, 613, 1,
         "613\t0\t" + kRodLykill + "03;;;;5;", kRodRautt,
         "Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 613)", laest(1, 3), "1"},
        // A refused space-size row once turned black as if stored.
        {"a refused space size keeps its red cell", Einingar, {{3, 2, "Hjól"}}, Qt::Key_Up, 614, 4,
         "614\t0\t" + kRodLykill + "B;0102;Hjól;T;0101;8,0;;;;;;;;;;;;;5;", kRodRautt, "",
         [](SpreadGrid *g) { return g->text(3, 2); }, "Hjól"},
        {"the structures: the part named, the table's date after them", Mannvirki, {{2, 1, "45"}}, Qt::Key_Down, 713,
         0, "713\t0\t" + kRodLykill + "Matshluti;45,0;160,0;;;;;;;;;;;;;;;12.06.2020;5;", kRodSvart, "Færsla uppfærð",
         [](SpreadGrid *g) { return g->text(1, 1); }, "Matshluti"},
        {"a share stored with a warning shows red, its space locked", Sameign, {{2, 2, "0102"}, {4, 2, "00101"}},
         Qt::Key_Up, 615, 99, "615\t0\t" + kRodLykill + "01;0102;;00101;;;;; ; ;5;1;", kRodRautt, "Færsla uppfærð",
         laest(2, 2), "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadGrid *g = synaGrind(c.flipi);
        server.on(c.code, kRodLykill).prefix().result(c.result).once();
        server.clearLog();
        SkrifaStodulinu(QString());
        slaInn(g, c.reitir, c.sidast);
        EXPECT_EQ(sent({c.code}), QStringList{c.sent});
        EXPECT_EQ(litur(g, c.reitir.first().col, c.reitir.first().row), c.litur);
        if (!c.stada.isEmpty()) {
            EXPECT_EQ(korvall::statusLineText(), c.stada);
        } else {
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
        }
        EXPECT_EQ(c.synir(g), c.vaent);
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    }
}

// "Íbúðir tvær." typed as the Icelandic keyboard types it (Í and ú come from a dead acute,
// as the input method's text) into a closed cell of each grid, the composed letter the
// first key: it opens the cell's editor with the letter, and the row is stored as typed.
TEST_F(BuildingTableEditing, ALetterADeadKeyComposesOpensAClosedCellWithIt)
{
    const QString typed = QStringLiteral("Íbúðir tvær.");
    const struct
    {
        const char *name;
        Flipi flipi;
        QList<Reitur> before; // typed first, as keys
        int col, row;
        int code;
        QString sent;
    } cases[] = {
        {"a new floor's name", Haedir, {{1, 3, "02"}}, 2, 3, 613, "613\t0\t" + kRodLykill + "02;Íbúðir tvær.;;;5;"},
        {"a space's usage", Einingar, {}, 3, 2, 614,
         "614\t0\t" + kRodLykill + "B;0102;Íbúðir tvær.;T;0101;8,0;;;;;;;;;;;;;5;"},
        {"a new comment", Athugasemdir, {}, 1, 3, 617, "617\t0\t" + kRodLykill + "4;Íbúðir tvær.;;5;"},
        {"a share's usage", Sameign, {{2, 2, "0102"}, {4, 2, "00101"}}, 3, 2, 615,
         "615\t0\t" + kRodLykill + "01;0102;Íbúðir tvær.;00101;;;;; ; ;5;1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadGrid *g = synaGrind(c.flipi);
        server.on(c.code, kRodLykill).prefix().result(0).once();
        slaInn(g, c.before);
        server.clearLog();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(c.col, c.row);
        ASSERT_FALSE(g->viewport()->isAncestorOf(QApplication::focusWidget())) << "the cell is closed";
        korvall::test::typeOnIcelandic(g, typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCoreApplication::processEvents();
        EXPECT_EQ(sent({c.code}), QStringList{c.sent});
    }
}

// A change typed in a grid is stored when the focus leaves the grid for another tab;
// a change of the description (-1) is not a grid's to store.
TEST_F(BuildingTableEditing, TheFocusLeavingAGridStoresItsTypedChangeOnly)
{
    server.on(613, kRodLykill).prefix().result(0);
    SpreadGrid *g = synaGrind(Haedir);
    slaInn(g, {{2, 2, "Kjallari"}});
    synaGrind(Sameign);
    EXPECT_EQ(sent({613}), QStringList{"613\t0\t" + kRodLykill + "01;Kjallari;150,0;400,0;5;"});
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);

    server.clearLog();
    synaGrind(Haedir);
    g->setFocus(Qt::MouseFocusReason);
    frmNyRein::loaded()->setFaerslaBreytt(-1);
    synaGrind(Sameign);
    EXPECT_EQ(sent({613}), QStringList{});
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), -1);
}

// The table as it was filled, another window of the workspace active meanwhile (a part's
// window that closes unsaved marks only itself): back in the table, the cursor moved
// down each grid's rows and out of it stores no row. Nobody typed in them, and no other
// window's mark is the table's.
TEST_F(BuildingTableEditing, AFilledGridStoresNoRowNobodyTyped)
{
    QMdiArea *mdi = dud->mdiArea();
    QMdiSubWindow *table = mdi->activeSubWindow();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->widget(), w);
    QMdiSubWindow *other = mdi->addSubWindow(new QWidget);
    other->show();
    const std::pair<Flipi, const char *> grids[] = {{Haedir, "floors"},       {Einingar, "space sizes"},
                                                    {Athugasemdir, "comments"}, {Mannvirki, "structures"},
                                                    {Sameign, "shared ownership"}};
    for (const auto &[f, name] : grids) {
        SCOPED_TRACE(name);
        mdi->setActiveSubWindow(other);
        settle();
        mdi->setActiveSubWindow(table);
        settle();
        SpreadGrid *g = synaGrind(f);
        g->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 1).center());
        for (int i = 0; i < g->maxRows(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        synaGrind(f == Sameign ? Haedir : Sameign);
        EXPECT_EQ(sent({418, 419, 613, 614, 615, 616, 617, 713}), QStringList());
        server.clearLog();
    }
}

// A pick another window asked for and left behind (the link-record window's class
// picker leaves gValidKodi at 1: that window reads its own field). Back in the table,
// the focus coming to a grid that has pickers of its own takes nothing of it, and the
// rows moved through and left store nothing: nobody changed them.
TEST_F(BuildingTableEditing, APickOfAnotherWindowMarksNoRow)
{
    serve(417, {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
                "01001\t0\tGeymsla\t\t\t\t\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;"});
    serve(249, {"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\t\t250\t50\t0",
                "2000001\t01\t0202\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2000001\tA\t1\t80\tm²\t200\t30\t0"});
    frmNyRein::unloadWindow();
    w = open();
    ASSERT_NE(w, nullptr);
    QMdiArea *mdi = dud->mdiArea();
    QMdiSubWindow *table = mdi->activeSubWindow();
    ASSERT_EQ(table->widget(), w);
    QMdiSubWindow *other = mdi->addSubWindow(new QLineEdit);
    other->show();
    const auto smella = [this](QTabWidget *tabs, int index) {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    };
    const struct
    {
        const char *name;
        std::function<SpreadGrid *()> synd; // the grid shown as the user clicks its tabs
        int col;
    } grids[] = {
        {"space descriptions",
         [&] {
             smella(w->tabLysing(), 2);
             smella(w->tabEin(), 2);
             return w->sprRlys();
         },
         2},
        {"ownership parts",
         [&] {
             smella(w->tabLysing(), 5);
             return w->sprEignir();
         },
         2},
    };
    for (const auto &k : grids) {
        SCOPED_TRACE(k.name);
        SpreadGrid *g = k.synd();
        ASSERT_NE(g, nullptr);
        g->setActiveCell(k.col, 1);
        // The other window, where its picker was used.
        mdi->setActiveSubWindow(other);
        other->widget()->setFocus(Qt::MouseFocusReason);
        settle();
        gValidKodi = 1;
        gValidTexti = QStringLiteral("Íbúðarhús");
        // The table brought back by its frame, the focus in its tab strip, then the grid.
        mdi->setActiveSubWindow(table);
        w->tabLysing()->tabBar()->setFocus(Qt::MouseFocusReason);
        settle();
        server.clearLog();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(k.col, 1).center());
        settle();
        ASSERT_EQ(QApplication::focusWidget(), g);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(QApplication::focusWidget(), key);
        synaGrind(Haedir);
        EXPECT_EQ(sent({419, 616}), QStringList());
        EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
        gValidKodi = 0;
        gValidTexti.clear();
    }
}

// A comment added under the last one gets the next free line number (its grid row
// number is a stored comment's), keeps it in its hidden cell, and its delete names it.
TEST_F(BuildingTableEditing, ANewCommentTakesTheNextLineNumberAndItsDeleteNamesIt)
{
    SpreadGrid *g = synaGrind(Athugasemdir);
    server.on(617, kRodLykill).prefix().result(0);
    server.on(611).result(0);
    // Tab past the comment of the last row stores it and opens a row under it.
    slaInn(g, {{1, 3, "Nýtt þak"}});
    EXPECT_EQ(sent({617}), QStringList{"617\t0\t" + kRodLykill + "4;Nýtt þak;;5;"});
    EXPECT_EQ(g->text(2, 3), "4");
    EXPECT_EQ(litur(g, 1, 3), kRodSvart);
    EXPECT_EQ(g->maxRows(), 4);
    EXPECT_EQ(g->activeRow(), 4);

    g->setActiveCell(1, 3);
    QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(sent({611}),
              QStringList{"611\t0\tDelete from einath  Where landnr = 100200 and mhlnr = '01' and lina = 4"});
    EXPECT_EQ(g->maxRows(), 3);
    EXPECT_EQ(korvall::statusLineText(), "Færslu eytt");
}

// A floor row without its number: leaving the number cell keeps the cursor there and
// drops the change; a change left pending is refused with the row, sends nothing, and
// Tab past the last cell still opens a new row.
TEST_F(BuildingTableEditing, AFloorWithoutItsNumberIsNeverSent)
{
    SpreadGrid *g = synaGrind(Haedir);
    slaInn(g, {{2, 3, "Ris"}});
    g->setActiveCell(1, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");
    EXPECT_EQ(g->activeCol(), 1);
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);

    SkrifaStodulinu(QString());
    slaInn(g, {{4, 3, "20"}});
    EXPECT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 4);
    EXPECT_EQ(g->maxRows(), 4);
    EXPECT_EQ(g->activeRow(), 4);
    EXPECT_EQ(sent({613}), QStringList{});
}

// Alt+D on each grid: the row's statements in order, then the row gone. A refused
// first statement keeps the row and sends nothing more; Alt with Ctrl does nothing.
TEST_F(BuildingTableEditing, AltDDeletesTheRowOnTheServer)
{
    serve(619, {"Matshluti\t40\t160"});
    const QString fra = QStringLiteral("611\t0\tDelete from ");
    const QString kjarni = QStringLiteral(" Where landnr = 100200 and mhlnr = '01'");
    const struct
    {
        const char *name;
        Flipi flipi;
        int row;
        bool refused;
        QStringList sent;
    } cases[] = {
        {"the part's own floor", Haedir, 1, false, {fra + "tmat:haedir" + kjarni + " and haed = ''"}},
        {"a space and its description", Einingar, 2, false,
         {fra + "tmat:brein" + kjarni + " and haed = '01' and ein = '02' and flokkun = 'T'",
          fra + "tmat:rlys" + kjarni + " and haed = '01' and ein = '02'"}},
        {"a share of a common space", Sameign, 1, false,
         {fra + "tmat:sstengi" + kjarni + " and haed = '01' and ein = '01' and eign = '00101'"}},
        {"the structures, refused", Mannvirki, 1, true, {fra + "tmat:bbygg" + kjarni}},
        {"the structures with their description and history", Mannvirki, 1, false,
         {fra + "tmat:bbygg" + kjarni, fra + "tmat:blys" + kjarni, fra + "tmat:bsaga" + kjarni}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadGrid *g = synaGrind(c.flipi);
        if (c.refused)
            server.on(611).sql(125).once();
        else
            for (qsizetype i = 0; i < c.sent.size(); ++i)
                server.on(611).result(0).once();
        server.clearLog();
        const int rows = g->maxRows();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(1, c.row);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier | Qt::ControlModifier);
        EXPECT_EQ(sent({611}), QStringList{});
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(sent({611}), c.sent);
        EXPECT_EQ(g->maxRows(), c.refused ? rows : rows - 1);
        EXPECT_EQ(korvall::statusLineText(), c.refused ? "Hæð og raðnúmer ekki í lagi" : "Færslu eytt");
    }
}

// Alt+D on the structures row, and on a space, with a delete after the first refused
// (in the result field, by SQL code): the deletes after it go all the same, the row
// leaves the grid with its first delete, and the refusal is told: the refused request
// and its code on screen, no "Færslu eytt" alone.
TEST_F(BuildingTableEditing, AltDGoesOnPastARefusedLaterDelete)
{
    serve(619, {"Matshluti\t40\t160"});
    server.on(611).result(0);
    const QString fra = QStringLiteral("611\t0\tDelete from ");
    const QString kjarni = QStringLiteral(" Where landnr = 100200 and mhlnr = '01'");
    const QStringList mannvirki{fra + "tmat:bbygg" + kjarni, fra + "tmat:blys" + kjarni, fra + "tmat:bsaga" + kjarni};
    const struct
    {
        const char *name;
        Flipi flipi;
        int row;
        int refused; // which of the row's deletes
        QStringList sent;
        const char *named; // the refused delete on the status line
    } cases[] = {
        {"the structures' description", Mannvirki, 1, 2, mannvirki, "Byggingarlýsing"},
        {"the structures' history", Mannvirki, 1, 3, mannvirki, "Byggingarsaga"},
        {"the space's description", Einingar, 2, 2,
         {fra + "tmat:brein" + kjarni + " and haed = '01' and ein = '02' and flokkun = 'T'",
          fra + "tmat:rlys" + kjarni + " and haed = '01' and ein = '02'"},
         "Rýmislýsing"},
    };
    for (const auto &c : cases) {
        for (const bool sql : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (sql ? ", SQL code" : ", result field"));
            const int value = sql ? 239 : 5;
            // The table opened afresh: the row deleted the time before is read again.
            frmNyRein::unloadWindow();
            settle();
            w = open();
            ASSERT_NE(w, nullptr);
            SpreadGrid *g = synaGrind(c.flipi);
            server.script().refuseNth([](int code) { return code == 611; }, c.refused, sql ? value : 0,
                                      sql ? 0 : value);
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            const int rows = g->maxRows();
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(1, c.row);
            QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(sent({611}), c.sent);
            EXPECT_EQ(g->maxRows(), rows - 1);
            const QString status = korvall::statusLineText();
            const QString told = QStringList{status, boxes->texts().join(u'\n')}.join(u'\n');
            const QString words = FaInformixTexta(QString::number(value));
            EXPECT_TRUE((told.contains("611") && told.contains(QString::number(value)))
                        || (sql && !words.isEmpty() && told.contains(words)))
                << told.toStdString();
            EXPECT_TRUE(status.startsWith(QString::fromUtf8(c.named) + ": Tókst ekki")) << status.toStdString();
            server.script().refuseNth({}, 0, 0, 0);
        }
    }
}

// Alt+D on the structures row with both later deletes (the description and the
// history) refused for one cause: each is named on the status line, the cause they
// share no stand-in for the other's name.
TEST_F(BuildingTableEditing, AltDNamesEachLaterDeleteRefusedForOneCause)
{
    serve(619, {"Matshluti\t40\t160"});
    const QString kjarni = QStringLiteral(" Where landnr = 100200 and mhlnr = '01'");
    for (const bool sql : {false, true}) {
        SCOPED_TRACE(sql ? "SQL code" : "result field");
        // Each once: the first delete goes through, the two after it are refused alike.
        server.on(611, QStringLiteral("Delete from tmat:bbygg") + kjarni).result(0).once();
        for (const char *tafla : {"tmat:blys", "tmat:bsaga"}) {
            const QString lina = QStringLiteral("Delete from ") + QLatin1String(tafla) + kjarni;
            if (sql)
                server.on(611, lina).sql(239).once();
            else
                server.on(611, lina).result(5).once();
        }
        frmNyRein::unloadWindow();
        settle();
        w = open();
        ASSERT_NE(w, nullptr);
        SpreadGrid *g = synaGrind(Mannvirki);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(1, 1);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(sent({611}).size(), 3);
        const QString told = QStringList{korvall::statusLineText(), boxes->texts().join(u'\n')}.join(u'\n');
        EXPECT_TRUE(told.contains(QStringLiteral("Byggingarlýsing: "))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Byggingarsaga: "))) << told.toStdString();
    }
}

// A table opened for viewing another user's data deletes nothing, though its next
// activation hands gMaBreytaGognum back as 1.
TEST_F(BuildingTableEditing, AltDDeletesNothingInATableOpenedForViewing)
{
    frmNyRein::unloadWindow();
    gMaBreytaGognum = 0;
    w = open();
    ASSERT_NE(w, nullptr);
    gMaBreytaGognum = 1;
    server.on(611).result(0);
    for (Flipi f : {Haedir, Einingar, Athugasemdir, Mannvirki, Sameign}) {
        SpreadGrid *g = synaGrind(f);
        server.clearLog();
        const int rows = g->maxRows();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(1, 1);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(sent({611}), QStringList{}) << f;
        EXPECT_EQ(g->maxRows(), rows) << f;
    }
}

// The demo register: the garage's table takes a new comment from a new user.
class BuildingTableEditingDemo : public tafla::BuildingTableOnDemo
{
};

TEST_F(BuildingTableEditingDemo, ANewCommentOnTheGarageIsStored)
{
    frmNyRein *w = openGarage();
    ASSERT_NE(w, nullptr);
    QTabBar *bar = w->tabEin()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    settle();
    SpreadGrid *g = w->sprAth();
    ASSERT_EQ(g->maxRows(), 3);
    server.clearLog();
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(1, 3);
    korvall::test::typeText(g, QStringLiteral("R"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("afmagn lagt 2021."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(server.requestLines(), QStringList{"617\t0\t200102;02;3;Rafmagn lagt 2021.;;2001;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}
