// The send-on window driven as a user drives it, against the fake server: opened as
// the hub's "Senda á&fram" opens it (AfhendaEdaSenda with index 0) for parcel 320100,
// whose working data user 2001 holds and user 2045 originated. What the user's rights
// show, the change rule and the keys of the user fields, the user list, and the
// confirmation by rights: which of 406, 875 and 507 go out, with what, and what the
// user is told.
#include "sendonfixture.h"

#include "ansi.h"
#include "debuglog.h"
#include "deliverydoors.h"
#include "faerslur.h"
#include "frmsenda.h"
#include "frmvmhl.h"
#include "requestfields.h"
#include "statusline.h"
#include "typing.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace afh;

namespace {

// Lists compared as text, one item a line, so that a failure reads.
std::string sendonText(const QStringList &l)
{
    return "\n  " + l.join(QStringLiteral("\n  ")).toStdString();
}

QString sendonLine(int code, int flag, const QString &payload)
{
    return QString::number(code) + QLatin1Char('\t') + QString::number(flag) + QLatin1Char('\t') + payload;
}

const QString kRefused = QStringLiteral(" ekki með vinnugrunnsréttindi fyrir landeignina");

} // namespace

TEST_F(SendOn, OpensFilledForTheHubsParcelWithTheControlsTheRightsAllow)
{
    const struct
    {
        const char *name;
        bool senda, breyta;
        QString previous; // the other user whose data the hub shows ("" the acting user)
        QString sender, senderName;
        bool originShown, allShown;
        QStringList requests;
    } cases[] = {
        {"no right", false, false, "", "2001", "Dóra Demó", false, false,
         {sendonLine(114, 0, "2001;KORVALL;SENDA_NOTENDA;L;0;"), sendonLine(762, 1, "320100;"), sendonLine(520, 1, "320100;"),
          sendonLine(291, 1, "2001;" + gNotandi + ";"), sendonLine(291, 1, "2045;" + gNotandi + ";")}},
        {"send to users", true, false, "", "2001", "Dóra Demó", true, false,
         {sendonLine(114, 0, "2001;KORVALL;SENDA_NOTENDA;L;0;"), sendonLine(114, 0, "2001;KORVALL;BREYTAUPPRUNA;L;0;"),
          sendonLine(762, 1, "320100;"), sendonLine(520, 1, "320100;"), sendonLine(291, 1, "2001;" + gNotandi + ";"),
          sendonLine(291, 1, "2045;" + gNotandi + ";")}},
        {"and change origins, another user's data", true, true, "2050", "2050", "Baldur Bréfberi", true, true,
         {sendonLine(114, 0, "2001;KORVALL;SENDA_NOTENDA;L;0;"), sendonLine(114, 0, "2001;KORVALL;BREYTAUPPRUNA;L;0;"),
          sendonLine(291, 1, "2050;" + gNotandi + ";"), sendonLine(762, 1, "320100;"), sendonLine(520, 1, "320100;"),
          sendonLine(291, 1, "2001;" + gNotandi + ";"),
          sendonLine(291, 1, "2045;" + gNotandi + ";")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        grant(c.senda, c.breyta);
        serveParcel();
        serveSendOn();
        server.clearLog();
        frmSenda *w = open(c.previous);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sendonText(log()), sendonText(c.requests));
        EXPECT_EQ(w->windowTitle(), "Senda gögn áfram");
        EXPECT_EQ(korvall::windowTag(w), "vg");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtPLandnr()->text(), kBirt);
        EXPECT_EQ(w->landnr(), afh::kLandnr);
        EXPECT_EQ(w->txtPHeiti()->text(), afh::kHeiti);
        EXPECT_EQ(w->txtINotId()->text(), c.sender);
        EXPECT_EQ(w->txtPNafnNot()->text(), c.senderName);
        EXPECT_TRUE(w->txtINotId()->isReadOnly());
        EXPECT_EQ(w->fpAth()->toPlainText(), kAth);
        // The origin the server reports, with the name when the user may see it.
        EXPECT_EQ(w->txtIUppruni()->text(), "2045");
        EXPECT_EQ(w->upphafsUppruni(), "2045");
        EXPECT_EQ(w->txtIUppruni()->isEnabled(), c.originShown);
        for (QWidget *shown : {static_cast<QWidget *>(w->ButUnot()), static_cast<QWidget *>(w->lbUppruni()),
                               static_cast<QWidget *>(w->txtPNafnUpp())})
            EXPECT_EQ(shown->isVisible(), c.originShown) << shown->objectName().toStdString();
        EXPECT_EQ(w->chkuppruni()->isVisible(), c.allShown);
        EXPECT_EQ(w->txtPNafnUpp()->text(), "Gróa Mælingadóttir");
        EXPECT_FALSE(w->lstNot()->isVisible());
        // An origin of 100 or more enables the button.
        EXPECT_TRUE(w->butStadfesta()->isEnabled());
        EXPECT_EQ(w->txtINyrNot()->text(), "");
        frmSenda::unloadWindow();
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(SendOn, ConfirmationSendsWhatTheRightsAndTheChangesCallFor)
{
    const QString sendTo2050 = sendonLine(507, 0, "2001;320100;2050;" + kAthSent + ";");
    const QString origin406 = sendonLine(406, 0, "2045;2060;320100;");
    const QString moveAll = QStringLiteral("Færa allt sem er í vinnugrunni og upprunnið hjá 2045 í vinnugrunn hjá ");
    const struct
    {
        const char *name;
        bool senda, breyta;
        QStringList kvd;     // users holding the right on the parcel
        QString uppruni;     // the origin as the user leaves it ("" as reported)
        QString mottakandi;  // the recipient typed ("" none)
        bool tick;           // "Breyta uppruna á öllum færslum notanda"
        int failing;         // a request the server refuses (result 1), 0 none
        QList<int> answers;  // to the boxes that ask, in turn
        QStringList sent;    // 406, 875 and 507
        QStringList texts;   // every box
        bool finished;       // the register selected (109 "0"), the window closed
    } cases[] = {
        {"a plain send", false, false, {"2050"}, "", "2050", false, 0, {}, {sendTo2050}, {"Búið að flytja gögn"}, true},
        {"the recipient lacks the right", false, false, {}, "", "2050", false, 0, {}, {},
         {"Notandi Baldur Bréfberi" + kRefused}, false},
        {"nothing changed: nothing sent, nothing said", true, false, {"2045"}, "", "", false, 0, {}, {}, {}, false},
        {"a new origin, no recipient", true, false, {"2060"}, "2060", "", false, 0, {}, {origin406},
         {"Búið að breyta uppruna"}, true},
        {"the new origin lacks the right", true, false, {}, "2060", "", false, 0, {}, {},
         {"Notandi Sigrún Sendill" + kRefused}, false},
        {"a new origin and a recipient", true, false, {"2050"}, "2060", "2050", false, 0, {}, {origin406, sendTo2050},
         {"Búið að breyta uppruna", "Búið að flytja gögn"}, true},
        {"the origin change refused: nothing is sent on", true, false, {"2050"}, "2060", "2050", false, 406, {},
         {origin406}, {}, false},
        {"everything moved, Yes: never sent on", true, true, {"2050"}, "2060", "2050", true, 0, {6},
         {sendonLine(875, 0, "2001;2045;2060;2050;")}, {moveAll + "2050 og í uppruna hjá 2060", "Búið að breyta uppruna"},
         false},
        {"everything moved, No", true, true, {"2050"}, "2060", "2050", true, 0, {7}, {},
         {moveAll + "2050 og í uppruna hjá 2060"}, false},
        {"ticked without a recipient: the origin is the recipient", true, true, {"2060"}, "2060", "", true, 0, {6},
         {sendonLine(875, 0, "2001;2045;2060;2060;")}, {moveAll + "2060 og í uppruna hjá 2060", "Búið að breyta uppruna"},
         false},
        {"ticked, the origin unchanged", true, true, {"2050"}, "", "2050", true, 0, {}, {},
         {"Hakað við að breyta uppruna en uppruna hefur ekki verið breytt"}, false},
        {"no right to change origins: only sent", false, false, {"2050"}, "2060", "2050", false, 0, {}, {sendTo2050},
         {"Búið að flytja gögn"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        if (c.failing)
            server.on(c.failing).result(1).once();
        grant(c.senda, c.breyta, c.kvd);
        serveParcel();
        serveSendOn();
        frmSenda *w = open();
        ASSERT_NE(w, nullptr);
        if (!c.uppruni.isEmpty()) {
            // Without the right the field is shown only; the window may still hold another number.
            if (w->txtIUppruni()->isEnabled())
                ASSERT_NO_FATAL_FAILURE(retype(w->txtIUppruni(), c.uppruni));
            else
                w->txtIUppruni()->setText(c.uppruni);
        }
        if (!c.mottakandi.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), c.mottakandi));
        }
        if (c.tick) {
            QTest::mouseClick(w->chkuppruni(), Qt::LeftButton);
            ASSERT_TRUE(w->chkuppruni()->isChecked());
        }
        server.clearLog();
        boxes->clear();
        for (int a : c.answers)
            boxes->answer(a);
        ASSERT_NO_FATAL_FAILURE(confirm(w));
        EXPECT_EQ(sendonText(sent({406, 875, 507})), sendonText(c.sent));
        EXPECT_EQ(sendonText(boxes->texts()), sendonText(c.texts));
        for (const auto &b : boxes->shown()) {
            if (b.text.startsWith(moveAll)) {
                EXPECT_EQ(b.title, "Breyta uppruna og setja í vinnugrunn annars");
                EXPECT_EQ(b.captions, (QStringList{"&Já", "&Nei"}));
            }
            if (b.text.startsWith("Hakað")) {
                EXPECT_EQ(b.icon, 3);
            }
        }
        EXPECT_EQ(sent({109}), c.finished ? QStringList{sendonLine(109, 0, "0")} : QStringList());
        EXPECT_EQ(closed(), c.finished);
        if (frmSenda *open = frmSenda::loaded()) {
            EXPECT_TRUE(open->isVisible());
            if (QString(c.name).startsWith("ticked, the origin")) {
                EXPECT_EQ(open->focusWidget(), open->txtIUppruni());
            }
        }
        frmSenda::unloadWindow();
        frmVMhl::unloadWindow();
    }
}

// The origin change refused, a recipient given: the work is not sent on (a change from
// the send-on's Part, docs/write-actions.md), and the line says so, naming the refused
// request and the server's code.
TEST_F(SendOn, ARefusedOriginChangeSaysTheWorkWasNotSentOn)
{
    server.on(406).result(1).once();
    grant(true, false, {"2050"});
    serveParcel();
    serveSendOn();
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(retype(w->txtIUppruni(), "2060"));
    ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
    server.clearLog();
    boxes->clear();
    ASSERT_NO_FATAL_FAILURE(confirm(w));
    EXPECT_EQ(sent({507}), QStringList());
    EXPECT_EQ(korvall::statusLineText(),
              "Uppruna var ekki breytt (svarkóði 1 við beiðni 406): gögnin voru ekki send áfram til 2050");
    frmSenda::unloadWindow();
    frmVMhl::unloadWindow();
}

TEST_F(SendOn, UserFieldsFollowTheChangeRuleAndTheKeys)
{
    QTemporaryDir dir;
    korvall::setDebugLogPath(dir.filePath("BGLOG.TXT"));
    gRofiDebug = 1;
    // The recipient's own lines of the debug log since the last step.
    const auto logged = [&] {
        QFile f(dir.filePath("BGLOG.TXT"));
        QStringList lines;
        if (f.open(QIODevice::ReadOnly))
            for (const QString &l : korvall::fromAnsi(f.readAll()).split(QLatin1Char('\n')))
                if (l.startsWith(QLatin1String("txtINyrNot")))
                    lines << l.section(QLatin1Char('\t'), 0, 0);
        f.remove();
        return lines;
    };
    const QStringList changed = {"txtINyrNot_change", "txtINyrNot_change líkur"};
    grant(true, false);
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *name;
        const char *field; // "mott" the recipient, "upp" the origin
        QString type;      // typed in place of the text, or empty
        Qt::Key key;       // then pressed (Qt::Key_unknown: none)
        QString text;      // the field afterwards
        bool enabled;      // "&Staðfesta"
        QString label;     // the field's name label
        QStringList log;   // the recipient's debug lines of the key
    } steps[] = {
        {"below 100 disables, whatever the origin", "mott", "5", Qt::Key_unknown, "5", false, "", {}},
        {"100 enables and names", "mott", "100", Qt::Key_unknown, "100", true, "Hundrað", {}},
        {"below again: the name stays", "mott", "99", Qt::Key_unknown, "99", false, "Hundrað", {}},
        {"Page Down adds one", "mott", "1234", Qt::Key_PageDown, "1235", true, "Elín Prófari",
         QStringList{"txtINyrNot_KeyDown-PgDn"} + changed + QStringList{"txtINyrNot_KeyDown líkur"}},
        {"Page Up takes one", "mott", "", Qt::Key_PageUp, "1234", true, "Ari Prófari",
         QStringList{"txtINyrNot_KeyDown-PgUp"} + changed + QStringList{"txtINyrNot_KeyDown líkur"}},
        {"Return names the user", "mott", "", Qt::Key_Return, "1234", true, "Ari Prófari",
         {"txtINyrNot_KeyDown-Return", "txtINyrNot_KeyDown líkur"}},
        {"another key changes nothing here", "mott", "", Qt::Key_Home, "1234", true, "Ari Prófari",
         {"txtINyrNot_KeyDown líkur"}},
        {"the origin decides alone when it changes", "upp", "50", Qt::Key_unknown, "50", false,
         "Gróa Mælingadóttir", {}},
        {"Page Down in the origin", "upp", "2044", Qt::Key_PageDown, "2045", true, "Gróa Mælingadóttir", {}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        QLineEdit *field = QString(s.field) == "mott" ? w->txtINyrNot() : w->txtIUppruni();
        QLabel *label = field == w->txtINyrNot() ? w->txtPNafnMott() : w->txtPNafnUpp();
        logged();
        if (!s.type.isEmpty()) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            korvall::test::typeText(field, s.type);
            logged();
        }
        if (s.key != Qt::Key_unknown)
            QTest::keyClick(field, s.key);
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(w->butStadfesta()->isEnabled(), s.enabled);
        EXPECT_EQ(label->text(), s.label);
        EXPECT_EQ(sendonText(logged()), sendonText(s.log));
    }
    gRofiDebug = 0;
    korvall::setDebugLogPath(QString());
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(SendOn, UserListFillsTheFieldItWasOpenedFor)
{
    grant(true, false);
    server.on(765, QStringLiteral("KORVALL;AFHENDA_KVD;L;320100;"))
        .reply({QStringLiteral("2050;Baldur Bréfberi;"), QStringLiteral("2060;Sigrún Sendill;")});
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *name;
        QPushButton *button;
        int item;
        QLineEdit *field;
        QLabel *label;
        QString number, userName;
    } cases[] = {
        {"the recipient's list", w->butLNot(), 1, w->txtINyrNot(), w->txtPNafnMott(), "2060", "Sigrún Sendill"},
        {"the origin's list", w->ButUnot(), 0, w->txtIUppruni(), w->txtPNafnUpp(), "2050", "Baldur Bréfberi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(sent({765}), QStringList{sendonLine(765, 1, "KORVALL;AFHENDA_KVD;L;320100;")});
        ASSERT_TRUE(w->lstNot()->isVisible());
        ASSERT_EQ(w->lstNot()->count(), 2);
        EXPECT_EQ(w->lstNot()->item(0)->text(), "2050: Baldur Bréfberi");
        EXPECT_EQ(w->lstNot()->item(1)->text(), "2060: Sigrún Sendill");
        korvall::test::doubleClickRow(w->lstNot(), c.item);
        EXPECT_FALSE(w->lstNot()->isVisible());
        EXPECT_EQ(c.field->text(), c.number);
        EXPECT_EQ(c.label->text(), c.userName);
    }
    // A list the server refuses is empty.
    server.clearRules();
    server.on(765).sql(100);
    QTest::mouseClick(w->butLNot(), Qt::LeftButton);
    EXPECT_EQ(w->lstNot()->count(), 0);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(SendOn, ProcessingGroupQuestionCancelSendsNothingOkGoesOn)
{
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer == 2 ? "Cancel" : "OK");
        server.clearRules();
        server.on(720, afh::kLandnr + QStringLiteral(";0;")).result(69);
        server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
        grant(false, false, {"2050"});
        serveParcel();
        serveSendOn();
        frmSenda *w = open();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
        boxes->clear();
        server.clearLog();
        boxes->answer(answer);
        ASSERT_NO_FATAL_FAILURE(confirm(w));
        ASSERT_GE(boxes->count(), 1);
        EXPECT_EQ(boxes->shown()[0].title, "Hópvinnsla");
        EXPECT_TRUE(boxes->shown()[0].text.endsWith("ATH að öll landeignanúmer í hópnum verða afhent."))
            << boxes->shown()[0].text.toStdString();
        EXPECT_EQ(sent({720}), (QStringList{sendonLine(720, 0, "320100;0;"), sendonLine(720, 0, "320100;1;")}));
        EXPECT_EQ(sent({507}).size(), answer == 1 ? 1 : 0);
        frmSenda::unloadWindow();
        frmVMhl::unloadWindow();
    }
}

// The group check cannot be left out: without its window the send stops, with the
// window's "not yet available" word, and nothing goes to the server.
TEST_F(SendOn, WithoutTheGroupWindowNothingIsSent)
{
    const korvall::worklists::WorklistsDoors worklists = korvall::worklists::doors();
    grant(false, false, {"2050"});
    serveParcel();
    serveSendOn();
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
    korvall::worklists::doors().BirtaHopvinnslu = nullptr;
    boxes->clear();
    server.clearLog();
    confirm(w);
    korvall::worklists::doors() = worklists;
    EXPECT_EQ(boxes->texts(), QStringList{"Glugginn Hópvinnsla er ekki enn tiltækur."});
    EXPECT_EQ(sent({720, 507, 109}), QStringList());
    EXPECT_FALSE(closed());
    frmSenda::unloadWindow();
}

TEST_F(SendOn, RefusedSendLeavesTheWindowAndTheHubWithTheStatus)
{
    // A refusal in the result field comes with SQL code 0: it is told by its result.
    const struct
    {
        const char *name;
        int sql;
        int result;
        QString status;
    } cases[] = {
        {"an SQL code", -691, 0, QStringLiteral("Villa: %1 . Gögn ekki send").arg(-691, -8)},
        {"the result field", 0, 5, QStringLiteral("Villa: svarkóði 5 . Gögn ekki send")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        grant(false, false, {"2050"});
        server.on(507).sql(c.sql).result(c.result);
        serveParcel();
        serveSendOn();
        gMaBreytaGognum = 1;
        BirtaMatshluta(afh::kLandnr, 1, false);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        frmSenda *w = open();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
        server.clearLog();
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(confirm(w));
        EXPECT_EQ(sent({507}).size(), 1);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        for (const auto &b : boxes->shown())
            EXPECT_NE(b.text, "Búið að flytja gögn");
        EXPECT_FALSE(closed());
        EXPECT_EQ(sent({109, 660}), QStringList());
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_TRUE(frmVMhl::loaded()->butSenda(0)->isVisible());
        frmSenda::unloadWindow();
        frmVMhl::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The send used to leave the server on the working database while the client took the
// register for selected: the hub then reloaded its register view from the wrong one.
TEST_F(SendOn, FinishSelectsTheRegisterOnTheServerAndShowsTheHubInItsRegisterView)
{
    grant(false, false, {"2050"});
    gMaBreytaGognum = 1;
    BirtaMatshluta(afh::kLandnr, 1, false);
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->butSenda(0)->isVisible());
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(confirm(w));
    const QStringList order = sent({507, 109, 660});
    ASSERT_EQ(order.size(), 3) << order.join('\n').toStdString();
    EXPECT_EQ(order[1], sendonLine(109, 0, "0"));
    EXPECT_TRUE(order[2].startsWith("660\t")) << order[2].toStdString();
    EXPECT_TRUE(order[2].endsWith("\t0;320100;")) << order[2].toStdString();
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_EQ(frmVMhl::loaded(), hub);
    for (QPushButton *b : {hub->butSenda(0), hub->butSenda(1), hub->butHenda(), hub->butSaman(), hub->cmdFravisa()})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(closed());
}

// The baselines were taken at every activation: a recipient typed before the user
// went to another window and back then counted as unchanged, and "&Staðfesta" sent
// nothing; a typed origin went back to the server's.
TEST_F(SendOn, ComingBackToTheWindowKeepsWhatTheUserTyped)
{
    grant(true, false, {"2050"});
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(retype(w->txtIUppruni(), "2060"));
    ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
    auto *mdi = korvall::mdiArea();
    ASSERT_NE(mdi, nullptr);
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    QMdiSubWindow *other = mdi->addSubWindow(new QWidget);
    other->show();
    for (int i = 0; i < 2; ++i) {
        mdi->setActiveSubWindow(other);
        mdi->setActiveSubWindow(frame);
    }
    ASSERT_EQ(mdi->activeSubWindow(), frame);
    EXPECT_EQ(w->txtIUppruni()->text(), "2060");
    EXPECT_EQ(w->upphafsUppruni(), "2045");
    EXPECT_EQ(w->upphafsMottakandi(), "");
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(confirm(w));
    EXPECT_EQ(sendonText(sent({406, 507})),
              sendonText({sendonLine(406, 0, "2045;2060;320100;"), sendonLine(507, 0, "2001;320100;2050;" + kAthSent + ";")}));
    delete other;
}

// When the server cannot say who originated the data, no origin change can be made
// from a guessed one: the work can still be sent.
TEST_F(SendOn, UnreadOriginOffersNoOriginChange)
{
    server.clearRules();
    server.on(520).result(1);
    grant(true, true, {"2050"});
    serveParcel();
    serveSendOn();
    frmSenda *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->txtIUppruni()->isEnabled());
    EXPECT_FALSE(w->ButUnot()->isEnabled());
    ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), "2050"));
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(confirm(w));
    EXPECT_EQ(sendonText(sent({406, 875, 507})), sendonText({sendonLine(507, 0, "2001;320100;2050;" + kAthSent + ";")}));
}

// A user number out of its form, put into the recipient's or the origin's field as a
// choice of the user list puts one: nothing is sent, and the field is named by its
// caption on the status line and in the box.
TEST_F(SendOn, AUserNumberOutOfItsFormSendsNothing)
{
    const QStringList numbers{QStringLiteral("2050x"), QStringLiteral("2050 5"), QStringLiteral("2050,5"),
                              QStringLiteral("2050½"), QStringLiteral("2050.5"), QStringLiteral("99999")};
    for (const bool origin : {false, true}) {
        for (const QString &number : numbers) {
            SCOPED_TRACE((origin ? "origin " : "recipient ") + number.toStdString());
            server.clearRules();
            serveSendOn();
            grant(true, false, {QStringLiteral("2050"), QStringLiteral("32767")});
            server.on(765).reply({number + QStringLiteral(";Baldur Bréfberi;")});
            frmSenda *w = open();
            ASSERT_NE(w, nullptr);
            server.clearLog();
            boxes->clear();
            QTest::mouseClick(origin ? w->ButUnot() : w->butLNot(), Qt::LeftButton);
            korvall::test::doubleClickRow(w->lstNot(), 0);
            confirm(w);
            EXPECT_EQ(sent({406, 875, 507}), QStringList());
            EXPECT_TRUE(korvall::test::refusedForItsForm(*boxes, origin ? QStringLiteral("Uppruni")
                                                                        : QStringLiteral("Senda til")));
            EXPECT_FALSE(closed());
            frmSenda::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
