// The land-parcel list's right button on a row and its documents button: which items
// of the main window's parcel menu show, by the list's mode, the row's status and the
// user's rights, and what the documents check (351) decides for users without TEIKN.
// The main window's menu is a stand-in: its actions carry the main window's names.
#include "vlandfixture.h"

#include "faerslur.h"
#include "frmvland.h"
#include "landlisti.h"
#include "notandarettindi.h"
#include "spreadgrid.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

using vland::Search;
using vland::Work;

namespace {

const char *const kItems[] = {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig",        "mnuMstig",
                              "mnuLoftmynd",         "mnuVidhengi",  "mnuFravisa",      "mnuSkraTeiknESK",
                              "mnuSaekjaTeikn",      "mnutekklisti", "mnuBaetaIBidskra"};

class ParcelMenu : public vland::ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // The main window's "Afhendingar" menu, every item hidden as the list finds it.
        menu = new QMenu(mdi);
        menu->setObjectName(QStringLiteral("mnuAfhendingar"));
        for (const char *name : kItems) {
            QAction *a = menu->addAction(QString::fromLatin1(name));
            a->setObjectName(QString::fromLatin1(name));
            a->setVisible(false);
        }
        item("mnuSkraTeiknESK")->setText(QStringLiteral("Skjalaskráning"));
        item("mnuSkraTeiknESK")->setEnabled(false);
        QObject::connect(menu, &QMenu::aboutToShow, [this] { ++popups; });
        gValmyndListi = 0;
    }
    void TearDown() override
    {
        menu->hide();
        ListTest::TearDown();
    }
    // Rules of a case of their own: every request answered with success and no lines.
    void resetServer()
    {
        server.clearRules();
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;", "3;Þrír mánuðir;", "4;Eitt ár;"});
    }
    QAction *item(const char *name) const { return menu->findChild<QAction *>(QString::fromLatin1(name)); }

    // The list in a mode with one row of parcel 123456 and the given status code:
    // "work" (193), "delivered" (273), "own deliveries" (279) or "search" (645).
    frmVLand *openList(const QString &kind, const QString &status)
    {
        frmVLand *w = frmVLand::instance();
        if (kind == QLatin1String("search")) {
            Search s;
            s.status = status;
            server.on(645).reply({s.line()});
            w->opnaLeit(QStringLiteral("1000*"), LEITA_STADGREINI);
            return w;
        }
        Work wl;
        wl.status = status;
        server.on(193).reply({wl.line()});
        server.on(273).reply({wl.line()});
        server.on(279).reply({wl.line()});
        if (kind == QLatin1String("work")) {
            w->opnaVinnugogn();
        } else {
            w->opnaAfhentGogn();
            if (kind == QLatin1String("own deliveries"))
                w->butMeira_Click();
        }
        return w;
    }
    void holdRight(const char *right)
    {
        server.on(114, QStringLiteral("321;KORVALL;%1;L;0;").arg(QLatin1String(right))).result(1);
    }

    QMenu *menu = nullptr;
    int popups = 0;
};

TEST_F(ParcelMenu, RejectionIsOfferedByModeAndStatusToConfirmersOnly)
{
    struct Case
    {
        const char *list;
        const char *status;
        bool confirmer; // STADFESTA_MANNVIRKI
        bool offered;
    };
    const Case cases[] = {
        {"work", "12", true, true},             // working data: always
        {"work", "12", false, false},           // never without the flag
        {"delivered", "3", true, true},         // icon "kvd"
        {"delivered", "5", true, true},         // icon "kvd" too
        {"delivered", "12", true, false},       // icon "sysl"
        {"delivered", "9", true, false},        // icon "kvdfra"
        {"own deliveries", "3", true, false},   // icons hidden, not a search
        {"search", "5", true, true},            // icons hidden: by the status code
        {"search", "9", true, false},
        {"search", "8", true, false},
        {"search", "0", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " status " + c.status + (c.confirmer ? " confirmer" : ""));
        resetServer();
        Notandarettindi.STADFESTA_MANNVIRKI = c.confirmer ? -1 : 0;
        frmVLand *w = openList(QString::fromLatin1(c.list), QString::fromLatin1(c.status));
        w->sprLand_RightClick(2, 1, QPoint(10, 10));
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(item("mnuFravisa")->isVisible(), c.offered);
        EXPECT_EQ(gValmyndListi, 1);
        menu->hide();
        popups = 0;
        frmVLand::unloadWindow();
    }
}

TEST_F(ParcelMenu, ItemsFollowTheUsersRights)
{
    struct Case
    {
        const char *name;
        bool confirmer;   // STADFESTA_MANNVIRKI flag
        bool teikn;       // TEIKN flag
        const char *held; // a right answered yes by 114, or ""
        bool documents;   // 351 answers 99
        // expected
        bool attachments, drawings, waitingList;
        const char *documentsCaption;
        bool documentsEnabled;
    };
    const Case cases[] = {
        {"nothing held", false, false, "", false, false, false, false, "Ath. skráð skjöl", false},
        {"registered documents", false, false, "", true, false, false, false, "Ath. skráð skjöl", true},
        {"SKJOL", false, false, "SKJOL", false, true, false, false, "Ath. skráð skjöl", false},
        {"SETJAIBIDSKRA", false, false, "SETJAIBIDSKRA", false, false, false, true, "Ath. skráð skjöl", false},
        {"confirmer with TEIKN", true, true, "", false, false, true, false, "Skjalaskráning", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        Notandarettindi.STADFESTA_MANNVIRKI = c.confirmer ? -1 : 0;
        Notandarettindi.TEIKN = c.teikn ? -1 : 0;
        if (*c.held)
            holdRight(c.held);
        server.on(351, QStringLiteral("123456")).result(c.documents ? 99 : 0);
        item("mnuSkraTeiknESK")->setText(QStringLiteral("Skjalaskráning"));
        frmVLand *w = openList(QStringLiteral("search"), QStringLiteral("1"));
        // The row is the active one already: its selection (with its own documents
        // check) has run, only the menu's requests follow.
        w->sprLand()->setActiveCell(5, 1);
        server.clearLog();
        w->sprLand_RightClick(5, 1, QPoint(10, 10));
        EXPECT_EQ(popups, 1);
        for (const char *shown : {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig", "mnuMstig", "mnuLoftmynd",
                                  "mnuSkraTeiknESK", "mnutekklisti"})
            EXPECT_TRUE(item(shown)->isVisible()) << shown;
        EXPECT_EQ(item("mnuVidhengi")->isVisible(), c.attachments);
        EXPECT_EQ(item("mnuSaekjaTeikn")->isVisible(), c.drawings);
        EXPECT_EQ(item("mnuBaetaIBidskra")->isVisible(), c.waitingList);
        EXPECT_EQ(item("mnuSkraTeiknESK")->text(), QString::fromUtf8(c.documentsCaption));
        EXPECT_EQ(item("mnuSkraTeiknESK")->isEnabled(), c.documentsEnabled);
        // The documents check goes to the server only for users without TEIKN.
        EXPECT_EQ(requestsOf(351).size(), c.teikn ? 0 : 1);
        menu->hide();
        popups = 0;
        for (const char *name : kItems)
            item(name)->setVisible(false);
        frmVLand::unloadWindow();
    }
}

TEST_F(ParcelMenu, ARowWithoutALandNumberRaisesNoMenu)
{
    holdRight("SETJAIBIDSKRA");
    frmVLand *w = openList(QStringLiteral("search"), QStringLiteral("1"));
    w->sprLand()->setValue(18, 1, QString());
    server.clearLog();
    w->sprLand_RightClick(2, 1, QPoint(10, 10));
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(gValmyndListi, 0);
    EXPECT_TRUE(requestsOf(351).isEmpty());
    // The items were shown before the land number was looked at, and stay so.
    EXPECT_TRUE(item("mnuFravisa")->isVisible());
    EXPECT_TRUE(item("mnuBaetaIBidskra")->isVisible());
}

TEST_F(ParcelMenu, DocumentsButtonOfAUserWithoutTeiknFollowsTheServersCheck)
{
    struct Case
    {
        const char *name;
        bool teikn;
        int result; // of 351
        int sql;
        bool shown;
    };
    const Case cases[] = {
        {"TEIKN: shown by the load's right, no check", true, 0, 0, true},
        {"documents registered", false, 99, 0, true},
        {"none registered", false, 0, 0, false},
        {"check failed", false, 0, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        Notandarettindi.TEIKN = c.teikn ? -1 : 0;
        if (c.teikn)
            holdRight("TEIKN");
        server.on(351, QStringLiteral("234567")).result(c.result).sql(c.sql);
        Work a, b;
        b.landnr = QStringLiteral("234567");
        server.on(193).reply({a.line(), b.line()});
        frmVLand *w = frmVLand::instance();
        w->opnaVinnugogn();
        server.clearLog();
        w->veljaRod(1, 2);
        EXPECT_EQ(w->cmdTeikning()->isVisibleTo(w), c.shown);
        EXPECT_EQ(requestsOf(351), c.teikn ? QStringList() : QStringList{"351\t0\t234567"});
        frmVLand::unloadWindow();
    }
}

} // namespace
