// A parcel of the working data opened for change through the land door, as the
// list's "Breyta landeign" and the hub's "Stofn&uppl." reach it: what is asked of the
// server, what the window shows, and the stops before the parcel is read.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using stofn2::Stofn2ChangeTest;

// openParcel() clears the request log after scripting its replies, so the lists below hold just
// what the opening itself sends.
TEST_F(Stofn2ChangeTest, Stofn2ChangeOpensTheParcelWithItsAddressesAndPoints)
{
    ASSERT_TRUE(openParcel());
    // Only these codes are compared, in the order sent. The fixture also scripts 171, 652, 852 and
    // 684, but whether they are sent is not checked here.
    EXPECT_EQ(requestsAmong({520, 285, 834, 648, 851, 712, 414}),
              QStringList({"520\t1\t123456;", "285\t40\t123456;1;", "834\t40\t4455201", "648\t40\t123456;1;",
                           "851\t1\t100001;", "712\t0\t123456", "414\t1\t4455201;"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Breyta landeign L123456");
    EXPECT_EQ(window->landnrLykill(), "123456");
    EXPECT_EQ(window->HeinumLodar, "4455201");
    // The opening must end with the mode back at -1. Left at 0, a location key typed afterwards
    // would pass for an opener's fill and send no lookups.
    EXPECT_EQ(gStofnHamur, -1);

    // The values show conversions as well as copies: the ratio arrives as 0.25 and is shown as
    // 0,2500, and the plot number keeps its blanks. labNotkun takes the server's text for usage
    // 15, while txtHTexti keeps the parcel's own text.
    const struct
    {
        const char *field;
        const char *shown;
    } fields[] = {
        {"txtLodnr", " 12 "},          {"txtHTexti", "Íbúðarhúsalóð"}, {"labNotkun", "Íbúðarlóðir"},
        {"txtFLproc", "0,2500"},       {"intNotandi", "321"},          {"txtIHeinum", "4455201"},
        {"txtHeita", "Álfhólsvegur"}, {"txtsveitarfelag", "1000-01"},  {"txtSerNf", "Nf"},
        {"txtSerEi", "Ei"},            {"txtHverfi", "0101"},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.field);
        auto *w = c<QWidget>(f.field);
        // Each name in the table must belong to a label or a line edit, since whatever is not a
        // QLabel is cast to QLineEdit without a check.
        const QString shown = qobject_cast<QLabel *>(w) ? static_cast<QLabel *>(w)->text()
                                                        : static_cast<QLineEdit *>(w)->text();
        EXPECT_EQ(shown, QString::fromUtf8(f.shown));
    }
    EXPECT_TRUE(c<QRadioButton>("optHa")->isChecked());
    EXPECT_EQ(c<QComboBox>("cmbGerd")->currentText(), "L: Lóð");
    // The item's data is the designator number, 41 in the own address line, so the check does not
    // depend on the order of the list.
    EXPECT_EQ(c<QComboBox>("cboGotur")->currentData().toInt(), 41);

    auto *list = grid("sprStadfong");
    ASSERT_EQ(list->maxRows(), 2);
    // Cells are given as column, then row. Row 1 is 4455201, the parcel's own address, and is
    // ticked; row 2 is the further address 4455202.
    EXPECT_TRUE(list->isChecked(1, 1));
    EXPECT_FALSE(list->isChecked(1, 2));
    EXPECT_EQ(list->text(3, 2), "Hvammur");
    EXPECT_EQ(grid("sprHnit")->maxRows(), 3);

    EXPECT_FALSE(c<QPushButton>("butHenda")->isHidden()) << "the user holds the parcel";
    EXPECT_TRUE(c<QPushButton>("butNext")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("cmdStofnaLodir")->isVisibleTo(window));
}

TEST_F(Stofn2ChangeTest, Stofn2ChangeWithoutAnOwnAddressLeavesTheNameNumberEmpty)
{
    // Reply 285 then holds the parcel line alone. 648 still lists 4455201, which must not be taken
    // for the own address.
    ASSERT_TRUE(openParcel(false));
    EXPECT_TRUE(window->HeinumLodar.isEmpty());
    EXPECT_EQ(window->landnrLykill(), "123456");
}

TEST_F(Stofn2ChangeTest, Stofn2ChangeStopsBeforeTheParcelIsRead)
{
    const struct
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> rules;
        // 520 is asked before 285, so a stop at the holder check must leave 285 unsent.
        bool sends285;
        const char *message; // "" none
    } cases[] = {
        {"held by another user",
         [](auto &s) { s.on(520, "123456;").reply({"555;;B;"}); }, false, "er með lóðina í vinngrunn"},
        {"state lookup failed", [](auto &s) { s.on(520, "123456;").sql(1403); }, false, ""},
        {"not in the working data",
         [](auto &s) {
             s.on(520, "123456;").reply({"321;;B;"});
             s.on(285, "123456;1;").sql(100);
         },
         true, "Landeign L123-456 ekki í vinnugrunni"}, // named as the list shows it
        {"other error",
         [](auto &s) {
             s.on(520, "123456;").reply({"321;;B;"});
             s.on(285, "123456;1;").sql(7);
         },
         true, "Villa: 7, sækja stofnhluta"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rules left from the case before would answer this one too, so each round starts from the
        // base rules and adds its own last.
        server.clearRules();
        server.setDefault("0", "0");
        baseRules();
        c.rules(server);
        server.clearLog();
        boxes.clear();
        // The dash makes the shown number differ from the key 123456, so the message proves which
        // of the two it names.
        gBirtLandnr = QStringLiteral("L123-456");
        EXPECT_FALSE(korvall::land::doors().SaekjaStofnhluta(QStringLiteral("123456"), QString()));
        EXPECT_EQ(!requestsAmong({285}).isEmpty(), c.sends285);
        if (*c.message) {
            ASSERT_GE(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.message))) << boxes.last().text.toStdString();
        }
        // A stopped opening may leave the form loaded or not; what counts is that it is not on
        // screen.
        if (frmStofn2 *w = frmStofn2::loaded()) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_F(Stofn2ChangeTest, Stofn2ChangeViewOnlyLocksTheWindowButLineageAndNext)
{
    // Set before the opening, because it decides what is asked: without the right to change, 520,
    // 712 and 414 are not sent.
    gMaBreytaGognum = 0;
    ASSERT_TRUE(openParcel());
    EXPECT_TRUE(requestsAmong({520, 712, 414}).isEmpty());
    const struct
    {
        const char *button;
        bool enabled;
    } buttons[] = {{"cmdVista", false}, {"cmdEyda", false}, {"cmdStofn", true}, {"cmdAdurStofnad", true},
                   {"butNext", true}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        EXPECT_EQ(c<QPushButton>(b.button)->isEnabled(), b.enabled);
    }
    EXPECT_TRUE(c<QPushButton>("butHenda")->isHidden());
}
