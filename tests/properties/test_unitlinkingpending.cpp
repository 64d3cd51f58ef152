// The pending list of the unit-linking window: adding units (">>" and double click),
// the merge question, taking units back (pending and linked, 883), the limit of 27,
// cancelling, and a property click that drops the pending units.
#include "unitlinkingfixture.h"

#include <QComboBox>
#include <QTest>
#include <functional>

using tengja::UnitLinking;

namespace {

// Drives the window through clicks on its two lists and its buttons, with scripted server answers
// and recorded message boxes. A unit moves from lstvFRA to lstvTIL on screen first, and the tests
// read the rows, the button states and the request log to tell such a local move from work the
// server was asked for. open() leaves the log empty, so a logged request belongs to the steps
// after it.
class UnitLinkingPending : public UnitLinking
{
protected:
    // Selects the unit in lstvFRA and presses ">>".
    void add(const QString &unit)
    {
        // The row is looked up anew on each call because an added unit leaves lstvFRA and the rows
        // below it move up. A missing unit gives -1; the assertion then ends only this helper, and
        // the calling test runs on with nothing added.
        QTreeWidget *fra = list("lstvFRA");
        const int r = row(fra, unit);
        ASSERT_GE(r, 0) << unit.toStdString();
        click(fra, r);
        press(button("cmdBaetaVid"));
    }
    void takeBack(const QString &unit)
    {
        // Serves pending and linked units alike, since both stand in lstvTIL. Which kind was
        // selected decides whether the press stays local or asks the server with 883.
        QTreeWidget *til = list("lstvTIL");
        const int r = row(til, unit);
        ASSERT_GE(r, 0) << unit.toStdString();
        click(til, r);
        press(button("cmdTakaAf"));
    }
};

TEST_F(UnitLinkingPending, AddingAUnitMovesItToThePendingListWithoutARequest)
{
    open();
    add("01030001");
    // The new row goes below the two linked ones and has no letter after its number, which sets it
    // apart from them here.
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g", "01030001"}));
    EXPECT_EQ(row(list("lstvFRA"), "01030001"), -1);
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());
    EXPECT_EQ(button("cmdhaetta")->text(), "&Hætta við");
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_EQ(boxes->count(), 0);
    // The pending unit keeps its old property and role and its columns.
    const QTreeWidgetItem *p = list("lstvTIL")->topLevelItem(2);
    EXPECT_EQ(p->text(1), "0101");
    EXPECT_EQ(p->text(2), "Sandvík 1");
    EXPECT_EQ(p->text(3), "Íbúð");
}

TEST_F(UnitLinkingPending, DoubleClickingAUnitOfTheCurrentPropertyOnlyDisablesAdding)
{
    open();
    // The unit already belongs to F2320001, the property the window is opened on, so there is
    // nothing to link: no row moves and the cancel button keeps the caption it has with nothing
    // pending.
    doubleClick(list("lstvFRA"), row(list("lstvFRA"), "01010002"));
    EXPECT_FALSE(button("cmdBaetaVid")->isEnabled());
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
}

TEST_F(UnitLinkingPending, AUnitAlreadyPendingIsRefusedAfterTheListWasReloaded)
{
    open();
    add("01030001");
    // "Öll heiti": the whole parcel again, the pending unit among it.
    QComboBox *cmb = child<QComboBox>("cmbheiti");
    // setCurrentIndex called from code does not emit activated, which Qt keeps for a choice made
    // by the user, so the signal is sent by hand to make the window reload lstvFRA.
    cmb->setCurrentIndex(0);
    emit cmb->activated(0);
    // The reloaded list offers the unit again, so its absence from lstvFRA cannot be what prevents
    // a second add; the window has to check what is pending.
    add("01030001");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Matseining F0 er nú þegar undireign á F2320001");
    EXPECT_EQ(rows(list("lstvTIL")).size(), 3);
}

// A main unit, or a role "0" unit, of another property stands for the whole property:
// adding it asks for a merge.
TEST_F(UnitLinkingPending, AWholePropertyAsksForTheMerge)
{
    struct Case
    {
        const char *name;
        QString unit;
        int answer;
        QStringList boxes;
        QStringList sent; // 787
    };
    // The merge question comes before the refusal of a new property: in the third case the answer
    // is yes, a second box follows and still nothing is sent.
    const QList<Case> cases = {
        {"no", "01020001", 7, {"Er ætlunin að sameina fasteign F2320002 við F2320001"}, {}},
        {"yes", "01020001", 6, {"Er ætlunin að sameina fasteign F2320002 við F2320001"}, {"787\t0\t1;8;2320002#;"}},
        {"new_property_refused", "01040001", 6,
         {"Er ætlunin að sameina fasteign F2320003 við F2320001",
          "Ekki hægt að sameina óstaðfesta nýja fasteign (F2320003) við aðra"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on(787).result(0);
        server.on(199).result(0);
        open();
        QComboBox *cmb = child<QComboBox>("cmbheiti");
        cmb->setCurrentIndex(0);
        emit cmb->activated(0);
        // Cleared after the reload, so that the log and the boxes hold only what add() causes in
        // this case and nothing from the case before.
        server.clearLog();
        boxes->clear();
        boxes->answer(c.answer);
        add(c.unit);
        // Only the leading boxes are compared, so a further box after a merge does not fail the
        // case.
        EXPECT_EQ(boxes->texts().mid(0, c.boxes.size()), c.boxes);
        EXPECT_EQ(server.requestLines({787}), c.sent);
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(server.requestLines({199}).isEmpty());
        }
        // Holds after a yes as well: a merge goes to the server at once and never leaves a unit
        // waiting in the pending list.
        EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    }
}

TEST_F(UnitLinkingPending, TheTwentyEighthUnitIsRefusedAndTakingOneBackMakesRoom)
{
    lausarEiningar(28);
    open();
    // The number is padded to four digits: 1 gives "01050001" and 27 gives "01050027", which
    // leaves 01050028 as the one too many.
    for (int i = 1; i <= 27; ++i)
        add(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(list("lstvTIL")->topLevelItemCount(), 2 + 27);
    // Counted after the 27 have left the list, so an unchanged count below shows that the refused
    // unit stayed where it was.
    const int fra = list("lstvFRA")->topLevelItemCount();

    add("01050028");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text,
              "Ekki hægt að tengja fleiri í einu, framkvæmið þær sem eru komnar áður fleirum er bætt við");
    EXPECT_EQ(boxes->last().style, 48);
    EXPECT_EQ(list("lstvFRA")->topLevelItemCount(), fra);
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());

    // A pending unit back: it returns as "F0" in the background colour, and one more fits.
    takeBack("01050001");
    EXPECT_TRUE(rows(list("lstvFRA")).contains("F0h"));
    EXPECT_GE(row(list("lstvFRA"), "01050001"), 0);
    add("01050028");
    // Still the one box from the refusal above: taking a unit back lowered the count to 26, so
    // this add is the 27th again.
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_GE(row(list("lstvTIL"), "01050028"), 0);
    EXPECT_TRUE(server.requestLines().isEmpty());
}

// A property click drops the pending units; the count of pending units goes with them,
// so the next 27 are taken.
TEST_F(UnitLinkingPending, APropertyClickDropsThePendingUnitsAndTheirCount)
{
    lausarEiningar(28);
    open();
    for (int i = 1; i <= 27; ++i)
        add(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')));
    QTreeWidget *eignir = list("lstvFasteignir");
    click(eignir, 1);
    // The second property has one linked unit of its own, hence the single row here and 1 + 27 at
    // the end.
    EXPECT_EQ(rows(list("lstvTIL")), QStringList{"01020001b"});
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    EXPECT_GE(row(list("lstvFRA"), "01050001"), 0);
    EXPECT_EQ(server.requestLines({538, 726}), (QStringList{"538\t40\t2320002;", "726\t40\t5000220;"}));

    // Had the count survived the click it would stand at 27, and the first of these adds would
    // bring up the refusal box.
    for (int i = 1; i <= 27; ++i)
        add(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(" | ").toStdString();
    EXPECT_EQ(list("lstvTIL")->topLevelItemCount(), 1 + 27);
}

TEST_F(UnitLinkingPending, TakingBackLinkedUnitsAsksTheServerForEach)
{
    struct Case
    {
        const char *name;
        int resultFirst; // 883 for 01010001
        int resultSecond; // 883 for 01010002
        QStringList til;
    };
    const QList<Case> cases = {
        {"both", 0, 0, {}},
        {"one_refused", 1, 0, {"01010001*b"}},
        {"all_refused", 1, 1, {"01010001*b", "01010002*g"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The answers are keyed on the unit number, so the two units can fare differently: 0 takes
        // a unit out of the list, the 1 used here leaves it there.
        server.on(883, "01010001;").result(c.resultFirst).once();
        server.on(883, "01010002;").result(c.resultSecond).once();
        open();
        QTreeWidget *til = list("lstvTIL");
        click(til, 0);
        click(til, 1, true);
        EXPECT_EQ(button("cmdTakaAf")->text(), "0<");
        EXPECT_EQ(button("cmdTakaAf")->toolTip(), "Aftengir matseiningu");
        press(button("cmdTakaAf"));
        // Both requests go out in all three cases: a refusal of the first unit does not stop the
        // second.
        EXPECT_EQ(server.requestLines({883}), (QStringList{"883\t0\t01010001;", "883\t0\t01010002;"}));
        EXPECT_EQ(rows(til), c.til);
        EXPECT_FALSE(button("cmdTakaAf")->isEnabled());
        // The unit list is fetched again.
        EXPECT_EQ(server.requestLines({726}), QStringList{"726\t40\t5000220;"});
    }
}

TEST_F(UnitLinkingPending, ALinkedUnitStaysWhileUnitsArePending)
{
    open();
    add("01030001");
    takeBack("01010002");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Tengingar sem á eftir að framkvæma eru í listanum. Klárið það fyrst");
    EXPECT_TRUE(server.requestLines({883}).isEmpty());
    EXPECT_EQ(rows(list("lstvTIL")).size(), 3);
}

TEST_F(UnitLinkingPending, ThePendingUnitsCaptionOfTakingBack)
{
    open();
    add("01030001");
    // Row 2 is the pending unit, below the two linked ones. The caption follows the selection:
    // "<<" for a pending unit, "0<" for linked ones.
    click(list("lstvTIL"), 2);
    EXPECT_EQ(button("cmdTakaAf")->text(), "<<");
    EXPECT_EQ(button("cmdTakaAf")->toolTip(), "Tekur áður tengda matseiningu af og setja í fyrra horf");
    press(button("cmdTakaAf"));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_FALSE(button("cmdTakaAf")->isEnabled());
    // Everything taken back: still "Hætta við" until cancelled.
    EXPECT_EQ(button("cmdhaetta")->text(), "&Hætta við");
}

TEST_F(UnitLinkingPending, CancelRestoresTheLinkedUnitsAndASecondClickCloses)
{
    open();
    add("01030001");
    press(button("cmdhaetta"));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_GE(row(list("lstvFRA"), "01030001"), 0);
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    // Adding sent nothing, so both requests come from the cancelling: the lists are fetched again,
    // not rebuilt from what the window remembers.
    EXPECT_EQ(server.requestLines(), (QStringList{"538\t40\t2320001;", "726\t40\t5000220;"}));
    EXPECT_TRUE(window->isVisible());
    press(button("cmdhaetta"));
    EXPECT_FALSE(window->isVisible());
}

// Esc and the close box take the way of the cancel button: pending units are
// cancelled first and the window stays; with nothing pending they close it.
TEST_F(UnitLinkingPending, EscAndTheCloseBoxCancelPendingUnitsFirst)
{
    // The cases differ only in the callable, so both ways of leaving run through the same steps:
    // the first call must cancel, the second must close.
    const struct
    {
        const char *name;
        std::function<void(QWidget *)> leave;
    } cases[] = {
        {"Esc", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"close box", [](QWidget *w) { w->close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        add("01030001");
        QCoreApplication::processEvents();
        server.clearLog();
        c.leave(window.get());
        // For the close box this means that the first close() is turned down while a unit is
        // pending.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
        EXPECT_GE(row(list("lstvFRA"), "01030001"), 0);
        EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
        EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
        EXPECT_EQ(server.requestLines(), (QStringList{"538\t40\t2320001;", "726\t40\t5000220;"}));
        QCoreApplication::processEvents();
        c.leave(window.get());
        // Visibility is read after the closing, so the window object must outlive it and may not
        // delete itself on close.
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
