// The declarations in progress (frmAfgrESK) as the delivery asks them through the door
// SaekjaESK: listed (881) and shown only when there are some, the first with a count
// selected, the ticked ones marked processed (880) and the list fetched again.
#include "test_settlementfixture.h"

#include "boxloop.h"
#include "twips.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using korvall::test::WhenModal;

namespace {

// Asks for the declarations through the door and works the window from a WhenModal handler while
// saekja() is still running. The handler copies what it sees into local variables, and the checks
// on them follow once the call has returned, when the window may be gone. The handler must
// therefore leave the window closed, by its own button if the confirmation did not close it. The
// layout test alone makes the window directly, without the door.
class DeclarationsInProgress : public uppgjor::SettlementTest
{
protected:
    void saekja() { korvall::owners::doors().SaekjaESK(uppgjor::kLandnr); }
    // Flattens each row to number|count, with "|x" added when ticked and "|valin" when selected,
    // so that one comparison covers text, ticks and selection: a ticked, selected row reads
    // 411-A-000123/2019|1|x|valin.
    static QStringList listi(const frmAfgrESK &w)
    {
        QStringList l;
        for (int i = 0; i < w.LstEsk()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = w.LstEsk()->topLevelItem(i);
            l << it->text(0) + '|' + it->text(1) + (it->checkState(0) == Qt::Checked ? "|x" : "")
                    + (it->isSelected() ? "|valin" : "");
        }
        return l;
    }
    static void haka(frmAfgrESK &w, int i, bool on = true)
    {
        w.LstEsk()->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
};

// Request 880 carries the number without its first four characters, so kA is expected there as
// A-000123/2019 and the rules below must match that form.
const QString kA = QStringLiteral("411-A-000123/2019");
const QString kB = QStringLiteral("411-B-000007/2018");

} // namespace

TEST_F(DeclarationsInProgress, TheListShowsOnlyWithItemsAndSelectsTheFirstWithACount)
{
    // In the case of the repeated number the second 411-A-1 is dropped with its count of 3. The
    // row kept has count 0, so the selection passes on to 411-A-2 with 4. When all counts are 0
    // nothing is selected.
    const struct
    {
        const char *name;
        QStringList svar; // empty: the server's SQL code instead
        int sql;
        // Expected number of windows shown, 0 or 1; it also decides whether the title is checked.
        int synt;
        QStringList listi;
        QString stada;
    } cases[] = {
        {"counts 0, 0, 2, 5",
         {"411-A-1;x;0;", "411-A-2;x;0;", "411-A-3;x;2;", "411-A-4;x;5;", "&&&"}, 0, 1,
         {"411-A-1|0", "411-A-2|0", "411-A-3|2|valin", "411-A-4|5"}, ""},
        {"all counts 0", {"411-A-1;x;0;", "411-A-2;x;0;"}, 0, 1, {"411-A-1|0", "411-A-2|0"}, ""},
        {"a number given twice is listed once", {"411-A-1;x;0;", "411-A-1;x;3;", "411-A-2;x;4;"}, 0, 1,
         {"411-A-1|0", "411-A-2|4|valin"}, ""},
        {"an empty line ends the list", {"411-A-1;x;1;", "", "411-A-2;x;1;"}, 0, 1, {"411-A-1|1|valin"}, ""},
        {"none in progress", {}, 100, 0, {}, ""},
        {"refused", {}, 20001, 0, {}, "Tókst ekki að uppfæra færslu, sqlvilla: 20001 (beiðni 881)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        // With no lines to send, the rule answers with the SQL code: 100 means an empty list and
        // leaves the status line blank, while 20001 is told there. Neither opens the window.
        if (c.svar.isEmpty())
            server.on(881, "100230;").sql(c.sql);
        else
            server.on(881, "100230;").reply(c.svar);
        // Filled only inside the handler, so both stay empty when no window is shown, which is
        // what the empty listi of those cases expects.
        QStringList synt;
        QString titill;
        WhenModal<frmAfgrESK> gluggi([&](frmAfgrESK &w) {
            synt = listi(w);
            titill = w.windowTitle();
            korvall::test::expectNothingCut(&w);
            // Nothing is ticked on opening, so there is nothing to confirm yet.
            EXPECT_FALSE(w.cmdstadfesta()->isEnabled());
            QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
        });
        saekja();
        EXPECT_EQ(gluggi.shown(), c.synt);
        if (c.synt) {
            EXPECT_EQ(titill, "Eignaskiptayfirlýsingar sem verið er að vinna");
        }
        EXPECT_EQ(synt, c.listi);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
        EXPECT_EQ(server.requestLines(), QStringList{"881\t40\t100230;"});
        EXPECT_EQ(boxes->count(), 0);
        // The next case must start from a window without this one's rows.
        frmAfgrESK::unloadWindow();
    }
}

TEST_F(DeclarationsInProgress, ConfirmingMarksTheTickedOnesAndListsTheParcelAgain)
{
    const struct
    {
        const char *name;
        QStringList fyrst, sidan; // the two answers of 881
        QList<int> hakad;
        int sqlFyrsta;            // 880 of the first ticked
        QStringList sent;         // 880 and 881 after the confirmation
        bool lokast;              // the window closes by itself
        // No row here carries "|valin" after a new fetch, not even kA with its count of 1: the
        // first row with a count is selected on opening, not when the list is fetched again. The
        // unticked case fetches nothing and so keeps its selection.
        QStringList listi;        // the list afterwards
        QStringList kassar;
    } cases[] = {
        {"the last one", {kA + ";x;1;"}, {}, {0}, 0, {"880\t40\t100230;A-000123/2019;", "881\t40\t100230;"},
         true, {}, {}},
        {"one of two", {kA + ";x;1;", kB + ";x;0;"}, {kB + ";x;0;"}, {0}, 0,
         {"880\t40\t100230;A-000123/2019;", "881\t40\t100230;"}, false, {kB + "|0"}, {}},
        // Each ticked one stands on its own: the refused one stays, the next is marked.
        {"both, the first refused", {kA + ";x;1;", kB + ";x;0;"}, {kA + ";x;1;"}, {0, 1}, 20001,
         {"880\t40\t100230;A-000123/2019;", "880\t40\t100230;B-000007/2018;", "881\t40\t100230;"}, false,
         {kA + "|1"}, {"Tókst ekki að merkja færslu"}},
        {"a number of four characters", {"4110;x;1;"}, {}, {0}, 0, {"880\t40\t100230;;", "881\t40\t100230;"},
         true, {}, {}},
        {"ticked and unticked", {kA + ";x;1;"}, {}, {}, 0, {}, false, {kA + "|1|valin"}, {}},
    };
    // The answer to a box comes from the box's own loop, as in the program.
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        boxes->clear();
        // The first answer serves the opening and is used up; the second serves the fetch after
        // the confirmation.
        server.on(881, "100230;").reply(c.fyrst).once();
        server.on(881, "100230;").reply(c.sidan);
        // Only kA's payload gets sqlFyrsta. The rule without a payload accepts the rest, among
        // them kB and the empty number that "4110" leaves.
        server.on(880, "100230;A-000123/2019;").sql(c.sqlFyrsta);
        server.on(880).sql(0);
        bool lokast = false;
        QStringList eftir;
        bool virkur = false;
        WhenModal<frmAfgrESK> gluggi([&](frmAfgrESK &w) {
            // The 881 of the opening is dropped here, so sent() shows only what the confirmation
            // caused.
            server.clearLog();
            // Ticking and then unticking leaves the button enabled, as virkur checks, but
            // confirming then sends nothing and keeps the window open.
            if (c.hakad.isEmpty()) {
                haka(w, 0);
                haka(w, 0, false);
            }
            for (int i : c.hakad)
                haka(w, i);
            virkur = w.cmdstadfesta()->isEnabled();
            QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
            // Read before the handler presses "Til baka" itself, or every case would look as if
            // the window had closed on its own.
            lokast = !w.isVisible();
            eftir = listi(w);
            if (w.isVisible())
                QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
        });
        saekja();
        EXPECT_EQ(gluggi.shown(), 1);
        EXPECT_TRUE(virkur);
        EXPECT_EQ(sent({880, 881}), c.sent);
        EXPECT_EQ(lokast, c.lokast);
        if (!c.lokast) {
            EXPECT_EQ(eftir, c.listi);
        }
        EXPECT_EQ(boxes->texts(), c.kassar);
        if (!c.kassar.isEmpty() && boxes->count() > 0) {
            EXPECT_EQ(boxes->last().style, 0);
        }
        // The window is deleted later through the event queue, so the queue must be emptied before
        // loaded() can be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmAfgrESK::loaded(), nullptr);
    }
}

TEST_F(DeclarationsInProgress, TheLayoutFollowsTheWindowsSize)
{
    frmAfgrESK *w = frmAfgrESK::instance();
    w->show();
    w->resize(600, 400);
    const QPushButton *stadfesta = w->cmdstadfesta();
    const QPushButton *tilbaka = w->cmdTilBaka();
    // QRect::right() is x + width - 1, hence the + 1 to get the true edge; bottom() below is the
    // same.
    EXPECT_EQ(tilbaka->geometry().right() + 1, 600 - korvall::fromTwips(500));
    EXPECT_EQ(stadfesta->geometry().right() + 1, tilbaka->x() - korvall::fromTwips(100));
    EXPECT_EQ(stadfesta->y(), 400 - (stadfesta->height() + korvall::fromTwips(600)));
    EXPECT_EQ(w->LstEsk()->width(), 600 - korvall::fromTwips(500));
    EXPECT_EQ(w->LstEsk()->geometry().bottom() + 1, 400 - (stadfesta->height() + korvall::fromTwips(800)));
    // Too small for the button and its margins: the list's height must stop at 0 instead of
    // turning negative.
    w->resize(80, 60);
    EXPECT_EQ(w->LstEsk()->height(), 0);
}
