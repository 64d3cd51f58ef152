// A window filled again while it is open starts afresh: on the database of the road that
// fills it now, whatever road filled it before, with what the user typed for the record
// before asked about as at a close. The parcel form, the one window the program fills
// again while open from roads on both databases, against its openers on the demo
// register as a new user reaches them: the land-parcel list of a register search ("Ný
// landeign", "Breyta landeign") and the valuation-part hub of L200102 in its working
// data ("Stofn&uppl."). The other windows of docs/working-database.md ("Windows filled
// again while they are open") are filled only from the working data's windows (the
// hub's parcel frame and part buttons show in its working data only). After the filling,
// a step of the form's own (a tab, a field typed) sends its requests to the database of
// the last road that filled it. What was typed before a filling, a new parcel's and the
// send-on window's too, in each kind of field or none: a question exactly when something
// was typed, kept on No.
#include "allroads.h"
#include "sendonfixture.h"

#include "faerslur.h"
#include "frmsenda.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubparcelrules.h"
#include "parcelmenuwalk.h"
#include "sharedstate.h"
#include "usercontrols.h"

#include <QListWidget>

#include "changemark.h"
#include "closingroads.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace korvall::test {

namespace {

QString databasesOf(const QList<korvall::fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        if (r.code != 109)
            out << QString::number(r.code) + QStringLiteral("@") + r.database;
    return out.join(u' ');
}

// Every request of the log but the switches landed on the database db.
void allOn(const QList<korvall::fake::LoggedRequest> &log, const QString &db)
{
    EXPECT_FALSE(log.isEmpty());
    for (const auto &r : log)
        if (r.code != 109) {
            EXPECT_EQ(r.database, db) << r.code << " " << r.payload.toStdString() << "; all: "
                                      << databasesOf(log).toStdString();
        }
}

} // namespace

class FilledAgain : public AllRoads
{
protected:
    void SetUp() override
    {
        AllRoads::SetUp();
        QString error;
        ASSERT_TRUE(server.rules(hubParcelRules(), &error)) << error.toStdString();
    }

    // The list of a register search for L200102 and the parcel's hub from its row, in
    // the register's view.
    void hubInRegistersView()
    {
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), QStringLiteral("200102")));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        ASSERT_FALSE(frmVMhl::loaded()->vinnuhamur());
        backToMain();
    }
    // The hub's "&Vinnugrunnur", the linked parcel taken along.
    void takeTheHubsParcel()
    {
        toFront(frmVMhl::loaded());
        boxes->answer(1);
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        backToMain();
    }
    void pressOnHub(QPushButton *button, int row = 0)
    {
        toFront(frmVMhl::loaded());
        if (row > 0)
            frmVMhl::loaded()->sprVMhl()->setActiveCell(1, row);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // "Ný landeign" of the list of a register search, answered Yes.
    void newParcelFromTheList()
    {
        toFront(frmVLand::loaded());
        auto *ny = frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6);
        QTest::mouseClick(ny, Qt::LeftButton);
        ASSERT_NE(frmStofn2::loaded(), nullptr);
        backToMain();
    }
    // "Breyta landeign" on the parcel menu of the list's row of L200102.
    void changeFromTheList()
    {
        toFront(frmVLand::loaded());
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, frmVLand::loaded()->sprLand(), 1, "mnuBreytaLod"));
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        ASSERT_NE(frmStofn2::loaded(), nullptr);
        backToMain();
    }
    void clickTab(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    // The form's owners tab, as the user clicks it: the form reads the owners of its
    // parcel.
    QList<korvall::fake::LoggedRequest> formsOwnersTab()
    {
        frmStofn2 *form = frmStofn2::loaded();
        toFront(form);
        server.clearLog();
        clickTab(form->findChild<QTabWidget *>(QStringLiteral("tabStofnhluti")), 2);
        return server.requests();
    }
};

// The parcel form: a new parcel's from the list (the register), then the hub's parcel
// from its working data ("Stofn&uppl."); and the other order.
TEST_F(FilledAgain, TheParcelFormWorksOnTheDatabaseOfTheRoadThatFilledItLast)
{
    ASSERT_NO_FATAL_FAILURE(hubInRegistersView());
    ASSERT_NO_FATAL_FAILURE(newParcelFromTheList());
    ASSERT_NO_FATAL_FAILURE(takeTheHubsParcel());
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    ASSERT_EQ(frmStofn2::loaded()->landnrLykill(), QStringLiteral("200102"));
    {
        SCOPED_TRACE("the list's new parcel, then the hub's working data");
        allOn(formsOwnersTab(), QStringLiteral("1"));
    }

    // Back on the list, its "Ný landeign" fills the form again, as a new parcel of the
    // register's: typing its location key reads the register.
    ASSERT_NO_FATAL_FAILURE(newParcelFromTheList());
    frmStofn2 *form = frmStofn2::loaded();
    ASSERT_EQ(form->landnrLykill(), QStringLiteral("0"));
    toFront(form);
    server.clearLog();
    auto *svfnb = form->findChild<QWidget *>(QStringLiteral("txtSvfnb"));
    svfnb->setFocus(Qt::MouseFocusReason);
    typeText(svfnb, QStringLiteral("910001"));
    QTest::keyClick(svfnb, Qt::Key_Tab);
    SCOPED_TRACE("the hub's working data, then the list's new parcel");
    allOn(server.requests(), QStringLiteral("0"));
}

// The parcel form of L200102 from the list's "Breyta landeign" (the register), then from
// its hub in the working data: the same parcel, the later road's database. A change
// typed for it before is asked about as at a close; kept, the form stays as it is.
TEST_F(FilledAgain, TheParcelFormFilledAgainForTheSameParcelAsksAboutTheChangeAndTakesTheNewRoadsDatabase)
{
    ASSERT_NO_FATAL_FAILURE(hubInRegistersView());
    ASSERT_NO_FATAL_FAILURE(changeFromTheList());
    ASSERT_NO_FATAL_FAILURE(takeTheHubsParcel());
    frmStofn2 *form = frmStofn2::loaded();
    toFront(form);
    auto *lodnr = form->findChild<QLineEdit *>(QStringLiteral("txtLodnr"));
    lodnr->setFocus(Qt::MouseFocusReason);
    typeText(lodnr, QStringLiteral("7"));
    const QString typed = lodnr->text();

    boxes->clear();
    boxes->answer(7); // "Hætta við breytingar ?": No, the change kept
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
    EXPECT_EQ(lodnr->text(), typed);

    boxes->clear();
    boxes->answer(6); // Yes: the change goes, the hub's road fills the form
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
    EXPECT_NE(lodnr->text(), typed);
    allOn(formsOwnersTab(), QStringLiteral("1"));
}

// A case current for another parcel (read for L200101, say, by a window since closed) is
// never the case of the parcel form: neither of L200102 from the list's "Breyta
// landeign", nor of a new parcel from its "Ný landeign". The form neither shows it nor
// works under it. With no hub open on either parcel nothing else ends that case first.
TEST_F(FilledAgain, TheFormTakesNoCaseOfAnotherParcel)
{
    ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), QStringLiteral("200102")));
    const struct
    {
        const char *road;
        std::function<void()> open;
    } roads[] = {{"Breyta landeign", [this] { changeFromTheList(); }},
                 {"Ný landeign", [this] { newParcelFromTheList(); }}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        if (frmStofn2 *open = frmStofn2::loaded())
            open->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setCase(4711, QStringLiteral("200101"));
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(road.open());
        frmStofn2 *form = frmStofn2::loaded();
        auto *shown = form->findChild<QLabel *>(QStringLiteral("txtMalsnr"));
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->text(), QLatin1String("4711"));
        for (const auto &r : server.requests())
            EXPECT_FALSE(r.payload.contains(QStringLiteral("4711"))) << r.code << " " << r.payload.toStdString();
    }
    setCase(0, QString());
}

// A new parcel from the list's "Ný landeign" typed into, then the hub's "Stofn&uppl." in
// its working data fills the form with L200102: a press in another window, not the
// user's cancel. Whatever kind of field was typed in, "Hætta við breytingar ?" is asked,
// exactly when something was typed; No keeps the new parcel as typed, Yes lets the hub's
// parcel in.
struct NewParcelTyped
{
    const char *name;
    const char *field; // empty: nothing typed
    const char *text;
    int answer;        // 6 Yes, 7 No
};

void PrintTo(const NewParcelTyped &c, std::ostream *os)
{
    *os << c.name;
}

class FilledAgainOverANewParcel : public FilledAgain, public ::testing::WithParamInterface<NewParcelTyped>
{
};

TEST_P(FilledAgainOverANewParcel, AsksExactlyWhenTypedAndKeepsItOnNo)
{
    const NewParcelTyped c = GetParam();
    ASSERT_NO_FATAL_FAILURE(hubInRegistersView());
    ASSERT_NO_FATAL_FAILURE(newParcelFromTheList());
    frmStofn2 *form = frmStofn2::loaded();
    ASSERT_EQ(form->landnrLykill(), QStringLiteral("0"));
    QString typed;
    QLineEdit *field = nullptr;
    if (*c.field) {
        toFront(form);
        field = form->findChild<QLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        field->setFocus(Qt::MouseFocusReason);
        typeText(field, QString::fromUtf8(c.text));
        typed = field->text();
        ASSERT_FALSE(typed.trimmed().isEmpty());
    }
    ASSERT_NO_FATAL_FAILURE(takeTheHubsParcel());
    boxes->clear();
    boxes->answer(c.answer);
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    const QStringList asked = boxes->texts();
    ASSERT_EQ(frmStofn2::loaded(), form);
    if (!field) {
        EXPECT_EQ(asked, QStringList());
        EXPECT_EQ(form->landnrLykill(), QStringLiteral("200102"));
        return;
    }
    EXPECT_EQ(asked, QStringList{"Hætta við breytingar ?"});
    if (c.answer == 7) {
        EXPECT_EQ(form->landnrLykill(), QStringLiteral("0"));
        EXPECT_EQ(field->text(), typed);
    } else {
        EXPECT_EQ(form->landnrLykill(), QStringLiteral("200102"));
        allOn(formsOwnersTab(), QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FilledAgainOverANewParcel,
    ::testing::Values(NewParcelTyped{"NothingTyped", "", "", 6},
                      NewParcelTyped{"LocationKeyKept", "txtSvfnb", "910001", 7},
                      NewParcelTyped{"LocationKeyLetGo", "txtSvfnb", "910001", 6},
                      NewParcelTyped{"UsageCodeKept", "txtINotk", "15", 7},
                      NewParcelTyped{"UsageCodeLetGo", "txtINotk", "15", 6},
                      NewParcelTyped{"SizeKept", "txtFFlmal", "750,0", 7},
                      NewParcelTyped{"SizeLetGo", "txtFFlmal", "750,0", 6}),
    [](const ::testing::TestParamInfo<NewParcelTyped> &info) { return std::string(info.param.name); });

// Every control of the parcel form a user can change, found on each of its pages and in
// its frames (the fee frame of a new parcel too), each way the user changes it (typed,
// pasted, picked): the form's change mark set, and each road over the form asks
// "Hætta við breytingar ?" exactly then, No keeping the value, Yes letting it go. A new
// parcel ("Ný landeign" of the list) is filled again by the list's "Ný landeign" (its
// own cancel lets the typing go by the user's choice); a parcel opened for change
// ("Breyta landeign") by the list's "Breyta landeign", and closed by each road of the
// closing rule in turn. Nothing changed: no road asks.
TEST_F(FilledAgain, EveryControlOfTheParcelFormMarksItAndEveryRoadOverItAsks)
{
    ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), QStringLiteral("200102")));
    const QString asked = QStringLiteral("Hætta við breytingar ?");
    // The list's roads, the form's question answered as given (0: none asked).
    const auto newParcel = [this](int answer) {
        toFront(frmVLand::loaded());
        auto *ny = frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6); // "Ath að aðeins ætti að nota þessa aðgerð …": Yes
        if (answer)
            boxes->answer(answer);
        QTest::mouseClick(ny, Qt::LeftButton);
        backToMain();
    };
    const auto change = [this](int answer) {
        if (answer)
            boxes->answer(answer);
        changeFromTheList();
    };
    const struct
    {
        const char *name;
        std::function<void(int)> open;
        bool closesAsk;
    } states[] = {
        {"a new parcel", newParcel, false},
        {"L200102 opened for change", change, true},
    };
    const auto findIn = [](QWidget *form, const QString &name) -> std::optional<UserControl> {
        for (const UserControl &c : userControls(form))
            if (c.control->objectName() == name)
                return c;
        return std::nullopt;
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        if (frmStofn2 *open = frmStofn2::loaded())
            open->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NO_FATAL_FAILURE(state.open(0));
        frmStofn2 *form = frmStofn2::loaded();
        ASSERT_NE(form, nullptr);
        // Nothing changed: the road over the form asks nothing.
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(state.open(0));
        EXPECT_EQ(boxes->texts().count(asked), 0) << "asked with nothing changed";
        EXPECT_FALSE(korvall::userChanged(frmStofn2::loaded()));
        QStringList names;
        for (const UserControl &c : userControls(frmStofn2::loaded())) {
            ASSERT_FALSE(c.control->objectName().isEmpty()) << "a control without a name: " << c.name().toStdString();
            names << c.control->objectName();
        }
        ASSERT_GT(names.size(), 10);
        int road = 0;
        int marked = 0;
        for (const QString &name : std::as_const(names)) {
            const std::optional<UserControl> first = findIn(frmStofn2::loaded(), name);
            if (!first)
                continue;
            for (const Change how : first->ways) {
                SCOPED_TRACE(name.toStdString() + " " + changeName(how));
                form = frmStofn2::loaded();
                ASSERT_NE(form, nullptr) << "the form went unasked";
                toFront(form);
                const std::optional<UserControl> c = findIn(form, name);
                ASSERT_TRUE(c);
                boxes->clear();
                const QString fresh = controlValue(c->control);
                const std::optional<bool> changed = changeAsUser(*c, how);
                backToMain();
                if (!changed)
                    continue; // hidden by the program on its page in this state
                EXPECT_EQ(korvall::userChanged(form), *changed)
                    << (*changed ? "not marked" : "marked with nothing changed");
                marked += *changed ? 1 : 0;
                // Boxes the change itself raised (a lookup's word) are not the road's.
                boxes->clear();
                const QPointer<QWidget> control = c->control;
                ASSERT_NO_FATAL_FAILURE(state.open(*changed ? 7 : 0));
                EXPECT_EQ(boxes->texts().count(asked), *changed ? 1 : 0) << boxes->texts().join(u'|').toStdString();
                if (!*changed)
                    continue;
                EXPECT_TRUE(control && controlValue(control) != fresh) << "the change kept by No is gone";
                // A road of the closing rule, each in its turn.
                if (state.closesAsk) {
                    const Road r = kRoads[road++ % std::size(kRoads)].road;
                    form = frmStofn2::loaded();
                    ASSERT_NE(form, nullptr) << "the form went unasked";
                    if (roadApplies(r, form)) {
                        SCOPED_TRACE(kRoads[(road - 1) % std::size(kRoads)].name);
                        boxes->clear();
                        boxes->answer(7);
                        auto *tilbaka = form->findChild<QAbstractButton *>(QStringLiteral("butTilbaka"));
                        ASSERT_TRUE(tilbaka && tilbaka->isVisible());
                        toFront(form);
                        QWidget *keys = control && control->isVisible() ? control.data() : form;
                        keys->setFocus(Qt::MouseFocusReason);
                        takeRoad(r, form, tilbaka, keys, dud.get());
                        QCoreApplication::processEvents();
                        EXPECT_EQ(boxes->texts().count(asked), 1) << boxes->texts().join(u'|').toStdString();
                        // Gone unasked (the main window with it on a quit): nothing more to walk.
                        ASSERT_TRUE(frmStofn2::loaded() && frmStofn2::loaded()->isVisible());
                        backToMain();
                    }
                }
                boxes->clear();
                ASSERT_NO_FATAL_FAILURE(state.open(6));
                EXPECT_EQ(boxes->texts().count(asked), 1) << boxes->texts().join(u'|').toStdString();
                EXPECT_FALSE(korvall::userChanged(frmStofn2::loaded()));
            }
        }
        EXPECT_GT(marked, 10);
    }
}

// The send-on of L320100 with a recipient typed, then L310100's hub taken: the search
// brought to the front closes the working data's windows as the user closes them, the
// send-on with them (its own close lets the typing go). It is gone then, not kept
// hidden: L310100's "Senda á&fram" asks nothing about a window the user cannot see,
// and opens the send-on of L310100.
TEST_F(FilledAgain, TheSendOnClosedByAnotherParcelsTakeIsGoneNotHidden)
{
    ASSERT_NO_FATAL_FAILURE(takeHub(QStringLiteral("320100"), false));
    toFront(frmVMhl::loaded());
    QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
    const QPointer<frmSenda> first = frmSenda::loaded();
    ASSERT_TRUE(first);
    toFront(first);
    first->txtINyrNot()->setFocus(Qt::MouseFocusReason);
    typeText(first->txtINyrNot(), QStringLiteral("2050"));
    ASSERT_NO_FATAL_FAILURE(takeHub(QStringLiteral("310100"), false));
    EXPECT_EQ(frmSenda::loaded(), nullptr) << "closed, but kept as the open send-on";
    toFront(frmVMhl::loaded());
    boxes->clear();
    QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList());
    frmSenda *now = frmSenda::loaded();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->landnr(), QStringLiteral("310100"));
    EXPECT_TRUE(now->isVisible());
    frmSenda::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace korvall::test

namespace afh {

// The send-on window opened again while it is open (the hub's "Senda á&fram" pressed
// again): made anew, it would paint over what was typed. Each kind of field typed (the
// recipient, the origin, the comment, the origin option), or nothing: "Hætta við
// breytingar ?" exactly when something was typed; No keeps the window as it was, Yes
// opens it afresh.
class SendOnOpenedAgain : public SendOn
{
};

TEST_F(SendOnOpenedAgain, AsksExactlyWhenTypedAndKeepsItOnNo)
{
    const struct
    {
        const char *name;
        std::function<void(frmSenda *)> type; // null: nothing typed
        std::function<bool(frmSenda *)> stands;
    } kinds[] = {
        {"nothing typed", nullptr, nullptr},
        {"the recipient", [](frmSenda *w) { retype(w->txtINyrNot(), QStringLiteral("2050")); },
         [](frmSenda *w) { return w->txtINyrNot()->text() == QLatin1String("2050"); }},
        {"the origin", [](frmSenda *w) { retype(w->txtIUppruni(), QStringLiteral("2060")); },
         [](frmSenda *w) { return w->txtIUppruni()->text() == QLatin1String("2060"); }},
        {"the comment",
         [](frmSenda *w) {
             w->fpAth()->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(w->fpAth(), Qt::Key_End, Qt::ControlModifier);
             korvall::test::typeText(w->fpAth(), QStringLiteral(" Sjá bréf"));
         },
         [](frmSenda *w) { return w->fpAth()->toPlainText().endsWith(QStringLiteral(" Sjá bréf")); }},
        {"the origin option", [](frmSenda *w) { QTest::mouseClick(w->chkuppruni(), Qt::LeftButton); },
         [](frmSenda *w) { return w->chkuppruni()->isChecked(); }},
    };
    for (const auto &kind : kinds) {
        for (const int answer : kind.type ? QList<int>{7, 6} : QList<int>{6}) {
            SCOPED_TRACE(std::string(kind.name) + (answer == 7 ? ", No" : ", Yes"));
            frmSenda::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            grant(true, true, {"2050"});
            const QPointer<frmSenda> w = open();
            ASSERT_TRUE(w);
            if (kind.type) {
                ASSERT_NO_FATAL_FAILURE(kind.type(w));
            }
            ASSERT_TRUE(!kind.stands || kind.stands(w)) << "not typed";
            boxes->clear();
            if (kind.type)
                boxes->answer(answer);
            open();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QStringList asked = boxes->texts();
            frmSenda *now = frmSenda::loaded();
            ASSERT_NE(now, nullptr);
            if (!kind.type) {
                EXPECT_EQ(asked, QStringList());
                continue;
            }
            EXPECT_EQ(asked, QStringList{"Hætta við breytingar ?"});
            if (answer == 7) {
                EXPECT_EQ(now, w.data()) << "made anew over what was typed";
                EXPECT_TRUE(w && kind.stands(w)) << "what was typed is gone";
                EXPECT_TRUE(w && w->isVisible()) << "kept hidden";
            } else {
                EXPECT_FALSE(kind.stands(now)) << "the window did not open afresh";
            }
        }
    }
}

// The send-on with a recipient typed, its frame then hidden behind the user's back (as
// a road that leaves the window loaded may hide it), and opened again by the hub's
// "Senda á&fram": asked, and No keeps it shown as it was, the workspace's active window.
TEST_F(SendOnOpenedAgain, AWindowKeptByNoIsShownInFront)
{
    grant(true, true, {"2050"});
    frmSenda::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QPointer<frmSenda> w = open();
    ASSERT_TRUE(w);
    retype(w->txtINyrNot(), QStringLiteral("2050"));
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->hide();
    boxes->clear();
    boxes->answer(7);
    open();
    EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
    ASSERT_EQ(frmSenda::loaded(), w.data());
    EXPECT_EQ(w->txtINyrNot()->text(), QStringLiteral("2050"));
    EXPECT_TRUE(frame->isVisible()) << "kept hidden";
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame) << "not in front";
}

// Every control of the send-on a user can change (the recipient, the origin, the comment,
// the origin option), each way it is changed, and the recipient and the origin picked
// from their lists: the window's mark set, and the hub's "Senda á&fram" pressed again
// asks exactly then; No keeps the window with the value, Yes opens it afresh.
TEST_F(SendOnOpenedAgain, EveryControlMarksItAndTheOpeningAgainAsks)
{
    using korvall::test::Change;
    grant(true, true, {"2050"});
    server.on(765, QStringLiteral("KORVALL;AFHENDA_KVD;L;320100;"))
        .reply({QStringLiteral("2050;Baldur Bréfberi;"), QStringLiteral("2060;Sigrún Sendill;")});
    QStringList names;
    {
        frmSenda::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmSenda *w = open();
        ASSERT_TRUE(w);
        for (const korvall::test::UserControl &c : korvall::test::userControls(w))
            names << c.control->objectName();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("txtINyrNot")) && names.contains(QStringLiteral("fpAth"))
                && names.contains(QStringLiteral("chkuppruni")) && names.contains(QStringLiteral("txtIUppruni")))
        << names.join(u' ').toStdString();
    const auto fresh = [this] {
        frmSenda::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QPointer<frmSenda>(open());
    };
    const auto opensAgain = [this](const QPointer<frmSenda> &w, const QString &name, bool changed) {
        auto *control = w->findChild<QWidget *>(name);
        const QString value = korvall::test::controlValue(control);
        boxes->clear();
        boxes->answer(7);
        open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxes->texts(), changed ? QStringList{"Hætta við breytingar ?"} : QStringList());
        EXPECT_EQ(frmSenda::loaded(), w.data());
        EXPECT_TRUE(w && korvall::test::controlValue(control) == value) << "the change kept by No is gone";
    };
    for (const QString &name : std::as_const(names)) {
        for (const Change how : {Change::Typed, Change::Pasted, Change::Picked}) {
            const QPointer<frmSenda> w = fresh();
            ASSERT_TRUE(w);
            const QList<korvall::test::UserControl> controls = korvall::test::userControls(w);
            const auto c = std::find_if(controls.begin(), controls.end(),
                                        [&name](const auto &u) { return u.control->objectName() == name; });
            ASSERT_NE(c, controls.end());
            if (!c->ways.contains(how))
                continue;
            SCOPED_TRACE(name.toStdString() + " " + korvall::test::changeName(how));
            const std::optional<bool> shown = korvall::test::changeAsUser(*c, how);
            ASSERT_TRUE(shown);
            const bool changed = *shown;
            EXPECT_EQ(korvall::userChanged(w), changed);
            opensAgain(w, name, changed);
        }
    }
    // Picked from the users' lists ("..."): a double click on a user.
    for (const char *list : {"butLNot", "ButUnot"}) {
        SCOPED_TRACE(list);
        const QPointer<frmSenda> w = fresh();
        ASSERT_TRUE(w);
        auto *button = w->findChild<QPushButton *>(QLatin1String(list));
        ASSERT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        auto *users = w->findChild<QListWidget *>(QStringLiteral("lstNot"));
        ASSERT_TRUE(users && users->isVisible() && users->count() > 0);
        EXPECT_FALSE(korvall::userChanged(w)) << "a list shown is no change";
        korvall::test::doubleClickRow(users, 0);
        EXPECT_TRUE(korvall::userChanged(w));
        opensAgain(w, qstrcmp(list, "butLNot") == 0 ? QStringLiteral("txtINyrNot") : QStringLiteral("txtIUppruni"),
                   true);
    }
}

} // namespace afh
