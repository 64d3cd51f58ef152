// The division-declaration window frmEignaskipting as the hub's "Skrá Esk prósentur"
// opens it: the part's division data (849) with its totals and declaration, the
// picker for several declarations, a changed row saved on leaving its cell (850), the
// batch operations, the document-number guard, Page Up and Down through the hub's
// parts, and a changed row saved before the window moves or closes.
#include "declarationfixture.h"

#include "boxloop.h"
#include "eignaskipting.h"
#include "frmvelja.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using korvall::test::WhenModal;
using namespace declaration;

// Each case feeds one reply to 849 into a newly opened window. The first line is the recorded
// document number, then come unit lines, then the ESK lines of the declarations, and "&&&" ends
// the reading. A single declaration is taken over without a picker, so a recorded "0" becomes
// kSkjalA, and its scanned flag decides whether cmdskoda shows.
TEST_F(DeclarationWindow, TheLoadFillsRowsTotalsAndTheDeclaration)
{
    // An entered share that cannot be summed. One bad value empties all three totals, not only its
    // own column, while both unit rows still load and the failure is told in a box.
    Eining ogild = onnur();
    ogild.imhl = "x1";
    // A scanned flag that cannot be read leaves the totals standing (60.50, 12.25, .25), but the
    // declaration is not taken over: the number stays "0" and both buttons stay off. The flag is
    // read as a 16-bit whole number, whose largest value is 32767, so 32768 is an overflow while
    // "já" is a type mismatch.
    const struct
    {
        const char *name;
        QStringList svar; // empty: refused
        QString skjalnr;
        QStringList matsnr;
        QStringList samtals;
        bool samthykkja, skoda;
        QStringList kassar;
    } cases[] = {
        {"the document line only", {"0"}, "0", {}, {".00", ".00", ".00"}, false, false, {}},
        {"one scanned declaration", {"0", Eining().line(), onnur().line(), kEskA, "&&&"}, kSkjalA,
         {"2301401", "2301402"}, {"100.00", "12.75", ".50"}, true, true, {}},
        {"one declaration, not scanned", {"0", Eining().line(), kEskAOskonnud}, kSkjalA, {"2301401"},
         {"60.50", "12.25", ".25"}, true, false, {}},
        {"units ended by the end mark", {kSkjalB, Eining().line(), "&&&", kEskA}, kSkjalB, {"2301401"},
         {"60.50", "12.25", ".25"}, true, false, {}},
        {"a number of one character", {"7", Eining().line()}, "7", {"2301401"}, {"60.50", "12.25", ".25"}, false,
         false, {}},
        {"a percentage that is no number", {"0", Eining().line(), ogild.line(), kEskA}, "0",
         {"2301401", "2301402"}, {"", "", ""}, false, false, {"Villa sækja prósentur Type mismatch"}},
        {"a scanned flag that is no number", {"0", Eining().line(), "ESK;411-A;000123/2019;Í vinnslu;já;"}, "0",
         {"2301401"}, {"60.50", "12.25", ".25"}, false, false, {"Villa sækja prósentur Type mismatch"}},
        {"a scanned flag past a 16-bit whole number", {"0", Eining().line(), "ESK;411-A;000123/2019;Í vinnslu;32768;"},
         "0", {"2301401"}, {"60.50", "12.25", ".25"}, false, false, {"Villa sækja prósentur Overflow"}},
        {"a scanned flag past any number", {"0", Eining().line(), "ESK;411-A;000123/2019;Í vinnslu;1e999;"}, "0",
         {"2301401"}, {"60.50", "12.25", ".25"}, false, false, {"Villa sækja prósentur Overflow"}},
        {"refused", {}, "", {}, {"", "", ""}, false, false, {"Gat ekki sótt gögn!"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        boxes->clear();
        // An empty svar stands for a refusal: 849 is then answered with the code 100 and no lines,
        // which must leave the number and the totals empty and give exactly one box.
        if (c.svar.isEmpty())
            server.on(849).sql(100).once();
        else
            serve(c.svar);
        frmEignaskipting *w = opna();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Prósentur eignaskiptingar");
        EXPECT_EQ(w->lblLandnr()->text(), "L100230");
        EXPECT_EQ(w->lblMhlnr()->text(), "01");
        EXPECT_EQ(w->lblheiti()->text(), "Lyngásvegur 3, íbúðarhús");
        EXPECT_EQ(w->txtskjalnr()->text(), c.skjalnr);
        EXPECT_EQ(dalkur(w->sprProsentur(), ec::Matsnr), c.matsnr);
        EXPECT_EQ(samtolur(w), c.samtals);
        // A number of one character counts as none here: "0" and "7" both leave the approve button
        // off, while kSkjalA and kSkjalB switch it on.
        EXPECT_EQ(w->cmdsamthykkja()->isEnabled(), c.samthykkja);
        EXPECT_EQ(w->cmdskoda()->isVisible(), c.skoda);
        EXPECT_EQ(boxes->texts(), c.kassar);
        EXPECT_EQ(sent({684, 849}), (QStringList{"684\t1\t5000230;", "849\t40\t100230;01"}));
        // The window has to go before the next case. One that still shows part 01 only comes
        // forward when the same part is opened again, so the next reply would not be asked for.
        frmEignaskipting::unloadWindow();
        // Clearing the rules also takes away the answer to 684, which each opening asks for the
        // heading, so it is set again here for the next case.
        server.clearRules();
        server.on(684, "5000230;").line("Lyngásvegur 3, íbúðarhús");
    }
}

TEST_F(DeclarationWindow, AUnitRowShowsItsTwelveFields)
{
    Eining e;
    e.skrad = "12";
    e.dags = "03/02/2021";
    e.skjalnr = kSkjalA;
    serve({kSkjalA, e.line()});
    frmEignaskipting *w = opna();
    // The reply carries decimal points and the grid shows decimal commas, so 60.1234 appears as
    // 60,1234. The computed shares keep four decimals and the entered ones two.
    EXPECT_EQ(rod(w->sprProsentur(), 1), (QStringList{"2301401", "2301401", "0101", "0101", "60,1234", "55,5678",
                                                      "60,50", "12,25", "0,25", "12", "03/02/2021", kSkjalA}));
    // Columns and rows count from 1. Only the three entered shares, columns 7 to 9, may be
    // unlocked; the computed shares and the columns filled in by a save must refuse typing.
    for (int d = 1; d <= ec::Count; ++d)
        EXPECT_EQ(w->sprProsentur()->isLocked(d, 1), d < ec::InnslMhl || d > ec::InnslHus) << d;
}

// With more than one declaration the opening stops in the picker. Giving it up leads to the
// question only when no number is recorded; with kSkjalA recorded that number simply stays. In the
// first case only the second declaration is scanned, so the view button must follow the one
// chosen, not the first in the list.
TEST_F(DeclarationWindow, SeveralDeclarationsAreOfferedInThePicker)
{
    enum Val { Seinni, Haetta };
    const struct
    {
        const char *name;
        QString lina1;
        QStringList skjol;
        Val val;
        int svar;          // to the question; 0: none asked
        QStringList listi; // the picker's rows
        QString skjalnr;
        bool skoda;
        bool lokast;
    } cases[] = {
        {"the second chosen", "0", {kEskAOskonnud, "ESK;411-B;000007/2018;Samþykkt;1;"}, Seinni, 0,
         {kSkjalA + "|Í vinnslu", kSkjalB + "|Samþykkt"}, kSkjalB, true, false},
        {"none chosen, none recorded, give up", "0", {kEskA, kEskB}, Haetta, 6,
         {kSkjalA + "|Í vinnslu", kSkjalB + "|Samþykkt"}, "0", false, true},
        {"none chosen, none recorded, stay", "0", {kEskA, kEskB}, Haetta, 7,
         {kSkjalA + "|Í vinnslu", kSkjalB + "|Samþykkt"}, "0", false, false},
        {"none chosen, one recorded", kSkjalA, {kEskA, kEskB}, Haetta, 0,
         {kSkjalA + "|Í vinnslu", kSkjalB + "|Samþykkt"}, kSkjalA, true, false},
        {"a number given twice is listed once", "0", {kEskA, kEskA, kEskB}, Seinni, 0,
         {kSkjalA + "|Í vinnslu", kSkjalB + "|Samþykkt"}, kSkjalB, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        server.clearRules();
        server.on(684).line("Lyngásvegur 3");
        // The reply in its order: the recorded number, one unit, then the declarations. With kEskA
        // given twice before kEskB the picker must show two rows, and row index 1 is then kSkjalB;
        // were the repeat listed, the same index would choose kSkjalA.
        serve(QStringList{c.lina1, Eining().line()} + c.skjol);
        QStringList listi;
        QString titill;
        // Set up before the window is opened, because the picker comes up during the opening and
        // this handler has to be waiting to end it.
        WhenModal<frmVelja> velja([&](frmVelja &v) {
            titill = v.windowTitle();
            QTreeWidget *l = v.lstListi();
            EXPECT_EQ(l->headerItem()->text(0), "Skjalnúmer");
            EXPECT_EQ(l->headerItem()->text(1), "Staða");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                listi << l->topLevelItem(i)->text(0) + '|' + l->topLevelItem(i)->text(1);
            if (c.val == Seinni) {
                l->setCurrentItem(l->topLevelItem(1));
                QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
            } else {
                QTest::mouseClick(v.cmdHaetta(), Qt::LeftButton);
            }
        });
        // The answer is queued ahead for the same reason: the question is put while the window is
        // still opening.
        if (c.svar)
            boxes->answer(c.svar);
        frmEignaskipting *w = opna();
        EXPECT_EQ(velja.shown(), 1);
        EXPECT_EQ(titill, "Veldu eignaskiptayfirlýsingu");
        EXPECT_EQ(listi, c.listi);
        if (c.svar) {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, "Ekkert skjal valið, viltu hætta við að opna skráningarmynd");
            // Only the low four bits of the style are compared, so whatever it adds in steps of 16
            // does not matter: 4, 36 and 52 would all pass.
            EXPECT_EQ(boxes->last().style % 16, 4);
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
        // After answer 6 the window is gone, so w must not be touched below this point.
        if (c.lokast) {
            EXPECT_TRUE(farinn());
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtskjalnr()->text(), c.skjalnr);
        EXPECT_EQ(w->cmdskoda()->isVisible(), c.skoda);
        // Activated again, the window stays.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
        EXPECT_FALSE(farinn());
        frmEignaskipting::unloadWindow();
    }
}

// Leaving a changed cell sends the whole row, not just the one value: the typed 45.5 goes out as
// 45.50 together with the untouched 12.25 and 0.25.
TEST_F(DeclarationWindow, AChangedRowIsSavedWhenItsCellIsLeft)
{
    server.on(850).result(0);
    serve({"0", Eining().line(), onnur().line(), kEskA});
    frmEignaskipting *w = opna();
    SpreadGrid *g = w->sprProsentur();
    server.clearLog();
    slaInn(g, ec::InnslMhl, 1, QStringLiteral("45.5"));
    EXPECT_EQ(server.requestLines(), QStringList{"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;"});
    // The last three columns were empty before. A successful save fills them from what was sent,
    // the 5 and the document number, and adds the current date.
    EXPECT_EQ(rod(g, 1).mid(ec::Skrad - 1),
              (QStringList{"5", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), kSkjalA}));
    // The totals follow the edit at once: 45.50 + 39.50 = 85.00, while the other two columns keep
    // their sums of 12.75 and .50.
    EXPECT_EQ(samtolur(w), (QStringList{"85.00", "12.75", ".50"}));
    EXPECT_EQ(g->activeCol(), ec::InnslLod);
    // Moving on without a further change sends nothing.
    server.clearLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(server.requestLines(), QStringList());
    EXPECT_EQ(rod(g, 2).mid(ec::Skrad - 1), (QStringList{"", "", ""}));
    EXPECT_EQ(boxes->count(), 0);
}

// Two different stops. Without a usable number the typing itself is turned away, nothing is sent
// and the focus goes to the number box. With a number the row is sent and refused, and the grid
// stays on the cell so that the value can be put right.
TEST_F(DeclarationWindow, WithoutADocumentNumberOrWithARefusedSaveTheCellStays)
{
    const struct
    {
        const char *name;
        QString lina1;
        int sql; // of 850
        QStringList sent;
        QStringList kassar;
        int style;
        // An empty name also marks the refused-save case: the loop reads it to choose between
        // typing a whole value and leaving the cell, and typing a single key.
        QString fokus; // object name of the focus afterwards
        int dalkur;    // the grid's active column afterwards
    } cases[] = {
        {"typing without a number", "0", 0, {}, {"Skjalnúmer hefur ekki verið skráð. Skráið það fyrst."}, 48,
         "txtskjalnr", ec::InnslMhl},
        {"typing with a number of one character", "7", 0, {},
         {"Skjalnúmer hefur ekki verið skráð. Skráið það fyrst."}, 48, "txtskjalnr", ec::InnslMhl},
        {"a refused save", kSkjalA, 100, {"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;"},
         {"Tókst ekki að vista færslu fyrir 2301401"}, 0, "", ec::InnslMhl},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        server.clearRules();
        server.on(684).line("Lyngásvegur 3");
        server.on(850).sql(c.sql);
        serve({c.lina1, Eining().line()});
        frmEignaskipting *w = opna();
        SpreadGrid *g = w->sprProsentur();
        server.clearLog();
        // Without a number the first key already stops the typing.
        if (c.fokus.isEmpty())
            slaInn(g, ec::InnslMhl, 1, QStringLiteral("45.5"));
        else
            slaInn(g, ec::InnslMhl, 1, QStringLiteral("4"), false);
        EXPECT_EQ(server.requestLines(), c.sent);
        EXPECT_EQ(boxes->texts(), c.kassar);
        // A refused row keeps what was typed, unsaved.
        EXPECT_EQ(g->text(ec::InnslMhl, 1), c.fokus.isEmpty() ? "45,50" : "60,50");
        // The count is tested first because last() needs a box to be there; when none came, the
        // comparison of the texts above has already failed the case.
        if (!c.kassar.isEmpty() && boxes->count() > 0) {
            EXPECT_EQ(boxes->last().style, c.style);
        }
        if (!c.fokus.isEmpty()) {
            EXPECT_EQ(w->focusWidget(), w->txtskjalnr());
        }
        EXPECT_EQ(g->activeCol(), c.dalkur);
        // The columns that a save fills must stay empty, or a refused row would look like a
        // recorded one.
        EXPECT_EQ(rod(g, 1).mid(ec::Skrad - 1), (QStringList{"", "", ""}));
        frmEignaskipting::unloadWindow();
    }
}

// Approving copies the two computed shares, rounded to two decimals, over the entered ones:
// 60.1234 becomes 60.12 and 55.5678 becomes 55.57, and the third share stays 0.25. The two menu
// operations change only the third share, taking 12.25 from the land share or 60.50 from the part
// share of the same row.
TEST_F(DeclarationWindow, BatchOperationsSaveEveryRowAndReloadThePart)
{
    enum Adgerd { Samthykkja, LodIHus, MhlIHus };
    const QString a = "850\t40\t2301401;" + kSkjalA + ';';
    const QString b = "850\t40\t2301402;" + kSkjalA + ';';
    const struct
    {
        const char *name;
        Adgerd adgerd;
        int sqlFyrri; // 850 of the first row
        QStringList sent;
        QStringList kassar;
        int sqlSeinni = 0; // of the second
    } cases[] = {
        {"approve the computed", Samthykkja, 0,
         {a + "60.12;55.57;0.25;5;", b + "39.88;44.43;0.25;5;", "849\t40\t100230;01"}, {}},
        {"land shares to the building", LodIHus, 0,
         {a + "60.50;12.25;12.25;5;", b + "39.50;0.50;0.50;5;", "849\t40\t100230;01"}, {}},
        {"part shares to the building", MhlIHus, 0,
         {a + "60.50;12.25;60.50;5;", b + "39.50;0.50;39.50;5;", "849\t40\t100230;01"}, {}},
        // Each row is its unit's own record: a refused one is told, the next one still
        // goes, and the reload shows what the server holds.
        {"a refused row", MhlIHus, 100,
         {a + "60.50;12.25;60.50;5;", b + "39.50;0.50;39.50;5;", "849\t40\t100230;01"},
         {"Tókst ekki að vista færslu fyrir 2301401"}},
        {"approve the computed, a refused row", Samthykkja, 100,
         {a + "60.12;55.57;0.25;5;", b + "39.88;44.43;0.25;5;", "849\t40\t100230;01"},
         {"Tókst ekki að vista færslu fyrir 2301401"}},
        {"approve the computed, both refused", Samthykkja, 100,
         {a + "60.12;55.57;0.25;5;", b + "39.88;44.43;0.25;5;", "849\t40\t100230;01"},
         {"Tókst ekki að vista færslu fyrir 2301401", "Tókst ekki að vista færslu fyrir 2301402"}, 100},
    };
    // The answer to a box comes from the box's own loop, as in the program.
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        server.clearRules();
        server.on(684).line("Lyngásvegur 3");
        // One rule for each unit, matched on the start of the request, lets the first row be
        // refused while the second is accepted. That is how a case shows that a refusal does not
        // stop the rows after it.
        server.on(850, "2301401;").prefix().sql(c.sqlFyrri);
        server.on(850, "2301402;").prefix().sql(c.sqlSeinni);
        server.on(850).sql(0);
        // Opened with none recorded; reloaded, the number the rows were saved with.
        server.on(849, "100230;01").reply({"0", Eining().line(), onnur().line(), kEskA, kEskB}).once();
        serve({kSkjalA, Eining().line(), onnur().line(), kEskA, kEskB});
        // The picker is expected once, for the opening. An opening offers it even when a number is
        // recorded, as the picker test shows, so a reload that went through the same steps would
        // bring it up a second time.
        WhenModal<frmVelja> velja([](frmVelja &v) {
            v.lstListi()->setCurrentItem(v.lstListi()->topLevelItem(0));
            QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
        });
        frmEignaskipting *w = opna();
        ASSERT_EQ(w->txtskjalnr()->text(), kSkjalA);
        server.clearLog();
        if (c.adgerd == Samthykkja) {
            QTest::mouseClick(w->cmdsamthykkja(), Qt::LeftButton);
        } else {
            SpreadGrid *g = w->sprProsentur();
            // The click falls on row 1 only, yet both rows are expected to be sent: the operation
            // works on the whole table and not on the row under the pointer. The point is in
            // viewport coordinates, so the mouse events go to the viewport and not to the grid.
            const QPoint p = g->cellRect(ec::InnslHus, 1).center();
            QTest::mousePress(g->viewport(), Qt::RightButton, {}, p);
            QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, p);
            QMenu *valmynd = w->mnueskadgerdir();
            // The menu is open while the test runs on, so it does not block. The check comes
            // before the action's place in it is used for the click.
            ASSERT_TRUE(valmynd->isVisible());
            QAction *atridi = valmynd->findChild<QAction *>(c.adgerd == LodIHus ? "mnuAfritafraLodIhus"
                                                                                 : "mnuAfritaFraMhlIhus");
            QTest::mouseClick(valmynd, Qt::LeftButton, {}, valmynd->actionGeometry(atridi).center());
            EXPECT_FALSE(valmynd->isVisible());
        }
        // The order matters: both saves go out in row order before 849. A reload sent earlier
        // would bring back the shares from before the operation.
        EXPECT_EQ(sent({849, 850}), c.sent);
        EXPECT_EQ(boxes->texts(), c.kassar);
        // The status line keeps the refusal's words.
        EXPECT_EQ(korvall::statusLineText(), c.kassar.isEmpty() ? QString() : "Fann ekki færslu");
        // The reload offers no picker and keeps the declaration.
        EXPECT_EQ(velja.shown(), 1);
        EXPECT_EQ(w->txtskjalnr()->text(), kSkjalA);
        EXPECT_TRUE(w->cmdskoda()->isVisible());
        frmEignaskipting::unloadWindow();
    }
}

TEST_F(DeclarationWindow, BatchOperationsWithoutADocumentNumberSendNothing)
{
    serve({"0", Eining().line()});
    frmEignaskipting *w = opna();
    server.clearLog();
    // The handlers are called directly because the approve button is off while the number is "0",
    // and a click on it would not reach the guard under test. Each handler has to refuse by
    // itself, hence two boxes.
    w->cmdsamthykkja_Click();
    w->mnuAfritafraLodIhus_Click();
    EXPECT_EQ(server.requestLines(), QStringList());
    ASSERT_EQ(boxes->texts(), QStringList(2, "Skjalnúmer hefur ekki verið skráð. Skráið það fyrst."));
    EXPECT_EQ(boxes->last().style, 48);
}

// The steps run on one window and build on each other: down to part 02, against the lower end,
// back up to part 01, against the upper end. Both keys must work from the grid and from the number
// box, and the hub's active row has to move along with the window.
TEST_F(DeclarationWindow, PageKeysMoveThroughTheHubsParts)
{
    serve({kSkjalA, Eining().line()});
    serve({kSkjalB, onnur().line()}, QStringLiteral("02"));
    frmEignaskipting *w = opna();
    const struct
    {
        Qt::Key key;
        bool iReit; // pressed in the document-number box, else in the grid
        QStringList sent;
        QString mhl;
        int hubLina;
        QString stada;
    } steps[] = {
        {Qt::Key_PageDown, false, {"684\t1\t5000231;", "849\t40\t100230;02"}, "02", 2, ""},
        {Qt::Key_PageDown, true, {}, "02", 2, "Ekki fleiri færslur"},
        {Qt::Key_PageUp, true, {"684\t1\t5000230;", "849\t40\t100230;01"}, "01", 1, ""},
        {Qt::Key_PageUp, false, {}, "01", 1, "Ekki fleiri færslur"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << s.mhl.toStdString() << ' ' << s.stada.toStdString());
        server.clearLog();
        // The status line is emptied before each key, so that the end-of-list message of one step
        // cannot be taken for the result of the next. The beeps are compared as a difference for
        // the same reason.
        SkrifaStodulinu(QString());
        const int beeps = korvall::beepCount();
        QTest::keyClick(s.iReit ? static_cast<QWidget *>(w->txtskjalnr()) : w->sprProsentur(), s.key);
        // A move asks for the heading by the number of the new part, 5000231 for part 02, and then
        // for its division data. At either end nothing at all is sent.
        EXPECT_EQ(server.requestLines(), s.sent);
        EXPECT_EQ(w->lblMhlnr()->text(), s.mhl);
        EXPECT_EQ(hub->activeRow(), s.hubLina);
        EXPECT_EQ(korvall::statusLineText(), s.stada);
        EXPECT_EQ(korvall::beepCount() - beeps, s.stada.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(w->txtskjalnr()->text(), kSkjalA);
}

// Every way out saves the changed row first, and a refused save cancels the move or the closing:
// no 849 follows and the window still shows part 01. Page Up on the first part saves too, although
// there is no part to move to.
TEST_F(DeclarationWindow, AChangedRowIsSavedBeforeTheWindowMovesOrCloses)
{
    enum Hvernig { SidaNidur, SidaUpp, TilBaka, Esc, Lokunarhnappur };
    // What the Delete case sends: the emptied share goes out as 0.00 and not as an empty field,
    // beside the unchanged 60.50 and 12.25.
    const QString vistun = "850\t40\t2301401;" + kSkjalA + ";60.50;12.25;0.00;5;";
    const struct
    {
        const char *name;
        Hvernig hvernig;
        bool opinnReitur; // typed into col 7 and not left; else col 9 emptied with Delete
        int sql;
        QStringList sent;
        bool opinn; // the window afterwards
        QString mhl;
        QStringList kassar;
    } cases[] = {
        {"Page Down", SidaNidur, false, 0, {vistun, "849\t40\t100230;02"}, true, "02", {}},
        {"Page Down in an open cell", SidaNidur, true, 0,
         {"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;", "849\t40\t100230;02"}, true, "02", {}},
        {"Page Down refused", SidaNidur, false, 100, {vistun}, true, "01",
         {"Tókst ekki að vista færslu fyrir 2301401"}},
        {"Page Up past the first", SidaUpp, false, 0, {vistun}, true, "01", {}},
        {"Til baka", TilBaka, false, 0, {vistun}, false, "", {}},
        {"Til baka refused", TilBaka, false, 100, {vistun}, true, "01", {"Tókst ekki að vista færslu fyrir 2301401"}},
        {"Escape", Esc, false, 0, {vistun}, false, "", {}},
        {"the close box refused", Lokunarhnappur, false, 100, {vistun}, true, "01",
         {"Tókst ekki að vista færslu fyrir 2301401"}},
        {"the close box", Lokunarhnappur, false, 0, {vistun}, false, "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        server.clearRules();
        server.on(684).line("Lyngásvegur 3");
        server.on(850).sql(c.sql);
        serve({kSkjalA, Eining().line()});
        serve({kSkjalB, onnur().line()}, QStringLiteral("02"));
        // Page Down in an earlier case moves the hub to row 2, so each case puts it back on row 1
        // before opening.
        hub->setActiveCell(1, 1);
        frmEignaskipting *w = opna();
        SpreadGrid *g = w->sprProsentur();
        server.clearLog();
        if (c.opinnReitur) {
            slaInn(g, ec::InnslMhl, 1, QStringLiteral("45.5"), false);
        } else {
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(ec::InnslHus, 1);
            QTest::keyClick(g, Qt::Key_Delete);
        }
        // Neither the open editor nor the Delete may have sent anything yet; otherwise the save
        // seen below could not be credited to the way out that is being tested.
        ASSERT_EQ(server.requestLines(), QStringList());
        switch (c.hvernig) {
        case SidaNidur:
            // The key goes to whatever has the focus. In the open-cell case that is where the
            // value is being typed, so this also checks that Page Down is not swallowed there and
            // that the unfinished 45.5 is taken into the row first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            break;
        case SidaUpp:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
            break;
        case TilBaka:
            w->cmdloka()->click();
            break;
        case Esc:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Lokunarhnappur:
            w->close();
            break;
        }
        EXPECT_EQ(sent({849, 850}), c.sent);
        EXPECT_EQ(boxes->texts(), c.kassar);
        EXPECT_EQ(!farinn(), c.opinn);
        if (c.opinn) {
            EXPECT_EQ(frmEignaskipting::loaded()->lblMhlnr()->text(), c.mhl);
        }
        frmEignaskipting::unloadWindow();
    }
}

// The semicolon parts the fields of a request, so one inside the number would push the shares
// after it out of their places. It is dropped both from a loaded number and from a typed one:
// "411;D;1" becomes "411D1", and 850 still carries that number as its second field and the three
// shares right after it.
TEST_F(DeclarationWindow, TheDocumentNumberTakesNoSeparator)
{
    server.on(850);
    serve({"411-C;000009/2020", Eining().line()});
    frmEignaskipting *w = opna();
    EXPECT_EQ(w->txtskjalnr()->text(), "411-C000009/2020");
    w->txtskjalnr()->clear();
    korvall::test::typeText(w->txtskjalnr(), QStringLiteral("411;D;1"));
    EXPECT_EQ(w->txtskjalnr()->text(), "411D1");
    server.clearLog();
    slaInn(w->sprProsentur(), ec::InnslLod, 1, QStringLiteral("1"));
    EXPECT_EQ(server.requestLines(), QStringList{"850\t40\t2301401;411D1;60.50;1.00;0.25;5;"});
}

// The addresses the desktop is asked to open, caught instead of opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Handlers are registered for the whole process, one for each scheme, and call the slot by its
    // name "open". The schemes that must not be opened are caught as well, so that a wrong opening
    // shows up in the list instead of reaching the desktop.
    UrlCatcher()
    {
        for (const char *s : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    // The registration points at this object, so it has to end with it; the catcher lives for one
    // case only.
    ~UrlCatcher() override
    {
        for (const char *s : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(DeclarationWindow, ViewOpensTheScannedCopyOnlyFromAWebAddress)
{
    // The document number as a query value in UTF-8 percent encoding: Þ is %C3%9E, the space %20,
    // á %C3%A1 and the slash %2F. The two parts of the number in the ESK line are joined by a
    // hyphen.
    const QString leit = QStringLiteral("/skjalavefur/leita.aspx?searchItem=3&searchValue=411-%C3%9E-12%20%C3%A1%2F2019");
    // The setting may be the full address of the search page, a folder with a closing slash, or a
    // bare host. The search path must appear once in each result, and a folder such as /gogn and a
    // port are kept. Another scheme, or none, opens nothing.
    const struct
    {
        const char *stilling; // null: none set
        QString opnad;        // empty: nothing opened, the error box
    } cases[] = {
        {"https://skjol.example.invalid/Skjalavefur/Leita.aspx", "https://skjol.example.invalid" + leit},
        {"http://skjol.example.invalid:8080/gogn/", "http://skjol.example.invalid:8080/gogn" + leit},
        {"https://skjol.example.invalid", "https://skjol.example.invalid" + leit},
        {"file:///etc/Skjalavefur/Leita.aspx", ""},
        {"javascript:alert(1)", ""},
        {"skjol.example.invalid/Skjalavefur", ""},
        {nullptr, ""},
    };
    serve({"0", Eining().line(), "ESK;411-Þ;12 á/2019;Í vinnslu;1;"});
    const QString ini = QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The settings file as it was. Each case writes these bytes back before adding its own
    // setting, so nothing is left from the case before; the last case depends on that, since it
    // needs the setting to be absent.
    const QByteArray grunnur = f.readAll();
    f.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stilling ? c.stilling : "(none)");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(grunnur);
        f.close();
        if (c.stilling)
            writeSetting(QStringLiteral("SKJALAVEFUR"), QString::fromUtf8(c.stilling));
        boxes->clear();
        frmEignaskipting *w = opna();
        ASSERT_TRUE(w->cmdskoda()->isVisible());
        UrlCatcher urls;
        QTest::mouseClick(w->cmdskoda(), Qt::LeftButton);
        if (c.opnad.isEmpty()) {
            EXPECT_TRUE(urls.opened.isEmpty());
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Villa: 5 "))) << boxes->last().text.toStdString();
            // A setting that is not there is told as missing, not as an empty address.
            if (!c.stilling)
                EXPECT_EQ(boxes->last().text, QStringLiteral("Villa: 5 Slóð skjalaleitar (SKJALAVEFUR) er ekki í stillingum"));
            else
                EXPECT_TRUE(boxes->last().text.endsWith(QStringLiteral("\"") + QString::fromUtf8(c.stilling) + u'"'));
        } else {
            ASSERT_EQ(urls.opened.size(), 1);
            // Compared fully encoded, because the default text form of a QUrl decodes some
            // characters and could hide a wrong encoding.
            EXPECT_EQ(urls.opened.first().toString(QUrl::FullyEncoded), c.opnad);
            EXPECT_EQ(boxes->count(), 0);
        }
        frmEignaskipting::unloadWindow();
    }
}

// The menu item again while the window shows a part: the same part only comes forward
// as it stands; another part (the hub's part 02 while part 01 shows) saves the row typed
// on part 01 for part 01, then shows part 02 alone, its labels, rows, totals and
// declaration, and what the window sends afterwards is part 02's.
TEST_F(DeclarationWindow, TheMenuItemAgainForAnotherPartShowsThatPartAlone)
{
    // The one unit of part 02, with every value different from part 01's, so that a number, share
    // or total left over from part 01 is seen at once.
    Eining b;
    b.fastanr = b.matsnr = "2402201";
    b.epilog = b.fepilog = "0201";
    b.rmhl = "100.0000";
    b.rlod = "30.0000";
    b.imhl = "90.00";
    b.ilod = "20.00";
    b.ihus = "5.00";
    const struct
    {
        const char *name;
        const char *mhl;
        const char *heinum;
        QStringList secondReply; // 849 of part 02; empty for the same part
        QStringList opening;     // what the second opening sends
        QStringList shows;       // labels, declaration, totals and rows afterwards
        QStringList approving;   // what "Samþykkja reiknaðar" then sends
    } cases[] = {
        {"the same part", "01", "5000230", {}, {},
         {"01", "L100230", "Lyngásvegur 3, íbúðarhús", kSkjalA, "60.50|12.25|.25", "2301401|60,50"},
         {"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;",
          "850\t40\t2301401;" + kSkjalA + ";60.12;55.57;0.25;5;", "849\t40\t100230;01"}},
        {"another part with its own declaration", "02", "5000231", {kSkjalB, b.line(), kEskB},
         {"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;", "849\t40\t100230;02"},
         {"02", "L100230", "Lyngásvegur 3, bílskúr", kSkjalB, "90.00|20.00|5.00", "2402201|90,00"},
         {"850\t40\t2402201;" + kSkjalB + ";100.00;30.00;5.00;5;", "849\t40\t100230;02"}},
        {"another part without a declaration", "02", "5000231", {"0", b.line()},
         {"850\t40\t2301401;" + kSkjalA + ";45.50;12.25;0.25;5;", "849\t40\t100230;02"},
         {"02", "L100230", "Lyngásvegur 3, bílskúr", "0", "90.00|20.00|5.00", "2402201|90,00"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        server.clearRules();
        server.on(684, "5000230;").line("Lyngásvegur 3, íbúðarhús");
        server.on(684, "5000231;").line("Lyngásvegur 3, bílskúr");
        server.on(850);
        serve({kSkjalA, Eining().line(), kEskA});
        if (!c.secondReply.isEmpty())
            serve(c.secondReply, QStringLiteral("02"));
        frmEignaskipting *w = opna();
        ASSERT_NE(w, nullptr);
        // A percentage typed on part 01, its cell still open (the part shown keeps it).
        slaInn(w->sprProsentur(), ec::InnslMhl, 1, QStringLiteral("45.5"), false);
        server.clearLog();
        korvall::owners::doors().frmEignaskipting(uppgjor::kLandnr, uppgjor::kBirtLandnr, QLatin1String(c.mhl),
                                                  QLatin1String(c.heinum));
        QCoreApplication::processEvents();
        // The window is reused and not built anew, so w stays valid for the checks below.
        EXPECT_EQ(frmEignaskipting::loaded(), w);
        const QChar n = QLatin1Char('\n');
        EXPECT_EQ(sent({849, 850}).join(n).toStdString(), c.opening.join(n).toStdString());
        SpreadGrid *g = w->sprProsentur();
        QStringList shows{w->lblMhlnr()->text(), w->lblLandnr()->text(), w->lblheiti()->text(),
                          w->txtskjalnr()->text(), samtolur(w).join('|')};
        // All rows are listed, so a row of part 01 left in the grid would lengthen the list and
        // fail the comparison. For the same part the cell reads 60,50 and the total 60.50, because
        // the typed 45.5 is still in the open editor.
        for (int r = 1; r <= g->maxRows(); ++r)
            shows << g->text(ec::Matsnr, r) + '|' + g->text(ec::InnslMhl, r);
        EXPECT_EQ(shows.join(n).toStdString(), c.shows.join(n).toStdString());
        EXPECT_EQ(w->cmdsamthykkja()->isEnabled(), !c.approving.isEmpty());
        server.clearLog();
        // For the same part this click first saves the open cell as 45.50 and then sends the
        // approved 60.12 and 55.57. Without a declaration the button is off and the click must
        // send nothing.
        QTest::mouseClick(w->cmdsamthykkja(), Qt::LeftButton);
        EXPECT_EQ(sent({849, 850}).join(n).toStdString(), c.approving.join(n).toStdString());
        EXPECT_EQ(boxes->texts(), QStringList());
        frmEignaskipting::unloadWindow();
    }
}

#include "test_declarationwindow.moc"
