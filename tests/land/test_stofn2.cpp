// The parcel window driven as a user would, against the fake server: the list's
// new-parcel road into it, what it shows and sends at load, the tab-change rules and
// page buttons, the owners grid's lock, the category lists by parcel type, "Til baka"
// and what the unload does to the list.
#include "stofn2fixture.h"

#include "faerslur.h"
#include "frmvland.h"
#include "listcolumns.h"
#include "notyetavailable.h"
#include "spreadgrid.h"
#include "windowrefs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using stofn2::Stofn2Test;

namespace {

QStringList itemsOf(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A group-log row (720): from and to land numbers and the kind (5 a new parcel).
QString logRow(const QString &fra, const QString &til, int kind)
{
    // The kind is the twelfth field, and every field, the last one too, ends in a semicolon.
    // logRow("123456", "123999", 5) starts "123456;01;123999;02;" and carries the shown numbers
    // L123456 and L123999 near its end.
    return QStringList{fra, "01", til, "02", "jon", "42", "Íbúð", "0", "0", "1", "2", QString::number(kind),
                       "0101", "2001234", "2001235", "1001001", "1001002", "L" + fra, "L" + til, "200-1234",
                       "200-1235"}
               .join(QLatin1Char(';'))
        + QLatin1Char(';');
}

// A work-list line of the land-parcel list (193) whose shown land number is "L" + landnr.
QString workLine(const QString &landnr)
{
    // The land number goes in three times: its last three digits in the third field, whole in the
    // fourth, and with the "L" in the last field but one. For "100200" these are L200, 100200 and
    // L100200. The positions matter, since the line has no field names.
    return QStringList{"1000", "01", "L" + landnr.right(3), landnr, "Íbúðarhúsalóð", "G", "812.5", "m2",
                       "2024-03-05", "7", "Álfhólsvegur", "12", "Kópavogur", "1", "", "", "15", "x", "0", "0.35",
                       "0", "L" + landnr, "0"}
               .join(QLatin1Char(';'))
        + QLatin1Char(';');
}

} // namespace

TEST_F(Stofn2Test, Stofn2OpensFromTheListsNewParcelButton)
{
    // The answer is set before the list is created, and the log and boxes are cleared after it, so
    // the checks below see only what the button causes.
    server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;", "3;Þrír mánuðir;", "4;Eitt ár;"});
    frmVLand *list = frmVLand::instance();
    server.clearLog();
    boxes.clear();
    // The answer is queued before the click, as the question comes up inside it. 7 is No and 6 is
    // Yes throughout these tests.
    boxes.answer(7);
    list->butStofnhl_Click();
    EXPECT_FALSE(frmStofn2::loaded()) << "No stops";
    EXPECT_TRUE(requests().isEmpty());

    boxes.answer(6);
    list->butStofnhl_Click();
    // This test does not go through openNew, so it has to set the fixture's window itself.
    window = frmStofn2::loaded();
    ASSERT_TRUE(window);
    // The boxes are not cleared between the two clicks, so the count is one question for the
    // refused click and one for the accepted one.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, "Stofnun landeigna");
    // The whole log is compared, so an extra request or another order at load fails here. The
    // refused click added nothing to it.
    EXPECT_EQ(requests(), QStringList({"291\t1\t321;Gestir;", "315\t40\tGERDLODAR;"}));

    EXPECT_EQ(window->windowTitle(), "Ný landeign");
    // A QMdiArea wraps each of its windows in a QMdiSubWindow, so the parent's type shows where
    // the window was put.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(window->parentWidget())) << "a child of the main window";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(window->landnrLykill(), "0");
    EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "0");
    EXPECT_EQ(c<QLineEdit>("intNotandi")->text(), "321");
    EXPECT_EQ(c<QLabel>("labNotandi")->text(), "Jón Jónsson");
    EXPECT_EQ(itemsOf(c<QComboBox>("cmbGerd")), QStringList({"A: Annað", "J: Jörð", "L: Lóð"}));
    EXPECT_EQ(c<QComboBox>("cmbGerd")->currentText(), "L: Lóð");
    EXPECT_TRUE(c<QRadioButton>("optM2")->isChecked());
    EXPECT_TRUE(c<QGroupBox>("frGjaldtaka")->isVisible());
    EXPECT_TRUE(c<QLineEdit>("txtSvfnb")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("cmdStofnaLodir")->isVisibleTo(window));
    EXPECT_FALSE(c<QPushButton>("cmdSameina")->isVisibleTo(window));
    EXPECT_EQ(gMaBreytaGognum, 1);

    const struct
    {
        const char *name;
        const char *text;
        bool visible;
        bool enabled;
    } buttons[] = {
        {"butLandnr_0", "Úthluta(0)", true, true}, {"butLandnr_1", "Úthluta(1)", false, true},
        {"butLandnr_2", "&Staðfesta", true, true}, {"butFyrri", "< F&yrri", true, false},
        {"butNext", "N&æsta >", true, true},       {"butTilbaka", "Til &baka", true, true},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.name);
        auto *button = c<QPushButton>(b.name);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
        // isVisibleTo leaves out whether the window itself is on screen, but counts every parent
        // in between. A control on a tab page that is not in front therefore counts as hidden.
        EXPECT_EQ(button->isVisibleTo(window), b.visible);
        EXPECT_EQ(button->isEnabled(), b.enabled);
    }

    // The chosen item need not be the first: cmbNumok starts with "0: Óskilgreint" but opens on
    // "1: Götuheiti". Checking the count, the first item and the choice together catches a list
    // that is filled wrongly as well as one set to the wrong item.
    const struct
    {
        const char *name;
        int count;
        const char *first;
        const char *selected;
    } lists[] = {
        {"cmbNumok", 4, "0: Óskilgreint", "1: Götuheiti"},
        {"cmbEigul", 8, "1: Einstaklingur", "3: Sveitarfélög"},
        {"cmbEigul2", 9, "1: Leigjandi einstakl.", "1: Leigjandi einstakl."},
        {"cmbEiguj", 10, "1: Óðalsjörð", "2: Í einkaeign"},
        {"cmbEiguj2", 6, "1: Eiganda", "1: Eiganda"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        auto *combo = c<QComboBox>(l.name);
        EXPECT_EQ(combo->count(), l.count);
        EXPECT_EQ(combo->itemText(0), QString::fromUtf8(l.first));
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(l.selected));
    }
    frmVLand::unloadWindow();
}

TEST_F(Stofn2Test, Stofn2ParcelTypeListAtLoad)
{
    // The plot is chosen from the full list, yet stays unchosen when it is the only item, so the
    // expected choice cannot be read from the lines alone.
    const struct
    {
        const char *name;
        QStringList lines;
        bool fails;
        const char *selected;
    } cases[] = {
        {"the plot chosen by its text", stofn2::kGerdir, false, "L: Lóð"},
        {"no plot: nothing chosen", {"A;Annað;", "J;Jörð;"}, false, ""},
        {"a single item is not chosen", {"L;Lóð;"}, false, ""},
        {"the table cannot be fetched", {}, true, ""},
    };
    // The loop variable c hides the fixture's c<>() helper, which is why the loops here reach it
    // through this->.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's answer to the same request. The new rule must be in
        // place before openNew, because the list is fetched while the window loads.
        server.clearRules();
        if (c.fails)
            server.on(315, "GERDLODAR;").result(1);
        else
            server.on(315, "GERDLODAR;").reply(c.lines);
        boxes.clear();
        openNew();
        ASSERT_TRUE(window);
        EXPECT_EQ(this->c<QComboBox>("cmbGerd")->currentText(), QString::fromUtf8(c.selected));
        if (c.fails) {
            // At least one box is asked for, not exactly one, and only the last is compared. The
            // cases that succeed must show none.
            ASSERT_GE(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, "Tókst ekki að sækja gerð landeignar");
            EXPECT_EQ(boxes.last().icon, 1) << "critical";
            EXPECT_EQ(this->c<QComboBox>("cmbGerd")->count(), 0);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2TabRulesAndPageButtons)
{
    // The first three values double as tab indexes, since clickTab gets int(c.action). They have
    // to stay first and in this order.
    enum Action { Tab0, Tab1, Tab2, Next, Fyrri };
    const struct
    {
        const char *name;
        const char *key;   // tag of intLandnr
        const char *heinum; // txtIHeinum
        // This is weighed against txtIHeinum when tab 1 is left. With "0" there and "5" here the
        // new address is refused even though BuidAdVista is true. With 7 against 5 the flag
        // decides: false refuses, true lets the change through. With 5 against 5 an unsaved change
        // passes without a message.
        const char *own;   // HeinumLodar
        bool saved;        // BuidAdVista
        bool editable;     // gMaBreytaGognum
        int start;
        Action action;
        const char *message; // "" none
        int tab;
        // butFyrri is off on tab 0 and butNext on tab 2. butLandnr_0 shows on tab 0 while there is
        // no land number, butLandnr_1 on tab 1 while the name number is missing and the data may
        // be edited. A move refused for want of a land number also leaves butLandnr_2 disabled,
        // while Fyrri on tab 0 leaves it enabled as at load.
        bool but0, but1, but2Enabled, fyrri, next;
    } cases[] = {
        {"no land number: tab 1", "0", "0", "", true, true, 0, Tab1, "Vantar að úthluta landnúmeri", 0,
         true, false, false, false, true},
        {"no land number: tab 2", "0", "0", "", true, true, 0, Tab2, "Vantar að úthluta landnúmeri", 0,
         true, false, false, false, true},
        {"no land number: Næsta", "0", "0", "", true, true, 0, Next, "Vantar að úthluta landnúmeri", 0,
         true, false, false, false, true},
        {"Fyrri on tab 0", "0", "0", "", true, true, 0, Fyrri, "Engar fleiri myndir í þessa átt!", 0, true,
         false, true, false, true},
        {"a land number: Næsta", "123456", "0", "", true, true, 0, Next, "", 1, false, true, false, true,
         true},
        {"no name number: leaving tab 1", "123456", "0", "", true, true, 1, Tab2,
         "Vantar að úthluta heitisnúmeri", 1, false, true, false, true, true},
        {"no name number: Fyrri", "123456", "0", "", true, true, 1, Fyrri, "Vantar að úthluta heitisnúmeri",
         1, false, true, false, true, true},
        {"no name number, viewed only", "123456", "0", "", true, false, 1, Tab2,
         "Vantar að úthluta heitisnúmeri", 1, false, false, true, true, true},
        {"a new further address not saved", "123456", "0", "5", true, true, 1, Tab2,
         "Nýtt staðfang hefur ekki verið vistað", 1, false, false, false, true, true},
        {"the own name changed: no word", "123456", "5", "5", false, true, 1, Tab0, "", 0, false, false,
         false, false, true},
        {"another address changed", "123456", "7", "5", false, true, 1, Tab2,
         "Ekki búið að vista breytingar á staðfangi", 1, false, false, false, true, true},
        {"another address saved", "123456", "7", "5", true, true, 1, Tab2, "", 2, false, false, true, true,
         false},
        {"Næsta on tab 2", "123456", "7", "5", true, true, 2, Next, "Engar fleiri myndir í þessa átt!", 2,
         false, false, true, true, false},
        {"Fyrri on tab 2, no own name", "123456", "0", "", true, true, 2, Fyrri, "", 1, false, true, false,
         true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, so that it holds during the load as well as for the tab
        // change.
        gMaBreytaGognum = c.editable ? 1 : 0;
        openNew();
        ASSERT_TRUE(window);
        window->setjaLandnr(QString::fromUtf8(c.key), QString::fromUtf8(c.key) == "0" ? QString() : "L123456");
        this->c<QLineEdit>("txtIHeinum")->setText(QString::fromUtf8(c.heinum));
        // setProperty goes by name. If the window had no such property, Qt would store a dynamic
        // one without complaint, so a renamed property shows only as a wrong result further down.
        window->setProperty("HeinumLodar", QString::fromUtf8(c.own));
        auto *tabs = this->c<QTabWidget>("tabStofnhluti");
        // The numbers must be filled in first, because a start tab other than 0 cannot be reached
        // without a land number. Going straight from tab 0 to tab 2 does not meet the name-number
        // rule, which applies on leaving tab 1.
        tabs->setCurrentIndex(c.start);
        ASSERT_EQ(tab(), c.start);
        // The flag is set after the move to the start tab and the boxes are cleared last, so what
        // is checked comes from the action alone.
        window->setProperty("BuidAdVista", c.saved);
        boxes.clear();
        switch (c.action) {
        case Tab0:
        case Tab1:
        case Tab2:
            clickTab(int(c.action));
            break;
        case Next:
            window->butNext_Click();
            break;
        case Fyrri:
            window->butFyrri_Click();
            break;
        }
        // Joining the texts checks the number of boxes too: a second box would add a '|' and fail
        // the comparison.
        EXPECT_EQ(boxes.texts().join('|'), QString::fromUtf8(c.message));
        EXPECT_EQ(tab(), c.tab);
        EXPECT_EQ(this->c<QPushButton>("butLandnr_0")->isVisibleTo(window), c.but0);
        EXPECT_EQ(this->c<QPushButton>("butLandnr_1")->isVisibleTo(window), c.but1);
        EXPECT_EQ(this->c<QPushButton>("butLandnr_2")->isEnabled(), c.but2Enabled);
        EXPECT_EQ(this->c<QPushButton>("butFyrri")->isEnabled(), c.fyrri);
        EXPECT_EQ(this->c<QPushButton>("butNext")->isEnabled(), c.next);
        // This refusal also takes the user to the save button, so the focus is checked for it
        // alone.
        if (QString::fromUtf8(c.message).startsWith("Nýtt staðfang")) {
            EXPECT_EQ(QApplication::focusWidget(), this->c<QPushButton>("cmdVista"));
        }
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2OwnersGridLock)
{
    // A new-parcel row whose target, 123999, is not the window's own number 123456. That makes it
    // another new parcel in the same group.
    const QString nyLandeign = logRow("123456", "123999", 5);
    const struct
    {
        const char *name;
        int right;         // 114's answer for NYLODTAKKI
        bool otherNew;     // the group holds another new parcel
        int inRegister;    // 288's answer
        bool editable;     // gMaBreytaGognum
        bool open;         // grid editable, delete button shown
        // The conditions are asked in turn and the first that fails ends the questions. Without
        // the right, nothing is sent after 114. With another new parcel in the group, or data that
        // is only viewed, 720 is still sent but 288 is not.
        QList<int> sent;
    } cases[] = {
        {"all hold", 1, false, 0, true, true, {286, 114, 720, 288}},
        {"without the right", 0, false, 0, true, false, {286, 114}},
        {"another new parcel in the group", 1, true, 0, true, false, {286, 114, 720}},
        {"owners in the register", 1, false, 3, true, false, {286, 114, 720, 288}},
        {"working data only viewed", 1, false, 0, false, false, {286, 114, 720}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gMaBreytaGognum = c.editable ? 1 : 0;
        server.clearRules();
        // clearRules takes the fixture's standing answers away too, so they are put back before
        // the case adds its own.
        baseRules();
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(c.right);
        if (c.otherNew)
            server.on(720, "123456;1;").result(69).reply({nyLandeign});
        server.on(288, "123456;321;").result(c.inRegister);
        openNew();
        ASSERT_TRUE(window);
        // Without a land number the move to tab 2 would be refused. The log is cleared after this
        // step so that only the requests of the tab change are compared.
        giveLandNumber();
        server.clearLog();
        this->c<QTabWidget>("tabStofnhluti")->setCurrentIndex(2);
        ASSERT_EQ(tab(), 2);
        EXPECT_EQ(server.requestCodes(), c.sent);
        auto *grid = this->c<korvall::SpreadGrid>("sprEigendur");
        EXPECT_EQ(this->c<QPushButton>("butHenda")->isVisibleTo(window), c.open);
        // The first and the last cell stand for the whole grid. The column comes before the row in
        // isLocked.
        EXPECT_EQ(grid->isLocked(1, 1), !c.open);
        EXPECT_EQ(grid->isLocked(grid->maxCols(), grid->maxRows()), !c.open);
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2CategoryListsByParcelType)
{
    const struct
    {
        const char *name;
        const char *gerd;
        bool official;
        QStringList shown;     // of labEigul, cmbEigul, labEigul2, cmbEigul2, labEiguj, cmbEiguj, labEiguj2, cmbEiguj2
        // Losing the choice and being hidden are different things. For a plot without the building
        // official, cmbEigul2 is hidden but keeps its choice, while both farm lists are hidden and
        // lose theirs.
        QStringList unchosen;  // the lists that lost their choice
    } cases[] = {
        {"plot", "L: Lóð", false, {"labEigul", "cmbEigul"}, {"cmbEiguj", "cmbEiguj2"}},
        {"plot, building official", "L: Lóð", true, {"labEigul", "cmbEigul", "labEigul2", "cmbEigul2"},
         {"cmbEiguj", "cmbEiguj2"}},
        {"farm", "J: Jörð", false, {"labEiguj", "cmbEiguj"}, {"cmbEigul", "cmbEigul2"}},
        {"farm, building official", "J: Jörð", true, {"labEiguj", "cmbEiguj", "labEiguj2", "cmbEiguj2"},
         {"cmbEigul", "cmbEigul2"}},
    };
    const QStringList all{"labEigul", "cmbEigul", "labEigul2", "cmbEigul2",
                          "labEiguj", "cmbEiguj", "labEiguj2", "cmbEiguj2"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The global holds -1 for yes and 0 for no, and is set before the window opens.
        gZuzeraduraui = c.official ? -1 : 0;
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        auto *gerd = this->c<QComboBox>("cmbGerd");
        gerd->setCurrentIndex(gerd->findText(QString::fromUtf8(c.gerd)));
        // Taken before tab 2 is opened, so the farm list is compared with the place the plot list
        // had beforehand. pos() is relative to the parent widget.
        const QPoint plotPlace = this->c<QComboBox>("cmbEigul")->pos();
        // The tab has to be in front before visibility is checked, or every control on its page
        // would count as hidden.
        this->c<QTabWidget>("tabStofnhluti")->setCurrentIndex(2);
        for (const QString &name : all) {
            SCOPED_TRACE(name.toStdString());
            auto *w = window->findChild<QWidget *>(name);
            EXPECT_EQ(w->isVisibleTo(window), c.shown.contains(name));
            // The labels in the list fail this cast and are checked for visibility only. An index
            // below 0 means that nothing is chosen.
            if (auto *combo = qobject_cast<QComboBox *>(w)) {
                EXPECT_EQ(combo->currentIndex() < 0, c.unchosen.contains(name));
            }
        }
        if (QString::fromUtf8(c.gerd).startsWith('J')) {
            EXPECT_EQ(this->c<QComboBox>("cmbEiguj")->pos(), plotPlace) << "the farm list in the plot list's place";
        }
        EXPECT_EQ(this->c<QPushButton>("cmdSameina")->text(),
                  c.official ? "Beiðni um sa&mruna landeigna" : "Sa&meina landeignir");
        frmStofn2::unloadWindow();
    }
}

TEST_F(Stofn2Test, Stofn2CancelAsksOnlyWhenSomethingIsUnsaved)
{
    enum Change { None, Lot, Coordinates, Address };
    // A question needs a land number, a change and a gAdgerdKodi other than -1. Typing into a
    // parcel without a number, or into one reached from the register view, closes without asking.
    // Yes closes and No keeps the window.
    const struct
    {
        const char *name;
        bool landNumber;
        Change change;
        int adgerdKodi;
        int answer;     // 0: no question
        bool closed;
    } cases[] = {
        {"new parcel, typed", false, Lot, 0, 0, true},
        {"nothing changed", true, None, 0, 0, true},
        {"a field typed, Yes", true, Lot, 0, 6, true},
        {"a field typed, No", true, Lot, 0, 7, false},
        {"coordinates changed", true, Coordinates, 0, 6, true},
        {"an address field changed", true, Address, 0, 7, false},
        {"reached from the register view", true, Lot, -1, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gAdgerdKodi = c.adgerdKodi;
        openNew();
        ASSERT_TRUE(window);
        // Given a value first, so that the check for its clearing means something. It is cleared
        // even when No keeps the window open.
        gStofnFormid = window;
        if (c.landNumber)
            giveLandNumber();
        frmStofn2::loaded()->setReitBreytt(-1); // as after the allocation's own writes
        switch (c.change) {
        case None:
            break;
        case Lot:
            typeInto("txtLodnr", "12");
            break;
        // Coordinates and addresses have flags of their own, apart from the mark that typing sets,
        // so these cases show that each flag alone brings up the question.
        case Coordinates:
            window->setProperty("breytthnit", true);
            break;
        case Address:
            window->setProperty("BuidAdVista", false);
            break;
        }
        boxes.clear();
        // An answer is queued only where a question is expected.
        if (c.answer)
            boxes.answer(c.answer);
        QTest::mouseClick(this->c<QPushButton>("butTilbaka"), Qt::LeftButton);
        if (c.answer) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, "Hætta við breytingar ?");
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        EXPECT_EQ(frmStofn2::loaded() == nullptr, c.closed);
        EXPECT_FALSE(gStofnFormid) << "cleared in every case";
        // After No the window is still open and has to be closed before the next case.
        frmStofn2::unloadWindow();
        // Objects passed to deleteLater are destroyed by an event loop, and none returns between
        // the cases. Sending the pending deletes here keeps an old window from lasting into the
        // next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The usage lookup set the change mark back to "unchanged", and the typed input went
// without a question.
TEST_F(Stofn2Test, Stofn2CancelAsksAfterTheUsageLookup)
{
    server.on(171, "21;1;").reply({"Íbúðarhúsalóð"});
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    frmStofn2::loaded()->setReitBreytt(-1);
    // This is the input that must not be lost. It is typed before the lookup, so the lookup's
    // reset comes after it.
    typeInto("txtFFlmal", "500");
    typeInto("txtINotk", "21");
    // Leaving the field with Tab is what sends the lookup.
    QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Tab);
    ASSERT_EQ(requestsOf(171), QStringList({"171\t1\t21;1;"}));
    // With the mark back at -1, the question below cannot come from reitBreytt and must rest on
    // something else that remembers the typing.
    EXPECT_EQ(frmStofn2::loaded()->reitBreytt(), -1) << "the lookup's reset stays";
    EXPECT_EQ(c<QLineEdit>("txtHTexti")->text(), "Íbúðarhúsalóð");

    boxes.clear();
    boxes.answer(7);
    // Escape in a field asks the same question as "Til baka".
    QTest::keyClick(c<QWidget>("txtHTexti"), Qt::Key_Escape);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Hætta við breytingar ?");
    ASSERT_TRUE(frmStofn2::loaded()) << "No keeps the input";
    // The field shows the typed 500 with a decimal comma and one decimal, and No leaves it so.
    EXPECT_EQ(c<QLineEdit>("txtFFlmal")->text(), "500,0");
}

TEST_F(Stofn2Test, Stofn2UnloadTakesADeletedParcelOffTheList)
{
    korvall::worklists::registerDoors(); // the list's own row door
    server.on(315, "TIMABIL;").reply({"1;Ein vika;"});
    // The parcel that giveLandNumber gives the window, 123456, is put in the middle, so its row is
    // 2 and a row remains on either side.
    server.on(193).reply({workLine("100200"), workLine("123456"), workLine("100300")});
    frmVLand *list = frmVLand::instance();
    list->opnaVinnugogn();
    korvall::SpreadGrid *rows = list->sprLand();
    ASSERT_EQ(rows->maxRows(), 3);
    const int counted = list->SidaTeljari;

    // The row goes only when it is the active one and gAdgerdKodi is 665. The list is filled once
    // and shared by the cases, so the one that removes the row must come last.
    const struct
    {
        const char *name;
        int activeRow;
        int adgerdKodi;
        int rowsAfter;
    } cases[] = {
        {"another row active", 1, 665, 3},
        {"not deleted", 2, 0, 3},
        {"its row active", 2, 665, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gAdgerdKodi = c.adgerdKodi;
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        // The column comes first, so this makes c.activeRow the active row. It is set after the
        // window opens and just before the unload that depends on it.
        rows->setActiveCell(1, c.activeRow);
        frmStofn2::unloadWindow();
        EXPECT_EQ(rows->maxRows(), c.rowsAfter);
        // The list's counter must fall with its rows: 3 - 3 leaves it as it was, and 3 - 2 takes
        // one off.
        EXPECT_EQ(list->SidaTeljari, counted - (3 - c.rowsAfter));
    }
    // The third row has moved up to row 2, which proves that the middle row was taken and not a
    // neighbour.
    EXPECT_EQ(rows->value(LandCol::ShownLandnr, 2), "L100300");
    // The global outlives the window, so the 665 of the last case is taken back.
    gAdgerdKodi = 0;
    frmVLand::unloadWindow();
}

TEST_F(Stofn2Test, Stofn2ButtonsOfLaterWindowsSaySo)
{
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    // With this door emptied, cmdStofn has no window to open and falls back to the message.
    korvall::land::doors().PrentaUppruna = {};
    const struct
    {
        const char *button;
        const char *window;
    } cases[] = {
        {"butEydaStofnhl", "Eyða stofnhluta"},
        {"cmdStofn", "Uppruni"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        boxes.clear();
        auto *button = this->c<QPushButton>(c.button);
        // click() does nothing on a disabled button, so the button is enabled whatever state the
        // window left it in.
        button->setEnabled(true);
        button->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, korvall::notYetAvailableText(QString::fromUtf8(c.window)));
    }
    // Neither button may close the parcel window.
    EXPECT_TRUE(frmStofn2::loaded());
}
