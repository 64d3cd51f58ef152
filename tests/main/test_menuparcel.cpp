// The parcel menu "Afhendingar" raised by a right click on the land-parcel list and on
// the parcel picker, against the fake server: each item acts on the row that was
// right-clicked in the grid that raised the menu, opens its window through its
// subsystem's door (or says it is not there yet), and the items with requests of
// their own send what they should (876, 520, 654).
#include "mainfixture.h"

#include "deliverydoors.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "hubstandin.h"
#include "landbeidnir.h"
#include "landdoors.h"
#include "landlisti.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "ownersdoors.h"
#include "parcelmenu.h"
#include "parcelmenuraiser.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "urlcatcher.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

using korvall::SpreadGrid;
using namespace korvall::test;

namespace {

// Lists compared as text, so a failure shows them readably.
std::string parcelMenuText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Two parcels of a register search (645): row 1 and row 2 of the list.
const QString kFirst = QStringLiteral(
    "1000;01;  000101;123456;Íbúðarhúsalóð;G;812.5;m2;05.03.2024;0;Álfhólsvegur;12;Kópavogur;1;;x;0;L123456;");
// Most tests click this parcel, row 2, while row 1 is the active one. An item that read the wrong
// row would then hand on 123456 instead of 200102. The last field, L200102, is the second number
// that some of the doors receive.
const QString kSecond = QStringLiteral(
    "1000;01;  000102;200102;Atvinnulóð;G;640.0;m2;11.03.2024;0;Lyngbrekka;6;Kópavogur;5;;x;0;L200102;");

// Every door an item of the menu opens, as the test found them; put back at the end.
struct SavedDoors
{
    // The copies are taken when the object is made, so it has to exist before a test changes a
    // door.
    korvall::main::MainDoors main = korvall::main::doors();
    korvall::land::LandDoors land = korvall::land::doors();
    korvall::delivery::DeliveryDoors delivery = korvall::delivery::doors();
    korvall::reports::ReportsDoors reports = korvall::reports::doors();
    korvall::valuation::ValuationDoors valuation = korvall::valuation::doors();
    korvall::owners::OwnersDoors owners = korvall::owners::doors();
    korvall::worklists::WorklistsDoors worklists = korvall::worklists::doors();
    // Whole registries are assigned back, so a test may replace single doors or empty a registry
    // with {} and the next test still finds them as they were. This also drops lambdas that refer
    // to local variables of a finished test.
    ~SavedDoors()
    {
        korvall::main::doors() = main;
        korvall::land::doors() = land;
        korvall::delivery::doors() = delivery;
        korvall::reports::doors() = reports;
        korvall::valuation::doors() = valuation;
        korvall::owners::doors() = owners;
        korvall::worklists::doors() = worklists;
    }
};

// Opens the register search with two parcels and keeps its grid and the menu "Afhendingar" at
// hand. A test usually sets its rules and doors, calls rightClick() on row 2, picks an item with
// choose(), and then compares what reached the doors, the server or the message boxes.
class ParcelMenuTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        // The user number that the tests count on: it is sent as the second value of request 876,
        // and a parcel whose originator is 321 is the user's own.
        gNotandanr = 321;
        Notandarettindi = UserRights();
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        Notandarettindi.TEIKN = -1;
        gValmyndListi = 0;
        // The rules have to stand before the list is opened below, because the search is sent at
        // once and its answer fills the grid.
        baseRules();
        dud->resize(1400, 900);
        dud->show();
        frmVLand *list = frmVLand::instance();
        list->opnaLeit(QStringLiteral("1000*"), LEITA_STADGREINI);
        grid = list->sprLand();
        // Shows that the search was answered and that row 2 holds the second parcel. Grid cells
        // are named column first: column 18, row 2 is the land number.
        ASSERT_EQ(grid->text(18, 2), QStringLiteral("200102"));
        menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        ASSERT_NE(menu, nullptr);
        // Drops the requests made while the list was opened, so that a test sees just those of the
        // item it chooses.
        server.clearLog();
    }
    void TearDown() override
    {
        menu->hide();
        frmVLand::unloadWindow();
        // Puts the doors back here, after the list window is unloaded but before the base class
        // takes down the rest, instead of waiting for the fixture object itself to be destroyed.
        saved.reset();
        MainTest::TearDown();
    }

    // Every request answered with success and no lines, but the list's own.
    void baseRules()
    {
        server.clearRules();
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;"});
        server.on(645, "1000*;1000*;").reply({kFirst, kSecond});
    }
    // The right button pressed and let go on a row of a grid, as the user does it.
    static void rightClick(SpreadGrid *g, int row)
    {
        // The cell is given as column 2 and the row. The events go to the viewport, since that is
        // where a scrolling widget receives its mouse events.
        const QPoint at = g->cellRect(2, row).center();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, at);
    }
    // The item chosen in the menu that is up: a click on it, or, in a sub-menu, its
    // action once the sub-menu is seen to offer it.
    void choose(const char *name)
    {
        QAction *item = dud->menuAction(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(menu->isVisible()) << name;
        // actions() holds just the entries placed directly in this menu. An item of a sub-menu is
        // not among them and has no place in this menu to click on, so it takes the other branch.
        if (menu->actions().contains(item)) {
            const QRect place = menu->actionGeometry(item);
            ASSERT_FALSE(place.isEmpty()) << name << " is not shown";
            ASSERT_TRUE(item->isEnabled()) << name << " is greyed";
            QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
        } else {
            // trigger() bypasses the mouse, so whether a user could have chosen the item is
            // checked here by hand, before the menu is closed.
            EXPECT_TRUE(item->isVisible() && item->isEnabled()) << name;
            menu->hide();
            item->trigger();
        }
    }
    QStringList requestsOf(std::initializer_list<int> codes) const
    {
        return server.requestLines(QList<int>(codes));
    }
    // Every door of the menu's items records what it is handed.
    void recordDoors()
    {
        // Writes a call as text, for example "SaekjaStofnhluta(200102,...)". The lambdas below
        // copy this function instead of referring to it, because it is local and they are called
        // after recordDoors() has returned.
        const auto put = [this](const QString &door, const QStringList &args) {
            opened << door + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        };
        using S = const QString &;
        korvall::land::doors().SaekjaStofnhluta = [put](S l, S h) -> QWidget * { put("SaekjaStofnhluta", {l, h}); return nullptr; };
        korvall::land::doors().PrentaUrtekid = [put](S l, S t) { put("PrentaUrtekid", {l, t}); };
        korvall::land::doors().PrentaUppruna = [put](S l, S t) { put("PrentaUppruna", {l, t}); };
        korvall::delivery::doors().SaekjaAfhendingarsogu = [put](S l, S h) { put("SaekjaAfhendingarsogu", {l, h}); };
        korvall::delivery::doors().FrmTekklisti = [put](S l, int k) {
            put("FrmTekklisti", {l, QString::number(k)});
        };
        korvall::reports::doors().frmVidhengi = [put](S l, S h, S m) {
            // A null string and an empty one are kept apart: null is recorded as "(óbreytt)",
            // whereas an empty but set string would leave the third place blank. The land-parcel
            // list is expected to hand over null.
            put("frmVidhengi", {l, h, m.isNull() ? QStringLiteral("(óbreytt)") : m});
        };
        korvall::reports::doors().frmByggSkjol = [put](S d, S l, bool v) {
            put("frmByggSkjol", {d, l, v ? "skoða" : "skrá"});
        };
        korvall::reports::doors().frmAthugasemd = [put](S l, S b) { put("frmAthugasemd", {l, b}); };
        korvall::reports::doors().frmskjalalisti = [put](S l, S k) { put("frmskjalalisti", {l, k}); };
        korvall::valuation::doors().FrmMhlEiningarLF = [put](S l, S h, int t) {
            put("FrmMhlEiningarLF", {l, h, QString::number(t)});
        };
        korvall::worklists::doors().frmSia = [put] { put("frmSia", {}); };
        korvall::worklists::doors().frmSiaSvfn = [put] { put("frmSiaSvfn", {}); };
        korvall::worklists::doors().frmSiaLod = [put] { put("frmSiaLod", {}); };
        korvall::main::doors().SkodaLoftmynd = [put](S l) { put("SkodaLoftmynd", {l}); };
    }
    // Appends to the settings file, so what is already in it stays. The line break at the front
    // makes the section start on a line of its own even if the file does not end with one. The
    // file is closed, and so written out, when the function returns.
    void writeSetting(const QString &key, const QString &value)
    {
        QFile ini(QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[KORVALL]\n%1=%2\n").arg(key, value).toUtf8());
    }

    // Made together with the fixture object, and so before SetUp() or a test can touch a door.
    std::unique_ptr<SavedDoors> saved = std::make_unique<SavedDoors>();
    SpreadGrid *grid = nullptr;
    QMenu *menu = nullptr;
    QStringList opened;
};

} // namespace

// The fault of the old menu: its items read the list's active row, whatever row was
// right-clicked. The right click now makes its row the active one first.
TEST_F(ParcelMenuTest, EveryItemActsOnTheRightClickedRowThroughItsDoor)
{
    // The name is taken from the grid and not written out here, since the doors are to be handed
    // the text as the list shows it in column 5.
    const QString name = grid->text(5, 2);
    ASSERT_FALSE(name.isEmpty());
    const struct
    {
        const char *item;
        QString expected;
    } cases[] = {
        {"mnuBreytaLod", "SaekjaStofnhluta(200102," + name + ")"},
        {"mnuAfhendingarlisti", "SaekjaAfhendingarsogu(200102," + name + ")"},
        {"mnutekklisti", "FrmTekklisti(200102,1)"},
        {"mnuSiaflokka", "frmSia()"},
        {"mnuSiaSvfn", "frmSiaSvfn()"},
        {"mnuSiaLod", "frmSiaLod()"},
        {"mnuSetjaInnVidhengi", "frmVidhengi(200102," + name + ",(óbreytt))"},
        {"mnuSkraTeiknESK", "frmByggSkjol(200102,200102,skrá)"},
        {"mnuLoftmynd", "SkodaLoftmynd(200102)"},
        {"mnuBstig", "FrmMhlEiningarLF(200102," + name + ",1)"},
        {"mnuMstig", "FrmMhlEiningarLF(200102," + name + ",2)"},
        {"mnuAth", "frmAthugasemd(200102,L200102)"},
        {"mnuFaurtekid", "PrentaUrtekid(200102,L200102)"},
        {"mnuuppruni", "PrentaUppruna(200102,L200102)"},
        {"mnuskodaskonnud", "frmskjalalisti(200102,L)"},
    };
    recordDoors();
    server.on(114).result(1); // every right held
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        opened.clear();
        // Row 1 is made active before each click. Had the item read the active row without the
        // click moving it, the doors would be handed 123456, and the comparison would fail.
        grid->setActiveCell(2, 1);
        rightClick(grid, 2);
        EXPECT_EQ(grid->activeRow(), 2);
        choose(c.item);
        // The whole record is compared, so a second door opened by the same item would fail the
        // case as well.
        EXPECT_EQ(parcelMenuText(opened), parcelMenuText({c.expected}));
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(ParcelMenuTest, ItemsWhoseWindowsAreNotBuiltSaySo)
{
    const struct
    {
        const char *item;
        const char *window;
    } cases[] = {
        {"mnuBreytaLod", "Breyta landeign"},
        {"mnuAfhendingarlisti", "Afhendingarlisti"},
        {"mnuFravisa", "Frávísa til upprunaaðila"},
        {"mnuBaetaIBidskra", "Flokkar"},
        {"mnutekklisti", "Tékklisti"},
        {"mnuSiaflokka", "Flokkar"},
        {"mnuSiaSvfn", "Sveitarfélög"},
        {"mnuSiaLod", "Tegund landeigna"},
        {"mnuSetjaInnVidhengi", "Viðhengi"},
        {"mnuSkraTeiknESK", "Skjalaskráning"},
        {"mnuLoftmynd", "Loftmynd"},
        {"mnuBstig", "Breyta byggingarstigi"},
        {"mnuMstig", "Beiðni um breytt matsstig"},
        {"mnuAth", "Athugasemdir"},
        {"mnuFaurtekid", "Úrteknar landeignir"},
        {"mnuuppruni", "Uppruni landeignar"},
        {"mnuskodaskonnud", "Þinglýst skjöl"},
    };
    // Assigning {} leaves the doors of these registries empty. Of the main registry just the
    // aerial photo door is emptied. SavedDoors puts all of them back when the test is over.
    korvall::land::doors() = {};
    korvall::delivery::doors() = {};
    korvall::reports::doors() = {};
    korvall::valuation::doors() = {};
    korvall::worklists::doors() = {};
    korvall::main::doors().SkodaLoftmynd = {};
    server.on(114).result(1);
    // The originator 555 differs from the user 321, so "Frávísa" asks no question first. A
    // question would be a box of its own and break the count of 1 below.
    server.on(520).reply({"0;x;A;555;"}); // the rejection's origin: another user
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        boxes->clear();
        grid->setActiveCell(2, 1);
        rightClick(grid, 2);
        choose(c.item);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text.toStdString(),
                  QStringLiteral("Glugginn %1 er ekki enn tiltækur.").arg(QString::fromUtf8(c.window)).toStdString());
        EXPECT_EQ(boxes->last().style, 64);
        EXPECT_EQ(boxes->last().title.toStdString(), "Landeignir");
    }
}

// Traced for the second case: "ESK: Eignaskipta" is not allowed, so the question comes and is
// answered 4. The picker then hands nothing, the question comes again, and 4 again.
// "BYG:Byggingarleyfi" is taken, and 876 is sent with BYG, the part before the colon. Status 0 and
// status 88 have messages of their own, and 7 gives the general one.
TEST_F(ParcelMenuTest, WaitingListTakesOnlyACategoryOtherThanEskThen876)
{
    const struct
    {
        const char *name;
        QStringList picked;    // what the picker hands, in turn ("" nothing taken)
        QList<int> questions;  // answers to "Velja aftur?", in turn (4 Retry, 2 Cancel)
        const char *result;    // the status of 876
        QString sent;          // the 876 request, "" none
        QStringList texts;     // every box, in order
    } cases[] = {
        {"a category at once", {"SAL: Sala"}, {}, "status result=0", "876\t0\t200102;321;SAL;",
         {"Landeign 200102 sett í biðskrá sýslumanns"}},
        {"ESK, nothing, then one", {"ESK: Eignaskipta", "", "BYG:Byggingarleyfi"}, {4, 4}, "status result=0",
         "876\t0\t200102;321;BYG;",
         {"Ekki leyfilegur flokkur valinn. Velja aftur?", "Ekki leyfilegur flokkur valinn. Velja aftur?",
          "Landeign 200102 sett í biðskrá sýslumanns"}},
        {"given up", {"ESK: Eignaskipta"}, {2}, "status result=0", "",
         {"Ekki leyfilegur flokkur valinn. Velja aftur?"}},
        {"already in a working database", {"SAL: Sala"}, {}, "status result=88", "876\t0\t200102;321;SAL;",
         {"Landeign þegar í vinnugrunni"}},
        {"refused", {"SAL: Sala"}, {}, "status result=7", "876\t0\t200102;321;SAL;",
         {"Villa við að setja landeign í biðskrá sýslumanns"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        baseRules();
        server.on(114).result(1); // SETJAIBIDSKRA held: the item shows on a register search
        ASSERT_TRUE(server.rules(QStringLiteral("when 876\n") + QString::fromUtf8(c.result)));
        server.clearLog();
        boxes->clear();
        // A copy, because the picker below uses up the list while c.picked is still needed for the
        // count of calls.
        QStringList picks = c.picked;
        QStringList asked;
        korvall::delivery::doors().frmFlokkar = [&](const QString &landnr) {
            asked << landnr;
            return picks.isEmpty() ? QString() : picks.takeFirst();
        };
        // The answers are queued in advance, since the questions come up while choose() is still
        // running.
        for (int answer : c.questions)
            boxes->answer(answer);
        rightClick(grid, 2);
        choose("mnuBaetaIBidskra");
        // The picker must have been opened once for each prepared value, and with the clicked
        // parcel each time.
        EXPECT_EQ(parcelMenuText(asked), parcelMenuText(QStringList(c.picked.size(), QStringLiteral("200102"))));
        EXPECT_EQ(parcelMenuText(requestsOf({876})), c.sent.toStdString());
        EXPECT_EQ(parcelMenuText(boxes->texts()), parcelMenuText(c.texts));
        // The style is checked just for cases with questions, where the first box shown is a
        // question and not the closing message.
        if (!c.questions.isEmpty() && boxes->count() > 0) {
            EXPECT_EQ(boxes->shown().first().style, 5);
        }
    }
}

// The fourth field of the answer to 520 names the originator. With 555 the delivery window opens
// directly. With 321, the user's own number, a question comes first, and 6 goes on while 7 stops.
// The list is reloaded only if the window was opened and left gAfgreitt set to 1.
TEST_F(ParcelMenuTest, RejectionAsksTheOriginatorThenReloadsTheListWhenItWentThrough)
{
    const struct
    {
        const char *name;
        const char *state;   // the reply of 520
        int answer;          // to the originator's question; 0 none asked
        bool delivered;      // the delivery window sets gAfgreitt
        bool windowOpened;
        bool reloaded;
    } cases[] = {
        {"another user's parcel", "reply 0;x;A;555;", 0, true, true, true},
        {"the user's own, goes on", "reply 0;x;A;321;", 6, true, true, true},
        {"the user's own, stops", "reply 0;x;A;321;", 7, true, false, false},
        {"not sent", "reply 0;x;A;555;", 0, false, true, false},
        {"state unknown", "status sql=-1", 0, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        baseRules();
        ASSERT_TRUE(server.rules(QStringLiteral("when 520 \"200102;\"\n") + QString::fromUtf8(c.state)));
        server.on(645, "200102;200102;").reply({kSecond});
        QStringList windows, reloads;
        // Plays the delivery window: it notes what it was handed and leaves its outcome in
        // gAfgreitt, which the menu item reads after the window returns.
        korvall::delivery::doors().UndirbuaAfhendingu = [&](const QString &l, const QString &h, const QString &s,
                                                             int mode, const QString &b) {
            windows << QStringList{l, h, s, QString::number(mode), b}.join('|');
            gAfgreitt = c.delivered ? 1 : 0;
        };
        korvall::worklists::doors().UppfaeraLandeignalista = [&](const QString &l) { reloads << l; };
        // A value left over from an earlier delivery. Where no window opens, as with answer 7 or
        // an unknown state, this 1 stays in place and must not be taken for a delivery that went
        // through.
        gAfgreitt = 1;
        boxes->clear();
        if (c.answer)
            boxes->answer(c.answer);
        server.clearLog();
        rightClick(grid, 2);
        choose("mnuFravisa");
        EXPECT_EQ(parcelMenuText(requestsOf({520})), "520\t1\t200102;");
        EXPECT_EQ(windows.size(), c.windowOpened ? 1 : 0);
        if (c.windowOpened) {
            // The values in order are the land number, the name from column 5, the municipality,
            // the mode 4 and the L number, all of the clicked row.
            EXPECT_EQ(windows.first().toStdString(), ("200102|" + grid->text(5, 2) + "|Kópavogur|4|L200102").toStdString());
        }
        EXPECT_EQ(parcelMenuText(reloads), c.reloaded ? "200102" : "");
        if (c.answer) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown().first().text, QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?"));
        } else if (QString::fromUtf8(c.state).startsWith(QLatin1String("reply"))) {
            EXPECT_EQ(boxes->count(), 0);
        }
    }
}

// The parcel picker raises the same menu over its own list: "Ath. vinnugrunn" asks
// about the picker's row, not the land-parcel list's.
TEST_F(ParcelMenuTest, HolderCheckFromThePickerAsksAboutThePickersRow)
{
    server.on(193).reply({QStringLiteral("9100;00;L0101;910101;Íbúðarhúsalóð;G;812.5;m2;2024-03-05;1;Lyngbrekka;"
                                         "4;Lyngvíkurbær;1;;;15;x;0;0.35;0;L910101;0;"),
                          QStringLiteral("9100;01;L0102;910102;Íbúðarhúsalóð;G;640.0;m2;2024-03-11;1;Lyngbrekka;"
                                         "6;Lyngvíkurbær;5;;;15;x;2;0.40;12;L910102;1;")});
    server.on(520, "910102;").reply({"2001;x;B;2001;"});
    // Made on the heap with delete-on-close, so the close() at the end of the test also disposes
    // of it.
    auto *picker = new frmVLand2;
    picker->setAttribute(Qt::WA_DeleteOnClose);
    SaekjaLandeignalista(picker->sprLand(), QStringLiteral("321"), LISTA_VINNUGOGN, 0);
    picker->show();
    // Points the land-parcel list at another parcel, 123456. A check that read this list instead
    // of the picker would send that number and not 910102.
    grid->setActiveCell(2, 1);
    server.clearLog();
    bool chosen = false;
    // Set up before the click, because rightClick() on the picker is expected not to return until
    // the menu is closed. The timer then fires within the menu's own event loop and makes the
    // choice from there.
    QTimer::singleShot(0, dud.get(), [&] {
        // Inside the picker's menu: it is up, with the list's items hidden.
        EXPECT_FALSE(dud->menuAction("mnuBreytaLod")->isVisible());
        choose("mnuAthVinnugrunn");
        chosen = true;
    });
    rightClick(picker->sprLand(), 2);
    // Fails if the timer had not run by the time the click returned, in which case the checks made
    // inside it would have been passed over unnoticed.
    EXPECT_TRUE(chosen);
    EXPECT_EQ(parcelMenuText(requestsOf({520})), "520\t1\t910102;");
    ASSERT_EQ(boxes->count(), 1);
    // Just the end of the message is compared, since what stands before it says who holds the
    // parcel.
    EXPECT_TRUE(boxes->last().text.endsWith(QStringLiteral(" er með lóðina í vinngrunn"))) << boxes->last().text.toStdString();
    picker->close();
}

TEST_F(ParcelMenuTest, AerialPhotoAsksTheNameNumberOfTheClickedParcelAndOpensItsAddress)
{
    UrlCatcher urls;
    gLoftmyndaSlod = QStringLiteral("https://kort.example.invalid/loftmyndir?");
    // The first request finds nothing and ends with sql 100, so the item goes on to 189 for the
    // number. The comparison below wants both requests, in this order, for the clicked parcel.
    server.on(654, "200102;").sql(100);
    server.on(189, "200102;").reply({"5000102123;"});
    rightClick(grid, 2);
    choose("mnuLoftmynd");
    EXPECT_EQ(parcelMenuText(requestsOf({654, 189})), "654\t1\t200102;\n189\t1\t200102;");
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_TRUE(urls.opened.first().toString(QUrl::FullyEncoded).contains(QStringLiteral("heinum=5000102")))
        << urls.opened.first().toString().toStdString();
}

TEST_F(ParcelMenuTest, DocumentSearchOpensTheSettingsAddressWithTheLandNumber)
{
    UrlCatcher urls;
    rightClick(grid, 2);
    choose("mnuSkodaVidhengi");
    ASSERT_EQ(boxes->count(), 1) << "no address set";
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Villa: 5 "))) << boxes->last().text.toStdString();
    EXPECT_TRUE(urls.opened.isEmpty());

    // Written while the window is open. The second choice already uses the address, so the setting
    // has to be read at the time of the choice and not once at the start.
    writeSetting(QStringLiteral("SKJALAVEFUR"), QStringLiteral("https://skjol.example.invalid/Skjalavefur/Leita.aspx"));
    boxes->clear();
    rightClick(grid, 2);
    choose("mnuSkodaVidhengi");
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(urls.opened,
              QList<QUrl>{QUrl("https://skjol.example.invalid/Skjalavefur/Leita.aspx?searchItem=2&searchValue=200102")});
}

TEST_F(ParcelMenuTest, DrawingSearchStartsTheProgramWithItsTwoArgumentsOrSaysItCouldNot)
{
    QList<QStringList> started;
    // Captured by reference in the starter below, so changing it later in the test makes the next
    // start fail.
    bool starts = true;
    // The starter belongs to the whole program and the lambda refers to local variables of this
    // test. The one found here therefore has to be put back before the test ends.
    const korvall::main::ProgramStarter previous =
        korvall::main::setProgramStarter([&](const QString &program, const QStringList &arguments) {
            started << (QStringList{program} + arguments);
            return starts;
        });
    const auto run = [&] {
        boxes->clear();
        started.clear();
        rightClick(grid, 2);
        choose("mnuSaekjaTeikn");
    };
    run(); // no program set
    // Without a program in the settings the starter is not even called, but the message is the
    // same as for a start that failed.
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(parcelMenuText(boxes->texts()), "Gat ekki opnað teikningaleit.dll");

    // A value with blanks and a semicolon has to arrive as one program name. Were it split or
    // passed through a shell, the first element of the record would differ.
    writeSetting(QStringLiteral("TEIKNINGALEIT"), QStringLiteral("/opt/teikningar/leit; rm -rf ~"));
    run();
    // The program comes first, then its two arguments: the first four characters of column 1 and
    // the land number, both of the clicked row.
    const QStringList expected{"/opt/teikningar/leit; rm -rf ~", grid->text(1, 2).left(4), "200102"};
    EXPECT_EQ(started, QList<QStringList>{expected});
    EXPECT_EQ(boxes->count(), 0);

    starts = false;
    run();
    // Here the start was tried once and refused, unlike the first run, where there was nothing to
    // start.
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(parcelMenuText(boxes->texts()), "Gat ekki opnað teikningaleit.dll");
    korvall::main::setProgramStarter(previous);
}

// The services without a window: the three selection checks, the document address.
TEST(ParcelMenuChecks, SelectionChecksStopOrSayWhatIsMissing)
{
    using korvall::main::SelectionCheck;
    // Blank ignores spaces, so "  " stops, while Exact stops just for an empty string and lets " "
    // pass. Row wants an active row from 1 to the row count: with 3 rows, 0 and 4 stop and 3
    // passes, provided the land number is not blank. RowWithBox speaks up for a missing row but
    // stops silently on a blank number, and ParcelBox speaks up for the blank number.
    const struct
    {
        SelectionCheck check;
        int rows, active;
        const char *landnr;
        bool passes;
        const char *box;
    } cases[] = {
        {SelectionCheck::None, 0, 0, "", true, ""},
        {SelectionCheck::Blank, 3, 1, "  ", false, ""},
        {SelectionCheck::Blank, 3, 1, "L1", true, ""},
        {SelectionCheck::Exact, 3, 1, " ", true, ""},
        {SelectionCheck::Exact, 3, 1, "", false, ""},
        {SelectionCheck::Row, 3, 0, "123", false, ""},
        {SelectionCheck::Row, 3, 4, "123", false, ""},
        {SelectionCheck::Row, 3, 3, " ", false, ""},
        {SelectionCheck::Row, 3, 3, "123", true, ""},
        {SelectionCheck::RowWithBox, 3, 0, "123", false, "Vantar að velja línu"},
        {SelectionCheck::RowWithBox, 3, 2, " ", false, ""},
        {SelectionCheck::ParcelBox, 3, 1, " ", false, "Vantar að velja landeign"},
        {SelectionCheck::ParcelBox, 3, 1, "123", true, ""},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so a box shown in one case cannot be counted in the next.
        BoxAnswers boxes;
        korvall::main::ParcelRow row;
        row.rowCount = c.rows;
        row.activeRow = c.active;
        row.landnr = QString::fromUtf8(c.landnr);
        EXPECT_EQ(korvall::main::selectionPasses(c.check, row), c.passes) << int(c.check) << " " << c.landnr;
        EXPECT_EQ(parcelMenuText(boxes.texts()), c.box);
        if (boxes.count()) {
            EXPECT_EQ(boxes.last().style, 0);
        }
    }
}

TEST(ParcelMenuChecks, DocumentAddressIsAWebAddressWithItsQueryEncoded)
{
    // The land number is encoded as a value: "12&x=1" becomes 12%26x%3D1 and cannot add a
    // parameter of its own. A query already in the address is kept and the two parameters follow
    // it. Whatever is not http or https with a host is refused.
    const struct
    {
        const char *base;
        const char *landnr;
        const char *url; // "" refused
    } cases[] = {
        {"https://s.example.invalid/Leita.aspx", "123456",
         "https://s.example.invalid/Leita.aspx?searchItem=2&searchValue=123456"},
        {"http://s.example.invalid/Leita.aspx?lang=is", "12&x=1",
         "http://s.example.invalid/Leita.aspx?lang=is&searchItem=2&searchValue=12%26x%3D1"},
        {"file:///etc/passwd", "1", ""},
        {"C:\\Program Files\\Internet Explorer\\iexplore.exe", "1", ""},
        {"https:///nohost", "1", ""},
        {"", "1", ""},
        {"unknown", "1", ""},
    };
    for (const auto &c : cases) {
        const QUrl url = korvall::main::documentSearchUrl(QString::fromUtf8(c.base), QString::fromUtf8(c.landnr));
        // A refused address comes back as an empty QUrl, whose text is "", so both outcomes can be
        // compared in the same way.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), std::string(c.url)) << c.base;
    }
}

// The valuation-part hub raises the attachment sub-menu by itself (a stand-in hub
// here): "Skrá Esk prósentur" reads only the hub, "Setja inn viðhengi" takes the
// hub's part with the list's parcel.
TEST_F(ParcelMenuTest, AttachmentItemsRaisedByTheHubReadTheHubsPart)
{
    korvall::test::HubStandIn hub(dud.get(), Qt::Window);
    // The menu finds the hub through this door. The lambda refers to the local hub, so it must not
    // be called after the test body has ended.
    korvall::worklists::doors().frmVMhl = [&hub]() -> korvall::worklists::HubWindow * { return &hub; };
    SpreadGrid *parts = hub.sprVMhl();
    // Eight columns are needed because the last value handed to the percentages window is read
    // from column 8.
    parts->setMaxCols(8);
    parts->setMaxRows(2);
    parts->setText(1, 1, QStringLiteral("01"));
    parts->setText(1, 2, QStringLiteral("02"));
    parts->setText(8, 2, QStringLiteral("5000102"));
    // Column 1, row 2: the active part is "02", not the first one, so reading the wrong row would
    // show.
    parts->setActiveCell(1, 2);
    hub.txtPLandnr()->setText(QStringLiteral("L200102"));
    // The field shows the L number as its text and carries the plain land number in its "tag"
    // property. Both are handed on, the plain one first.
    hub.txtPLandnr()->setProperty("tag", QStringLiteral("200102"));
    QStringList esk, attachments;
    korvall::owners::doors().frmEignaskipting = [&](const QString &l, const QString &b, const QString &m,
                                                    const QString &h) { esk << QStringList{l, b, m, h}.join('|'); };
    korvall::reports::doors().frmVidhengi = [&](const QString &l, const QString &h, const QString &m) {
        attachments << QStringList{l, h, m}.join('|');
    };
    grid->setActiveCell(2, 2); // the list's parcel is the hub's

    gValmyndListi = 2;
    // Raises the menu by a direct call instead of a click, with the hub's grid as the one that
    // raised it. The items chosen afterwards go by this.
    korvall::main::raiseParcelMenuFrom(parts);
    dud->menuAction("mnuskraesk")->setVisible(true);
    dud->menuAction("mnuskraesk")->trigger();
    dud->menuAction("mnuSetjaInnVidhengi")->trigger();
    EXPECT_EQ(parcelMenuText(esk), "200102|L200102|02|5000102");
    // The parcel and its name come from the list's active row, the part "02" from the hub. From
    // the list alone the third value would have been null.
    EXPECT_EQ(parcelMenuText(attachments), ("200102|" + grid->text(5, 2) + "|02").toStdString());

    // Without an active part the percentages window is not opened.
    esk.clear();
    // Taking away the rows leaves the hub without an active part, while it still counts as the
    // window that raised the menu. The item must then do nothing, and say nothing either.
    parts->setMaxRows(0);
    dud->menuAction("mnuskraesk")->trigger();
    EXPECT_TRUE(esk.isEmpty());
    EXPECT_EQ(boxes->count(), 0);
}
