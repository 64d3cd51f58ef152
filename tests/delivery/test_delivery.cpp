// The delivery window driven as a user drives it, against the fake server: its
// preparation in each mode, the deliveries to the register keeper and to the district
// commissioner, the rejection, and the confirmation of one parcel and of a group.
#include "deliveryfixture.h"

#include "../link/test_report_helpers.h"
#include "boxloop.h"
#include "deliverydoors.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmvillulisti.h"
#include "frmvmhl.h"
#include "groupsdoors.h"
#include "messages.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "usersettings.h"
#include "useraction.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <ostream>

using namespace afh;

using korvall::test::WhenModal;

namespace {

// Status message 128 with the SQL code as its field holds it (eight places).
QString notSent(int sql)
{
    // The negative width in arg(sql, -8) left-aligns the code and pads it on the right to eight
    // places. For -691 the field is "-691" and four spaces, so the text reads "Villa: -691", those
    // four spaces, then " . Gögn ekki send". An expected status text built without the padding
    // would not match.
    return QStringLiteral("Villa: %1 . Gögn ekki send").arg(sql, -8);
}

// Writes one request as code, flag and payload with tabs between them, the form that log() and
// sent() are compared with. line(109, 0, "0") gives "109", a tab, "0", a tab and "0"; an empty
// payload leaves the second tab at the end.
QString line(int code, int flag, const QString &payload)
{
    return QString::number(code) + QLatin1Char('\t') + QString::number(flag) + QLatin1Char('\t') + payload;
}

// The visible action buttons (1 to 4) of the window.
QList<int> actionButtons(const frmAfhenda &w)
{
    // Call this only while the window is on screen: isVisible() is false for a child of a hidden
    // window, so a closed window gives an empty list whatever its mode. The numbers come in
    // ascending order, so a test can compare the result with a plain list. Button 0, which goes
    // back, is left out.
    QList<int> shown;
    for (int i = 1; i <= 4; ++i)
        if (w.Command1(i)->isVisible())
            shown << i;
    return shown;
}

} // namespace

// ---------------------------------------------------------------- preparation

TEST_F(DeliveryWindow, PreparesEachModeWithItsButtonAndTheParcel)
{
    struct Case
    {
        const char *name;
        int mode;
        bool kvd, syslari, newParcel;
        const char *caption, *skyring;
        QList<int> buttons;
    };
    // Mode 2 stands here twice to tie the button to the right: with AFHENDA_KVD button 1 shows,
    // without it none does, even though AFHENDA_SYSLARA is set. The last case opens in mode 3 but
    // expects the caption, text and button 2 of mode 1.
    const Case cases[] = {
        {"commissioner", 1, false, true, false, "Afhenda landeign til sýslumanns", "Afhenda landeign til sýslumanns", {2}},
        {"register keeper", 2, true, false, false, "Afhending gagna", "Afhenda landeign til Hvelvang", {1}},
        {"register keeper without the right", 2, false, true, false, "Afhending gagna",
         "Afhenda landeign til Hvelvang", {}},
        {"confirmation", 3, false, false, false, "Staðfesta í Fasteignaskrá", "Staðfesta í Fasteignaskrá", {3}},
        {"rejection", 4, false, false, false, "Frávísa til upprunaaðila", "Frávísa til upprunaaðila", {4}},
        {"confirmation of a new parcel", 3, false, true, true, "Afhenda landeign til sýslumanns",
         "Afhenda landeign til sýslumanns", {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are whole numbers used as truth values, -1 for granted and 0 for not. Both
        // are set in each case, so that nothing carries over from the case before.
        Notandarettindi.AFHENDA_KVD = c.kvd ? -1 : 0;
        Notandarettindi.AFHENDA_SYSLARA = c.syslari ? -1 : 0;
        // Result 96 of request 712 is what makes a parcel new in this test. With it a window
        // opened in mode 3 has to come up as the delivery to the commissioner. The rule is set
        // before the window opens, because the window's preparation is what reads it.
        if (c.newParcel)
            server.on(712, afh::kLandnr).result(96).once();
        // The log is emptied before opening here, not after as in the tests of a button press,
        // since the requests of the preparation are themselves checked below.
        server.clearLog();
        // open() runs the given function while the window is up and answers whether the window was
        // shown. Whatever concerns widgets is therefore checked inside the function.
        EXPECT_TRUE(open(c.mode, [&](frmAfhenda &w) {
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w.labSkyring()->text(), QString::fromUtf8(c.skyring));
            EXPECT_EQ(actionButtons(w), c.buttons);
            EXPECT_TRUE(w.Command1(0)->isVisible());
            EXPECT_EQ(w.txtPLandnr()->text(), kBirt);
            EXPECT_EQ(w.landnr(), afh::kLandnr);
            EXPECT_EQ(w.txtPHeiti()->text(), afh::kHeiti);
            EXPECT_EQ(w.labSveit()->text(), kSveit);
            EXPECT_EQ(w.txtINotId()->text(), "2001");
            EXPECT_EQ(w.txtPNafnNot()->text(), "Dóra Demó");
            EXPECT_EQ(w.sprVinnugr()->maxRows(), 2);
            EXPECT_EQ(w.sprVinnugr()->text(3, 2), "Bílskúr");
            EXPECT_EQ(w.fpAth()->toPlainText(), kAth);
            EXPECT_EQ(w.fpFlokkur()->text(), "BYG:Breytt bygging");
            // The sender and the classification go out as fields: never typed.
            EXPECT_TRUE(w.txtINotId()->isReadOnly());
            EXPECT_TRUE(w.fpFlokkur()->isReadOnly());
        }));
        // In modes 1 and 2 the window may be edited exactly when it has an action button. The
        // register keeper case without the right has an empty button list and so expects gMaBreyta
        // to be 0. Modes 3 and 4 are not held to this.
        if (c.mode <= 2) {
            EXPECT_EQ(gMaBreyta != 0, !c.buttons.isEmpty());
        }
        // The whole log is compared, so both an additional request and a changed order fail the
        // test. Change this list together with the window's preparation.
        if (c.mode == 2 && c.kvd) {
            // With no hub open on the parcel, its case comes from its state record (the
            // first 311), the category the picker preselects from the second.
            EXPECT_EQ(log(), (QStringList{line(256, 40, "320100;2001;"), line(463, 0, "320100;999;"),
                                          line(762, 1, "320100;"), line(311, 40, "320100;"), line(311, 40, "320100;"),
                                          line(752, 40, ""),
                                          line(311, 40, "320100;2001;")}));
        }
    }
    // The boxes are not cleared between the cases, so this one check covers the openings of all
    // six.
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join("|").toStdString();
}

// Request 256 is answered with SQL code 100, so the parcel has to come by the other road: the
// right LANDUPPLYSINGAR and a state record of category SAL. The three cases take away first the
// right and then the category, and either lack keeps the window from being shown.
TEST_F(DeliveryWindow, FindsTheParcelOnlyInTheWorkingDatabaseOrAsLandInformation)
{
    struct Case
    {
        const char *name;
        bool right;
        const char *state; // the reply of 311 for the land-information road
        bool shown;
    };
    const Case cases[] = {
        {"not in the working database", false, "W;SAL;", false},
        {"land information of a settlement", true, "W;SAL;", true},
        {"land information of another category", true, "W;ESK;", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rules of the previous case go first. serveParcel() has to follow every clearRules(),
        // because the parcel's ordinary answers are cleared along with the rest.
        server.clearRules();
        server.on(256).sql(100);
        server.on(311, afh::kLandnr + QStringLiteral(";")).reply({QString::fromUtf8(c.state)});
        // The pre-check is made to report an error (a row starting with V) on purpose, and the row
        // of ampersands ends the reply. Together with gZuzeraduraui set below, this would switch
        // the button off for an ordinary parcel, as the pre-check test shows, so an enabled button
        // proves the exception for land information.
        server.on(463).reply({QStringLiteral("V;;Vantar hnit;"), QStringLiteral("&&&&&&&")});
        serveParcel();
        Notandarettindi.LANDUPPLYSINGAR = c.right ? -1 : 0;
        Notandarettindi.AFHENDA_KVD = -1;
        gZuzeraduraui = -1;
        // The handler has to be in place before open(), since the error list comes up while the
        // window is being prepared and waits for its button. Without the click on cmdTilbaka the
        // test would hang there.
        WhenModal<frmVillulisti> errors([](frmVillulisti &v) { v.cmdTilbaka()->click(); });
        const bool shown = open(2, [&](frmAfhenda &w) {
            // The parcel was not found through 256, so the grid has no property rows; in the
            // preparation test the same grid has two.
            EXPECT_EQ(w.sprVinnugr()->maxRows(), 0);
            // A failing check leaves the land-information delivery allowed.
            EXPECT_TRUE(w.Command1(1)->isEnabled());
        });
        EXPECT_EQ(shown, c.shown);
        if (!c.shown) {
            // A parcel that is not found is told on the status line only, so the missing window
            // and this text are the two signs of the refusal.
            EXPECT_EQ(korvall::statusLineText(), "Landeign fannst ekki vinnugrunni");
        }
    }
}

// The first letter of each 463 row decides where it goes: V rows go to the modal error list, A and
// N rows are gathered in one "ATH" box. Only a V row can switch the delivery button off, and only
// for a building official.
TEST_F(DeliveryWindow, PreCheckShowsErrorsInTheListAndRemarksInOneBox)
{
    struct Case
    {
        const char *name;
        QStringList reply;
        bool official;
        const char *box;   // the "ATH" box, or none
        const char *error; // the error list's item, or none
        bool enabled;
    };
    // The second case mixes the rows to show the order of the box. The reply has A "eitt", N
    // "Ábending", A "tvö"; the box puts the N row first and then the A rows in the order they
    // came, each ended by a line break.
    const Case cases[] = {
        {"nothing to report", {"&&&&&&&"}, true, nullptr, nullptr, true},
        {"remarks and a note", {"A;;Athugasemd eitt;", "N;;Ábending;", "A;;Athugasemd tvö;", "&&&&&&&"}, true,
         "Ábending\nAthugasemd eitt\nAthugasemd tvö\n", nullptr, true},
        {"an error for a building official", {"V;;Vantar hnit;", "&&&&&&&"}, true, nullptr, "Vantar hnit", false},
        {"an error for another user", {"V;;Vantar hnit;", "&&&&&&&"}, false, nullptr, "Vantar hnit", true},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(463).reply(c.reply);
        serveParcel();
        gZuzeraduraui = c.official ? -1 : 0;
        boxes->clear();
        QString caption;
        QStringList items;
        // The caption and the items are copied out while the list is still open, because the
        // checks on them run after it has been closed. The variables live outside the handler for
        // that reason.
        WhenModal<frmVillulisti> errors([&](frmVillulisti &v) {
            caption = v.windowTitle();
            for (int i = 0; i < v.lstVillur()->count(); ++i)
                items << v.lstVillur()->item(i)->text();
            v.cmdTilbaka()->click();
        });
        // The button is judged after the list or box has been dealt with, for both come during the
        // preparation. The same V row gives false for an official and true for another user.
        EXPECT_TRUE(open(2, [&](frmAfhenda &w) { EXPECT_EQ(w.Command1(1)->isEnabled(), c.enabled); }));
        if (c.box) {
            // ASSERT, not EXPECT: last() below needs a box to exist, so the test has to stop here
            // if none was shown.
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, "ATH");
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.box));
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
        // A case without an error must not open the list at all, not even an empty one.
        EXPECT_EQ(errors.shown(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(caption, "Villur á L320100");
            EXPECT_EQ(items, QStringList{QString::fromUtf8(c.error)});
        }
    }
}

// ---------------------------------------------------------------- deliveries

TEST_F(DeliveryWindow, BuildingOfficialDeliversToTheRegisterKeeperAfterTheChecklist)
{
    // A building official gets the checklist between the press and the delivery. The other tests
    // of mode 2 leave this off, or close the checklist, so this is the one that follows the road
    // through it to the end.
    gZuzeraduraui = -1;
    Notandarettindi.AFHENDA_KVD = -1;
    // The single checklist row has 11 as its third field. The same 11 comes back in the expected
    // 899, "320100;2001;11;0", which shows that the confirmed answer belongs to the row the server
    // sent.
    server.on(898, afh::kLandnr + QStringLiteral(";")).reply({QStringLiteral("F;Teikningar yfirfarnar;11;;1;")});
    // The checklist is found by the name FrmTekklisti and its button by object name, so renaming
    // either breaks this test. The handler is set before the press that brings the checklist up.
    WhenShown checklist(QStringLiteral("FrmTekklisti"), [](QWidget &t) {
        t.findChild<QPushButton *>(QStringLiteral("cmdStadfesta"))->click();
    });
    bool closed = false;
    EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
        // Drops the requests of the preparation, so that what is compared below comes from the
        // press alone.
        server.clearLog();
        click(w, 1);
        // Visibility is noted inside the function, while the window object is still there to be
        // asked.
        closed = !w.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(checklist.shown(), 1);
    // sent() keeps only the requests with the given codes and lists them in the order they went
    // out, not in the order of the codes. A code named in the call but absent from the expected
    // list is thereby shown not to have been sent.
    EXPECT_EQ(sent({898, 899, 720, 257, 109}),
              (QStringList{line(898, 40, "320100;"), line(899, 0, "320100;2001;11;0"),
                           line(720, 0, "320100;0;"), line(257, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;"),
                           line(109, 0, "0")}));
    EXPECT_EQ(boxes->last().text, "Prenta móttökulista");
    EXPECT_EQ(gGagnagrunnur, 0);
    EXPECT_EQ(sent({660}), QStringList{line(660, 40, "0;320100;")});
}

// Each case stops the delivery at a point before its first write: a missing classification, a
// category that may not be delivered, or a checklist closed without being confirmed. The window
// has to stay open so that the user can put it right.
TEST_F(DeliveryWindow, RefusalsLeaveTheWindowOpenAndSendNothing)
{
    struct Case
    {
        const char *name;
        int mode, button;
        const char *flokkur;
        bool official, giveUp;
        const char *status;
    };
    // The classification is judged for deliveries and for confirmations with different texts, so
    // both modes appear for each fault. GEY is the category refused in both. The last case has a
    // good classification and is stopped by the checklist alone, without any status text.
    const Case cases[] = {
        {"no classification", 2, 1, "", false, false, "Vantar flokkun á afhendingu"},
        {"category GEY", 1, 2, "GEY:Geymt", false, false, "Ekki leyfilegur flokkur til afhendingar"},
        {"no classification for a confirmation", 3, 3, "", false, false, "Vantar flokkun á staðfestingu"},
        {"category GEY for a confirmation", 3, 3, "GEY:Geymt", false, false,
         "Ekki leyfilegur flokkur til staðfestingar"},
        {"the checklist's close box", 2, 1, "BYG:Breytt bygging", true, true, ""},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gZuzeraduraui = c.official ? -1 : 0;
        // Closing the checklist, instead of pressing its confirm button, is the giving up. In the
        // first four cases the handler must not run, which the count of shown checklists proves at
        // the end.
        WhenShown checklist(QStringLiteral("FrmTekklisti"), [](QWidget &t) { t.close(); });
        bool open_ = false;
        EXPECT_TRUE(open(c.mode, [&](frmAfhenda &w) {
            // The field is read-only for the user, as the preparation test checks, but setText()
            // still works from code. That is how a classification the window would not otherwise
            // hold gets in.
            w.fpFlokkur()->setText(QString::fromUtf8(c.flokkur));
            // The preparation may have left a text on the status line. It is emptied so that the
            // text compared below was put there by this press; the last case even expects it to be
            // empty still.
            SkrifaStodulinu(QString());
            server.clearLog();
            click(w, c.button);
            open_ = w.isVisible();
        }));
        EXPECT_TRUE(open_);
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.status));
        // The codes cover the deliveries, the confirmation, the start of a transaction and the
        // pending-step records. An empty list means the refusal came before any of them.
        EXPECT_EQ(sent({257, 642, 108, 803, 722, 723, 732, 733}), QStringList());
        EXPECT_EQ(checklist.shown(), c.giveUp ? 1 : 0);
    }
}

// The checklist and the group check stand between the user and the delivery: when the
// window of one is not built, the delivery stops with a message and nothing is sent.
TEST_F(DeliveryWindow, MissingChecklistOrGroupWindowStopsTheDelivery)
{
    struct Case
    {
        const char *name;
        int mode, button;
        bool official, noChecklist;
        const char *box;
    };
    const Case cases[] = {
        {"building official without the checklist", 2, 1, true, true, "Glugginn Tékklisti er ekki enn tiltækur."},
        {"register keeper without the group window", 2, 1, false, false, "Glugginn Hópvinnsla er ekki enn tiltækur."},
        {"commissioner without the group window", 1, 2, false, false, "Glugginn Hópvinnsla er ekki enn tiltækur."},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    // A copy of the whole set of doors, taken before the loop takes one away. doors() gives the
    // live set, so the copy has to be a value and not a reference.
    const korvall::worklists::WorklistsDoors worklists = korvall::worklists::doors();
    const korvall::delivery::DeliveryDoors delivery = korvall::delivery::doors();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gZuzeraduraui = c.official ? -1 : 0;
        // Each case takes away one door only. The box then names the missing window, "Tékklisti"
        // or "Hópvinnsla", which tells which of the two checks stopped the delivery.
        if (c.noChecklist)
            korvall::delivery::doors().TekklistiSvar = nullptr;
        else
            korvall::worklists::doors().BirtaHopvinnslu = nullptr;
        bool open_ = false;
        EXPECT_TRUE(open(c.mode, [&](frmAfhenda &w) {
            // Boxes from the opening are dropped so that the comparison below sees only the one
            // box from the press.
            boxes->clear();
            server.clearLog();
            click(w, c.button);
            open_ = w.isVisible();
        }));
        // Both sets are put back at the end of each case, so the next one again misses only the
        // door it takes away itself, and later tests find them whole.
        korvall::worklists::doors() = worklists;
        korvall::delivery::doors() = delivery;
        EXPECT_TRUE(open_);
        EXPECT_EQ(boxes->texts(), QStringList{QString::fromUtf8(c.box)});
        // The reading steps 463, 898 and 720 are in the list as well: the missing window stops the
        // press before these checks are even asked for, not just before the delivery.
        EXPECT_EQ(sent({257, 642, 463, 898, 720, 732, 733}), QStringList());
        EXPECT_NE(korvall::statusLineText(), "Búið að flytja gögn");
    }
}

// With GJALDTAKA set, request 410 stands before the delivery. Only result 1 lets it through;
// result 0 with problems and result -1 both stop it with the same closing message.
TEST_F(DeliveryWindow, FeeCheckStopsTheDeliveryUnlessTheServerPassesIt)
{
    struct Case
    {
        const char *name;
        int result, sql;
        QStringList reply;
        QStringList boxes;
        bool delivered;
    };
    // In the second case the third field of each row becomes one line of the first box, ended by a
    // carriage return and line feed, and the row of ampersands adds none. The failed request has
    // no rows, so only the closing message comes.
    const Case cases[] = {
        {"passed", 1, 0, {}, {"Prenta móttökulista"}, true},
        {"three problems", 0, 0, {"1;;Gjald á mhl 01;", "1;;Gjald á mhl 02;", "1;;Gjald á lóð;", "&&&&"},
         {"Gjald á mhl 01\r\nGjald á mhl 02\r\nGjald á lóð\r\n",
          "Ekki hægt að afhenda nema að taka afstöðu til gjaldtöku á landeign/mhl"},
         false},
        {"a failed request", -1, 0, {}, {"Ekki hægt að afhenda nema að taka afstöðu til gjaldtöku á landeign/mhl"},
         false},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.GJALDTAKA = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The answer serves one request, so each case brings its own and leaves nothing behind for
        // the next.
        server.on(410, afh::kLandnr + QStringLiteral(";")).result(c.result).sql(c.sql).reply(c.reply).once();
        EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
            boxes->clear();
            server.clearLog();
            click(w, 1);
        }));
        // Boxes recorded with style -1 are left out of the comparison; the rest must match in
        // number and order. In the passed case the only one is the receipt question, which comes
        // after the delivery.
        QStringList texts;
        for (const auto &b : boxes->shown())
            if (b.style != -1)
                texts << b.text;
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(sent({257}).size(), c.delivered ? 1 : 0);
        // A parcel window left over from one case is unloaded so that the next starts without it.
        frmVMhl::unloadWindow();
    }
}

// Open notifications are asked about one at a time before the delivery. A yes sends the deletion
// 426, a no sends nothing, and neither answer holds the delivery back.
TEST_F(DeliveryWindow, CommissionerDeliveryAsksAboutOpenNotifications)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    // Each row is a name, a text and a category. The category FOK gets the words "Fokheldis
    // tilkynning:" in its question, while SAF is shown with name and text only. The row of
    // ampersands ends the list and gives no question.
    server.on(427, kBirt + QStringLiteral(";"))
        .reply({QStringLiteral("Jón;Fokhelt 1. hæð;FOK;"), QStringLiteral("Anna;Skiptayfirlýsing;SAF;"),
                QStringLiteral("&&&")});
    EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
        server.clearLog();
        // The answers are used in the order the boxes come, 6 being yes and 7 no: yes to Jón's
        // notification, no to Anna's, no to printing. Hence one 426 for FOK and none for SAF in
        // the requests below, and "7" as the stored answer.
        boxes->answer(6).answer(7).answer(7);
        click(w, 2);
        EXPECT_FALSE(w.isVisible());
    }));
    // Stops the test if fewer than three boxes came, since the lines below read the list at 0, 1
    // and 2.
    ASSERT_GE(boxes->count(), 3);
    EXPECT_EQ(boxes->shown().at(0).title, "Er búið að afgreiða þessa beiðni");
    EXPECT_EQ(boxes->shown().at(0).text, "Jón Fokheldis tilkynning:  Fokhelt 1. hæð");
    EXPECT_EQ(boxes->shown().at(1).text, "Anna  Skiptayfirlýsing");
    EXPECT_EQ(boxes->shown().at(2).text, "Prenta afhendingarlista fyrir sýslumann");
    // The delivery and its pending actions in one transaction, as a group's.
    EXPECT_EQ(sent({463, 427, 426, 720, 803, 642, 723, 722, 804, 503, 109}),
              (QStringList{line(463, 0, "320100;888;"), line(720, 0, "320100;0;"), line(427, 0, "L320100;"),
                           line(426, 0, "L320100;FOK;Jón;"), line(803, 0, ""),
                           line(642, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;1;"),
                           line(723, 0, "320100;*;Staðfesta;"), line(722, 0, "320100;*;Staðfesta hjá Sýslum;"),
                           line(804, 0, ""), line(109, 0, "0")}));
    // The answer to the printing question is kept as text under this key, whichever receipt was
    // asked about. The register keeper's question reads the same key, as the test of the default
    // button shows.
    EXPECT_EQ(korvall::userSetting("Spurningar", "Móttökulisti"), "7");
}

// The notifications are each its own: one the server will not delete stays open, the
// refusal is told once, and the next notification and the delivery go on.
TEST_F(DeliveryWindow, ANotificationThatCannotBeDeletedStaysOpenAndTheDeliveryGoesOn)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    server.on(427, kBirt + QStringLiteral(";"))
        .reply({QStringLiteral("Jón;Fokhelt 1. hæð;FOK;"), QStringLiteral("Anna;Skiptayfirlýsing;SAF;"),
                QStringLiteral("&&&")});
    // The refusal is bound to Jón's payload and serves once, so the deletion of Anna's
    // notification goes through.
    server.on(426, QStringLiteral("L320100;FOK;Jón;")).sql(-1).once();
    EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
        server.clearLog();
        boxes->clear();
        // Four boxes take four answers in turn: yes to the first notification, 1 to close the
        // refusal, yes to the second notification, no to printing. An additional box would shift
        // the answers and show up in the list compared below.
        boxes->answer(6).answer(1).answer(6).answer(7);
        QTest::mouseClick(w.Command1(2), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }));
    // One box of the refusal: the window's, naming the notification; the frame's words of
    // the code go on the status line.
    EXPECT_EQ(boxes->texts(),
              (QStringList{"Jón Fokheldis tilkynning:  Fokhelt 1. hæð",
                           "Ekki tókst að eyða tilkynningu FOK frá Jón fyrir landeign nr L320100",
                           "Anna  Skiptayfirlýsing", "Prenta afhendingarlista fyrir sýslumann"}));
    // The refused 426 is in the log too, since the fake server logs what it was asked and not what
    // it granted. What matters is that the second 426 and the full delivery follow it.
    EXPECT_EQ(sent({426, 642, 723, 722}),
              (QStringList{line(426, 0, "L320100;FOK;Jón;"), line(426, 0, "L320100;SAF;Anna;"),
                           line(642, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;1;"),
                           line(723, 0, "320100;*;Staðfesta;"), line(722, 0, "320100;*;Staðfesta hjá Sýslum;")}));
}

TEST_F(DeliveryWindow, ReceiptQuestionDefaultsToTheLastAnswer)
{
    Notandarettindi.AFHENDA_KVD = -1;
    // The stored "7" stands for the answer of an earlier delivery. It has to be there before the
    // press, because the question reads it to choose its default button.
    korvall::saveUserSetting("Spurningar", "Móttökulisti", "7");
    QList<int> printed;
    // Stands in for the printing, so the test learns that it was asked for and with which code.
    // The list is captured by reference and must outlive the press. The window handed over still
    // has to know its parcel, which the cast and the number check.
    korvall::delivery::doors().PrentaMottokulista = [&](QWidget *w, int adgerd) {
        EXPECT_EQ(qobject_cast<frmAfhenda *>(w)->landnr(), afh::kLandnr);
        printed << adgerd;
    };
    EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
        boxes->answer(6);
        click(w, 1);
    }));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Prenta móttökulista");
    EXPECT_EQ(boxes->last().icon, 2);
    // 7 is no, the second button of the question, hence index 1. value(1) gives a default value,
    // where at(1) would fail, if there were fewer buttons.
    EXPECT_EQ(boxes->last().defaultButton, boxes->last().buttons.value(1));
    EXPECT_EQ(korvall::userSetting("Spurningar", "Móttökulisti"), "6");
    // Printing is called once, with 257, the code of the request that delivers to the register
    // keeper.
    EXPECT_EQ(printed, QList<int>{257});
}

// The user's store made unwritable (its file a folder): the answer is used, and the
// store that did not keep it told once, after the question, with its file, key and why.
TEST_F(DeliveryWindow, ReceiptAnswerTheStoreDoesNotKeepIsTold)
{
    Notandarettindi.AFHENDA_KVD = -1;
    const QString store = korvall::userSettingsPath();
    // The file has to go first: mkpath() cannot make a folder where a file of that name stands.
    QFile::remove(store);
    // With a folder under the store's own name, the file cannot be opened for writing. ASSERT,
    // because without the folder the answer would be stored and the test would prove nothing.
    ASSERT_TRUE(QDir().mkpath(store));
    QList<int> printed;
    korvall::delivery::doors().PrentaMottokulista = [&](QWidget *, int adgerd) { printed << adgerd; };
    EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
        boxes->answer(6);
        click(w, 1);
    }));
    EXPECT_EQ(boxes->texts(),
              (QStringList{"Prenta móttökulista",
                           QStringLiteral("Stillingin var ekki geymd í %1 ([Spurningar] Móttökulisti): ekki var hægt "
                                          "að skrifa í skrána eða möppu hennar.")
                               .arg(store)}));
    // The count is looked at first because last() on an empty list is not allowed; an empty list
    // gives 0 here and the check simply fails.
    EXPECT_EQ(boxes->count() ? boxes->last().style : 0, 48);
    // The receipt is printed although the answer could not be stored: the failure touches the
    // default of the next question, not this delivery.
    EXPECT_EQ(printed, QList<int>{257});
}

TEST_F(DeliveryWindow, FailedOrRolledBackDeliveryIsNotReportedAsSent)
{
    // A group whose other members are all confirmed delivers together, in one
    // transaction: the delivery stands only once that transaction is committed.
    struct Case
    {
        const char *name;
        int failing; // the request that fails
    };
    // The refusal comes at either end of the transaction: at the delivery itself, or at the commit
    // when the delivery has already been accepted. Both have to look the same to the user.
    const Case cases[] = {{"the delivery refused", 642}, {"the commit refused", 804}};
    Notandarettindi.AFHENDA_SYSLARA = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(c.failing).sql(-691).once();
        // The parcel is made a member of a group for both ways of asking 720, with 0 and with 1 in
        // the payload. The list of members is given with the second only.
        server.on(720, afh::kLandnr + QStringLiteral(";0;")).result(69);
        server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
        serveParcel();
        bool open_ = false;
        EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            click(w, 2);
            open_ = w.isVisible();
        }));
        EXPECT_TRUE(open_);
        EXPECT_EQ(korvall::statusLineText(), notSent(-691));
        // Only the first two requests are compared, as the cases part after them: a refused
        // delivery goes straight to the rollback 503, a refused commit has its 804 first. The
        // single 503 is checked on its own below.
        EXPECT_EQ(sent({803, 642, 804, 503, 109}).mid(0, 2),
                  (QStringList{line(803, 0, ""), line(642, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;1;")}));
        EXPECT_EQ(sent({503}).size(), 1);
        // 109 follows a finished delivery in the other tests, so its absence shows that the window
        // did not go on as if the delivery stood.
        EXPECT_EQ(sent({109}), QStringList());
        for (const auto &b : boxes->shown())
            EXPECT_NE(b.text, "Prenta afhendingarlista fyrir sýslumann");
        // The flag has to be back at 0 after the rollback, or the window would still believe that
        // a transaction is open.
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

namespace {

// The deliveries (642) of the log that stand: one sent outside a transaction stands as
// it is answered; one inside stands once its transaction is committed (502, 804), and
// not when it is rolled back (503).
int standingDeliveries(const QList<korvall::fake::LoggedRequest> &log)
{
    // Two counters are kept while walking the log: those that stand and those that wait for their
    // commit. 642 alone gives 1; 803, 642, 804 gives 1; 803, 642, 503 gives 0. The log does not
    // tell whether a request was refused, so a refused commit is counted like a good one.
    int standing = 0;
    int pending = 0;
    bool open = false;
    for (const auto &r : log) {
        if (r.code == 501 || r.code == 803) {
            open = true;
        } else if (r.code == 502 || r.code == 804) {
            // Only now do the waiting deliveries count. Setting pending back to 0 here and at the
            // rollback keeps one transaction's deliveries out of the next.
            standing += pending;
            pending = 0;
            open = false;
        } else if (r.code == 503) {
            pending = 0;
            open = false;
        } else if (r.code == 642) {
            // The conditional gives one of the two variables itself, not a copy, so the increment
            // lands in the right counter.
            ++(open ? pending : standing);
        }
    }
    // Deliveries still waiting in a transaction that was neither committed nor rolled back are
    // left out: they do not stand yet.
    return standing;
}

// What the window said of a press: its boxes and the status line.
QStringList toldOnScreen(const korvall::test::BoxAnswers &boxes)
{
    // The status line is added as the last entry even when it is empty, so the result has at least
    // one entry and a search through it covers both places where a refusal may be told.
    return boxes.texts() << korvall::statusLineText();
}

} // namespace

// A parcel in no group is delivered to the commissioner in one transaction, as a
// group is: a refused pending-action step takes the delivery back, "Til baka" then has
// nothing to keep, and the next press sends one delivery, which stands.
TEST_F(DeliveryWindow, LoneParcelsCommissionerDeliveryRefusedIsTakenBackAndSentOnceMore)
{
    struct Case
    {
        const char *name;
        int refused;
        int sql;
        int result;
    };
    // Each of the two steps after the delivery is refused in both ways a server can refuse: by an
    // SQL code with result 0, and by result 5 with SQL code 0. A window that looked at one field
    // only would take the other kind for a success.
    const Case cases[] = {
        {"723 refused by an SQL code", 723, 239, 0},
        {"723 refused in the result field", 723, 0, 5},
        {"722 refused by an SQL code", 722, 239, 0},
        {"722 refused in the result field", 722, 0, 5},
    };
    Notandarettindi.AFHENDA_SYSLARA = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<korvall::fake::LoggedRequest> first;
        QList<korvall::fake::LoggedRequest> both;
        QStringList told;
        bool openAfterRefusal = false;
        bool closedAfterRetry = false;
        // Starts at -2 so that the check for 0 below cannot pass by itself if the function given
        // to open() did not reach the line that sets it.
        int transactionAfterRefusal = -2;
        EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            // Refuses the first request whose code matches, with the given SQL code and result. It
            // is set after the window has opened, so no request of the preparation is met by it.
            server.script().refuseNth([&](int code) { return code == c.refused; }, 1, c.sql, c.result);
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
            // Lets queued events run before the log, the texts and the window's state are read, so
            // that anything the press left for later is included.
            QCoreApplication::processEvents();
            // An empty condition with zeros takes the refusal away, so the second press meets an
            // ordinary server.
            server.script().refuseNth({}, 0, 0, 0);
            // A copy of the log at this moment. The log is not cleared before the second press, so
            // the length of this copy later marks where the requests of that press begin.
            first = server.requests();
            told = toldOnScreen(*boxes);
            openAfterRefusal = w.isVisible();
            transactionAfterRefusal = gFaerslaOpin;
            // If the window has closed there is no button for a second press. The checks after
            // open() then report the failure.
            if (!openAfterRefusal)
                return;
            boxes->answer(7);
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
            both = server.requests();
            closedAfterRetry = !w.isVisible();
        }));
        // The refused press: the delivery inside its transaction, the refused step,
        // and nothing after it but the rollback.
        QList<int> codes;
        for (const auto &r : first)
            if (korvall::isWriteRequest(r.code))
                codes << r.code;
        // The list ends in 503 in both cases. When 723 is refused, 722 must not be sent at all;
        // when 722 is refused, 723 has gone through and is taken back together with the delivery.
        const QList<int> expected = c.refused == 723 ? QList<int>{803, 642, 723, 503}
                                                     : QList<int>{803, 642, 723, 722, 503};
        EXPECT_EQ(codes, expected);
        EXPECT_EQ(standingDeliveries(first), 0);
        EXPECT_TRUE(openAfterRefusal) << "the window stays for another try";
        EXPECT_EQ(transactionAfterRefusal, 0) << "nothing is left open for \"Til baka\" to keep";
        // Told by its result, when it came in the result field.
        for (const QString &t : told)
            EXPECT_FALSE(t.startsWith(QStringLiteral("Villa: 0"))) << t.toStdString();
        // A refusal in the result field has to be told with its number, as "svar 5" or "svarkóði
        // 5". The SQL code beside it is 0, so a text starting "Villa: 0" would tell the user
        // nothing.
        if (c.result != 0) {
            EXPECT_FALSE(told.filter(QRegularExpression(QStringLiteral("svar(kóði)? 5"))).isEmpty())
                << told.join(QStringLiteral(" | ")).toStdString();
        }
        // The next press: one delivery more, committed.
        EXPECT_TRUE(closedAfterRetry);
        int deliveries = 0;
        for (const auto &r : both)
            deliveries += r.code == 642;
        // Two deliveries went out over both presses, the one rolled back and the one of the retry.
        // Only the next check, that one of them stands, shows that the parcel was not delivered
        // twice.
        EXPECT_EQ(deliveries, 2);
        EXPECT_EQ(standingDeliveries(both), 1);
        QStringList retried;
        // mid(first.size()) cuts off the first press. 503 is among the codes kept, so a rollback
        // in the retry would show up as an additional line.
        for (const auto &r : both.mid(first.size()))
            if (QList<int>{803, 642, 723, 722, 804, 503}.contains(r.code))
                retried << line(r.code, r.flag, r.payload);
        EXPECT_EQ(retried,
                  (QStringList{line(803, 0, ""), line(642, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;1;"),
                               line(723, 0, "320100;*;Staðfesta;"), line(722, 0, "320100;*;Staðfesta hjá Sýslum;"),
                               line(804, 0, "")}));
        frmVMhl::unloadWindow();
    }
}

// A refusal in the result field of the commissioner's delivery of a lone parcel is told
// by its result: the SQL code beside it is 0 and says nothing.
TEST_F(DeliveryWindow, LoneParcelsCommissionerDeliveryRefusedInTheResultFieldIsToldByItsResult)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    // All five requests of the transaction are refused in turn, from its beginning 803 to its
    // commit 804, each with result 5 and SQL code 0.
    for (const int refused : {803, 642, 723, 722, 804}) {
        SCOPED_TRACE(refused);
        QStringList told;
        bool openAfterRefusal = false;
        EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            server.script().refuseNth([&](int code) { return code == refused; }, 1, 0, 5);
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
            QCoreApplication::processEvents();
            server.script().refuseNth({}, 0, 0, 0);
            told = toldOnScreen(*boxes);
            openAfterRefusal = w.isVisible();
        }));
        EXPECT_TRUE(openAfterRefusal);
        // The log does not say which commit was refused: a refused one keeps nothing.
        if (refused != 804) {
            // Passed over for 804, because standingDeliveries() takes any 804 in the log for a
            // commit that went through and would answer 1.
            EXPECT_EQ(standingDeliveries(server.requests()), 0);
        }
        for (const QString &t : told) {
            EXPECT_FALSE(t.startsWith(QStringLiteral("Villa: 0"))) << t.toStdString();
            // Catches the message with its code field left blank: the trimming takes away the
            // padding, so only the bare word would remain.
            EXPECT_NE(t.trimmed(), QStringLiteral("Villa:"));
        }
        EXPECT_FALSE(told.filter(QRegularExpression(QStringLiteral("svar(kóði)? 5"))).isEmpty())
            << told.join(QStringLiteral(" | ")).toStdString();
    }
}

// Delivering land information puts everything into one transaction. Request 720 is asked with 3 in
// it, and its answer chooses the end: a parcel alone is delivered with 257, while a member of an
// unfinished group has its delivery recorded by 732 and 733 and no 257 is sent.
TEST_F(DeliveryWindow, LandInformationDeliveryOfAnIncompleteGroupWaitsAsAPendingStep)
{
    struct Case
    {
        const char *name;
        bool group; // 720 finds members not yet confirmed
        QStringList sent;
    };
    // The payload of the record that keeps the delivery for later. It has 257 where the tests of
    // waiting confirmations have 108 or 642, so the action that waits can be told from the record.
    const QString log733 = "320100;2001;;2001;257;BYG;" + kAthSent + ";RAU;4711;";
    const Case cases[] = {
        // One transaction from the first pending action removed to the last step: the
        // delivery goes in it, marked so.
        {"a parcel alone",
         false,
         {line(803, 0, ""), line(723, 0, "320100;*;Landupplýsingadeild;"), line(723, 0, "320100;*;Staðfesta;"),
          line(720, 0, "320100;3;"), line(257, 1, "2001;320100;0;" + kAthSent + ";BYG;RAU;1;"),
          line(722, 0, "320100;*;Staðfesta;"), line(804, 0, "")}},
        {"a member of an incomplete group",
         true,
         {line(803, 0, ""), line(723, 0, "320100;*;Landupplýsingadeild;"), line(723, 0, "320100;*;Staðfesta;"),
          line(720, 0, "320100;3;"), line(722, 0, "320100;*;Staðfesta;"),
          line(732, 0, "320100;2001;BYG;V;RAU;"), line(733, 0, log733), line(804, 0, "")}},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.LANDUPPLYSINGAR = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // Only the asking with 3 is answered as a group. hopskra(false) gives a group whose other
        // members are not all confirmed; without this rule the parcel counts as being alone.
        if (c.group)
            server.on(720, afh::kLandnr + QStringLiteral(";3;")).result(69).reply(hopskra(false));
        serveParcel();
        bool closed = false;
        EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
            server.clearLog();
            click(w, 1);
            closed = !w.isVisible();
        }));
        EXPECT_TRUE(closed);
        // 503 is asked for and expected in neither case, so both transactions are committed
        // without a rollback.
        EXPECT_EQ(sent({720, 723, 722, 257, 732, 733, 803, 804, 503}), c.sent);
        frmVMhl::unloadWindow();
    }
}

// ---------------------------------------------------------------- rejection

TEST_F(DeliveryWindow, RejectionGoesBackToTheOriginatorInOneTransaction)
{
    struct Case
    {
        const char *name;
        int failing;
        QStringList tail;
        int afgreitt;
        const char *box;
    };
    // The tail is what may differ between the cases: the commit after a granted 897, the rollback
    // after a refused one. The window closes and 109 is sent either way.
    const Case cases[] = {
        {"through", 0, {line(804, 0, "")}, -1, nullptr},
        {"897 refused", 897, {line(503, 0, "")}, 0, "Tókst ekki að staðfesta frávísun!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 0 means that nothing is refused. Otherwise the refusal comes in the result field, with
        // no SQL code set.
        if (c.failing)
            server.on(c.failing).result(1).once();
        // Set to 0 before each case, because the first leaves -1 behind and the second has to show
        // that a refused rejection does not set it.
        gAfgreitt = 0;
        bool closed = false;
        EXPECT_TRUE(open(4, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            click(w, 4);
            closed = !w.isVisible();
        }));
        EXPECT_TRUE(closed);
        const QStringList expected = QStringList{line(803, 0, ""), line(311, 40, "320100;"),
                                                 line(897, 0, "320100;2001;7;BYG;4711;1;" + kAthSent + ";")}
            + c.tail + QStringList{line(109, 0, "0")};
        // The whole log is compared, so the state record 311 is shown to be read inside the
        // transaction, after 803 and before the rejection.
        EXPECT_EQ(log(), expected);
        EXPECT_EQ(gAfgreitt, c.afgreitt);
        if (c.box) {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.box));
        } else {
            EXPECT_EQ(korvall::statusLineText(), "L320100 frávísað");
        }
    }
}

// ---------------------------------------------------------------- confirmation

namespace {

// The log record of a confirmation, shared by the tests of one parcel and of a whole group. Its
// fifth field is 108, the action carried out; the records of waiting steps have the waiting action
// in the same place.
const QString kConfirmed733 = "320100;2001;;2001;108;BYG;" + kAthSent + ";RAU;";

} // namespace

// The same confirmation is reached in two ways and sends the same requests; only the fate of the
// window differs. It stays open when opened from the error list and closes when a deletion is
// waiting for the confirmation.
TEST_F(DeliveryWindow, ConfirmsOneParcelAndShowsItInTheRegister)
{
    struct Case
    {
        const char *name;
        bool deletionWaits;
        bool closes;
    };
    const Case cases[] = {{"from the error list", false, false}, {"for a waiting deletion", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the state shared with the groups code, so setting it here is what the
        // window will see. Both flags are set in each case, also to false, to clear what an
        // earlier one left.
        auto &eyding = korvall::groups::gEydingarstada();
        eyding.hladinn = c.deletionWaits;
        eyding.VerdurAdStadfesta = c.deletionWaits;
        bool closed = false;
        EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
            server.clearLog();
            click(w, 3);
            closed = !w.isVisible();
        }));
        EXPECT_EQ(closed, c.closes);
        // The pre-check 463 goes out three times: first of all, before the confirmation 108, and
        // before the log record 733. 803, 804 and 503 are named but expected nowhere: a parcel
        // alone is confirmed without a transaction.
        EXPECT_EQ(sent({463, 720, 723, 427, 108, 733, 803, 804, 503, 109}),
                  (QStringList{line(463, 0, "320100;888;"), line(720, 0, "320100;1;"),
                               line(723, 0, "320100;*;Staðfesta;"), line(427, 0, "320100;"),
                               line(463, 0, "320100;888;"), line(108, 0, "2001;320100;BYG;"),
                               line(463, 0, "320100;888;"), line(733, 0, kConfirmed733), line(109, 0, "0")}));
        // ASSERT, since the next line reads through the pointer.
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_TRUE(frmVMhl::loaded()->Stadfest);
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(gLandnr, afh::kLandnr);
        // The confirmation leaves the waiting flag as it was; it is going back with button 0 that
        // clears it, as the next test shows.
        EXPECT_EQ(eyding.VerdurAdStadfesta, c.deletionWaits);
        // Unloaded so that the second case has to load the register window itself and cannot pass
        // on the first one's.
        frmVMhl::unloadWindow();
    }
}

// Going back tells the waiting deletion that no confirmation is coming. This happens in the shared
// state only: the empty log shows that the server is not asked for anything.
TEST_F(DeliveryWindow, GoingBackClearsTheWaitingDeletion)
{
    auto &eyding = korvall::groups::gEydingarstada();
    eyding.hladinn = true;
    eyding.VerdurAdStadfesta = true;
    EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
        server.clearLog();
        click(w, 0);
        EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_FALSE(eyding.VerdurAdStadfesta);
    EXPECT_EQ(log(), QStringList());
}

TEST_F(DeliveryWindow, LastMemberConfirmsTheWholeGroupInOneTransaction)
{
    server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
    // The other members' categories are read from their state records: the second fields, NYB and
    // EYL, return as the last code in each member's 108. The window's own parcel uses the BYG it
    // already shows, so no 311 is expected for it.
    server.on(311, QStringLiteral("320101;")).reply({QStringLiteral("W;NYB;")});
    server.on(311, QStringLiteral("320102;")).reply({QStringLiteral("W;EYL;")});
    bool open_ = false;
    EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
        server.clearLog();
        boxes->clear();
        click(w, 3);
        open_ = w.isVisible();
    }));
    EXPECT_TRUE(open_);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Hópvinnsla");
    // Only the closing sentence is compared, which says that all the numbers are confirmed
    // together; the text before it is left free.
    EXPECT_TRUE(boxes->last().text.endsWith("ATH að öll landeignanúmer í hópnum verða nú staðfest saman."));
    // The four requests sent for each member, in their order. The 1 at the end of 108 is there for
    // a confirmation inside the group's transaction; the confirmation of a parcel alone ends after
    // the category.
    const auto member = [](const QString &landnr, const QString &kodi) {
        return QStringList{line(723, 0, landnr + ";*;Staðfesta;"), line(427, 0, landnr + ";"),
                           line(463, 0, landnr + ";888;"), line(108, 0, "2001;" + landnr + ";" + kodi + ";1;")};
    };
    // The pending action of 320100 is removed twice: once right after the transaction begins,
    // before the other members' pending actions are read by 721, and again as the first step of
    // its own confirmation. All three confirmations and the one log record lie between 803 and
    // 804.
    const QStringList expected = QStringList{line(463, 0, "320100;888;"), line(720, 0, "320100;1;"),
                                             line(803, 0, ""), line(723, 0, "320100;*;Staðfesta;"),
                                             line(721, 0, "320101"), line(721, 0, "320102")}
        + member("320100", "BYG") + QStringList{line(311, 40, "320101;")} + member("320101", "NYB")
        + QStringList{line(311, 40, "320102;")} + member("320102", "EYL")
        + QStringList{line(463, 0, "320100;888;"), line(733, 0, kConfirmed733), line(804, 0, ""),
                      line(109, 0, "0"), line(114, 0, "2001;KORVALL;BREYTA_MANNVIRKI;L;320100;"),
                      line(660, 40, "0;320100;")};
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(gFaerslaOpin, 0);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_TRUE(frmVMhl::loaded()->Stadfest);
}

// When the rest of the group is not ready, the parcel is not confirmed. Its pending action is
// taken away, and 732 and 733 record that it waits, so that the last member can later settle the
// whole group.
TEST_F(DeliveryWindow, MemberBeforeTheRestOfItsGroupWaitsAsAPendingStep)
{
    struct Case
    {
        const char *name;
        QStringList pending; // 721 of the parcel
        int action;
    };
    // The answer to 721 chooses the action written into the log record. With nothing pending it is
    // 108; with "Staðfesta hjá Sýslum" still pending it is 642, the delivery to the commissioner.
    const Case cases[] = {
        {"confirmation waits", {"&&&"}, 108},
        {"still waits for the commissioner", {"Staðfesta hjá Sýslum;*;", "&&&"}, 642},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(false));
        server.on(721, afh::kLandnr).reply(c.pending);
        serveParcel();
        bool closed = false;
        EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
            server.clearLog();
            click(w, 3);
            closed = !w.isVisible();
        }));
        EXPECT_TRUE(closed);
        // The pending action and the records that keep the member waiting are one
        // transaction.
        EXPECT_EQ(log(), (QStringList{line(463, 0, "320100;888;"), line(720, 0, "320100;1;"), line(803, 0, ""),
                                      line(723, 0, "320100;*;Staðfesta;"), line(721, 0, "320100"),
                                      line(732, 0, "320100;2001;BYG;F;"),
                                      line(733, 0, "320100;2001;;2001;" + QString::number(c.action) + ";BYG;"
                                                       + kAthSent + ";RAU;"),
                                      line(804, 0, "")}));
        // Nothing has been confirmed yet, so the register window must not come up.
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
    }
}

// The group would be complete, but one member, 320101, still waits for the commissioner. The
// window then keeps the transaction of the confirmation open, loads that member in place of its
// own parcel and offers its delivery instead.
TEST_F(DeliveryWindow, GroupMemberWaitingForTheCommissionerTurnsTheWindowIntoItsDelivery)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
    // This answer alone marks 320101 as waiting for the commissioner. The three rules after it
    // supply the name, the place and the property row the window needs when it changes over to
    // that parcel.
    server.on(721, QStringLiteral("320101")).reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
    server.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
    server.on(200, QStringLiteral("320101; ;L;")).reply({QStringLiteral("Lyngvíkurbær")});
    server.on(256, QStringLiteral("320101;2001;")).reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
    EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
        server.clearLog();
        click(w, 3);
        // Stops here if the window has closed, since the checks that follow are about what it now
        // shows. An ASSERT inside the function leaves only that function, not the test.
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle(), "Afhenda landeign til sýslumanns");
        EXPECT_EQ(w.landnr(), "320101");
        EXPECT_EQ(w.txtPLandnr()->text(), "L320101");
        EXPECT_EQ(w.txtPHeiti()->text(), "Hólmavegur 7");
        EXPECT_EQ(actionButtons(w), QList<int>{2});
        // The transaction outlives the press: it is still open while the window waits for the user
        // to deliver the member.
        EXPECT_NE(gFaerslaOpin, 0);
        // 108 is named but not expected: the confirmation has been recorded as waiting, and no
        // parcel of the group is confirmed before the member's delivery.
        EXPECT_EQ(sent({803, 732, 733, 108}),
                  (QStringList{line(803, 0, ""), line(732, 0, "320100;2001;BYG;F;"),
                               line(733, 0, "320100;2001;;2001;642;BYG;" + kAthSent + ";RAU;")}));
        // Back without the member's delivery: the open transaction is rolled back.
        boxes->clear();
        // Yes to the question whether to give up. Only this answer leads to the rollback checked
        // after the window has closed.
        boxes->answer(6);
        click(w, 0);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(boxes->last().text, "Hætta við staðfestingu/afhendingu?");
    }));
    EXPECT_EQ(sent({503}), QStringList{line(503, 0, "")});
    EXPECT_EQ(gFaerslaOpin, 0);
}

// The confirmation that turned the window into a group member's commissioner delivery
// stands or goes with that delivery, in one transaction: each write of the delivery
// refused in turn, both ways, then tried again as the window offers it. In the end the
// confirmation's records of the window's parcel (its pending action done, its state
// closed, its log record) were committed once, with the member's delivery; a refusal
// that rolled them back is said on screen, and the window is back on the confirmation.
TEST_F(DeliveryWindow, AMemberDeliveryThatRolledBackTheConfirmationGivesTheConfirmationBack)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    // Picks the writes that can be refused. The rollback 503 is left out, so the numbering below
    // covers the steps that do the work and not the one that undoes them.
    const auto counted = [](int code) { return korvall::isWriteRequest(code) && code != 503; };
    // Everything a run needs, set from scratch, because each run of the loop must meet the same
    // server. Beyond the test above, 320101 also has its own group and state answers, since here
    // its delivery is carried out.
    const auto serve = [&] {
        server.clearRules();
        server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
        server.on(720, QStringLiteral("320101;1;")).result(69).reply(hopskra(true));
        server.on(721, QStringLiteral("320101")).reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
        server.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
        server.on(200, QStringLiteral("320101; ;L;")).reply({QStringLiteral("Lyngvíkurbær")});
        server.on(256, QStringLiteral("320101;2001;")).reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
        server.on(311, QStringLiteral("320101;2001;")).reply({QStringLiteral("W;BYG;")});
        server.on(311, QStringLiteral("320101;")).reply({QStringLiteral("W;BYG;;;;7;")});
        serveParcel();
    };
    // What the server kept: the writes of each transaction committed by an 804 that went
    // through, and those sent outside one; the refused write is none of them.
    const auto committed = [&](qsizetype refused) {
        QStringList kept;
        QStringList open;
        bool inside = false;
        const QList<korvall::fake::LoggedRequest> log = server.requests();
        for (qsizetype i = 0; i < log.size(); ++i) {
            const korvall::fake::LoggedRequest &r = log.at(i);
            // The refused write is passed over by its place in the log, not by its code, as the
            // same code may occur again in the retry. If it was the commit, the writes before it
            // stay uncommitted and the 503 after it drops them.
            if (!korvall::isWriteRequest(r.code) || i == refused)
                continue;
            const QString what = QString::number(r.code) + QLatin1Char(' ') + r.payload;
            if (r.code == 803) {
                inside = true;
                open.clear();
            } else if (r.code == 503) {
                inside = false;
                open.clear();
            } else if (r.code == 804) {
                inside = false;
                // Only at a commit do the gathered writes move over to those kept.
                kept << open;
                open.clear();
            } else if (inside) {
                open << what;
            } else {
                kept << what;
            }
        }
        return kept;
    };
    const QStringList confirmation{
        QStringLiteral("723 320100;*;Staðfesta;"),
        QStringLiteral("732 320100;2001;BYG;F;"),
        QStringLiteral("733 320100;2001;;2001;642;BYG;") + kAthSent + QStringLiteral(";RAU;"),
    };
    // The member's delivery, nothing refused: its writes after the confirmation's.
    serve();
    // The first run refuses nothing and only collects the codes of the member's delivery. The loop
    // takes its length and its labels from this list, so a step added to the delivery is tested
    // without a change here.
    QList<int> delivery;
    EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
        click(w, 3);
        ASSERT_EQ(w.landnr(), "320101");
        server.clearLog();
        click(w, 2);
        for (const korvall::fake::LoggedRequest &r : server.requests())
            if (counted(r.code))
                delivery << r.code;
    }));
    // A list without 642 would mean that no delivery took place and the loop below would prove
    // nothing, so the test stops.
    ASSERT_TRUE(delivery.contains(642)) << server.requestLines().join('\n').toStdString();
    // k counts from 1, as refuseNth() does, hence at(k - 1) for the code. Each write is refused
    // twice, once by SQL code 239 and once by result 5, which gives two full runs for each write.
    for (qsizetype k = 1; k <= delivery.size(); ++k) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE(QStringLiteral("write %1 (%2) of the member's delivery, %3")
                             .arg(k)
                             .arg(delivery.at(k - 1))
                             .arg(sql ? QStringLiteral("SQL code") : QStringLiteral("result"))
                             .toStdString());
            serve();
            server.clearLog();
            // -1 matches no place in the log, so committed() passes over nothing if the refused
            // write is not found.
            qsizetype refused = -1;
            QStringList told;
            bool back = false;
            EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
                click(w, 3);
                ASSERT_EQ(w.landnr(), "320101");
                boxes->clear();
                // The opening and the confirmation have already filled part of the log. The search
                // for the refused write starts after them, at the same point where refuseNth()
                // starts to count.
                const qsizetype before = server.requests().size();
                server.script().refuseNth(counted, int(k), sql ? 239 : 0, sql ? 0 : 5);
                click(w, 2);
                server.script().refuseNth({}, 0, 0, 0);
                int n = 0;
                const QList<korvall::fake::LoggedRequest> log = server.requests();
                for (qsizetype i = before; i < log.size() && refused < 0; ++i)
                    if (counted(log.at(i).code) && ++n == int(k))
                        refused = i;
                told = boxes->texts() << korvall::statusLineText();
                if (!w.isVisible())
                    return;
                // Tried again as the window offers it: the confirmation and then the
                // member's delivery, or the member's delivery alone.
                back = w.landnr() == afh::kLandnr;
                // When the rollback took the confirmation with it, the window is on its first
                // parcel again. Button 3 has to be pressed first, which turns it once more into
                // the member's delivery.
                if (back) {
                    click(w, 3);
                    ASSERT_EQ(w.landnr(), "320101");
                }
                click(w, 2);
            }));
            const QStringList kept = committed(refused);
            // The one exception to the rule below: the window did not return to the confirmation,
            // but the user was told on screen that it was taken back.
            const bool undoneAndSaid = !back && told.join(' ').contains(QStringLiteral("afturkölluð"));
            // Exactly one of each record: 0 would mean a confirmation lost in the rollback, 2 one
            // that was written again although the first still stood.
            for (const QString &record : confirmation)
                EXPECT_TRUE(kept.count(record) == 1 || undoneAndSaid)
                    << record.toStdString() << "\n" << server.requestLines().join('\n').toStdString();
            // Whichever write was refused, the member ends up delivered once.
            EXPECT_EQ(kept.filter(QRegularExpression(QStringLiteral("^642 "))).size(), 1)
                << server.requestLines().join('\n').toStdString();
            if (back) {
                EXPECT_TRUE(told.join(' ').contains(QStringLiteral("afturkölluð"))) << told.join(" | ").toStdString();
            }
            EXPECT_EQ(gFaerslaOpin, 0);
        }
    }
}

// The table crosses a parcel alone with a group, and the kinds of refusal with one another. In
// every case one box tells the cause, the window stays open, and in a group the transaction is
// rolled back after the reading of the error log.
TEST_F(DeliveryWindow, RefusedConfirmationLeavesTheWindowOpenAndTellsWhy)
{
    struct Case
    {
        const char *name;
        bool group;
        int sql;    // of the refused 108, or none: its result field 1
        QStringList tail; // after the refused 108
        const char *box;  // the one box
    };
    // Shared by two cases: SQL code 9999 gives this text both alone and in a group. The expected
    // requests after it have no 738, as the code itself already tells the cause.
    const char *valuationDate =
        "Villa: Gildisdagsetning fasteignamats röng.\nÞ.e.a.s. dagsetning myndi setja færsluna framar í biðröð.";
    const Case cases[] = {
        {"valuation date alone", false, 9999, {}, valuationDate},
        // The group's transaction goes back after its log of the refusal is read; the
        // box says why.
        {"valuation date in a group", true, 9999, {line(503, 0, "")}, valuationDate},
        // The frame's box for an SQL code is the one message: the server's error log
        // says the same cause again, so it is not shown after it.
        {"an SQL code alone", false, -1, {line(738, 40, "320100;%;108;")}, "sqlvilla -1"},
        {"an SQL code in a group", true, -1, {line(738, 40, "320100;%;108;"), line(503, 0, "")}, "sqlvilla -1"},
        // A refusal the frame did not tell is told by the server's error log, read
        // inside the transaction before it goes back.
        {"a result in a group", true, 0, {line(738, 40, "320100;%;108;"), line(503, 0, "")},
         "Gildistími rangur\nInformix villa -1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // An SQL code of 0 in the table means that the refusal is to come in the result field
        // instead. The rule is not limited to one use, so another 108 would be refused as well.
        if (c.sql != 0)
            server.on(108).sql(c.sql);
        else
            server.on(108).result(1);
        // The row is the parcel, a code and a text. The box puts the text first and the code on a
        // line of its own: "Gildistími rangur", then "Informix villa -1".
        server.on(738).reply({QStringLiteral("320100;-1;Gildistími rangur;")});
        if (c.group)
            server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
        serveParcel();
        bool open_ = false;
        EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
            boxes->clear();
            server.clearLog();
            click(w, 3);
            open_ = w.isVisible();
        }));
        EXPECT_TRUE(open_);
        // 109 is among the codes and in no expected list, so no refused confirmation goes on to
        // the step that ends a successful one.
        EXPECT_EQ(sent({738, 503, 109}), c.tail);
        QStringList shown;
        // In a group a notice about the group comes before the confirmation. It is recognised by
        // its first words and left out, so that what remains is the telling of the refusal.
        for (const auto &b : boxes->shown())
            if (!b.text.startsWith(QStringLiteral("Þetta landeignanr er hluti")))
                shown << b.text;
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.box)});
        EXPECT_EQ(boxes->last().icon, 1);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// A refused 108 reads the error log that says why, once, whatever field its code
// came in: one left to the window used to read nothing, and only the status line told
// it. After the frame's own box for the code, the log is no second box of it.
TEST_F(DeliveryWindow, RefusedConfirmationReadsItsErrorLogOnce)
{
    korvall::test::BoxesInTheirOwnLoop boxLoop;
    // The text expected from the 738 reply "1;-243;Lóðin er læst;". The first line is the row's
    // text; the second is written out for the code -243, where the code -1 in the test above is
    // shown as a number.
    const QString why = QStringLiteral("Lóðin er læst\nFærsla þegar læst af öðrum\n");
    struct Case
    {
        const char *name;
        int sql;
        int result;
        QString box;
    };
    // The first two refusals are explained from the error log and show the same box. For 391 the
    // code has a box of its own, and the log is read all the same but not shown as a second one.
    const Case cases[] = {
        {"in the result field", 0, 5, why},
        {"an SQL code left to the window", 88, 0, why},
        {"an SQL code the frame tells", 391, 0, QStringLiteral("Vantar gildi í eitthvert sviðið")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        if (c.sql != 0)
            server.on(108).sql(c.sql);
        else
            server.on(108).result(c.result);
        server.on(738).reply({QStringLiteral("1;-243;Lóðin er læst;")});
        serveParcel();
        bool open_ = false;
        EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
            boxes->clear();
            server.clearLog();
            QTest::mouseClick(w.Command1(3), Qt::LeftButton);
            open_ = w.isVisible();
        }));
        EXPECT_TRUE(open_);
        // 733 is named to show that no log record is written for a confirmation that was refused,
        // and 738 occurs once in every case.
        EXPECT_EQ(sent({108, 738, 733}), (QStringList{line(108, 0, "2001;320100;BYG;"), line(738, 40, "320100;%;108;")}));
        EXPECT_EQ(boxes->texts(), QStringList{c.box});
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// A lone parcel's confirmation that went through stands and is not offered again: each
// write of it refused in turn, both ways (an SQL code; the result 5 with SQL code 0),
// then the button pressed once more when it can be. In the end one confirmation (108)
// went through; after it the button is off, and a refusal after it is told as what
// failed, the confirmation standing.
TEST_F(DeliveryWindow, ALoneConfirmationThatWentThroughIsNotOfferedAgain)
{
    const auto counted = [](int code) { return korvall::isWriteRequest(code) && code != 503; };
    // Reads the log afresh at each call, so the same function counts after the first press and
    // again after the second.
    const auto writes = [&] {
        QList<int> out;
        for (const korvall::fake::LoggedRequest &r : server.requests())
            if (counted(r.code))
                out << r.code;
        return out;
    };
    server.clearRules();
    serveParcel();
    bool offeredAgain = true;
    EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
        server.clearLog();
        click(w, 3);
        offeredAgain = w.Command1(3)->isEnabled();
    }));
    const QList<int> whole = writes();
    // The place of the one 108 in this untroubled run splits the writes into those before and
    // those after the confirmation. With none or several the split would mean nothing, so the test
    // stops.
    ASSERT_EQ(whole.count(108), 1) << server.requestLines().join('\n').toStdString();
    EXPECT_FALSE(offeredAgain);
    // Counts from 1, to be compared with k. If the writes begin with 723 and 108, the value is 2.
    const qsizetype confirmation = whole.indexOf(108) + 1;
    // The exact text for a confirmation that stands although a later step failed. It must not be
    // shown when the confirmation itself was refused.
    const QString stands = QStringLiteral("Staðfesting tókst, en atburður var ekki skráður.");
    for (qsizetype k = 1; k <= whole.size(); ++k) {
        for (const bool sql : {true, false}) {
            SCOPED_TRACE(QStringLiteral("write %1 (%2), %3")
                             .arg(k)
                             .arg(whole.at(k - 1))
                             .arg(sql ? QStringLiteral("SQL code") : QStringLiteral("result"))
                             .toStdString());
            server.clearRules();
            serveParcel();
            QStringList told;
            bool offered = false;
            int accepted = 0;
            EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
                server.clearLog();
                boxes->clear();
                SkrifaStodulinu(QString());
                server.script().refuseNth(counted, int(k), sql ? 239 : 0, sql ? 0 : 5);
                click(w, 3);
                server.script().refuseNth({}, 0, 0, 0);
                told = boxes->texts() << korvall::statusLineText();
                offered = w.Command1(3)->isEnabled();
                // The log holds the refused 108 too, so one is taken off when it was the
                // confirmation that was refused. For k at the confirmation the first press gives 1
                // - 1 = 0 and the second 2 - 1 = 1; for a later k the first press already gives 1.
                accepted = writes().count(108) - (k == confirmation ? 1 : 0);
                if (offered) {
                    click(w, 3);
                    accepted = writes().count(108) - (k == confirmation ? 1 : 0);
                }
                // Whether it took one press or two, the confirmation has gone through by now and
                // the button must be off.
                EXPECT_FALSE(w.Command1(3)->isEnabled());
            }));
            EXPECT_EQ(accepted, 1) << server.requestLines().join('\n').toStdString();
            // Offered again only when the confirmation itself did not go through.
            EXPECT_EQ(offered, k <= confirmation);
            // The text is expected exactly when the refused write came after the confirmation.
            // Before or at that point nothing stands yet, and the button is offered again instead.
            EXPECT_EQ(told.contains(stands), k > confirmation) << told.join(" | ").toStdString();
        }
    }
}

TEST_F(DeliveryWindow, GroupConfirmationThatCannotStandIsNotReported)
{
    struct Case
    {
        const char *name;
        int failing;
        int confirmations; // requests 108 sent
        const char *box; // or status message 128
    };
    // The refusal moves from the beginning of the transaction to its end. When 803 is refused no
    // 108 goes out; later on all three members have been confirmed, 320100, 320101 and 320102, and
    // all of it has to be taken back.
    const Case cases[] = {
        // No member is confirmed alone when the group's transaction cannot begin.
        {"the transaction cannot begin", 803, 0, nullptr},
        // A rollback after the confirmations: nothing reached the register.
        {"the log record refused", 733, 3, "Staðfesting tókst ekki og var afturkölluð."},
        {"the commit refused", 804, 3, "Staðfesting tókst ekki og var afturkölluð."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // Refuses one request only, so whatever the window sends after it is answered normally.
        server.on(c.failing).sql(-1).once();
        server.on(720, afh::kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
        serveParcel();
        bool open_ = false;
        EXPECT_TRUE(open(3, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            click(w, 3);
            open_ = w.isVisible();
        }));
        EXPECT_TRUE(open_);
        EXPECT_EQ(sent({108}).size(), c.confirmations);
        // A transaction that could not begin has nothing to roll back, so 503 is expected only
        // where confirmations were sent.
        EXPECT_EQ(sent({503}).size(), c.confirmations ? 1 : 0);
        EXPECT_EQ(sent({109}), QStringList());
        // One box: the frame's own for the refused request; the rollback is said on
        // the status line.
        int shown = 0;
        // Counts the boxes other than the notice about the group, which comes before the
        // confirmation and is not part of telling the refusal.
        for (const auto &b : boxes->shown())
            shown += b.text.startsWith(QStringLiteral("Þetta landeignanr er hluti")) ? 0 : 1;
        EXPECT_EQ(shown, 1);
        // The text in the table is looked for on the status line. Where none is given, status
        // message 128 with code -1 is expected: "-1" and six spaces in its field.
        if (c.box)
            EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.box));
        else
            EXPECT_EQ(korvall::statusLineText(), notSent(-1));
        // The register window would show the group as confirmed, so it must not have been loaded
        // after a rollback.
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}
