// The address tab of a parcel opened for change, driven as a user would against the
// fake server: a new further address saved twice, deleting, making another address
// the parcel's name, and the coordinate points typed, saved, deleted and taken from
// the map.
#include "test_stofn2_changefixture.h"

#include "boxloop.h"
#include "faerslur.h"
#include "frmvmhl.h"
#include "maindoors.h"
#include "oracle.h"
#include "sharedstate.h"
#include "statusline.h"
#include "textprinters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <functional>

using stofn2::Stofn2ChangeTest;

namespace {

// Each test starts with a parcel already open on its address tab and with the server log and box
// list emptied, so what a test counts comes from its own clicks. Grid helpers take the column
// before the row: typeCell(hnit, 3, 2, ...) edits column 3 of row 2.
class Stofn2Addresses : public Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        // Copied before the assertion below: when the parcel fails to open, SetUp returns early
        // and the test body is skipped, but TearDown still runs and needs a real copy to put back.
        m_mainDoors = korvall::main::doors();
        korvall::test::setShared(gGagnagrunnur, 1);
        ASSERT_TRUE(openParcel());
        showAddressTab();
        // Opening the parcel and showing the tab may talk to the server too. Clearing last keeps
        // those requests and boxes out of the tests' exact comparisons.
        server.clearLog();
        boxes.clear();
    }
    void TearDown() override
    {
        // A test may install a door that captures its own local variables by reference. Those are
        // gone once the body ends, so the door must not outlive the test.
        korvall::main::doors() = m_mainDoors;
        gKortasjaSlod.clear();
        Stofn2ChangeTest::TearDown();
    }
    // QPushButton::click() sends no mouse event, moves no focus and does nothing on a disabled
    // button. Tests that need a real press use QTest::mouseClick instead.
    void click(const char *button) { c<QPushButton>(button)->click(); }

private:
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

// The number field tells a new address from a saved one. It reads 0 until the answer to 649 brings
// 4455203 in its ninth field; the next save then goes out as 650 under that number instead of
// creating a second address.
TEST_F(Stofn2Addresses, Stofn2AddressesNewFurtherAddressIsCreatedThenUpdated)
{
    server.on(649).prefix().reply({"x;x;x;x;x;x;x;x;4455203;"});
    server.on(650).prefix().reply({"x;x;x;x;x;x;x;x;4455203;"});
    click("cmdnyttstadfang");
    EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "0");
    EXPECT_TRUE(c<QLineEdit>("txtHeita")->text().isEmpty());
    typeInto("txtIHnum", "20");
    click("cmdVista");
    // The filter also names 638 and 650, so the exact list proves that neither was sent. 836 has
    // to come after 649 because it carries the number 4455203, which only the answer to 649
    // supplies.
    EXPECT_EQ(requestsAmong({293, 638, 649, 650, 836, 648}),
              QStringList({"293\t40\t123456;0;100001;Álfhólsvegur;20;;41;;;",
                           "649\t1\t1;123456;0;100001;;Álfhólsvegur;20;;1;;321;Álfhólsvegur;;41;;",
                           "836\t40\t;;4455203;123456;41;20;;;;;;;", "648\t40\t123456;1;"}));
    EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "4455203");
    EXPECT_TRUE(window->BuidAdVista);

    server.clearLog();
    click("cmdVista");
    EXPECT_EQ(requestsAmong({649, 650}).size(), 1);
    EXPECT_TRUE(requestsAmong({650}).value(0).startsWith("650\t1\t1;123456;4455203;"));
}

TEST_F(Stofn2Addresses, Stofn2AddressesOwnNameIsSavedWithTheParcelRecord)
{
    server.on(638).prefix().reply({"4455201;"});
    // An open hub shows the parcel's name too.
    QLabel *hubName = frmVMhl::instance()->txtPLodNafn();
    // Both copies of the name start out stale, so the checks at the end can pass only if the save
    // itself rewrites the hub's label and the global.
    hubName->setText(QStringLiteral("old name"));
    gLandeignHeiti = QStringLiteral("old name");
    click("cmdVista");
    EXPECT_TRUE(requestsAmong({649, 650}).isEmpty());
    ASSERT_EQ(requestsAmong({638}).size(), 1);
    EXPECT_TRUE(requestsAmong({638}).value(0).startsWith("638\t1\t123456;1000;01; 12 ;15;Íbúðarhúsalóð;L;0;"));
    EXPECT_EQ(c<QLineEdit>("txtHeita")->text(), "Álfhólsvegur 12A");
    EXPECT_EQ(gLandeignHeiti, "Álfhólsvegur 12A");
    EXPECT_EQ(hubName->text(), "Álfhólsvegur 12A");
    frmVMhl::unloadWindow();
}

// "Vista" with the location key (836) refused: the refusal is told with the key, the
// save goes on and registers the typed point (413), and the address stays unsaved for
// another try (which then needs no point).
TEST_F(Stofn2Addresses, Stofn2AddressesRefusedLocationKeyLeavesTheAddressUnsaved)
{
    korvall::test::BoxesInTheirOwnLoop boxLoop;
    // A point typed while the server refused it stays marked.
    server.on(413).prefix().sql(1403).once();
    typeCell(grid("sprHnit"), 2, 1, "356777");
    ASSERT_TRUE(window->breytthnit);
    server.on(638).prefix().reply({"4455201;"});
    server.on(836).prefix().result(5).once();
    // Typing the point has already sent a 413 that was refused, and the one-time rule is now used
    // up. Clearing here leaves only what "Vista" sends, and its own 413 is accepted.
    server.clearLog();
    boxes.clear();
    // The status line is blanked so that the text checked later must have been written by this
    // save.
    SkrifaStodulinu(QString());

    QTest::mouseClick(c<QPushButton>("cmdVista"), Qt::LeftButton);

    // Reduces each logged line to the code before its first tab, keeping the order sent, for
    // example "638 836 413". The log is read at each call, so the same lambda serves the second
    // press after the log is cleared.
    const auto sent = [&] {
        QStringList codes;
        for (const QString &line : requestsAmong({638, 836, 413}))
            codes << line.section(u'\t', 0, 0);
        return codes.join(u' ');
    };
    // The save goes on past the refused key: the point is registered all the same.
    EXPECT_EQ(sent(), "638 836 413");
    EXPECT_EQ(boxes.texts(), QStringList{"Ekki tókst að skrá/uppfæra staðgreini"});
    EXPECT_EQ(korvall::statusLineText(), "Staðgreinir: Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 836)");
    EXPECT_FALSE(window->breytthnit) << "the point is saved";
    EXPECT_FALSE(window->BuidAdVista) << "the address is not saved whole";

    // The next press saves the rest.
    server.clearLog();
    boxes.clear();
    QTest::mouseClick(c<QPushButton>("cmdVista"), Qt::LeftButton);
    // The one-time refusal of 836 is spent, so the key now goes through. No 413 follows, because
    // the first press saved the point and took its mark away.
    EXPECT_EQ(sent(), "638 836");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(window->breytthnit);
    EXPECT_TRUE(window->BuidAdVista);
}

TEST_F(Stofn2Addresses, Stofn2AddressesFurtherAddressThatExistsIsRefused)
{
    server.on(649).prefix().sql(268);
    click("cmdnyttstadfang");
    click("cmdVista");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa heiti þegar til");
    EXPECT_EQ(boxes.last().title, "Villa");
    // The refusal of 649 ends the save at once: no location key is sent and the list is not read
    // again. The number stays 0, so the address still counts as new.
    EXPECT_TRUE(requestsAmong({836, 648}).isEmpty());
    EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "0");
}

TEST_F(Stofn2Addresses, Stofn2AddressesDelete)
{
    // An answer of 0 queues no reply, as the own name is refused without a question; 6 is Yes and
    // 7 is No. The order matters: the own address is on show only at the start, and the deletion
    // that reads it back comes last.
    const struct
    {
        const char *name;
        int row;         // the address shown by a double click; 0 the own one
        int answer;      // to the question
        int result;      // of 653
        const char *box; // the last box
        bool sent;
        bool reloaded;
    } cases[] = {
        {"own name", 0, 0, 0, "Ekki er leyfilegt að eyða staðfangi landeignar!", false, false},
        {"answered No", 2, 7, 0, "Eyða staðfangi, 4455202, Hvammur", false, false},
        {"in use", 2, 6, 99, "Staðfang er í notkun, ekki hægt að eyða", true, false},
        {"deleted", 2, 6, 0, "Eyða staðfangi, 4455202, Hvammur", true, true},
    };
    auto *list = grid("sprStadfong");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.on(653, "4455202;1;").sql(k.result).once();
        if (k.row)
            doubleClickCell(list, 3, k.row);
        server.clearLog();
        boxes.clear();
        if (k.answer)
            boxes.answer(k.answer);
        click("cmdEyda");
        // The "in use" case shows two boxes, the question and then the refusal, so only the last
        // one is compared.
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(k.box));
        EXPECT_EQ(requestsAmong({653}), k.sent ? QStringList{"653\t0\t4455202;1;"} : QStringList());
        EXPECT_EQ(!requestsAmong({648}).isEmpty(), k.reloaded);
        if (k.reloaded) {
            EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "4455201");
            EXPECT_EQ(requestsAmong({652, 834, 414}),
                      QStringList({"652\t1\t4455201;1;", "834\t40\t4455201", "414\t1\t4455201;"}));
        }
        // The case answered No never sends 653 and leaves its one-time rule waiting. Without this
        // reset that rule, with result 0, could answer the next case, which needs 99. The defaults
        // and the parcel's rules must then be put back.
        server.clearRules();
        server.setDefault("0", "0");
        baseRules();
        parcelRules();
    }
}

TEST_F(Stofn2Addresses, Stofn2AddressesAnotherAddressBecomesTheName)
{
    auto *list = grid("sprStadfong");
    // The own name's box cannot be unticked.
    clickCell(list, 1, 1);
    EXPECT_TRUE(list->isChecked(1, 1));
    EXPECT_EQ(boxes.count(), 0);

    // Answered No, the click must leave everything as it was: the tick stays on row 1 and
    // HeinumLodar stays 4455201. Only the Yes below moves both and loads the other address into
    // the fields.
    boxes.answer(7);
    clickCell(list, 1, 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Gera þetta að heiti landeignar");
    EXPECT_FALSE(list->isChecked(1, 2));
    EXPECT_TRUE(list->isChecked(1, 1));
    EXPECT_EQ(window->HeinumLodar, "4455201");

    boxes.answer(6);
    clickCell(list, 1, 2);
    EXPECT_EQ(window->HeinumLodar, "4455202");
    EXPECT_TRUE(list->isChecked(1, 2));
    EXPECT_FALSE(list->isChecked(1, 1));
    EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "4455202");
    EXPECT_EQ(c<QLineEdit>("txtHeita")->text(), "Hvammur");
    EXPECT_TRUE(c<QLineEdit>("txtIHnum")->text().trimmed().isEmpty()) << "house number -1";
    EXPECT_EQ(c<QComboBox>("cboGotur")->currentData().toInt(), 42);
    // The new choice of name is not yet saved, so the form counts as having unsaved changes until
    // "Vista" is pressed.
    EXPECT_FALSE(window->BuidAdVista);
    EXPECT_EQ(requestsAmong({652, 834, 414}),
              QStringList({"652\t1\t4455202;1;", "834\t40\t4455202", "414\t1\t4455202;"}));
}

TEST_F(Stofn2Addresses, Stofn2AddressesPointIsSavedOnCellLeave)
{
    auto *hnit = grid("sprHnit");
    typeCell(hnit, 3, 2, "400999");
    // Only the north value of point 12 was typed, yet the request carries the whole point: the
    // untouched east value 356010 goes along with the new 400999.
    EXPECT_EQ(requestsAmong({413}), QStringList({"413\t1\t12;4455201;356010;400999;2;;321;;"}));
    EXPECT_FALSE(window->breytthnit);
}

TEST_F(Stofn2Addresses, Stofn2AddressesUnsavedPointStaysMarked)
{
    // A point of an address without a number yet, and one the server refuses: both
    // keep their mark, so that "Vista" and closing still see them.
    const struct
    {
        const char *name;
        bool newAddress;
        int result413;
        int boxes;
    } cases[] = {
        {"server refused", false, 1403, 1},
        {"address not saved yet", true, 0, 0},
    };
    auto *hnit = grid("sprHnit");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        if (k.newAddress)
            click("cmdnyttstadfang");
        server.clearRules();
        server.setDefault("0", "0");
        server.on(413).prefix().sql(k.result413);
        server.clearLog();
        boxes.clear();
        typeCell(hnit, 2, 1, "356777");
        // For an address without a number no 413 is sent at all, while for the saved one it is
        // sent and refused. The mark must survive in both cases.
        EXPECT_EQ(requestsAmong({413}).isEmpty(), k.newAddress);
        EXPECT_TRUE(window->breytthnit);
        EXPECT_EQ(boxes.count() > 0, k.boxes > 0);
    }
    // Closing now asks first.
    boxes.clear();
    boxes.answer(7);
    click("butTilbaka");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Hætta við breytingar ?");
    EXPECT_TRUE(frmStofn2::loaded());
}

TEST_F(Stofn2Addresses, Stofn2AddressesAltDDeletesAPoint)
{
    auto *hnit = grid("sprHnit");
    // The key goes to whichever widget holds the focus, as a real keystroke would, so the grid is
    // focused and the row made active first.
    const auto altD = [&](int row) {
        hnit->setFocus(Qt::MouseFocusReason);
        hnit->setActiveCell(2, row);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    };
    // Enter presses the default No.
    altD(1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Eyða viðkomandi hniti 356000,5:400100");
    EXPECT_EQ(boxes.last().title, "Eyða hniti");
    EXPECT_EQ(hnit->maxRows(), 3);
    EXPECT_TRUE(requestsAmong({859}).isEmpty());

    // Row 1 is deleted both times: once point 11 is gone, point 12 moves up into its place. The
    // row count falls from 3 to 2 to 1, the last being the empty row.
    for (int left : {2, 1}) {
        boxes.answer(6);
        altD(1);
        EXPECT_EQ(hnit->maxRows(), left);
    }
    EXPECT_EQ(requestsAmong({859}), QStringList({"859\t1\t11;", "859\t1\t12;"}));
    boxes.answer(6);
    altD(1);
    EXPECT_EQ(hnit->maxRows(), 1) << "one empty row stays";
    EXPECT_TRUE(hnit->text(1, 1).isEmpty());
}

TEST_F(Stofn2Addresses, Stofn2AddressesMapAddressIsBuiltFromNumbers)
{
    gKortasjaSlod = QStringLiteral("https://kort.example/sja?");
    QUrl opened;
    int gerd = 0;
    korvall::main::doors().frmBrowser = [&](int kind, const QUrl &address, const QString &,
                                            const std::function<void(const korvall::main::MapPoint &)> &receiver) {
        gerd = kind;
        opened = address;
        // The map answers before the click returns, so by the time of the checks its point is
        // already in the grid.
        receiver({QStringLiteral("356555.5"), QStringLiteral("400555"), QStringLiteral("4")});
    };
    // The second case builds on the first: the map's answer set the type to 4, hence tNum=4
    // instead of 1. With "1&a=b" as the east value both coordinates are left out, though the north
    // one is a number, and no extra parameter gets into the address.
    const struct
    {
        const char *name;
        const char *x; // typed into row 1's east cell first; null: as loaded
        const char *query;
    } cases[] = {
        {"the row's point, comma to point", nullptr,
         "sfNum=1000&bNum=01&Xhnit=356000.5&Yhnit=400100&tNum=1&lNum=123456&hNum=4455201"},
        {"not a number is no coordinate", "1&a=b",
         "sfNum=1000&bNum=01&tNum=4&lNum=123456&hNum=4455201"},
    };
    auto *hnit = grid("sprHnit");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        if (k.x) {
            server.on(413).prefix().sql(1403);
            hnit->setText(2, 1, QString::fromUtf8(k.x));
            gXhnit.clear();
        }
        hnit->setActiveCell(2, 1);
        clickCell(hnit, 5, 1);
        EXPECT_EQ(gerd, 5);
        EXPECT_EQ(opened.host(), "kort.example");
        EXPECT_EQ(opened.query(QUrl::FullyEncoded), QString::fromUtf8(k.query));
        EXPECT_EQ(hnit->text(2, 1), "356555.5") << "the map's point lands in the active row";
        EXPECT_EQ(hnit->comboIndex(4, 1), 4);
        EXPECT_TRUE(window->breytthnit);
    }
}

TEST_F(Stofn2Addresses, Stofn2AddressesGridsAreInertWhileViewing)
{
    // Cleared only after the form has opened, so the grids have to look at the flag on each key
    // press and click.
    gMaBreytaGognum = 0;
    auto *hnit = grid("sprHnit");
    hnit->setFocus(Qt::MouseFocusReason);
    hnit->setActiveCell(2, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);
    boxes.clear();
    clickCell(grid("sprStadfong"), 1, 2);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(window->HeinumLodar, "4455201");
}

// Uses the base fixture because the rule for 200 has to be in place before the parcel opens, and
// Stofn2Addresses opens it in SetUp.
TEST_F(Stofn2ChangeTest, Stofn2AddressesConfirmationSavesTheParcelsOwnAddress)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    ASSERT_TRUE(openParcel());
    showAddressTab();
    // A further address shown when "&Staðfesta" is pressed: the parcel's own address
    // is read back into the fields before the record is saved from them.
    server.on(638).prefix().reply({"4455201;"});
    doubleClickCell(grid("sprStadfong"), 3, 2);
    ASSERT_EQ(c<QLineEdit>("txtHeita")->text(), "Hvammur");
    clickTab(2);
    ASSERT_EQ(tab(), 2);
    server.clearLog();
    boxes.clear();
    c<QPushButton>("butLandnr_2")->click();

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    // The order is the point: 652 and 834 fetch address 4455201 again before 638 is built from the
    // fields. Were 638 sent first, it would carry "Hvammur", the address on show.
    const QStringList sent = requestsAmong({652, 834, 638});
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.value(0), "652\t1\t4455201;1;");
    EXPECT_EQ(sent.value(1), "834\t40\t4455201");
    EXPECT_TRUE(sent.value(2).startsWith("638\t1\t123456;1000;01; 12 ;15;")) << sent.value(2).toStdString();
    EXPECT_TRUE(sent.value(2).contains(";Álfhólsvegur;12;A;")) << sent.value(2).toStdString();
    EXPECT_TRUE(sent.value(2).contains(";4455201;")) << sent.value(2).toStdString();
    EXPECT_FALSE(sent.value(2).contains("Hvammur"));
    EXPECT_EQ(listModes, QList<int>{1});
    EXPECT_FALSE(frmStofn2::loaded()) << "a confirmed parcel closes the window";
}

// A point typed for a new address, which has no number to save it under yet, stays
// marked. Another address chosen with "No" to saving it, or an address deleted, reads
// that address's points into the grid; leaving them writes none of them: nobody typed
// them.
TEST_F(Stofn2Addresses, Stofn2AddressesPointsOfAnotherAddressAreNotSavedForTheOneLeft)
{
    server.on(414, "4455202;").reply({"21;357000;401000;1;;"});
    auto *hnit = grid("sprHnit");
    const struct
    {
        const char *name;
        std::function<void()> reload;
        const char *shown; // the first point's east coordinate after the reload
    } cases[] = {
        {"another address, not saved",
         [&] {
             boxes.answer(7); // "Ekki búið að vista breytingar á hniti. Viltu vista?"
             doubleClickCell(grid("sprStadfong"), 3, 2);
         },
         "357000"},
        {"an address deleted",
         [&] {
             // The new address has number 0, so a saved number is put in the field to give the
             // delete something to remove. Afterwards the parcel's own address is shown, with
             // 356000,5 as its first east value.
             c<QLineEdit>("txtIHeinum")->setText("4455202");
             boxes.answer(6); // "Eyða staðfangi, ..."
             click("cmdEyda");
         },
         "356000,5"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        click("cmdnyttstadfang");
        typeCell(hnit, 2, 1, "356777");
        ASSERT_TRUE(window->breytthnit);
        server.clearLog();
        boxes.clear();
        k.reload();
        ASSERT_EQ(hnit->text(2, 1), k.shown);

        server.clearLog();
        boxes.clear();
        activateMain();
        hnit->setFocus(Qt::MouseFocusReason);
        // Going from row 1 to row 2 leaves a cell, the moment at which a marked point is sent as
        // 413. Nothing may go out, since reading in the other points has dropped the mark.
        for (int row : {1, 2})
            clickCell(hnit, 2, row);
        QApplication::processEvents();
        EXPECT_EQ(requestsAmong({413}), QStringList());
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_FALSE(window->breytthnit);
    }
}
