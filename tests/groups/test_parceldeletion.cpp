// The deletion of a created parcel against the fake server: the preparation's
// outcomes, the checks, Delete with its lineage bookkeeping and the confirmation in
// the register, and Notify with and without the right to confirm. The window is
// opened through the parcel form's door and driven by its control names.
#include "boxes.h"
#include "linkfixture.h"
#include "whenmodal.h"

#include "colors.h"
#include "deliverydoors.h"
#include "doors.h"
#include "eyding.h"
#include "faerslur.h"
#include "frmeydastofnhl.h"
#include "groupsdoors.h"
#include "notyetavailable.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::test::WhenModal;

namespace {

const QString kLandnr = QStringLiteral("300102");
const QString kBirt = QStringLiteral("L300102");
constexpr int kNotandi = 17;

// What the window showed when it opened.
struct Opened
{
    bool delete_ = false;
    bool notify = false;
    QString notifyCaption;
    QString caption{};
};

class ParcelDeletion : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        korvall::registerAllDoors();
        m_afhending = korvall::delivery::doors().UndirbuaAfhendingu;
        gNotandanr = kNotandi;
        m_skuggi = gSkuggalitur;
        gSkuggalitur = QColor(192, 208, 224);
        boxes = std::make_unique<korvall::test::BoxAnswers>();
    }
    void TearDown() override
    {
        korvall::delivery::doors().UndirbuaAfhendingu = m_afhending;
        gFaerslaOpin = 0;
        gSkuggalitur = m_skuggi;
        boxes.reset();
        LinkTest::TearDown();
    }

    // The list of what the deletion removes: a heading, the parcel's row, and one row
    // of each further kind given; the reasons; the holder (520: empty no working
    // database holds it); the right to confirm (114).
    void serve(const QStringList &kinds, const QString &holder, bool right)
    {
        server.clearRules();
        QStringList list{"Landeign\t\tHeiti;0;15;H;", kBirt + "\t\tHoltsvegur 7;0;15;;"};
        for (const QString &kind : kinds)
            list << "Eigandi\t1203774589\tJóna;12;14;" + kind + ";";
        server.on(667, kLandnr + ";").reply(list);
        server.on(666, "STOFNHL;E;").reply({"03: Mistök;0;", "05: Tvískráð: eldra;1;", "Annað;0;"});
        if (!holder.isEmpty())
            server.on(520, kLandnr + ";").reply({holder});
        server.on(291).reply({"Gróa"});
        server.on(114, "17;KORVALL;STADFESTA_STOFNHLUTA;L;300102;").result(right ? 1 : 0);
        server.on(200, kLandnr + "; ;L;").reply({"Innvík"});
        server.on(109).result(0);
        server.clearLog();
    }

    // Opens the window as the parcel form does; act runs once it shows and must leave
    // it closed. The number of times it was shown.
    int open(const std::function<void(frmEydaStofnhl &)> &act)
    {
        WhenModal<frmEydaStofnhl> when(act);
        korvall::openDoor(korvall::groups::doors().UndirbuaEydingu, "Eyða stofnhluta", QString(), kLandnr, kBirt);
        EXPECT_FALSE(korvall::groups::gEydingarstada().hladinn) << "unloaded";
        return when.shown();
    }

    // Picks a reason by its place in the list and types the details.
    static void reason(frmEydaStofnhl &w, int index, const QString &details)
    {
        w.cmbDelSkyr()->setCurrentIndex(index);
        korvall::test::typeText(w.txtNanar(), details);
        // The field refuses at typing a character the register cannot carry; one that
        // reached it otherwise is still refused by name when the record is built.
        if (w.txtNanar()->text() != details)
            w.txtNanar()->setText(details);
    }

    static Opened opened(frmEydaStofnhl &w)
    {
        return {w.butEyda()->isEnabled(), w.butTilkSysl()->isVisible(), w.butTilkSysl()->text(), w.windowTitle()};
    }

    QStringList sent(const QList<int> &codes) const { return server.requestLines(codes); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    decltype(korvall::delivery::DeliveryDoors::UndirbuaAfhendingu) m_afhending;
    QColor m_skuggi;
};

std::string text(const QStringList &l)
{
    return l.join('\n').toStdString();
}

} // namespace

TEST(ParcelDeletionRecord, RecordAndNoticeOfEachReason)
{
    const struct
    {
        const char *item;
        const char *details;
        const char *record;
        const char *notice;
    } cases[] = {
        {"03: Mistök", " tvískráð ", "300102;17;03;Mistök tvískráð;", "17;300102;0;Mistök tvískráð;SAL; ;"},
        {"03: Mistök", "", "300102;17;03;Mistök ;", "17;300102;0;Mistök ;SAL; ;"},
        {"05: Tvískráð: eldra", "x", "300102;17;05;Tvískráð: eldra x;", "17;300102;0;Tvískráð x;SAL; ;"},
        {" Annað ", "y", "300102;17;99;Annað y;", "17;300102;0; y;SAL; ;"},
        // Free text never shifts a field: the first ";" a blank, the others ",".
        {"07: Sam;eining", "a;b;c", "300102;17;07;Sam eining a,b,c;", "17;300102;0;Sam eining a,b,c;SAL; ;"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(korvall::groups::eydingarfaersla(kLandnr, kNotandi, c.item, c.details).toString(), QString::fromUtf8(c.record))
            << c.item;
        EXPECT_EQ(korvall::groups::eydingartilkynning(kNotandi, kLandnr, c.item, c.details).toString(),
                  QString::fromUtf8(c.notice))
            << c.item;
    }
}

// Each way the list, the holder and the right can stand: whether the window opens,
// and which of Delete and Notify it offers under which caption.
TEST_F(ParcelDeletion, ParcelDeletionOutcomes)
{
    const QString sendHvelvang = "Senda Hvelvang til eyðingar";
    const QString notify = "&Tilkynna sýslum. eyðingu";
    const struct
    {
        const char *name;
        QStringList kinds;
        QString holder;
        bool right;
        bool shown;
        Opened expect;
        bool own;
    } cases[] = {
        {"free, headings and plain rows", {"", "Q"}, "", false, true, {true, false, sendHvelvang}, false},
        {"free, a row that blocks", {"E"}, "", true, true, {false, false, notify}, false},
        {"a row that needs the notice, no right", {"V"}, "", false, true, {false, true, sendHvelvang}, false},
        {"a row that needs the notice, the right", {"V"}, "", true, true, {false, true, notify}, false},
        {"held by another, no right", {}, "45;x;B;45;", false, true, {false, true, sendHvelvang}, false},
        {"held by another, the right", {}, "45;x;B;45;", true, false, {}, false},
        {"held by another, a row that blocks", {"E"}, "45;x;B;45;", false, false, {}, false},
        {"delivered", {}, "0;x;A;45;", false, true, {false, true, sendHvelvang}, false},
        {"held by the user", {}, "17;x;B;17;", true, true, {true, false, notify}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.kinds, c.holder, c.right);
        boxes->clear();
        Opened got;
        bool own = false;
        QStringList row2;
        QColor headBack, blockFore;
        const int shown = open([&](frmEydaStofnhl &w) {
            got = opened(w);
            own = frmEydaStofnhl::VerdurAdStadfesta();
            row2 = {w.sprStofnhl()->text(1, 2), w.sprStofnhl()->text(3, 2)};
            headBack = w.sprStofnhl()->backColor(1, 1);
            blockFore = w.sprStofnhl()->foreColor(2, 3);
            QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        EXPECT_EQ(sent({667, 666, 520, 114}),
                  QStringList({"667\t40\t300102;", "666\t40\tSTOFNHL;E;", "520\t1\t300102;",
                               "114\t0\t17;KORVALL;STADFESTA_STOFNHLUTA;L;300102;"}));
        EXPECT_EQ(gMaBreyta != 0, c.right);
        ASSERT_EQ(shown, c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_EQ(boxes->texts(), QStringList{"Ekki hægt að eyða þessari landeign beint úr vinnugrunni"});
            continue;
        }
        EXPECT_TRUE(boxes->texts().isEmpty()) << text(boxes->texts());
        EXPECT_EQ(got.delete_, c.expect.delete_);
        EXPECT_EQ(got.notify, c.expect.notify);
        if (got.notify) {
            EXPECT_EQ(got.notifyCaption, c.expect.notifyCaption);
        }
        EXPECT_EQ(got.caption, "Eyða stofnhluta L300102");
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(row2, QStringList({"L300102", "Holtsvegur 7"}));
        EXPECT_EQ(headBack, gSkuggalitur) << "a heading row takes the header colour";
        if (!c.kinds.isEmpty()) {
            EXPECT_EQ(blockFore, korvall::standardColor(12));
        }
    }
}

// A state the server could not give (520 fails) is neither free nor the user's own:
// nothing is shown and the right is not asked.
TEST_F(ParcelDeletion, ParcelDeletionStopsWhenTheStateCannotBeRead)
{
    serve({}, "", true);
    server.on(520).sql(-206);
    EXPECT_EQ(open([](frmEydaStofnhl &) { ADD_FAILURE() << "shown"; }), 0);
    EXPECT_TRUE(sent({114, 665, 768}).isEmpty()) << text(sent({114, 665, 768}));
}

// The checks before either action, in order; the window stays open after each.
TEST_F(ParcelDeletion, ParcelDeletionChecks)
{
    const struct
    {
        const char *name;
        int reason;
        const char *details;
        bool landnr;
        const char *message;
    } cases[] = {
        {"no reason", -1, "tvískráð", true, "Vantar að velja skýringu"},
        {"a reason that needs details", 1, "  ", true, "Vantar nánari skýringu"},
        {"no land number in the list", 0, "", false, "Fann ekki landeignanúmer"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve({}, "", false);
        boxes->clear();
        open([&](frmEydaStofnhl &w) {
            if (!c.landnr)
                w.sprStofnhl()->setText(1, 2, " ");
            reason(w, c.reason, c.details);
            QTest::mouseClick(w.butEyda(), Qt::LeftButton);
            EXPECT_TRUE(w.isVisible());
            QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        EXPECT_EQ(boxes->texts(), QStringList{c.message});
        EXPECT_TRUE(sent({712, 665}).isEmpty());
    }
}

// Delete of a parcel only in the working database: the series shown (785), the
// origin's size checked (546) when more than two parcels are in it, the deletion
// (665), and after 546's 99 the origin's pending confirmation and the message.
TEST_F(ParcelDeletion, ParcelDeletionDeleteWithItsSeries)
{
    const struct
    {
        const char *name;
        QStringList series;
        int fix;
        QStringList boxes;
        QStringList requests;
    } cases[] = {
        {"three lines, the origin to be corrected",
         {"S;300100;12;Holt;", "x;300101;Holt 1;", "x;300102;Holt 2;"},
         99,
         {"Stofnaðar landeignir úr (300100 Holt)\r\n300101 Holt 1\r\n300102 Holt 2\r\n",
          "Ath að laga stærð upprunalandeignar(300100)"},
         {"712\t0\t300102;", "785\t40\t300102;", "546\t0\t300100;", "665\t0\t300102;17;03;Mistök tvískráð;",
          "722\t0\t300100;*;Staðfesta;"}},
        {"three lines, the origin right", {"R;300100;12;Holt;", "x;300101;Holt 1;", "x;300102;Holt 2;"}, 0,
         {"Landeign (300100 Holt) stofnuð úr \r\n300101 Holt 1\r\n300102 Holt 2\r\n"},
         {"712\t0\t300102;", "785\t40\t300102;", "546\t0\t300100;", "665\t0\t300102;17;03;Mistök tvískráð;"}},
        {"two lines: only the origin is left", {"S;300100;12;Holt;", "x;300102;Holt 2;"}, 99,
         {"Stofnaðar landeignir úr (300100 Holt)\r\n300102 Holt 2\r\n",
          "Núna er ekkert nema upprunalandeignin eftir í hópnum og því hægt að henda henni úr vinnugrunni"},
         {"712\t0\t300102;", "785\t40\t300102;", "665\t0\t300102;17;03;Mistök tvískráð;"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve({}, "", false);
        server.on(712).result(96);
        server.on(785, kLandnr + ";").reply(c.series);
        server.on(546).result(c.fix);
        server.on(665).result(0);
        server.on(722).result(0);
        server.clearLog();
        gAdgerdKodi = 0;
        boxes->clear();
        bool closed = false;
        open([&](frmEydaStofnhl &w) {
            reason(w, 0, "tvískráð");
            QTest::mouseClick(w.butEyda(), Qt::LeftButton);
            closed = !w.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(text(sent({712, 785, 546, 665, 722, 257, 768})), text(c.requests));
        EXPECT_EQ(text(boxes->texts()), text(c.boxes));
        if (c.series.size() > 2)
            EXPECT_EQ(boxes->shown().first().title, "Sería 12");
        else
            EXPECT_EQ(boxes->shown().at(1).title, "Athugið");
        EXPECT_EQ(gAdgerdKodi, 665);
    }
}

// A parcel held by the user that is also in the register: Delete confirms it there
// first (the delivery window's door in its confirm mode). The door clearing the flag
// (the user went back), or missing, stops the deletion with Delete disabled; the
// flag left set lets it go on. A failed 665 keeps the window open.
TEST_F(ParcelDeletion, ParcelDeletionDeleteAfterTheConfirmation)
{
    const struct
    {
        const char *name;
        bool door;
        bool clears;
        int deletion;
        bool deleted;
    } cases[] = {
        {"the user went back", true, true, 0, false},
        {"no delivery window yet", false, false, 0, false},
        {"confirmed", true, false, 0, true},
        {"the deletion fails", true, false, 7, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve({}, "17;x;B;17;", false);
        server.on(712).result(0);
        server.on(665).result(c.deletion);
        server.clearLog();
        boxes->clear();
        QStringList calls;
        if (c.door)
            korvall::delivery::doors().UndirbuaAfhendingu = [&](const QString &landnr, const QString &heiti,
                                                                 const QString &svfn, int hamur, const QString &birt) {
                calls << QStringList{landnr, heiti, svfn, QString::number(hamur), birt}.join('|');
                EXPECT_TRUE(korvall::groups::gEydingarstada().hladinn);
                if (c.clears)
                    korvall::groups::gEydingarstada().VerdurAdStadfesta = false;
            };
        else
            korvall::delivery::doors().UndirbuaAfhendingu = nullptr;
        bool open_ = false, deleteEnabled = true;
        open([&](frmEydaStofnhl &w) {
            reason(w, 2, "");
            QTest::mouseClick(w.butEyda(), Qt::LeftButton);
            open_ = w.isVisible();
            deleteEnabled = w.butEyda()->isEnabled();
            if (open_)
                QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        EXPECT_EQ(calls, c.door ? QStringList{"300102|Holtsvegur 7|Innvík|3|L300102"} : QStringList());
        EXPECT_EQ(open_, !c.deleted);
        const QStringList deletion = sent({665});
        if (c.door && !c.clears)
            EXPECT_EQ(deletion, QStringList{"665\t0\t300102;17;99;Annað ;"});
        else {
            EXPECT_TRUE(deletion.isEmpty());
            EXPECT_FALSE(deleteEnabled);
        }
        if (!c.door) {
            EXPECT_EQ(boxes->texts(), QStringList{"Glugginn Staðfesta í fasteignaskrá er ekki enn tiltækur."});
        }
        EXPECT_TRUE(sent({785}).isEmpty()) << "a parcel in the register has no series to keep";
        if (c.deleted) {
            EXPECT_EQ(korvall::statusLineText(), "Færslu eytt");
        }
    }
}

// Notify: the notice (768), then in the working database the parcel marked deleted
// (685, with the right) or delivered to the register keeper (257, without it); a
// failure of either still returns to the register database, its message left on the
// status line. A group whose other members are not confirmed (720) closes the window
// before anything is sent; an open transaction stops it with the window open; a
// failed notice closes the window.
TEST_F(ParcelDeletion, ParcelDeletionNotify)
{
    const QString record = "300102;17;05;Tvískráð: eldra eldri skráning;";
    const QString notice = "257\t1\t17;300102;0;Tvískráð eldri skráning;SAL; ;";
    // A group-log row: the origin 300100 (not confirmed) split into this parcel.
    const QString groupRow = "300100;x;300102;x;x;x;x;1;1;x;x;1;x;x;x;x;x;L300100;L300102;";
    const struct
    {
        const char *name;
        bool right;
        bool group;
        bool transaction;
        int notice;
        int last;
        bool open;
        QStringList requests;
        QString status;
        QString box; // the last message box; empty: none
    } cases[] = {
        {"with the right", true, false, false, 0, 0, false,
         {"768\t0\t" + record, "109\t0\t1", "685\t0\t" + record, "109\t0\t0"}, "Færslu eytt", ""},
        {"without the right", false, false, false, 0, 0, false,
         {"768\t0\t" + record, "109\t0\t1", notice, "109\t0\t0"}, "", ""},
        {"685 fails", true, false, false, 0, 5, false,
         {"768\t0\t" + record, "109\t0\t1", "685\t0\t" + record, "109\t0\t0"}, "Tókst ekki að uppfæra færslu", ""},
        // Refused in the result field: no SQL code to tell, the refusal's cause stands.
        {"257 fails", false, false, false, 0, 5, false, {"768\t0\t" + record, "109\t0\t1", notice, "109\t0\t0"},
         "svarkóði 5 (beiðni 257)", ""},
        {"the notice fails", false, false, false, 5, 0, false, {"768\t0\t" + record}, "", ""},
        {"other members not confirmed", true, true, false, 0, 0, false, {}, "",
         "Það þarf að staðfesta hinar landeignirnar fyrst, áður en þessari er eytt"},
        {"a transaction is open", true, false, true, 0, 0, true, {}, "",
         "Það er transaction í gangi.  Ekki hægt að halda áfram með þetta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve({"V"}, "", c.right);
        if (c.group)
            server.on(720).result(69).reply({groupRow});
        else
            server.on(720).result(0);
        server.on(768).result(c.notice);
        server.on(685).result(c.last);
        server.on(257).result(c.last);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        gFaerslaOpin = c.transaction ? -1 : 0;
        bool open_ = false;
        open([&](frmEydaStofnhl &w) {
            reason(w, 1, "eldri skráning");
            QTest::mouseClick(w.butTilkSysl(), Qt::LeftButton);
            open_ = w.isVisible();
            if (open_)
                QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        gFaerslaOpin = 0;
        EXPECT_EQ(open_, c.open);
        EXPECT_EQ(text(sent({768, 109, 685, 257, 665})), text(c.requests));
        if (!c.box.isEmpty()) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, c.box);
        }
        if (c.group) {
            EXPECT_EQ(sent({720}), QStringList({"720\t0\t300102;0;", "720\t0\t300102;1;"}));
        }
        // The outcome stays on the status line after the switch back to the register.
        if (!c.status.isEmpty()) {
            EXPECT_TRUE(korvall::statusLineText().contains(c.status)) << korvall::statusLineText().toStdString();
        }
    }
}

// Delete is whole or stops: every record it may send is checked before the first goes
// (a refused detail sends nothing, not even the lineage bookkeeping), and a failure at
// any request but the origin's fix sends nothing after it; a refused fix is named with
// the origin and the deletion goes on. The deletion has no transaction of its own, so
// nothing is rolled back; what stood before the failure is said with it, in one
// message, and the deletion's code is set only when the parcel went.
TEST_F(ParcelDeletion, ParcelDeletionDeleteStopsAtAFailureButNotAtTheOriginsFix)
{
    const QStringList series{"S;300100;12;Holt;", "x;300101;Holt 1;", "x;300102;Holt 2;"};
    const QString deletion = "665\t0\t300102;17;03;Mistök tvískráð;";
    const struct
    {
        const char *name;
        QString details;
        int failing; // the request the server refuses; 0 none
        QStringList requests;
        QStringList boxes; // after the series' own box
        bool closed;
        QString status = {}; // the status line after it, where it matters
    } cases[] = {
        {"a refused detail", "tvískráð Ł", 0, {},
         {"Reitur „Nánar“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána"}, false},
        // Refused in the result field: the wire tells the refusal by its cause.
        // The origin's fix stands on its own: the deletion goes on, and its word says
        // the parcel went with the origin named beside it.
        {"546 fails", "tvískráð", 546, {"712\t0\t300102;", "785\t40\t300102;", "546\t0\t300100;", deletion}, {},
         true, "Færslu eytt; Upprunalandeign 300100: Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 546)"},
        {"665 fails", "tvískráð", 665,
         {"712\t0\t300102;", "785\t40\t300102;", "546\t0\t300100;", deletion},
         {"Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 665)"}, false},
        {"722 fails", "tvískráð", 722,
         {"712\t0\t300102;", "785\t40\t300102;", "546\t0\t300100;", deletion, "722\t0\t300100;*;Staðfesta;"},
         {"Landeign L300102 var eytt, en biðaðgerðin Staðfesta var ekki skráð á upprunalandeign 300100. "
          "Ath að laga stærð upprunalandeignar(300100)"},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve({}, "", false);
        server.on(712).result(96);
        server.on(785, kLandnr + ";").reply(series);
        for (int code : {546, 665, 722})
            if (code == c.failing)
                server.on(code).result(5);
        server.on(546).result(99);
        server.on(665).result(0);
        server.on(722).result(0);
        server.clearLog();
        gAdgerdKodi = 0;
        boxes->clear();
        bool closed = false;
        open([&](frmEydaStofnhl &w) {
            reason(w, 0, c.details);
            QTest::mouseClick(w.butEyda(), Qt::LeftButton);
            closed = !w.isVisible();
            if (!closed)
                QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(text(sent({712, 785, 546, 665, 722, 768, 685, 257})), text(c.requests));
        QStringList told = boxes->texts();
        if (!told.isEmpty() && boxes->shown().first().title == "Sería 12")
            told.removeFirst();
        EXPECT_EQ(text(told), text(c.boxes));
        EXPECT_EQ(gAdgerdKodi, c.closed ? 665 : 0);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(korvall::statusLineText(), c.status);
        }
    }
}
