// Each grid and row of the table keeps its own change: a change refused in one grid or
// row is never stored for, nor asked about in, a row nobody typed in. A change refused
// where it stands (the cursor kept in its cell) keeps the user on its tab until it is
// mended; a row typed in is still stored, and asked about, as it is left.
#include "tablefixture.h"

#include "breytingamerki.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "inputduringwait.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

const QString kMerkiLykill = QStringLiteral("100200;01;");
const QString kMerkiSpurning = QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?");

// Every row-store request of the table's grids.
const std::initializer_list<int> kMerkiVistanir{613, 614, 615, 616, 617, 713, 419};

class BuildingTableChangeMarks : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5", "B\t0102\tGeymsla\tT\t0101;8"});
        serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400", "02\tÖnnur\t100\t300"});
        serve(250, {"Fyrsta;1;", "Önnur;2;"});
        serve(254, {});
        serve(249, {"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\t\t250\t50\t0",
                    "2000001\t01\t0202\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2000001\tA\t1\t80\tm²\t200\t30\t0"});
        // A flat with its stage and a storeroom without one: leaving the storeroom's row
        // stored would ask about its stage.
        serve(417, {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
                    "01001\t0\tGeymsla\t\t\t\t\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;"});
        w = open();
        ASSERT_NE(w, nullptr);
        server.clearLog();
        SkrifaStodulinu(QString());
    }

    void smella(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    // The space descriptions, as the user reaches them: "Rými", then its "Lýsing".
    void tilRymislysingar()
    {
        smella(w->tabLysing(), 2);
        if (w->tabLysing()->currentIndex() == 2)
            smella(w->tabEin(), 2);
    }
    // The grid in front of the user: the one holding the focus.
    static SpreadGrid *gridIFokus()
    {
        for (QWidget *f = QApplication::focusWidget(); f; f = f->parentWidget())
            if (auto *g = qobject_cast<SpreadGrid *>(f))
                return g;
        return nullptr;
    }
    // Types text into the cell (col, row) without leaving it.
    static void slaInn(SpreadGrid *g, int col, int row, const QString &text)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        korvall::test::typeText(g, text.left(1));
        if (text.size() > 1)
            korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    }
    static void smellaIReit(SpreadGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
        QCoreApplication::processEvents();
    }
    static void takki(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    QStringList vistanir() const { return sent(kMerkiVistanir); }
    // "&Hæðir", then "Ris" typed in the name of the empty last floor row and the row left
    // with Up: refused for its missing floor number, the change kept in the row.
    void risAnHaedarnumers()
    {
        smella(w->tabLysing(), 1);
        ASSERT_EQ(w->sprHaed()->maxRows(), 4);
        slaInn(w->sprHaed(), 2, 4, "Ris");
        takki(Qt::Key_Up);
        ASSERT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");
    }

    frmNyRein *w = nullptr;
};

} // namespace

// A usage code without a text is refused where it is typed. "Rými" is then clicked
// and the user goes on in the grid in front of them: the ownership tab stays, the
// refusal stays on the status line, no row of any grid is stored, no stage is asked
// about. Mended, the row is stored; the space descriptions then store none of their
// rows for the move through them, and a row typed in there is asked about and stored.
TEST_F(BuildingTableChangeMarks, ARefusedUsageCodeHoldsItsTabAndNoUntouchedRowIsStored)
{
    smella(w->tabLysing(), 5);
    SpreadGrid *eignir = w->sprEignir();
    ASSERT_EQ(eignir->maxRows(), 2);
    server.clearLog();
    slaInn(eignir, 6, 1, "123");
    takki(Qt::Key_Down);
    ASSERT_EQ(korvall::statusLineText(), "Notkunarkódi 123 ekki til");
    ASSERT_EQ(QPoint(eignir->activeCol(), eignir->activeRow()), QPoint(6, 1));

    boxes->clear();
    tilRymislysingar();
    EXPECT_EQ(w->tabLysing()->currentIndex(), 5);
    SpreadGrid *framan = gridIFokus();
    ASSERT_NE(framan, nullptr);
    EXPECT_EQ(framan, eignir);
    EXPECT_EQ(QPoint(eignir->activeCol(), eignir->activeRow()), QPoint(6, 1));
    EXPECT_EQ(korvall::statusLineText(), "Notkunarkódi 123 ekki til");
    // On in the grid in front: a row below, then out of it.
    smellaIReit(framan, 3, 2);
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(vistanir(), QStringList());
    EXPECT_FALSE(boxes->texts().contains(kMerkiSpurning));
    EXPECT_EQ(eignir->text(6, 1), "123");

    // Mended: the row goes as it is left.
    server.on(171, "320;3;").reply({"Bílskúr"}).once();
    server.on(616, kMerkiLykill).prefix().result(0).once();
    server.clearLog();
    slaInn(eignir, 6, 1, "320");
    takki(Qt::Key_Down);
    settle();
    ASSERT_EQ(vistanir().size(), 1);
    EXPECT_TRUE(vistanir().value(0).startsWith("616\t0\t" + kMerkiLykill + "2000000;01;0101;5000101;Sandvellir 1;320;Bílskúr;"));

    server.clearLog();
    boxes->clear();
    tilRymislysingar();
    ASSERT_EQ(w->tabEin()->currentIndex(), 2);
    SpreadGrid *rlys = w->sprRlys();
    smellaIReit(rlys, 3, 2);
    takki(Qt::Key_Up);
    takki(Qt::Key_Down);
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(vistanir(), QStringList());
    EXPECT_EQ(boxes->texts(), QStringList());

    // A row typed in is asked about and stored.
    server.on(419, kMerkiLykill).prefix().result(0).once();
    boxes->answer(6);
    slaInn(rlys, 3, 2, "Kjallari");
    takki(Qt::Key_Up);
    settle();
    EXPECT_EQ(boxes->texts(), QStringList{kMerkiSpurning});
    EXPECT_EQ(vistanir(), QStringList{"419\t0\t" + kMerkiLykill + "01;001;01001;0;Kjallari;;;;;0;0;0;1;0;0;0;0;0;0;;5;"});
}

// A refused usage code holds its tab against a click on another tab and against that
// tab's access key alike ("&Hæðir" and "S&amantekt", whose letters the main menu's
// "&Hjálp" and "&Annað" share, and "&Matshluti"), as the window system hands them
// over: the tab stays with the cursor and the refusal, nothing is stored. With nothing
// held the key turns the tab.
TEST_F(BuildingTableChangeMarks, ARefusedUsageCodeHoldsItsTabAgainstTheTabsKey)
{
    const struct
    {
        const char *name;
        int tab;
        Qt::Key key; // 0: a click on the tab
    } ways[] = {
        {"a click on \"Hæðir\"", 1, Qt::Key(0)},
        {"Alt+H", 1, Qt::Key_H},
        {"Alt+A", 4, Qt::Key_A},
        {"Alt+M", 0, Qt::Key_M},
    };
    SpreadGrid *eignir = w->sprEignir();
    for (const bool held : {true, false}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (held ? ", a code refused" : ", nothing held"));
            smella(w->tabLysing(), 5);
            ASSERT_EQ(w->tabLysing()->currentIndex(), 5);
            server.clearLog();
            SkrifaStodulinu(QString());
            if (held) {
                slaInn(eignir, 6, 1, "123");
                takki(Qt::Key_Down);
                ASSERT_EQ(korvall::statusLineText(), "Notkunarkódi 123 ekki til");
            } else {
                smellaIReit(eignir, 3, 2);
            }
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            server.clearLog();
            boxes->clear();
            if (way.key == 0)
                korvall::test::windowClickTab(w->tabLysing()->tabBar(), way.tab);
            else
                korvall::test::windowAltKey(w, way.key);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            EXPECT_EQ(vistanir(), QStringList());
            if (held) {
                EXPECT_EQ(w->tabLysing()->currentIndex(), 5);
                EXPECT_EQ(gridIFokus(), eignir);
                EXPECT_EQ(QPoint(eignir->activeCol(), eignir->activeRow()), QPoint(6, 1));
                EXPECT_EQ(korvall::statusLineText(), "Notkunarkódi 123 ekki til");
                EXPECT_EQ(eignir->text(6, 1), "123");
                // Mended, for the next way.
                server.on(171, "320;3;").reply({"Bílskúr"}).once();
                server.on(616, kMerkiLykill).prefix().result(0).once();
                slaInn(eignir, 6, 1, "320");
                takki(Qt::Key_Down);
                settle();
            } else {
                EXPECT_EQ(w->tabLysing()->currentIndex(), way.tab);
            }
        }
    }
}

// A floor row refused as it is left (no floor number) keeps its change, the cursor
// free. Rows nobody typed in, of the floors and of the comments, store nothing as the
// cursor moves through them; a floor typed in after that is stored.
TEST_F(BuildingTableChangeMarks, ARowRefusedAsItIsLeftKeepsItsChangeToItself)
{
    smella(w->tabLysing(), 1);
    SpreadGrid *haedir = w->sprHaed();
    ASSERT_EQ(haedir->maxRows(), 4);
    server.clearLog();
    slaInn(haedir, 2, 4, "Ris");
    takki(Qt::Key_Up);
    ASSERT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");
    ASSERT_EQ(haedir->activeRow(), 3);

    // The floors above, moved through and left.
    takki(Qt::Key_Up);
    takki(Qt::Key_Up);
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(vistanir(), QStringList());
    server.clearLog();

    // The comments, moved through.
    smella(w->tabLysing(), 2);
    smella(w->tabEin(), 1);
    SpreadGrid *ath = w->sprAth();
    smellaIReit(ath, 1, 1);
    takki(Qt::Key_Down);
    takki(Qt::Key_Up);
    settle();
    EXPECT_EQ(vistanir(), QStringList());

    // A floor typed in after that is stored as it is left.
    smella(w->tabLysing(), 1);
    SkrifaStodulinu(QString());
    server.clearLog();
    slaInn(haedir, 2, 3, "Önnur hæð");
    takki(Qt::Key_Tab);
    server.on(613, kMerkiLykill).prefix().result(0).once();
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(vistanir(), QStringList{"613\t0\t" + kMerkiLykill + "02;Önnur hæð;100,0;300,0;5;"});
}

// A change the table's refill drops unstored is named as not saved: the usage code
// refused where it stands in the ownership grid, then "Reikna", which fills that grid
// again from the server.
TEST_F(BuildingTableChangeMarks, AHeldChangeTheComputationDropsIsNamedAsNotSaved)
{
    server.on(512, kMerkiLykill).prefix().result(0);
    server.on(513, kMerkiLykill).prefix().reply({});
    server.on(514, kMerkiLykill).prefix().reply({});
    server.on(616, kMerkiLykill).prefix().result(0);
    smella(w->tabLysing(), 5);
    SpreadGrid *eignir = w->sprEignir();
    slaInn(eignir, 6, 1, "123");
    takki(Qt::Key_Down);
    ASSERT_EQ(korvall::statusLineText(), "Notkunarkódi 123 ekki til");
    ASSERT_EQ(QPoint(eignir->activeCol(), eignir->activeRow()), QPoint(6, 1));

    server.clearLog();
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(korvall::statusLineText().contains("Eignarhlutar: breyting í línu 1 var ekki vistuð"))
        << korvall::statusLineText().toStdString();
    EXPECT_EQ(vistanir().filter("123"), QStringList());
    // Nothing of it is pending after: the rows are the server's.
    server.clearLog();
    smellaIReit(eignir, 6, 1);
    takki(Qt::Key_Down);
    settle();
    EXPECT_EQ(vistanir(), QStringList());
}

// A floor refused as it was left ("Ris" with no floor number), then "&Eignarhlutar"
// (by a click, or by Alt+E through the window system) and back to "&Hæðir": the floors
// are read again and the refused row goes with them, named as not saved; "Til baka"
// then has nothing pending to drop.
TEST_F(BuildingTableChangeMarks, ARefusedFloorATabsReloadDropsIsNamedAsNotSaved)
{
    for (const bool lykill : {false, true}) {
        SCOPED_TRACE(lykill ? "Alt+E through the window system" : "a click on the tab");
        ASSERT_NO_FATAL_FAILURE(risAnHaedarnumers());
        SpreadGrid *haedir = w->sprHaed();

        if (lykill) {
            QTest::keyClick(w->window()->windowHandle(), Qt::Key_E, Qt::AltModifier);
            settle();
        } else {
            smella(w->tabLysing(), 5);
        }
        ASSERT_EQ(w->tabLysing()->currentIndex(), 5);
        server.clearLog();
        smella(w->tabLysing(), 1);
        EXPECT_EQ(sent({253}), QStringList{"253\t40\t" + kMerkiLykill});
        EXPECT_EQ(haedir->text(2, 4), QString());
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8("Hæðir: breyting í línu 4 var ekki vistuð"));
        EXPECT_EQ(vistanir(), QStringList());
        SkrifaStodulinu(QString());
    }
}

// Alt+D on a floor above a row refused as it was left: the refused row moves up and
// its change with it. Left again, the moved row is refused again, nothing stored for
// it; the row above it stores and says nothing.
TEST_F(BuildingTableChangeMarks, ADeletedRowTakesTheChangesBelowItUpWithTheirRows)
{
    server.on(611).prefix().result(0);
    ASSERT_NO_FATAL_FAILURE(risAnHaedarnumers());
    SpreadGrid *haedir = w->sprHaed();
    ASSERT_EQ(haedir->activeRow(), 3);

    // The floor "01 Jarðhæð" (row 2) taken out: "Ris" is row 3 now.
    takki(Qt::Key_Up);
    ASSERT_EQ(haedir->activeRow(), 2);
    SkrifaStodulinu(QString());
    server.clearLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    settle();
    ASSERT_EQ(sent({611}).size(), 1) << sent({611}).join(" | ").toStdString();
    ASSERT_EQ(haedir->text(2, 3), "Ris");

    // Into the moved row and out of it: its change is its own still.
    SkrifaStodulinu(QString());
    server.clearLog();
    smellaIReit(haedir, 2, 3);
    takki(Qt::Key_Up);
    settle();
    EXPECT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");
    EXPECT_EQ(vistanir(), QStringList());

    // Nothing of it went up with the row above: that row, moved through, stores and
    // says nothing.
    SkrifaStodulinu(QString());
    server.clearLog();
    smellaIReit(haedir, 2, 2);
    takki(Qt::Key_Up);
    settle();
    EXPECT_NE(korvall::statusLineText(), "Vantar hæðarnúmer");
    EXPECT_EQ(vistanir(), QStringList());
}

// A row taken out of a grid moves the changes below it up with their rows; a change of
// the row taken out goes with it, and another grid's rows keep theirs.
TEST(BuildingTableChangeMarkRows, DeletingARowMovesTheChangesBelowIt)
{
    korvall::buildingtable::Breytingamerki merki;
    SpreadGrid haedir, ath;
    merki.merkja(&haedir, 2, 5);
    merki.merkja(&haedir, 3, 1);
    merki.merkja(&haedir, 4, 2);
    merki.merkja(&ath, 4, 1);
    merki.rodEydd(&haedir, 3);
    EXPECT_EQ(merki.radir(&haedir), (QList<int>{2, 3}));
    EXPECT_EQ(merki.dalkur(&haedir, 2), 5);
    EXPECT_EQ(merki.dalkur(&haedir, 3), 2);
    EXPECT_EQ(merki.dalkur(&haedir, 4), 0);
    EXPECT_EQ(merki.radir(&ath), QList<int>{4});
}
