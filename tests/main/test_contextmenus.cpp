// The context menus other windows raise on the main window, each driven through a
// stand-in for its raising window: "Breyta staðfangi" against the fake server,
// "Skipta út fastanúmeri", "Byggingsaga", the two notification filters, and "Samtala"
// and "Þúsundir" on a result list.
#include "../link/whenshown.h"
#include "boxes.h"
#include "contextmenus.h"
#include "deliverydoors.h"
#include "doorstandin.h"
#include "frmlheiti.h"
#include "kodalisti.h"
#include "linkfixture.h"
#include "listformat.h"
#include "mathead.h"
#include "propertiesdoors.h"
#include "reportsdoors.h"
#include "spreadgridmodel.h"
#include "windowrefs.h"

#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace korvall::main;
using korvall::SpreadGridModel;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;
using korvall::test::WhenShown;

namespace {

// frmTengi as "Breyta staðfangi" sees it: the unit grid, the rows selected in column 1.
class UnitGrid : public QObject, public UnitGridRaiser
{
public:
    UnitGrid()
    {
        grid.setMaxCols(4);
        grid.setMaxRows(4);
        const char *rows[][4] = {{"F2001", "Lyngbrekka 4", "01", "Íbúð"},
                                 {"F2002", "Lyngbrekka 4", "02", "Bílskúr"},
                                 {"F2003", "Lyngbrekka 6", "01", "Íbúð"},
                                 {"F2004", "Lyngbrekka 6", "02", "Geymsla"}};
        // The grid counts rows and columns from 1, the array from 0.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
    }
    const SpreadGridModel *sprFaste() const override { return &grid; }
    QList<int> selectedUnitRows() const override { return selected; }
    QString landnr() const override { return QStringLiteral("910101"); }
    // Only notes the parcel, so a test can see whether and for what the window was told to reload.
    void SaekjaFasteignayfirlit(const QString &landnr) override { reloaded << landnr; }

    SpreadGridModel grid;
    // Deliberately out of order: the expected upload and question name F2001 before F2003, so the
    // units must come out in grid order and not in the order they were selected.
    QList<int> selected{3, 1};
    QStringList reloaded;
};

class AddressMenu : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Two names for the parcel, each with its name number; row 0 of the picker is Lyngbrekka 4
        // and row 1 Lyngbrekka 6.
        server.on(648, "910101;1;").reply({"Lyngbrekka 4;4455;", "Lyngbrekka 6;4456;"});
        // Leftovers of an imagined earlier pick. The tests expect 0 and an empty text afterwards,
        // which these values would betray if nobody reset them.
        gValidKodi = -7;
        gValidTexti = QStringLiteral("fyrra");
        gValidHeitinr.clear();
    }
    void TearDown() override
    {
        // The target is a global; emptied so that a pick that was never finished does not reach
        // into the next test.
        gVidtakandi = PickerTarget();
        LinkTest::TearDown();
    }

    // The user double-clicks the name in row `row` of the picker, or closes it (-1).
    static std::unique_ptr<WhenShown<frmLHeiti>> picks(int row)
    {
        // Has to be made before the menu item is called: it waits for the picker to be shown and
        // then acts on it while the call is still running. The caller keeps the returned object,
        // both to keep the wait alive and to ask shown() afterwards.
        return std::make_unique<WhenShown<frmLHeiti>>([row](frmLHeiti &picker) {
            if (row < 0) {
                picker.Command1()->click();
                return;
            }
            // The mouse events go to the viewport because visualItemRect() gives its coordinates.
            // A single click comes first, as it does before a real double click.
            QListWidget *list = picker.lstHeiti();
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
    }

    BoxAnswers boxes;
    UnitGrid frmTengi;
};

} // namespace

TEST_F(AddressMenu, TheChosenNameGoesToTheSelectedUnitsAfterYes)
{
    // Both writes are accepted, so the run gets as far as reloading the window.
    server.on(787).sql(0);
    server.on(889).sql(0);
    auto user = picks(1);
    // Queued before the call, since the question comes up and is answered inside it.
    boxes.answer(6);
    mnubreytastadfangi_Click(frmTengi);
    EXPECT_TRUE(user->shown());
    // The order is fixed: the names are fetched, the selected units are uploaded in one piece with
    // a "#" after each, and then 889 sends the name number of the chosen row, 4456 for row 1.
    EXPECT_EQ(server.requestLines(),
              (QStringList{"648\t40\t910101;1;", "787\t0\t1;12;F2001#F2003#;", "889\t0\t4456;"}));
    ASSERT_EQ(boxes.count(), 1);
    // The question lists columns 1, 2 and 4 of the selected rows; column 3 is left out. The
    // address shown for each unit is the old one, the new one stands in the heading.
    EXPECT_EQ(boxes.last().text, "Setja staðfang Lyngbrekka 6 á eftirfarandi matseiningar:\n"
                                 "F2001  Lyngbrekka 4  Íbúð\n"
                                 "F2003  Lyngbrekka 6  Íbúð\n");
    EXPECT_EQ(boxes.last().style, 4);
    EXPECT_EQ(boxes.last().title, "Setja staðfang ");
    EXPECT_EQ(frmTengi.reloaded, QStringList{"910101"});
    // The name number stays behind after the run, while the code and the text are reset.
    EXPECT_EQ(gValidHeitinr, "4456");
    EXPECT_EQ(gValidKodi, 0);
    EXPECT_EQ(gValidTexti, "");
    // The picker's target is released again, so a later pick does not end up in this action.
    EXPECT_TRUE(gVidtakandi.isNone());
}

TEST_F(AddressMenu, ThingsThatStopItOnTheWay)
{
    // Each row stops one step later than the ones before the question or after it: no names,
    // picker closed, answered No, 787 refused, 889 refused. The requests show how far it got. Both
    // refusals give the same message, though in the last row the upload had already been accepted.
    const struct
    {
        const char *name;
        const char *rules;
        int pick;   // row double-clicked in the picker, -1 closed, -2 never shown
        int answer; // to the question, 0 when none comes
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {"answered No", "", 0, 7, {"648\t40\t910101;1;"}, {"Setja staðfang Lyngbrekka 4 á eftirfarandi matseiningar:\n"
                                                           "F2001  Lyngbrekka 4  Íbúð\nF2003  Lyngbrekka 6  Íbúð\n"}},
        {"picker closed", "", -1, 0, {"648\t40\t910101;1;"}, {}},
        {"no names", "when 648\nstatus sql=100", -2, 0, {"648\t40\t910101;1;"}, {"Færsla fannst ekki"}},
        {"upload refused", "when 787\nstatus sql=-1", 0, 6, {"648\t40\t910101;1;", "787\t0\t1;12;F2001#F2003#;"},
         {"Setja staðfang Lyngbrekka 4 á eftirfarandi matseiningar:\nF2001  Lyngbrekka 4  Íbúð\n"
          "F2003  Lyngbrekka 6  Íbúð\n",
          "Tókst ekki að breyta staðfangi "}},
        {"889 refused", "when 787\nstatus sql=0\nwhen 889\nstatus result=1", 0, 6,
         {"648\t40\t910101;1;", "787\t0\t1;12;F2001#F2003#;", "889\t0\t4455;"},
         {"Setja staðfang Lyngbrekka 4 á eftirfarandi matseiningar:\nF2001  Lyngbrekka 4  Íbúð\n"
          "F2003  Lyngbrekka 6  Íbúð\n",
          "Tókst ekki að breyta staðfangi "}},
    };
    for (const auto &c : cases) {
        server.clearLog();
        boxes.clear();
        gValidKodi = -7;
        // Rows without rules run on what SetUp gave the server, so they have to stand before the
        // rows that clear the rules.
        if (*c.rules) {
            server.clearRules();
            ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules))) << c.name;
            // clearRules() took the names away too, so they are put back. In the "no names" row
            // the script has its own 648, and the row counts on that one winning over the reply
            // added after it.
            server.on(648, "910101;1;").reply({"Lyngbrekka 4;4455;", "Lyngbrekka 6;4456;"});
        }
        // For -2 nothing waits for the picker, since it is not expected to come up.
        auto user = c.pick >= -1 ? picks(c.pick) : nullptr;
        if (c.answer)
            boxes.answer(c.answer);
        mnubreytastadfangi_Click(frmTengi);
        if (user) {
            EXPECT_TRUE(user->shown()) << c.name;
        }
        EXPECT_EQ(server.requestLines(), c.requests) << c.name;
        EXPECT_EQ(boxes.texts(), c.boxes) << c.name;
        // The window is not reloaded in any of these rows, not even when 787 went through and 889
        // was refused.
        EXPECT_TRUE(frmTengi.reloaded.isEmpty()) << c.name;
        // Whatever was chosen has been taken out of the picker's results.
        EXPECT_EQ(gValidKodi, 0) << c.name;
        EXPECT_EQ(gValidTexti, "") << c.name;
    }
}

TEST_F(AddressMenu, NoSelectedUnitAsksNothing)
{
    // Rows 0 and 9 lie outside the grid's four rows and count as no selection, just like an empty
    // list.
    for (const QList<int> &rows : {QList<int>{}, QList<int>{0, 9}}) {
        frmTengi.selected = rows;
        mnubreytastadfangi_Click(frmTengi);
    }
    // Even the names are not fetched, so the check on the units comes before the first request.
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

// As the menu item calls it: the raiser is the window that named itself, while it lives.
TEST_F(AddressMenu, TheItemFindsTheWindowThatRaisedTheMenu)
{
    auto raiser = std::make_unique<UnitGrid>();
    // The window that raises the menu puts itself here; the menu item without arguments has no
    // other way to find it.
    contextMenuRaisers().mnubreytastafang = raiser.get();
    // Closing the picker is enough: the single 648 for the parcel shows that the raiser was found
    // and asked.
    auto user = picks(-1);
    mnubreytastadfangi_Click();
    EXPECT_TRUE(user->shown());
    EXPECT_EQ(server.requestLines(), QStringList{"648\t40\t910101;1;"});
    server.clearLog();
    // After the raiser is destroyed the item finds none and sends nothing, though the slot was not
    // cleared by hand.
    raiser.reset();
    mnubreytastadfangi_Click();
    EXPECT_TRUE(server.requestLines().isEmpty());
}

namespace {

// frmNyRein's ownership-part grid: column 1 the property number, 9 and 16.
class OwnershipGrid : public QObject, public OwnershipGridRaiser
{
public:
    OwnershipGrid()
    {
        // Sixteen columns, because the decision reads columns 9 and 16 besides the number in
        // column 1.
        grid.setMaxCols(16);
        grid.setMaxRows(1);
        grid.setText(1, 1, QStringLiteral("2345678"));
    }
    const SpreadGridModel *sprEignir() const override { return &grid; }
    int activeRow() const override { return row; }
    QString bLandnr() const override { return QStringLiteral("910101"); }

    SpreadGridModel grid;
    // Counted from 1; 0 means that no row is active.
    int row = 1;
};

} // namespace

TEST(ContextMenus, PropertyNumberChangeIsRefusedForASubProperty)
{
    // The window opens when column 9 is "0" or column 16 is "1". So 1 and 1 opens, 1 and 0 is
    // refused, and so are two empty cells: a blank is not read as 0.
    const struct
    {
        const char *col9;
        const char *col16;
        bool opens;
    } cases[] = {{"0", "0", true}, {"0", "1", true}, {"1", "1", true}, {"1", "0", false}, {"", "", false}};
    BoxAnswers boxes;
    QStringList opened;
    // Takes the place of the real door for as long as it lives and notes what it is called with.
    StandIn door(korvall::properties::doors().frmBrFnum,
                 {[&opened](const QString &landnr, const QString &fnum) { opened << landnr + '|' + fnum; }});
    OwnershipGrid frmNyRein;
    for (const auto &c : cases) {
        opened.clear();
        boxes.clear();
        frmNyRein.grid.setText(9, 1, QString::fromUtf8(c.col9));
        frmNyRein.grid.setText(16, 1, QString::fromUtf8(c.col16));
        mnuBreytaFnum_Click(frmNyRein);
        // The door gets the parcel of the window and the number in column 1 of the active row.
        EXPECT_EQ(opened, c.opens ? QStringList{"910101|2345678"} : QStringList{}) << c.col9 << c.col16;
        EXPECT_EQ(boxes.texts(), c.opens ? QStringList{} : QStringList{"Ekki hægt að breyta fastanúmeri á undireign!"});
        if (!c.opens) {
            EXPECT_EQ(boxes.last().style, 16);
        }
    }
    // No active row: nothing to change.
    boxes.clear();
    opened.clear();
    // A missing row is passed over in silence; the box above is kept for a real row that is
    // refused.
    frmNyRein.row = 0;
    mnuBreytaFnum_Click(frmNyRein);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

namespace {

class Building : public QObject, public BuildingRaiser
{
public:
    // The third key is left empty on purpose: it must arrive as an empty third argument and not
    // move the fourth one forward.
    BuildingHistoryKeys buildingHistoryKeys() const override
    {
        return {QStringLiteral("910101"), QStringLiteral("01"), QString(), QStringLiteral("0101")};
    }
};

} // namespace

// The windows these items open belong to later subsystems: until they are there the
// user is told so, and then they get what the raiser stored.
TEST(ContextMenus, HistoryFiltersAndPropertyNumberGoThroughTheirDoors)
{
    BoxAnswers boxes;
    OwnershipGrid frmNyRein;
    // Column 9 at "0" lets the change past the sub-property check, so that the door itself is
    // reached.
    frmNyRein.grid.setText(9, 1, QStringLiteral("0"));
    auto building = std::make_unique<Building>();
    contextMenuRaisers().mnuBygg = building.get();
    contextMenuRaisers().mnuBrFnum = &frmNyRein;
    {
        StandIn bsaga(korvall::reports::doors().SaekjaBsogu, {});
        StandIn brfnum(korvall::properties::doors().frmBrFnum, {});
        StandIn teg(korvall::delivery::doors().frmSiaTeg, {});
        StandIn emnr(korvall::delivery::doors().frmSiaEmnr, {});
        mnuBsaga_Click();
        mnuBreytaFnum_Click();
        mnuTegSiur_Click();
        mnuSiaEmnr_Click();
        // One box for each item, naming the window that cannot be opened; no call is made through
        // an empty door.
        EXPECT_EQ(boxes.texts(), (QStringList{"Glugginn Byggingasaga er ekki enn tiltækur.",
                                              "Glugginn Skipta út fastanúmeri er ekki enn tiltækur.",
                                              "Glugginn Tegundir er ekki enn tiltækur.",
                                              "Glugginn Embætti er ekki enn tiltækur."}));
    }
    QStringList calls;
    StandIn bsaga(korvall::reports::doors().SaekjaBsogu,
                  {[&calls](const QString &l, const QString &m, const QString &h, const QString &e) {
                      calls << "saga " + l + '|' + m + '|' + h + '|' + e;
                  }});
    StandIn teg(korvall::delivery::doors().frmSiaTeg, {[&calls] { calls << "tegundir"; }});
    StandIn emnr(korvall::delivery::doors().frmSiaEmnr, {[&calls] { calls << "embætti"; }});
    boxes.clear();
    mnuBsaga_Click();
    mnuTegSiur_Click();
    mnuSiaEmnr_Click();
    // The four keys arrive in the raiser's order, with nothing between the bars for the empty
    // third one. The two filters take no arguments.
    EXPECT_EQ(calls, (QStringList{"saga 910101|01||0101", "tegundir", "embætti"}));
    // A raiser that has gone raises nothing.
    building.reset();
    mnuBsaga_Click();
    // Neither a call nor a box: a raiser that is gone is treated as nothing to do, unlike a door
    // that is not there.
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(boxes.count(), 0);
    // frmNyRein dies with this test, so its address is taken out of the shared slot.
    contextMenuRaisers().mnuBrFnum = nullptr;
}

namespace {

// The query window's result list as the "Snið" menu sees it.
class QueryWindow : public QWidget, public QueryListRaiser
{
public:
    QueryWindow()
    {
        model.setHorizontalHeaderLabels({"Landnúmer", "Flatarmál", "Mat"});
        // Numbers as Icelandic text, with a comma before the decimals. The second column holds
        // whole numbers with one negative, the third mixes whole and decimal ones.
        const char *rows[][3] = {{"910101", "1234567", "1234,5"}, {"910102", "89", "12"}, {"921001", "-4500", "0,25"}};
        for (const auto &r : rows) {
            QList<QStandardItem *> items;
            // The model takes over the items when the row is appended, so they are not deleted
            // here.
            for (const char *t : r)
                items << new QStandardItem(QString::fromUtf8(t));
            model.appendRow(items);
        }
    }
    QAbstractItemModel *lstvutlistun() const override { return &model; }
    bool hasSelectedItem() const override { return selected; }
    // Counted from 1: the 2 set below is Flatarmál, which is column 1 in the model.
    int gDalkur() const override { return dalkur; }

    QStringList column(int c, int role = Qt::DisplayRole) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QVariant v = model.index(r, c).data(role);
            // A cell that has no colour set gives a default brush, whose colour is black.
            // "#000000" therefore covers both an untouched cell and one turned back to black.
            out << (role == Qt::ForegroundRole ? qvariant_cast<QBrush>(v).color().name() : v.toString());
        }
        return out;
    }

    // Mutable, because the const accessor has to hand out a model the menu can change.
    mutable QStandardItemModel model;
    bool selected = true;
    int dalkur = 2;
};

} // namespace

TEST(FormatMenu, TotalsAskThenTurnTheColumnGreenAndBack)
{
    BoxAnswers boxes;
    QueryWindow list;
    // The item without arguments works on this global; it points at a local window and is set back
    // to null at the end of the test.
    gFyrirspurnForm = &list;
    const QStringList green{"#00ff00", "#00ff00", "#00ff00"};
    const QStringList black{"#000000", "#000000", "#000000"};
    boxes.answer(7);
    mnuSamtala_Click();
    EXPECT_NE(list.column(1, Qt::ForegroundRole), green);
    // One yes for each of the two clicks that follow: the first puts the total on, the second
    // takes it off.
    boxes.answer(6).answer(6);
    mnuSamtala_Click();
    EXPECT_EQ(list.column(1, Qt::ForegroundRole), green);
    mnuSamtala_Click();
    EXPECT_EQ(list.column(1, Qt::ForegroundRole), black);
    // The first two questions are the same, since the No left the column without a total. The
    // third has turned round because the column is green by then.
    EXPECT_EQ(boxes.texts(), (QStringList{"Setja samtölu á dálk Flatarmál", "Setja samtölu á dálk Flatarmál",
                                          "Taka samtölu af dálk Flatarmál"}));
    EXPECT_EQ(boxes.last().style, 4);
    EXPECT_EQ(list.column(2, Qt::ForegroundRole), (QStringList{"#000000", "#000000", "#000000"}))
        << "no other column changes";
    gFyrirspurnForm = nullptr;
}

TEST(FormatMenu, NothingHappensWithoutASelectedItemAColumnOrItems)
{
    BoxAnswers boxes;
    QueryWindow noSelection, noColumn, empty, pastTheEnd;
    // Each window lacks one thing and is otherwise as usual: a selected item, a column, any rows,
    // or a column that exists in the model.
    noSelection.selected = false;
    noColumn.dalkur = 0;
    empty.model.removeRows(0, empty.model.rowCount());
    pastTheEnd.dalkur = 9;
    for (QueryWindow *w : {&noSelection, &noColumn, &empty, &pastTheEnd}) {
        const QStringList before = w->column(1);
        mnuSamtala_Click(*w);
        if (w != &pastTheEnd)
            mnuthus_Click(*w);
        EXPECT_EQ(w->column(1), before);
    }
    // The checks come before the question, so the user is not asked about a total that could not
    // be set.
    EXPECT_EQ(boxes.count(), 0);
}

TEST(FormatMenu, ThousandsTwiceComeBackAndADecimalColumnKeepsTwoDecimals)
{
    BoxAnswers boxes;
    QueryWindow list;
    gFyrirspurnForm = &list;
    // A column with a decimal anywhere is shown with two decimals throughout, so 12 becomes 12,00
    // beside 1234,5. Taking the grouping off keeps those decimals: 1234,5 comes back as 1234,50,
    // not as it was typed. Parcel numbers are grouped like other digits, 910101 to 910.101, and
    // come back unchanged.
    const struct
    {
        int dalkur;
        QStringList grouped;
        QStringList plain;
    } cases[] = {
        {2, {"1.234.567", "89", "-4.500"}, {"1234567", "89", "-4500"}},
        {3, {"1.234,50", "12,00", "0,25"}, {"1234,50", "12,00", "0,25"}},
        // Not numbers: they stay as they are.
        {1, {"910.101", "910.102", "921.001"}, {"910101", "910102", "921001"}},
    };
    for (const auto &c : cases) {
        list.dalkur = c.dalkur;
        mnuthus_Click();
        // The menu counts columns from 1, the model from 0.
        EXPECT_EQ(list.column(c.dalkur - 1), c.grouped) << c.dalkur;
        // The tag on each cell records that the column is grouped. The next click reads the state
        // and empties the tag again, so the same item works as a switch.
        EXPECT_EQ(list.column(c.dalkur - 1, SubItemTagRole), (QStringList{"Þ", "Þ", "Þ"}));
        mnuthus_Click();
        EXPECT_EQ(list.column(c.dalkur - 1), c.plain) << c.dalkur;
        EXPECT_EQ(list.column(c.dalkur - 1, SubItemTagRole), (QStringList{"", "", ""}));
    }
    EXPECT_EQ(boxes.count(), 0);
    gFyrirspurnForm = nullptr;
}

TEST(FormatMenu, ListNumbersInTheirIcelandicForm)
{
    // Points already in the text are accepted and taken out when grouping is off. Without decimals
    // the number is rounded, 12,7 to 13, and with them it is filled to two places, -0,5 to -0,50.
    // Text that is no number, the empty one included, comes back as it was.
    const struct
    {
        const char *text;
        bool grouping;
        bool decimals;
        const char *shown;
    } cases[] = {
        {"1234567", true, false, "1.234.567"},   {"1.234.567", false, false, "1234567"},
        {"1234,5", true, true, "1.234,50"},      {"1.234,50", false, true, "1234,50"},
        {"0", true, false, "0"},                 {"-0,5", true, true, "-0,50"},
        {"12,7", true, false, "13"},             {"Lyngbrekka", true, false, "Lyngbrekka"},
        {"", true, true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatListNumber(QString::fromUtf8(c.text), c.grouping, c.decimals), QString::fromUtf8(c.shown))
            << c.text;
}

namespace {

// A list whose cells refuse every change.
class LockedModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Refuses what goes through the model, which is how a format is written. Rows appended as
    // ready items do not pass through here, so the list can still be filled.
    bool setData(const QModelIndex &, const QVariant &, int) override { return false; }
};

class LockedQueryWindow : public QueryWindow
{
public:
    LockedQueryWindow()
    {
        // The column chosen by default is the second, so the format falls on 1234, a number that
        // grouping would change.
        locked.appendRow({new QStandardItem("910101"), new QStandardItem("1234")});
    }
    QAbstractItemModel *lstvutlistun() const override { return &locked; }
    mutable LockedModel locked;
};

} // namespace

TEST(FormatMenu, AFailedFormatIsReported)
{
    BoxAnswers boxes;
    LockedQueryWindow list;
    // The window is passed straight in, so the global query window is not needed here.
    mnuthus_Click(list);
    // A cell that cannot be written ends in one error box for the user and is not passed over in
    // silence.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa við að setja forsnið");
    EXPECT_EQ(boxes.last().title, "Villa");
    EXPECT_EQ(boxes.last().style, 0);
}
