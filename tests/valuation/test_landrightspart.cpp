// The land-rights window against the fake server: a part found with and without units,
// a missing part offered, created and read back, saving, deleting and closing, the
// unit list's buttons, the properties button, the rights that open the window for
// editing, and the Enter key; and the record read from its reply line.
#include "boxes.h"
#include "dateedit.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmlandrett.h"
#include "hubopen.h"
#include "inputedit.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "mathead.h"
#include "matshlutilandrettindi.h"
#include "matshlutistofn.h"
#include "propertiesdoors.h"
#include "qz.h"
#include "sharedstate.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the land-rights window through its real controls and judges it by the request lines the
// fake server logged, the message boxes shown and the state of the fields. Reply753 builds the
// server's answer to a fetch, and the LandRightsPart fixture serves it, opens the window through
// the valuation door and offers helpers to type, click and read. Rules for the server and queued
// box answers have to be in place before the step that uses them, and the log is cleared just
// before the action whose requests are compared. Rights, user number, parcel and the current
// record are globals shared with the window, so SetUp sets them and TearDown clears the record and
// puts the door tables back. The last test needs no window and checks the record parser alone.
const QString kRightsLandnr = QStringLiteral("100200");
// A logged line is the request code, a number and the body, parted by tabs. Server rules match on
// the body alone, which is why the rules below name 100200;05;1; without the first two pieces.
const QString kFound = QStringLiteral("753\t1\t100200;05;1;");

// The record line of 753 by its nine fields (set(n, ...) with n from 1).
struct Reply753
{
    // The defaults are in the server's form, which differs from what the window shows: 0017 is
    // shown as 17, 1250.5 as 1250,5 and 05/03/2024 14:07 as 05.03.2024 14:07. Tests that expect
    // 17, 1250,5 or 1500 in a request rely on these values.
    QStringList f{kRightsLandnr,
                  QStringLiteral("05"),
                  QStringLiteral("12/03/2021"),
                  QStringLiteral("0017"),
                  QStringLiteral("05/03/2024 14:07"),
                  QStringLiteral("23"),
                  QStringLiteral("1250.5"),
                  QStringLiteral("ha"),
                  QStringLiteral("1500")};
    QStringList units; // field 1 of each following line

    // Returns the object itself so that changes chain on a temporary, as in Reply753().set(2,
    // "051").withUnits(...). n must be 1 to 9, since it is turned into a list index without a
    // check.
    Reply753 &set(int n, const QString &value)
    {
        f[n - 1] = value;
        return *this;
    }
    Reply753 &withUnits(const QStringList &numbers)
    {
        units = numbers;
        return *this;
    }
    // The record comes first, with a semicolon after its last field too, then one line per unit.
    // With the unit 2301500 the reply is two lines, the second being 2301500;x; where x merely
    // fills the next field.
    QStringList lines() const
    {
        QStringList out{f.join(QLatin1Char(';')) + QLatin1Char(';')};
        for (const QString &u : units)
            out << u + QStringLiteral(";x;");
        return out;
    }
};

// Gives each test an open link, a main window, full rights to parcel 100200 and an empty current
// record. Tests that need other rights change the globals before they open the window.
class LandRightsPart : public korvall::test::LinkTest
{
protected:
    // The base fixture and the link come first because the windows talk to the server through
    // them. The main window must exist before its hooks are set, and the door tables are copied
    // before registerDoors changes them.
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The acting user's number, which comes back in the save requests: as the third field of
        // an insert and the fourth field of an update.
        gNotandanr = 5;
        // Working database, may change, may change the data: with these three at 1 the window
        // allows everything. RightsDecideWhatTheWindowAllows shows what each lower setting takes
        // away.
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreyta = 1;
        gMaBreytaGognum = 1;
        korvall::test::setShared(gLandnr, kRightsLandnr);
        gBirtLandnr = QStringLiteral("L100200");
        gValidHeitinr = QStringLiteral("4455");
        gDateSign = QStringLiteral(".");
        // The storage code and the current record outlive a window, so both are emptied here and
        // in TearDown. Otherwise a test could start from the part the test before it had loaded.
        gVistunarkodiLandrettindi = 0;
        MatshlutiLandrettindi = Landrettindafaersla();
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->show();
        QApplication::setActiveWindow(dud.get());
        korvall::setMainWindowHooks(dud.get());
        // The door tables are handed out by reference and tests overwrite entries in them, so
        // whole copies are kept. One test installs a lambda that refers to its own local list,
        // which must not stay in the table after that test ends.
        savedValuation = korvall::valuation::doors();
        savedProperties = korvall::properties::doors();
        savedWorklists = korvall::worklists::doors();
        korvall::valuation::registerDoors();
        // A new unit takes the hub's values through its door.
        korvall::worklists::doors().nyMatseining = korvall::worklists::nyMatseining;
        // The lookup behind the name in txtPlodnafn, keyed by gValidHeitinr. A test that clears
        // the server's rules has to add this one again.
        server.on(684, QStringLiteral("4455;")).reply({QStringLiteral("Sandvellir 1")});
    }
    // The windows go first, while the doors, the hooks and the main window they were opened with
    // still stand. The hooks are detached before the main window is destroyed, so they do not
    // point at a dead object.
    void TearDown() override
    {
        FastMynd::unloadWindow();
        frmLandRett::unloadWindow();
        korvall::valuation::doors() = savedValuation;
        korvall::properties::doors() = savedProperties;
        korvall::worklists::doors() = savedWorklists;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        // Qt holds deleteLater objects back until their deferred-delete events are handled, so
        // these are sent explicitly. The windows are then really gone before the globals are reset
        // and the link is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gVistunarkodiLandrettindi = 0;
        MatshlutiLandrettindi = Landrettindafaersla();
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // Lets pending events run, then makes the main window active again if another one took over,
    // because keyboard focus follows the active window. The second round delivers the events of
    // that activation.
    void settle()
    {
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    // Serves the part once and opens it as the hub's dispatcher does; the window or null.
    frmLandRett *open(const Reply753 &reply)
    {
        // The request is built from the reply's own first two fields, so a part number of 051 is
        // served for 100200;051;1;. The rule answers a single fetch, so a later read of the part
        // needs a rule of its own.
        server.on(753, reply.f[0] + QLatin1Char(';') + reply.f[1] + QStringLiteral(";1;")).reply(reply.lines()).once();
        return open(reply.f[1]);
    }
    // Opens with the update code even when the part turns out to be missing; the window itself
    // switches to the insert code once creation is accepted. Returns null when the user declined
    // and no window stayed.
    frmLandRett *open(const QString &mhl)
    {
        korvall::valuation::doors().OpnaLandrettindi(kRightsLandnr, mhl, UPPFAERA_LANDRETTINDI);
        settle();
        return frmLandRett::loaded();
    }
    // Answers the fetch of a part with "not found" once.
    void missing(const QString &mhl = QStringLiteral("05"))
    {
        // 100 is SQL's code for no row found, which the window answers with its offer to create
        // the part. It is served once, so a test can add the created record for the read that
        // follows the insert.
        server.on(753, kRightsLandnr + QLatin1Char(';') + mhl + QStringLiteral(";1;")).sql(100).once();
    }

    // Finds a control by object name in the window loaded at the moment, so a pointer got here
    // must not be kept across a reopening. A missing control is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value; tests therefore assert that the window is
    // loaded first.
    template <typename T = QWidget>
    T *c(const char *name) const
    {
        QWidget *top = frmLandRett::loaded();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The same lookup in the unit window that Command1 opens.
    template <typename T = QWidget>
    static T *unit(const char *name)
    {
        QWidget *top = FastMynd::loaded();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) const { return c<QLineEdit>(name)->text(); }
    // An InputEdit says through its control type whether it takes input, so being enabled is not
    // enough to tell; for other controls isEnabled decides. Both kinds must also be reachable with
    // Tab to count as editable.
    bool editable(const char *name) const
    {
        QWidget *w = c(name);
        const bool tabStop = (w->focusPolicy() & Qt::TabFocus) != 0;
        if (auto *edit = qobject_cast<korvall::InputEdit *>(w))
            return edit->controlType() == korvall::InputEdit::Normal && tabStop;
        return w->isEnabled() && tabStop;
    }
    // Settles after the click, so that windows opened or closed by it are in their final state
    // when the test goes on.
    void click(const char *button)
    {
        QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton);
        settle();
    }
    // Types a new size and leaves the field for the unit list, as the user does.
    void typeSize(const QString &size)
    {
        auto *field = c<QLineEdit>("txtFFlm");
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        korvall::test::typeText(field, size);
        // Moving the focus away lets the field finish its edit: 1300 becomes 1300,0 and 9 becomes
        // 9,0, the form in which the save sends it.
        c("cmbEining")->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // The text must match an item exactly, so the per-cent unit is asked for with its trailing
    // blank. A text not in the list gives index -1, which would clear the choice.
    void chooseUnit(const QString &item)
    {
        auto *list = c<QComboBox>("cmbEining");
        list->setFocus(Qt::MouseFocusReason);
        list->setCurrentIndex(list->findText(item));
    }
    // Keeps the lines with the given codes in the order they were sent, not the order of the
    // codes. That is how the insert test can tell that 755 went before the 753 that reads the part
    // back.
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }

    // Queued answers for message boxes and a record of those shown. An answer must be queued
    // before the click that raises its box.
    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::valuation::ValuationDoors savedValuation;
    korvall::properties::PropertiesDoors savedProperties;
    korvall::worklists::WorklistsDoors savedWorklists;
};

TEST_F(LandRightsPart, AFoundPartShowsItsRecordAndUnits)
{
    // Having units turns deletion off and the butNy button on; having none does the reverse. A
    // bare % from the server has to find the list item that ends in a blank.
    const struct
    {
        const char *name;
        QStringList units;
        QString eining;    // field 8
        QString listText;  // lstfnum
        QString unitItem;  // cmbEining
        bool deletable;    // butEyda
        bool newUnit;      // butNy
    } cases[] = {
        {"no unit", {}, "ha", "0", "ha", true, false},
        {"two units", {"2301500", "2301501"}, "m2", "2301500", "m2", false, true},
        {"a lone per-cent sign", {}, "%", "0", "% ", true, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Closes the window of the row before, so that each row is fetched and painted from the
        // start.
        frmLandRett::unloadWindow();
        server.clearLog();
        frmLandRett *w = open(Reply753().set(8, k.eining).withUnits(k.units));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sent({753}), QStringList{kFound});
        EXPECT_EQ(korvall::windowTag(w), "vg");
        EXPECT_EQ(w->windowTitle(), "Landréttindi");
        EXPECT_EQ(text("txtPlodnafn"), "Sandvellir 1");
        EXPECT_EQ(text("txtPLandnr"), "L100200");
        // The field shows the number with its L, while the tag keeps the bare 100200.
        EXPECT_EQ(c("txtPLandnr")->property("tag").toString(), kRightsLandnr);
        EXPECT_EQ(text("txtPMhl"), "05");
        EXPECT_EQ(c<korvall::DateEdit>("datSdags")->date(), QDate(2021, 3, 12));
        EXPECT_EQ(text("txtIHeimild"), "17");
        EXPECT_EQ(text("fpBreytt"), "05.03.2024 14:07");
        EXPECT_EQ(text("txtIMmadur"), "23");
        EXPECT_EQ(text("txtFFlm"), "1250,5");
        EXPECT_EQ(c<QComboBox>("cmbEining")->currentText(), k.unitItem);
        EXPECT_EQ(text("txtFEiningaverd"), "1500");
        EXPECT_EQ(c<QComboBox>("lstfnum")->currentText(), k.listText);
        // With no units the list shows the text 0 yet holds no item, so the 0 must not be counted
        // as a unit.
        EXPECT_EQ(c<QComboBox>("lstfnum")->count(), k.units.size());
        EXPECT_EQ(c("butEyda")->isEnabled(), k.deletable);
        EXPECT_EQ(c("butNy")->isVisible(), k.newUnit);
        EXPECT_TRUE(c("Command1")->isEnabled());
        EXPECT_TRUE(c("cmdFasteignir")->isVisible());
        EXPECT_EQ(gVistunarkodiLandrettindi, UPPFAERA_LANDRETTINDI);
        // Filling the fields from the record must not count as a change by the user, or closing an
        // untouched window would ask about saving.
        EXPECT_EQ(frmLandRett::loaded()->faerslaBreytt(), 0);
        EXPECT_EQ(boxes->count(), 0);
    }
}

// Yes opens an empty part ready for insertion, No leaves no window behind.
TEST_F(LandRightsPart, AMissingPartIsOfferedForCreation)
{
    const struct
    {
        const char *name;
        int answer;
        bool shown;
    } cases[] = {{"yes", 6, true}, {"no", 7, false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmLandRett::unloadWindow();
        server.clearLog();
        boxes->clear();
        missing();
        boxes->answer(k.answer);
        frmLandRett *w = open(QStringLiteral("05"));
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Færsla fannst ekki,\nskrá ný landréttindi ?");
        EXPECT_EQ(boxes->last().style, 4);
        // Accepting the offer sends no insert. The record reaches the server with the first save,
        // so the user can still leave without creating it.
        EXPECT_EQ(sent({753, 755, 756}), QStringList{kFound});
        ASSERT_EQ(w != nullptr, k.shown);
        if (!w)
            continue;
        EXPECT_TRUE(w->isVisible());
        // The pair that makes the next save an insert (755) and not an update (756); both change
        // back after the insert.
        EXPECT_EQ(w->NyLandRett, 1);
        EXPECT_EQ(gVistunarkodiLandrettindi, NYSKRA_LANDRETTINDI);
        EXPECT_EQ(text("txtFFlm"), "0,0");
        EXPECT_EQ(c<QComboBox>("cmbEining")->currentText(), "m2");
        EXPECT_EQ(text("txtFEiningaverd"), "0");
        EXPECT_EQ(c<korvall::DateEdit>("datSdags")->date(), QDate::currentDate());
        EXPECT_EQ(text("txtIHeimild"), "");
        EXPECT_EQ(text("txtIMmadur"), "0");
        EXPECT_EQ(c<QComboBox>("lstfnum")->currentText(), "0");
        // Units and properties belong to a part the server already knows, so both ways to them
        // stay shut until the first save.
        EXPECT_FALSE(c("Command1")->isEnabled());
        EXPECT_FALSE(c("cmdFasteignir")->isVisible());
        EXPECT_TRUE(c("butEyda")->isEnabled());
    }
}

// Follows one part from the offer through its insert to an update, to show that the window changes
// over by itself.
TEST_F(LandRightsPart, AnInsertIsReadBackAndThenUpdated)
{
    // The not-found rule is used up by the opening fetch. The 753 rule added after it then answers
    // the read that follows the insert.
    missing();
    boxes->answer(6);
    ASSERT_NE(open(QStringLiteral("05")), nullptr);
    server.on(755);
    server.on(756);
    // The server's record of the new part, with its stamps.
    server.on(753, QStringLiteral("100200;05;1;"))
        .reply(Reply753().set(4, "5").set(6, "0").set(7, "80,5").set(8, "%").set(9, "0").lines())
        .once();
    typeSize(QStringLiteral("80,5"));
    chooseUnit(QStringLiteral("% "));
    // A change by the user is marked with -1 and an unchanged record with 0, so test for non-zero
    // and not for 1.
    EXPECT_EQ(frmLandRett::loaded()->faerslaBreytt(), -1);
    server.clearLog();
    click("butSam");
    // In the insert the registrant is the acting user 5 and the changer is still 0. The part is
    // then read back, so that the window shows the server's own stamps.
    EXPECT_EQ(sent({753, 755, 756}), (QStringList{"755\t0\t100200;05;5;0;80,5;% ;0;", kFound}));
    frmLandRett *w = frmLandRett::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NyLandRett, 0);
    EXPECT_EQ(gVistunarkodiLandrettindi, UPPFAERA_LANDRETTINDI);
    EXPECT_EQ(text("txtIHeimild"), "5");
    EXPECT_EQ(c<QComboBox>("cmbEining")->currentText(), "% ");
    EXPECT_TRUE(c("Command1")->isEnabled());
    EXPECT_TRUE(c("cmdFasteignir")->isVisible());
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(frmLandRett::loaded()->faerslaBreytt(), 0);

    // Saved again: the registrant stays, the acting user changed it.
    server.clearLog();
    typeSize(QStringLiteral("81"));
    click("butSam");
    // The third field keeps the registrant and the fourth is the acting user, both 5 here. No 753
    // follows: an update is not read back.
    EXPECT_EQ(sent({753, 755, 756}), QStringList{"756\t0\t100200;05;5;5;81,0;% ;0;"});
    // The one box is the offer to create the part; neither save asked anything.
    EXPECT_EQ(boxes->count(), 1);
}

// The registrant 17 from field 4 is kept, while the changer 23 from field 6 gives way to the
// acting user 5. The server's 1250.5 goes back as 1250,5.
TEST_F(LandRightsPart, AnUpdateIsSentAsTheWindowShowsIt)
{
    const struct
    {
        const char *name;
        QString mhl; // field 2
        QString size;
        QString sent;
    } cases[] = {
        {"changed size", "05", "1300", "756\t0\t100200;05;17;5;1300,0;ha;1500;"},
        // Only two characters of the part number reach the save.
        {"long part number", "051", "", "756\t0\t100200;05;17;5;1250,5;ha;1500;"},
    };
    server.on(756);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmLandRett::unloadWindow();
        ASSERT_NE(open(Reply753().set(2, k.mhl)), nullptr);
        // The second row types nothing and still expects a request: the save is sent even when no
        // field was changed.
        if (!k.size.isEmpty())
            typeSize(k.size);
        server.clearLog();
        click("butSam");
        EXPECT_EQ(sent({753, 755, 756}), QStringList{k.sent});
        EXPECT_NE(frmLandRett::loaded(), nullptr);
        EXPECT_EQ(frmLandRett::loaded()->faerslaBreytt(), 0);
    }
}

// A size takes no sign: typed or pasted, the minus is refused and told; put in by the
// program, it stops the save, named, and nothing goes.
TEST_F(LandRightsPart, ASizeTakesNoSignByAnyRoad)
{
    server.on(756);
    frmLandRett::unloadWindow();
    ASSERT_NE(open(Reply753()), nullptr);
    // Typing loses just the refused minus, so the 5 still arrives and becomes 5,0.
    typeSize(QStringLiteral("-5"));
    EXPECT_EQ(text("txtFFlm"), "5,0");
    auto *size = c<QLineEdit>("txtFFlm");
    size->setFocus(Qt::MouseFocusReason);
    size->selectAll();
    // A paste is refused as a whole: the field keeps its 5,0 and the status line names the field.
    korvall::test::pasteText(size, QStringLiteral("-5"));
    EXPECT_EQ(size->text(), "5,0");
    EXPECT_TRUE(korvall::statusLineText().startsWith(QStringLiteral("Reitur „Stærð“")))
        << korvall::statusLineText().toStdString();
    // setText goes past the checks on typing and pasting, which leaves the check at saving to stop
    // the value.
    size->setText(QStringLiteral("-5"));
    server.clearLog();
    boxes->clear();
    click("butSam");
    EXPECT_EQ(sent({755, 756}), QStringList());
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("Reitur „Stærð“"))) << boxes->texts().first().toStdString();
}

// The window closes whether the server deletes the record, refuses or does not answer; the rows
// differ in what the status line and the boxes say. The request joins parcel and part with no
// separator and uses the whole part number: 100200 and 051 give 100200051, whereas a save cuts the
// part to 05.
TEST_F(LandRightsPart, DeleteClosesTheWindowInEveryCase)
{
    const struct
    {
        const char *name;
        QString mhl;
        int sql;      // of 754
        bool linkFails;
        bool changed; // the size typed over first
        QString sent;
        QString status;
        QStringList boxes;
    } cases[] = {
        {"deleted", "05", 0, false, false, "754\t0\t10020005", "Færslu eytt", {}},
        {"deleted, long part number", "051", 0, false, false, "754\t0\t100200051", "Færslu eytt", {}},
        {"refused", "05", 692, false, false, "754\t0\t10020005", "Tókst ekki að eyða færslu", {}},
        {"refused after a change", "05", 692, false, true, "754\t0\t10020005", "Tókst ekki að eyða færslu",
         {"Færslu breytt, geyma breytingar ?"}},
        {"link fails", "05", 0, true, false, "754\t0\t10020005", "", {"Þjónninn svarar ekki"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A row in which the link fails may leave it closed, so it is opened again when needed and
        // the rows do not depend on their order.
        if (!korvall::linkIsOpen(gTengi))
            openLink();
        // Drops the answer to 754 set by the row before. This takes the name lookup along, so it
        // is added again.
        server.clearRules();
        server.on(684, QStringLiteral("4455;")).reply({QStringLiteral("Sandvellir 1")});
        if (k.linkFails)
            server.on(754).linkFail(QStringLiteral("Þjónninn svarar ekki"));
        else
            server.on(754).sql(k.sql);
        ASSERT_NE(open(Reply753().set(2, k.mhl)), nullptr);
        if (k.changed)
            typeSize(QStringLiteral("9"));
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        // 7 is the No to the question about saving. Watching 756 along with 754 below shows that
        // No really sends no save.
        if (k.changed)
            boxes->answer(7);
        click("butEyda");
        EXPECT_EQ(sent({754, 756}), QStringList{k.sent});
        // Compares just the start of the status line. For the failed link the expected text is
        // empty, so that row checks nothing here and relies on its box.
        EXPECT_EQ(korvall::statusLineText().left(k.status.size()), k.status);
        ASSERT_EQ(boxes->count(), k.boxes.size());
        for (int i = 0; i < boxes->count(); ++i)
            EXPECT_TRUE(boxes->shown()[i].text.contains(k.boxes[i])) << qPrintable(boxes->shown()[i].text);
        EXPECT_EQ(frmLandRett::loaded(), nullptr);
    }
}

// After a change, No discards it and closes, while Yes saves and leaves the window open.
TEST_F(LandRightsPart, ClosingAsksOnlyAfterAChange)
{
    const struct
    {
        const char *name;
        bool changed;
        int answer; // 0: nothing asked
        bool open;
        QStringList sent;
    } cases[] = {
        {"unchanged", false, 0, false, {}},
        {"changed, no", true, 7, false, {}},
        {"changed, yes", true, 6, true, {"756\t0\t100200;05;17;5;9,0;ha;1500;"}},
    };
    server.on(756);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmLandRett::unloadWindow();
        ASSERT_NE(open(Reply753()), nullptr);
        if (k.changed)
            typeSize(QStringLiteral("9"));
        server.clearLog();
        boxes->clear();
        if (k.answer)
            boxes->answer(k.answer);
        // Esc presses "Til baka".
        QTest::keyClick(c("cmbEining"), Qt::Key_Escape);
        settle();
        EXPECT_EQ(boxes->count(), k.answer ? 1 : 0);
        if (k.answer) {
            EXPECT_EQ(boxes->last().text, "Færslu breytt, geyma breytingar ?");
            EXPECT_EQ(boxes->last().style, 36);
        }
        EXPECT_EQ(sent({753, 755, 756}), k.sent);
        // Yes to saving answers the question but does not close the window, so the user has to
        // press the button again to leave.
        EXPECT_EQ(frmLandRett::loaded() != nullptr, k.open);
    }
}

// The unit list's "Matseining" compares its text with "0": a unit opens, "0" prepares a
// new one, a negative error number is told (the painter told it first).
TEST_F(LandRightsPart, Command1OpensFormsOrTellsByTheUnitList)
{
    // The list text decides: 2301500 asks for that unit with 661, 0 prepares a new one with 160,
    // and -243 sends neither. No rule answers 661 here, so that row checks the request and expects
    // no unit window.
    const struct
    {
        const char *name;
        QStringList units;
        QStringList sent; // 661 and 160
        QStringList boxes;
        QString status;
        bool deletable;
        QString fnrTexti; // of the unit window; empty: none opens
    } cases[] = {
        {"a unit", {"2301500", "2301501"}, {"661\t1\tF;100200;05;* ;* ;2301500;"}, {}, "", false, ""},
        {"none", {}, {"160\t1\t10020005;1;"}, {}, "", true, "0000000"},
        {"an error number",
         {"-243"},
         {},
         {"Færsla þegar læst af öðrum", "Villa -243 kom upp við að sækja matseiningar"},
         "Villa -243 við að sækja matseiningarnúmer",
         false,
         ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        FastMynd::unloadWindow();
        frmLandRett::unloadWindow();
        // The boxes were cleared before the opening and are not cleared again before the click.
        // The expected texts therefore cover both: the error told while painting and the one told
        // by the button.
        boxes->clear();
        SkrifaStodulinu(QString());
        ASSERT_NE(open(Reply753().withUnits(k.units)), nullptr);
        EXPECT_EQ(korvall::statusLineText(), k.status);
        EXPECT_EQ(c("butEyda")->isEnabled(), k.deletable);
        server.clearLog();
        click("Command1");
        EXPECT_EQ(sent({661, 160}), k.sent);
        EXPECT_EQ(boxes->texts(), k.boxes);
        if (k.boxes.size() == 2) {
            EXPECT_EQ(boxes->shown()[0].title, "Sækja matseiningu");
            EXPECT_EQ(boxes->shown()[0].style, 16);
            EXPECT_EQ(boxes->shown()[1].style, 48);
        }
        if (k.fnrTexti.isEmpty()) {
            EXPECT_EQ(FastMynd::loaded(), nullptr);
        } else {
            ASSERT_NE(FastMynd::loaded(), nullptr);
            EXPECT_EQ(unit<QLabel>("FnrTexti")->text(), k.fnrTexti);
        }
    }
}

// The unit's date comes from the part's last change, and from its registration when field 5 is
// empty. The other values come from the part's base record (160), the place lookup (200) and the
// shared globals.
TEST_F(LandRightsPart, ANewUnitIsPrefilledFromThePart)
{
    // The part's base record: usage 920, its text.
    server.on(160, QStringLiteral("10020005;1;"))
        .reply({QStringLiteral("100200;05;2024-03-05 14:07:00;4455;0;1;SV;R;0;920;Lóðarréttindi;17;0;12/03/2021;"
                               "Sandvellir 1;;0;;;")});
    server.on(200, QStringLiteral("100200; ;L;")).reply({QStringLiteral("Kópavogur")});
    const struct
    {
        const char *name;
        QString breytt; // field 5
        QDate dags;     // DagsTexti
    } cases[] = {
        {"last changed", "05/03/2024 14:07", QDate(2024, 3, 5)},
        {"never changed: registered", "", QDate(2021, 3, 12)},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        FastMynd::unloadWindow();
        frmLandRett::unloadWindow();
        ASSERT_NE(open(Reply753().set(5, k.breytt)), nullptr);
        click("Command1");
        FastMynd *u = FastMynd::loaded();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(unit<korvall::DateEdit>("DagsTexti")->date(), k.dags);
        EXPECT_EQ(u->kallari(), "LandRett");
        EXPECT_EQ(unit<QLineEdit>("NotKodi")->text(), "920");
        EXPECT_EQ(unit<QLineEdit>("NotTexti")->text(), "Lóðarréttindi");
        // The part number is copied into three fields of the unit window, while the two fields
        // checked next stay empty for the user to fill.
        for (const char *mhl : {"txtPEpilog", "txtPFepilog", "fpMMhl"})
            EXPECT_EQ(unit<QLineEdit>(mhl)->text(), "05") << mhl;
        EXPECT_EQ(unit<QLineEdit>("fpMHaed")->text(), "");
        EXPECT_EQ(unit<QLineEdit>("fpMEin")->text(), "");
        EXPECT_EQ(unit<QLabel>("labHeinum")->text(), "4455");
        EXPECT_EQ(unit<QLabel>("HeTexti")->text(), "Sandvellir 1");
        EXPECT_EQ(unit<QLabel>("Landnr")->text(), "L100200");
        EXPECT_EQ(unit<QLabel>("Landnr")->property("tag").toString(), kRightsLandnr);
        EXPECT_EQ(unit<QLabel>("sveit")->text(), "Kópavogur");
        // The acting user, gNotandanr from SetUp.
        EXPECT_EQ(unit<QLineEdit>("HeimTexti")->text(), "5");
        EXPECT_EQ(unit<QLabel>("FnrTexti")->text(), "0000000");
        EXPECT_FALSE(unit("BrTengi")->isVisible());
        EXPECT_TRUE(unit("OkCMD")->isEnabled());
    }
}

// "Síðast breytt" shows the last change in the register's form, and a unit formed from
// here is still dated by the change as the server wrote it: the date the new unit
// sends (570) is the one it sent before the field was shown so.
TEST_F(LandRightsPart, TheLastChangeShowsAsTheRegistersDateAndStillDatesANewUnit)
{
    server.on(160, QStringLiteral("10020005;1;"))
        .reply({QStringLiteral("100200;05;2024-03-05 14:07:00;4455;0;1;SV;R;0;920;Lóðarréttindi;17;0;12/03/2021;"
                               "Sandvellir 1;;0;;;")});
    server.on(200, QStringLiteral("100200; ;L;")).reply({QStringLiteral("Kópavogur")});
    server.on(171, QStringLiteral("920;3;")).reply({QStringLiteral("Lóðarréttindi")});
    // prefix lets the rule answer whatever body follows the code, since these tests do not fix the
    // content of 166, 570 and 595.
    server.on(166).prefix().reply({QStringLiteral("2000123")});
    server.on(570).prefix();
    server.on(595).prefix();
    const struct
    {
        const char *name;
        QString breytt; // field 5
        QString shown;  // fpBreytt
        QString dated;  // the date field of 570
    } cases[] = {
        {"changed at a time of day", "05/03/2024 14:07", "05.03.2024 14:07", "05/03/2024"},
        {"changed on a day", "28/11/2023", "28.11.2023", "28/11/2023"},
        {"never changed: the registration's day", "", "", "12/03/2021"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        FastMynd::unloadWindow();
        frmLandRett::unloadWindow();
        ASSERT_NE(open(Reply753().set(5, k.breytt)), nullptr);
        EXPECT_EQ(text("fpBreytt"), k.shown);
        click("Command1");
        ASSERT_NE(FastMynd::loaded(), nullptr);
        server.clearLog();
        // Has to be set up before the click on OkCMD: the dialog is modal, so the click does not
        // return until something inside it has pressed a button.
        korvall::test::WhenModal<frmEydaFast> reasons(
            [](frmEydaFast &d) { QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton); });
        QTest::mouseClick(unit<QPushButton>("OkCMD"), Qt::LeftButton);
        settle();
        EXPECT_EQ(reasons.shown(), 1);
        const QStringList formed = sent({570});
        ASSERT_EQ(formed.size(), 1);
        // Counted from 0 after splitting at the semicolons, with the code and its tabs still in
        // piece 0. The time of day is gone: 05/03/2024 14:07 is sent as 05/03/2024.
        EXPECT_EQ(formed[0].split(u';').value(14), k.dated) << formed[0].toStdString();
    }
}

// A unit formed from here and closed after its save reads the part again: the list and
// the buttons follow the new unit.
TEST_F(LandRightsPart, AUnitClosedAfterAChangeRepaintsThePart)
{
    ASSERT_NE(open(Reply753()), nullptr);
    EXPECT_FALSE(c("butNy")->isVisible());
    click("Command1");
    ASSERT_NE(FastMynd::loaded(), nullptr);
    // The first fetch has used up its own rule, so this one answers the repaint, now with a unit.
    server.on(753, QStringLiteral("100200;05;1;")).reply(Reply753().withUnits({"2301502"}).lines());
    server.clearLog();
    // Marks the unit as changed in place of a real save, since that mark is what makes the closing
    // read the part again.
    FastMynd::loaded()->setFaerslaBreytt(-1);
    QTest::mouseClick(unit<QPushButton>("HaettaCMD"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent({753}), QStringList{kFound});
    EXPECT_EQ(c<QComboBox>("lstfnum")->currentText(), "2301502");
    EXPECT_TRUE(c("butNy")->isVisible());
    EXPECT_FALSE(c("butEyda")->isEnabled());
}

// Saving and deleting belong to one who may change the parcel in the working
// database; a part with no unit is no exception.
TEST_F(LandRightsPart, RightsDecideWhatTheWindowAllows)
{
    // Editing needs both the working database and gMaBreyta; either one at 0 shuts saving,
    // deletion and the fields. Looking at units hangs on gMaBreytaGognum, so the register row
    // still allows it.
    const struct
    {
        const char *name;
        int gagnagrunnur, maBreyta, maBreytaGognum;
        bool save, remove, edit, units;
    } cases[] = {
        {"working database, may change", 1, 1, 1, true, true, true, true},
        {"working database, may not change", 1, 0, 1, false, false, false, true},
        {"register", 0, 1, 1, false, false, false, true},
        {"another user's data", 1, 0, 0, false, false, false, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmLandRett::unloadWindow();
        // Set between closing the old window and opening the next, so that the window is built
        // under this row's rights.
        korvall::test::setShared(gGagnagrunnur, k.gagnagrunnur);
        gMaBreyta = k.maBreyta;
        gMaBreytaGognum = k.maBreytaGognum;
        ASSERT_NE(open(Reply753()), nullptr);
        EXPECT_EQ(c("butSam")->isEnabled(), k.save);
        EXPECT_EQ(c("butEyda")->isEnabled(), k.remove);
        EXPECT_EQ(editable("txtFFlm"), k.edit);
        EXPECT_EQ(editable("cmbEining"), k.edit);
        // An existing part's units can be looked at without the right to change it.
        EXPECT_EQ(c("Command1")->isEnabled(), k.units);
        EXPECT_TRUE(c("butTilbaka")->isEnabled());
    }
}

// Without the right to change, Command1 still opens the unit window, but its OK stays disabled so
// that nothing can be formed.
TEST_F(LandRightsPart, NewUnitsFormedWithoutTheRightAreViewOnly)
{
    gMaBreyta = 0;
    ASSERT_NE(open(Reply753()), nullptr);
    click("Command1");
    ASSERT_NE(FastMynd::loaded(), nullptr);
    EXPECT_FALSE(unit("OkCMD")->isEnabled());
}

TEST_F(LandRightsPart, EnterWalksTheFieldsRound)
{
    // The editable walk has four steps over three fields, to show that it comes round to txtFFlm
    // again. View only, the other two fields are skipped and Enter stays on lstfnum.
    const struct
    {
        const char *name;
        int maBreyta;
        QStringList walk; // the focus after each Enter, from lstfnum
    } cases[] = {
        {"editable", 1, {"txtFFlm", "cmbEining", "lstfnum", "txtFFlm"}},
        {"view only", 0, {"lstfnum"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmLandRett::unloadWindow();
        gMaBreyta = k.maBreyta;
        ASSERT_NE(open(Reply753().withUnits({"2301500"})), nullptr);
        c("lstfnum")->setFocus(Qt::MouseFocusReason);
        QStringList walk;
        for (int i = 0; i < k.walk.size(); ++i) {
            // The key goes to whatever has the focus now, so each step starts where the last one
            // ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            walk << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walk, k.walk);
        // Enter moves between fields and must not set off a save on the way.
        EXPECT_EQ(server.requestLines(QList<int>{755, 756}), QStringList());
    }
}

// The opener is taken from the door table at each click, so a null entry gives a message and a
// filled one is called.
TEST_F(LandRightsPart, PropertiesOpenThroughTheirOpener)
{
    server.on(200, QStringLiteral("100200; ;L;")).reply({QStringLiteral("Kópavogur")});
    ASSERT_NE(open(Reply753()), nullptr);
    // Not built yet: said so, nothing looked up.
    korvall::properties::doors().frmFasteignir = nullptr;
    server.clearLog();
    click("cmdFasteignir");
    EXPECT_EQ(boxes->texts(), QStringList{"Glugginn Fasteignir er ekki enn tiltækur."});
    // The place lookup is made for the opener's sake, so it is skipped when there is no opener.
    EXPECT_EQ(sent({200}), QStringList());

    QStringList opened;
    korvall::properties::doors().frmFasteignir = [&](const QString &landnr, const QString &birtLandnr,
                                                     const QString &cmhl, const QString &sveit) {
        opened << landnr << birtLandnr << cmhl << sveit;
    };
    click("cmdFasteignir");
    EXPECT_EQ(opened, (QStringList{kRightsLandnr, "L100200", "05", "Kópavogur"}));
}

// Leading zeros are dropped and 12.6 is rounded to 13, while an empty or non-numeric field gives
// an empty text and not 0. 40001 lies above 32767, so it would not survive being read as a signed
// 16-bit number.
TEST(LandRightsPartRecord, UserNumbersAreReadAsWholeNumbers)
{
    const struct
    {
        QString field; // 4 and 6
        QString read;
    } cases[] = {{"0017", "17"}, {"40001", "40001"}, {"12.6", "13"}, {"", ""}, {"x", ""}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.field.toStdString());
        const Landrettindafaersla r = korvall::valuation::lesaLandrettindi(
            "100200; 05 ;12/03/2021;" + k.field + ";;" + k.field + ";1;m2;2;");
        // The blanks around 05 are trimmed, so the part number can be compared and sent as it
        // stands.
        EXPECT_EQ(r.Mhl, "05");
        EXPECT_EQ(r.Skraningaradili, k.read);
        EXPECT_EQ(r.BreyttAf, k.read);
        // A reply with no unit lines gives the text 0, the value that Command1 takes to mean a new
        // unit.
        EXPECT_EQ(r.Matseining, "0");
    }
}

} // namespace
