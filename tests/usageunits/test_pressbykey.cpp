// The usage-unit window and its floor-unit number dialog driven by key as the window
// system hands the keys over: Enter presses the focused button, the dialog's default
// "&Breyta" only from the field; a page turned by its access key meets the hold a
// click on its tab meets.
#include "linesfixture.h"

#include "frmbrein.h"
#include "frmnyhaed.h"
#include "inputduringwait.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using usageunits::einingar;
using usageunits::UsageUnitsLines;

namespace {

struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// A new number typed, then Enter from where the keys took the focus: "Til baka" sends
// nothing and the dialog goes as "Til baka" closes it; "&Breyta", and Enter from the
// field, renumber the unit.
TEST_F(UsageUnitsLines, EnterPressesTheRenumberDialogsFocusedButton)
{
    const QString renumbered = QStringLiteral("190\t0\t100200;01;01;02;02;03;");
    const struct
    {
        const char *name;
        QList<KeyStroke> keys; // from the new number's field
        const char *focus;
        QStringList sent;
    } cases[] = {
        {"from the field: the default", {}, "txtPNyhaedein", {renumbered}},
        {"Tab: \"&Breyta\"", {{Qt::Key_Tab}}, "butBreyta", {renumbered}},
        {"Tab, Tab: \"Til &baka\"", {{Qt::Key_Tab}, {Qt::Key_Tab}}, "butTilbaka", {}},
        {"Alt+B, Alt+B: \"Til &baka\"", {{Qt::Key_B, Qt::AltModifier}, {Qt::Key_B, Qt::AltModifier}}, "butTilbaka", {}},
        {"Alt+B three times: \"&Breyta\"",
         {{Qt::Key_B, Qt::AltModifier}, {Qt::Key_B, Qt::AltModifier}, {Qt::Key_B, Qt::AltModifier}},
         "butBreyta",
         {renumbered}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmBRein::unloadWindow();
        frmBRein *w = opna(einingar());
        ASSERT_NE(w, nullptr);
        w->sprVNot()->setActiveCell(4, 2);
        boxes->clear();
        boxes->answer(6); // "Breyta hæðar og raðnúmeri 01-02"
        server.on(190).result(0);
        QString focus;
        bool open = true;
        WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            QApplication::setActiveWindow(&d);
            d.txtPNyhaedein()->setFocus(Qt::MouseFocusReason);
            d.txtPNyhaedein()->selectAll();
            korvall::test::typeText(d.txtPNyhaedein(), QStringLiteral("0203"));
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            server.clearLog();
            for (const KeyStroke &k : c.keys)
                QTest::keyClick(d.windowHandle(), k.key, k.modifiers);
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::keyClick(d.windowHandle(), Qt::Key_Return);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            open = d.isVisible();
            if (open)
                d.reject();
        });
        QTest::mouseClick(w->butNyhaed(), Qt::LeftButton);
        settle();
        ASSERT_EQ(user.shown(), 1);
        EXPECT_EQ(focus, QString::fromLatin1(c.focus));
        EXPECT_FALSE(open);
        EXPECT_EQ(server.requestLines({190}), c.sent);
    }
}

// A line refused where it is typed holds its page against the click on another page's
// tab and against that page's access key alike ("&Lýsing", "S&koðun", "&Aðgerðir"):
// the page stays, the cursor with it, nothing is saved. With nothing held the key
// turns the page, "&Aðgerðir" before the main menu's "&Annað".
TEST_F(UsageUnitsLines, APageTurnedByItsKeyMeetsTheHoldAClickMeets)
{
    server.on(421).result(0);
    const struct
    {
        const char *name;
        int page;
        Qt::Key key; // 0: a click on the page's tab
    } ways[] = {
        {"a click on \"Lýsing\"", 1, Qt::Key(0)},
        {"Alt+L", 1, Qt::Key_L},
        {"Alt+K", 2, Qt::Key_K},
        {"Alt+A", 3, Qt::Key_A},
    };
    for (const bool held : {true, false}) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (held ? ", a line held" : ", nothing held"));
            SpreadGrid *vnot = opnaSidu(0);
            ASSERT_NE(vnot, nullptr);
            if (held) {
                skrifaOgFara(vnot, 6, 1, "8", Qt::Key_Down);
                ASSERT_EQ(korvall::statusLineText(), "Ógild flokkun flatarmáls");
                ASSERT_EQ(bendill(vnot), QPoint(6, 1));
            }
            serve342(einingar());
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            server.clearLog();
            boxes->clear();
            if (way.key == 0)
                korvall::test::windowClickTab(brein()->tabRein()->tabBar(), way.page);
            else
                korvall::test::windowAltKey(brein(), way.key);
            ASSERT_TRUE(korvall::test::waitForTheQueue());
            settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            EXPECT_EQ(sentLines(421), QStringList());
            if (held) {
                EXPECT_EQ(brein()->tabRein()->currentIndex(), 0);
                EXPECT_EQ(bendill(vnot), QPoint(6, 1));
                EXPECT_EQ(korvall::statusLineText(), "Ógild flokkun flatarmáls");
            } else {
                EXPECT_EQ(brein()->tabRein()->currentIndex(), way.page);
            }
        }
    }
}
