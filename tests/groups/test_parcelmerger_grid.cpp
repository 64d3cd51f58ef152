// The merger window's grid as the user works it: a saved merger request loaded and
// reconciled at the confirmation, the keep mark and its questions, rows added and
// deleted by keys, and the parcel picker writing its choice into the grid.
#include "parcelmergerfixture.h"

#include "faerslur.h"
#include "frmleit2.h"
#include "frmstofn2.h"
#include "frmvland2.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using samruni::Rad;
using samruni::rad;

namespace {

class ParcelMergerGrid : public samruni::ParcelMergerTest
{
};


// A saved request of A 310101 (kept), B 310102 and C 310103, all properties merging.
void savedRequest(korvall::fake::FakeServer &server)
{
    server.on(894, "310101;")
        .reply({"1;L310101;Holt 1;500;m²;0;310101;0;1", "0;L310102;Holt 2;600;m²;0;310102;0;1",
                "0;L310103;Holt 3;1,5;ha;0;310103;0;1", "&&&"});
}

} // namespace

// 894 fills the grid, marks the kept member without a question and ticks the box of
// all properties by its last line; 100 is silent, another answer says so.
TEST_F(ParcelMergerGrid, SavedRequestIsLoaded)
{
    const struct
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> rules;
        bool found;
        QStringList marks;
        QStringList boxes;
    } cases[] = {
        {"three members", savedRequest, true, {"L310101*", "L310102", "L310103"}, {}},
        {"none saved", [](auto &s) { s.on(894).sql(100); }, false, {""}, {}},
        {"a failure", [](auto &s) { s.on(894).result(5); }, false, {""}, {"Gat ekki sótt gögn!"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        grunnreglur();
        c.rules(server);
        server.clearLog();
        boxes->clear();
        opna();
        EXPECT_EQ(window->SaekjaSamruna("310101"), c.found);
        EXPECT_EQ(server.requestLines({894}), QStringList{"894\t40\t310101;"});
        EXPECT_EQ(merki(), c.marks);
        EXPECT_EQ(boxes->texts(), c.boxes);
        EXPECT_EQ(this->c<QCheckBox>("ChkSameinafasteignir")->isChecked(), c.found);
        EXPECT_EQ(window->gsamrunicol.isSet(), c.found);
        frmSamruni::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
}

// At the confirmation a member no row holds is taken out of the saved request before
// the upload; rows not in the request (empty or added) do not hide the members after
// them.
TEST_F(ParcelMergerGrid, ConfirmationReconcilesTheSavedRequest)
{
    const QString remove = QStringLiteral("893\t1\t%1;0;0;2;");
    const struct
    {
        const char *name;
        std::function<void(ParcelMergerGrid &)> edit;
        bool removalFails;
        QStringList sent; // 893 and 787
        QStringList boxes;
    } cases[] = {
        {"C deleted with Ctrl+D",
         [](ParcelMergerGrid &t) {
             t.grid()->setActiveCell(3, 3);
             t.boxes->answer(6);
             QTest::keyClick(t.grid(), Qt::Key_D, Qt::ControlModifier);
         },
         false, {remove.arg("310103"), "787\t0\t1;14;310101#310102#;"}, {"Viltu eyða þessari línu (lnr L310103)"}},
        {"an empty row between A and B",
         [](ParcelMergerGrid &t) {
             t.grid()->insertRows(2, 1);
         },
         false, {"787\t0\t1;21;310101#310102#310103#;"}, {}},
        {"an added row before the others",
         [](ParcelMergerGrid &t) {
             t.grid()->insertRows(1, 1);
             t.grid()->setText(2, 1, "L310109");
             t.grid()->setText(7, 1, "310109");
             t.grid()->setText(6, 1, "0");
             t.grid()->setText(8, 1, "0");
         },
         false, {"787\t0\t1;28;310109#310101#310102#310103#;"}, {}},
        {"a failed removal stops",
         [](ParcelMergerGrid &t) {
             t.grid()->setActiveCell(2, 2);
             t.boxes->answer(6);
             QTest::keyClick(t.grid(), Qt::Key_D, Qt::ControlModifier);
         },
         true, {remove.arg("310102")}, {"Viltu eyða þessari línu (lnr L310102)", "Tókst ekki að taka til í samruna"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        grunnreglur();
        savedRequest(server);
        if (c.removalFails)
            server.on(893, "310102;0;0;2;").result(3);
        opna();
        ASSERT_TRUE(window->SaekjaSamruna("310101"));
        boxes->clear();
        c.edit(*this);
        server.clearLog();
        stadfesta();
        EXPECT_EQ(server.requestLines({893, 787}), c.sent);
        EXPECT_EQ(boxes->texts(), c.boxes);
        frmSamruni::unloadWindow();
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
}

// The keep mark by the box, the right button's menu and Ctrl+H: no question while no
// row carries it, a question to take it off or move it, and "No" leaves it whole.
TEST_F(ParcelMergerGrid, KeepMarkAsksBeforeItMoves)
{
    const QString stop = QStringLiteral("Hætta við að halda landeignanúmeri L310101");
    const QString move = stop + QStringLiteral(" og setja L310102 í staðinn");
    const struct
    {
        const char *name;
        bool keptFirst;  // row 1 carries the mark before
        int row;         // the row acted on
        int how;         // 0 the box, 1 the menu, 2 Ctrl+H
        int answer;      // 6 Yes, 7 No
        QStringList boxes;
        QStringList marks;
    } cases[] = {
        {"none kept: the box marks", false, 2, 0, 0, {}, {"L310101", "L310102*", "L310103"}},
        {"none kept: the menu marks", false, 3, 1, 0, {}, {"L310101", "L310102", "L310103*"}},
        {"the kept row's box, Yes", true, 1, 0, 6, {stop}, {"L310101", "L310102", "L310103"}},
        {"the kept row's box, No", true, 1, 0, 7, {stop}, {"L310101*", "L310102", "L310103"}},
        {"another row's box, Yes", true, 2, 0, 6, {move}, {"L310101", "L310102*", "L310103"}},
        {"another row's box, No", true, 2, 0, 7, {move}, {"L310101*", "L310102", "L310103"}},
        {"another row by Ctrl+H, Yes", true, 2, 2, 6, {move}, {"L310101", "L310102*", "L310103"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opna();
        setjaRadir({rad("310101"), rad("310102"), rad("310103")});
        if (c.keptFirst)
            smellaHak(1);
        boxes->clear();
        if (c.answer)
            boxes->answer(c.answer);
        korvall::SpreadGrid *g = grid();
        if (c.how == 0) {
            smellaHak(c.row);
        } else if (c.how == 1) {
            const QPoint at = g->cellRect(3, c.row).center();
            QTest::mouseClick(g->viewport(), Qt::RightButton, {}, at);
            QMenu *menu = window->mnuHalda();
            ASSERT_TRUE(menu->isVisible());
            QAction *item = menu->actions().first();
            EXPECT_EQ(item->text(), "Halda landeignanúmeri " + g->text(2, c.row));
            item->trigger();
            menu->hide();
        } else {
            g->setActiveCell(3, c.row);
            QTest::keyClick(g, Qt::Key_H, Qt::ControlModifier);
        }
        EXPECT_EQ(boxes->texts(), c.boxes);
        EXPECT_EQ(merki(), c.marks);
        frmSamruni::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
}

// Ctrl+H while a name is being typed: the name stays as it was, the row is marked.
TEST_F(ParcelMergerGrid, CtrlHKeepsTheNameBeingEdited)
{
    opna();
    setjaRadir({rad("310101"), rad("310102")});
    korvall::SpreadGrid *g = grid();
    g->setFocus();
    g->setActiveCell(3, 2);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit *editor = g->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor && editor->isVisible()) << "the cell's editor is open";
    EXPECT_EQ(editor->text(), "Holt 310102");
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(g->text(3, 2), "Holt 310102");
    EXPECT_EQ(merki(), (QStringList{"L310101", "L310102*"}));
}

// Ctrl+D takes one row off, asked first, and never the last one; Tab past the last
// cell and Down on the last row give a new row when the row holds a parcel.
TEST_F(ParcelMergerGrid, KeysAddAndDeleteRows)
{
    opna();
    setjaRadir({rad("310101"), rad("310102")});
    korvall::SpreadGrid *g = grid();
    g->setFocus();

    // "No" keeps the row.
    g->setActiveCell(2, 1);
    boxes->answer(7);
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(g->maxRows(), 2);
    boxes->answer(6);
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(merki(), QStringList{"L310102"});
    boxes->answer(6);
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(merki(), QStringList{""}) << "one empty row stays";
    EXPECT_EQ(boxes->texts(), (QStringList{"Viltu eyða þessari línu (lnr L310101)",
                                           "Viltu eyða þessari línu (lnr L310101)",
                                           "Viltu eyða þessari línu (lnr L310102)"}));

    // An empty last row gets no row after it.
    g->setActiveCell(5, 1);
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->maxRows(), 1);

    g->setText(2, 1, "L310101");
    g->setActiveCell(5, 1);
    QTest::keyClick(g, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->maxRows(), 2);
    EXPECT_EQ(g->activeRow(), 2);
    g->setText(2, 2, "L310102");
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->maxRows(), 3);
    EXPECT_EQ(g->activeRow(), 3);
    EXPECT_EQ(g->activeCol(), 2);
}

// "Velja fleiri": the search, the picker's choice into the active empty row with its
// counts (462), and the register selected no more after it.
TEST_F(ParcelMergerGrid, PickerWritesTheChosenParcelIntoTheGrid)
{
    server.on(646, "310102; ;")
        .reply({"9100;00;00031020;310102;Íbúðarlóð;G;640.0;m2;1;0;Holtsvegur;2;Lyngvíkurbær;0;0;;0;L310102;"});
    server.on(520, "310102;").reply({"321;x;B;321;"});
    // Taken whole: it waits for its confirmation.
    server.on(721, "310102;").reply({"Staðfesta;*;"});
    server.on(712).result(0);
    server.on(462, "310102;").reply({"0;2;"});
    opna();
    setjaRadir({rad("310101")});
    grid()->setMaxRows(2);
    grid()->setActiveCell(2, 2);
    samruni::WhenShown search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        korvall::test::typeText(leit.txtPLandnr(), QStringLiteral("310102"));
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    samruni::WhenShown picker("frmVLand2", [](QWidget &w) {
        auto &p = static_cast<frmVLand2 &>(w);
        p.sprLand()->setActiveCell(4, 1);
        QTest::mouseClick(p.Command1(), Qt::LeftButton);
    });
    server.clearLog();
    QTest::mouseClick(c<QPushButton>("cmdBaetaVid"), Qt::LeftButton);
    EXPECT_EQ(search.shown(), 1);
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    QStringList row2;
    for (int col = 2; col <= 8; ++col)
        row2 << grid()->text(col, 2);
    EXPECT_EQ(row2, (QStringList{"L310102", "Holtsvegur 2", "640,00", "m2", "0", "310102", "2"}));
    EXPECT_EQ(server.requestLines({109}).last(), "109\t0\t0") << "the register stays selected";
}

// The parcel form's door shows the window modally with the form's row 1; "Til baka"
// or Esc closes it with nothing sent, and the next merger starts from an empty grid.
TEST_F(ParcelMergerGrid, LeavingWithoutConfirmingKeepsNothing)
{
    for (const char *how : {"Til baka", "Esc"}) {
        SCOPED_TRACE(how);
        const bool esc = QString::fromLatin1(how) == "Esc";
        QStringList shown;
        korvall::test::WhenModal<frmSamruni> user([&](frmSamruni &w) {
            shown << w.sprSamruni()->text(2, 1) + '|' + w.sprSamruni()->text(7, 1);
            if (esc)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.findChild<QPushButton *>("cmdTilbaka"), Qt::LeftButton);
        });
        server.clearLog();
        korvall::groups::doors().OpnaSamruna("Nyja", "9100-00",
                                             {"L310101", "Holt", "500", "m²", "0", "310101", "0"});
        EXPECT_EQ(user.shown(), 1);
        EXPECT_EQ(shown, QStringList{"L310101|310101"});
        EXPECT_TRUE(sent().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmSamruni::loaded(), nullptr);
        EXPECT_TRUE(korvall::groups::doors().SamrunaListi().isEmpty());
    }
}
