// Link units of a valuation unit: the list, adding through AddTengi, removing with
// "&Eyða", driven as a user would against the fake server.
#include "linkunitfixture.h"

#include "addtengi.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tengieiningar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::test::typeText;
using linkunit::LinkUnits;
using linkunit::unitLine;
using valuationunit::WhenModal;

namespace {

// The list shows the valuation unit itself in red and every other row, blank ones included, in
// magenta. The tests compare both grid columns against these exact values.
const QColor kRed(255, 0, 0);
const QColor kMagenta(128, 0, 128);

// The unit itself (01 02 03) and two link units.
const QStringList kThree = {unitLine("01", "01", "01", "Geymsla"), unitLine("01", "02", "03", "Íbúð 0203"),
                            unitLine("02", "00", "01", "Bílskúr")};

// Adds through AddTengi, opened by press: floor and unit typed, Enter. Checks what the
// window offered.
void addThroughWindow(const std::function<void()> &press, const QString &hadEin, const QString &offeredMhl)
{
    // The handler has to be in place before press() is called, because the window it serves
    // appears during that call. It captures this function's locals by reference, which is sound as
    // it lives no longer than they do.
    WhenModal<AddTengi> user([&](AddTengi &w) {
        // Keys go to the active window, as the user's do.
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(w.windowTitle(), "Bæta við tengi-einingu");
        auto *land = w.findChild<QLabel *>("LandNr");
        EXPECT_EQ(land->text(), "L100200");
        EXPECT_EQ(land->property("tag").toString(), "100200");
        // The part is compared before anything is typed, so this is what the window filled in by
        // itself. It is left as it stands and becomes the middle of the lookup key.
        EXPECT_EQ(w.findChild<QLineEdit *>("fpMmhlnr")->text(), offeredMhl);
        auto *field = w.findChild<QLineEdit *>("MhlTxt");
        field->setFocus();
        typeText(field, hadEin);
        QTest::keyClick(field, Qt::Key_Return);
    });
    press();
    // Exactly one window per press. Without this count, a button that opened nothing would skip
    // all the checks inside the handler unnoticed.
    EXPECT_EQ(user.shown(), 1);
}

} // namespace

TEST_F(LinkUnits, ListMarksTheUnitItselfRedAndGrowsAsNeeded)
{
    // A row counts as the unit itself only when part, floor and unit all match 01 02 03. The rows
    // around it differ from it in one or more of these, so a comparison that left one out would
    // colour a wrong row red.
    const struct
    {
        QString line;
        QString designation;
        QString text;
        bool main;
    } units[] = {
        {unitLine("01", "01", "01", "Geymsla"), "01  01 01", "Geymsla", false},
        // Characters 7 to 26 only.
        {unitLine("01", "01", "02", "Íbúð á fyrstu hæð til vinstri"), "01  01 02", "Íbúð á fyrstu hæð ti", false},
        {unitLine("01", "02", "03", "Íbúð 0203"), "01  02 03", "Íbúð 0203", true},
        // Same floor and unit in another part: a link unit.
        {unitLine("02", "02", "03", "Bílskúr"), "02  02 03", "Bílskúr", false},
        {unitLine("01", "02", "04", "Geymsla 4"), "01  02 04", "Geymsla 4", false},
    };
    QStringList lines;
    for (const auto &u : units)
        lines << u.line;
    // More units than the grid shows at first.
    for (int i = 1; i <= 8; ++i)
        lines << unitLine("03", "01", QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), "Hesthús");
    // The answer must be registered before open(), as opening the window is what requests the
    // list.
    server.on(176, "2001234").reply(lines);
    open();
    grid = c<korvall::SpreadGrid>("EinSpread");

    EXPECT_EQ(sent({176}), QStringList{"176\t40\t2001234"});
    // Grid rows count from 1 and the table from 0, hence units[r - 1].
    for (int r = 1; r <= int(std::size(units)); ++r) {
        const auto &u = units[r - 1];
        EXPECT_EQ(grid->text(1, r), u.designation) << r;
        EXPECT_EQ(grid->text(2, r), u.text) << r;
        EXPECT_EQ(grid->text(3, r), "") << r;
        EXPECT_EQ(grid->foreColor(1, r), u.main ? kRed : kMagenta) << r;
        EXPECT_EQ(grid->foreColor(2, r), u.main ? kRed : kMagenta) << r;
        EXPECT_TRUE(grid->isLocked(1, r) && grid->isLocked(2, r)) << r;
    }
    // Five units from the table and eight from the loop make 13 rows; the last has i = 8, padded
    // to "08". Reading it back shows that the grid grew and lost nothing at the end.
    EXPECT_EQ(grid->text(1, 13), "03  01 08");
    EXPECT_EQ(grid->foreColor(1, 13), kMagenta);
    EXPECT_EQ(grid->headText(1), "Mhl. - ein");
}

TEST_F(LinkUnits, AddingLinksTheUnitIntoTheFirstEmptyRow)
{
    openWith(kThree);

    // "Til baka" (Escape) sends nothing.
    WhenModal<AddTengi> leaves([](AddTengi &w) {
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // Leaving the window must not even cause the lookup, so the whole request log is compared with
    // empty, not just the three requests of an addition.
    click("cmdTengja");
    EXPECT_EQ(leaves.shown(), 1);
    EXPECT_TRUE(server.requests().isEmpty());

    // The lookup key is land number, offered part, then floor and unit as typed: 100200 + 01 +
    // 0104.
    server.on(177, "100200010104").reply({unitLine("01", "01", "04", "Geymsla B12 og meira")});
    server.on(571).prefix();
    server.on(574).prefix();
    // The part offered is that of the first listed unit.
    addThroughWindow([this] { click("cmdTengja"); }, "0104", "01");

    // The order matters: 177 looks the unit up, 571 links it to 2001234, and 574 marks it with "+"
    // only once the link is made. Removal sends the same 574 key with "-".
    EXPECT_EQ(sent({177, 571, 574}), (QStringList{"177\t1\t100200010104",
                                                  "571\t0\t100200;01;01;04;R;0;T;0;2001234;",
                                                  "574\t0\t100200010104+"}));
    // The new unit lands in row 4, the first after the three listed, and row 5 stays blank, so it
    // was written once. An added name is cut to 10 characters, "Geymsla B1", where the list itself
    // keeps up to 20.
    EXPECT_EQ(rows(5), (QStringList{"01  01 01|Geymsla", "01  02 03|Íbúð 0203", "02  00 01|Bílskúr",
                                    "01  01 04|Geymsla B1", "|"}));
    EXPECT_EQ(grid->foreColor(1, 4), kMagenta);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LinkUnits, RefusedLookupOrLinkAddsNoRow)
{
    const struct
    {
        const char *name;
        // A code other than 0 ends the chain at that request: 100 on the lookup leaves 177 alone
        // in the log, 239 on the link leaves 177 and 571 but no 574.
        int lookupSql;   // 177
        int linkSql;     // 571
        QStringList sent;
    } cases[] = {
        {"unit not found", 100, 0, {"177\t1\t100200010101"}},
        // Registered as the lookup answered it (part 02).
        {"link refused", 0, 239, {"177\t1\t100200010101", "571\t0\t100200;02;01;01;R;0;T;0;2001234;"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearAnswers();
        openWith(kThree);
        // The answer names part 02 although part 01 was asked for. The difference tells whether
        // 571 is built from the answer or from what was typed.
        server.on(177).sql(c.lookupSql).reply({unitLine("02", "01", "01", "Skúr")});
        server.on(571).sql(c.linkSql);
        server.on(574);
        // Reset before each case, or a message left by the case before would satisfy the non-empty
        // check below.
        SkrifaStodulinu(QString());
        addThroughWindow([this] { click("cmdTengja"); }, "0101", "01");
        EXPECT_EQ(sent({177, 571, 574}), c.sent);
        // Nothing in the grid claims a link the server did not make.
        EXPECT_EQ(rows(4), (QStringList{"01  01 01|Geymsla", "01  02 03|Íbúð 0203", "02  00 01|Bílskúr", "|"}));
        EXPECT_FALSE(korvall::statusLineText().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(LinkUnits, ASeparatorInTheUnitToAddIsRefusedByName)
{
    using korvall::test::Entry;
    // The window's fields are plain text fields: they take the ";", the request does not.
    const struct
    {
        const char *field;
        QString text;
        QString label;
    } cases[] = {
        {"MhlTxt", "0;04", "Hæð-ein"},
        {"MhlTxt", "010;", "Hæð-ein"},
        {"fpMmhlnr", "0;", "Mhlnr"},
    };
    for (const auto &k : cases) {
        // Each way of entry is tried for each text, nine runs in all, since a check made only on
        // key presses would let pasted or dropped text through.
        for (const Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
            SCOPED_TRACE(std::string(k.field) + " " + k.text.toStdString() + " " + korvall::test::entryName(how));
            clearAnswers();
            openWith(kThree);
            boxes->clear();
            WhenModal<AddTengi> user([&](AddTengi &w) {
                QApplication::setActiveWindow(&w);
                auto *field = w.findChild<QLineEdit *>(QLatin1String(k.field));
                field->setFocus();
                // The part field arrives already filled with the offered part; without clearing it
                // the text would be added to "01".
                field->clear();
                korvall::test::enterText(field, k.text, how);
                // When the part is the field under test, floor and unit get a valid 0104, so the
                // refusal can only concern the part.
                if (field->objectName() != QLatin1String("MhlTxt")) {
                    auto *haedEin = w.findChild<QLineEdit *>("MhlTxt");
                    haedEin->setFocus();
                    typeText(haedEin, QStringLiteral("0104"));
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            click("cmdTengja");
            EXPECT_EQ(user.shown(), 1);
            EXPECT_TRUE(server.requests().isEmpty());
            // Comparing the whole list also proves that there was one box only, naming the field
            // by its label, for example „Mhlnr“, and not by its object name.
            EXPECT_EQ(boxes->texts(), QStringList{"Reitur „" + k.label + "“ inniheldur óleyfilegt tákn"});
            EXPECT_EQ(rows(4),
                      (QStringList{"01  01 01|Geymsla", "01  02 03|Íbúð 0203", "02  00 01|Bílskúr", "|"}));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

TEST_F(LinkUnits, RemovalRefusalsSendNothing)
{
    // Opened once for all the cases, as none of them may change the list; the row check at the end
    // of each holds them to that.
    openWith(kThree);
    const struct
    {
        const char *name;
        int row;
        int answer;  // to the question; 0: no question
        QString text;
        int style;
    } cases[] = {
        {"an empty row", 4, 0, "Veldu tengi-einingu fyrst", 64},
        {"the unit itself", 2, 0, "Það má ekki eyða aðaleiningu", 64},
        {"No to the question", 3, 7, "Viltu eyða tengi-einingu 02  00 01", 36},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        // An answer is set up only where a question is expected. The first two cases are turned
        // down before any question is asked.
        if (c.answer)
            boxes->answer(c.answer);
        clickCell(2, c.row);
        click("Command1");
        // Stops the test here if no box was shown, since the lines below read the last one.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, c.text);
        EXPECT_EQ(boxes->last().style, c.style);
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_EQ(rows(3), (QStringList{"01  01 01|Geymsla", "01  02 03|Íbúð 0203", "02  00 01|Bílskúr"}));
    }
}

TEST_F(LinkUnits, RemovalOutcomes)
{
    const QStringList all = {"01  01 01|Geymsla", "01  02 03|Íbúð 0203", "02  00 01|Bílskúr"};
    // Removing row 1 moves the rows below up by one and leaves row 3 blank, so no gap stays in the
    // middle of the list.
    const QStringList removed = {"01  02 03|Íbúð 0203", "02  00 01|Bílskúr", "|"};
    // The key is land number, the removed unit and the valuation unit run together: 100200 +
    // 010101 + 2001234. The 574 key below has no valuation unit and ends in "-".
    const QString sent575 = "575\t0\t1002000101012001234";
    const QString sent574 = "574\t0\t100200010101-";
    const struct
    {
        const char *name;
        int sql575;
        bool linkFails; // 575 meets a broken link (last: the link is gone after it)
        int sql574;
        QStringList sent;
        QStringList rows;
        QString status;     // the start of the status line
        QStringList boxes;  // after the question
    } cases[] = {
        {"removed", 0, false, 0, {sent575, sent574}, removed, "Færslu eytt", {}},
        {"575 refused", 239, false, 0, {sent575}, all, "Færsla til með sama lykil", {}},
        // The link was removed, so is its row; the refused mark keeps its message.
        {"574 refused", 0, false, 691, {sent575, sent574}, removed, "Tókst ekki að uppfæra færslu", {}},
        {"link fails", 0, true, 0, {sent575}, all, "", {"Samband rofið"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearAnswers();
        openWith(kThree);
        // Cleared after opening, so that the last switch read below comes from the removal and not
        // from filling the window.
        idleSwitches.clear();
        if (c.linkFails)
            server.on(575).linkFail("Samband rofið");
        else
            server.on(575).sql(c.sql575);
        server.on(574).sql(c.sql574);
        SkrifaStodulinu(QString());
        boxes->clear();
        // 6 agrees to the question and lets the removal go on; the refusal test answers 7 for No.
        boxes->answer(6);
        clickCell(1, 1);
        click("Command1");
        // 574 follows only a 575 that succeeded, so a refused or failed removal leaves the mark on
        // the unit untouched.
        EXPECT_EQ(sent({575, 574}), c.sent);
        // The idle timer runs again after the direct calls, whatever their outcome.
        ASSERT_FALSE(idleSwitches.isEmpty());
        EXPECT_TRUE(idleSwitches.last().startsWith("on:")) << idleSwitches.join(' ').toStdString();
        EXPECT_EQ(rows(3), c.rows);
        EXPECT_EQ(korvall::statusLineText().left(c.status.size()), c.status);
        ASSERT_GE(boxes->count(), 1);
        EXPECT_EQ(boxes->shown().first().text, "Viltu eyða tengi-einingu 01  01 01");
        // The question is always the first box; mid(1) drops it and leaves what came after, which
        // is nothing except when the link fails.
        EXPECT_EQ(boxes->texts().mid(1), c.boxes);
        if (c.linkFails) {
            EXPECT_EQ(boxes->last().style, 64);
        }
    }
}

TEST_F(LinkUnits, ReusedWindowKeepsNoRowOfTheUnitBefore)
{
    const struct
    {
        const char *name;
        int sql176; // for the next unit
        QStringList rows;
    } cases[] = {
        {"the next unit listed", 0, {"05  01 01|Verslun", "|", "|"}},
        {"the next unit's list refused", 100, {"|", "|", "|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearAnswers();
        // Registered after clearAnswers(), which would drop it. In the refused case the answer
        // still carries a line, and the grid must stay blank all the same.
        server.on(176, "2009999").sql(c.sql176).reply({unitLine("05", "01", "01", "Verslun")});
        openWith(kThree);
        // The same window filled for unit 05 01 01 of another part.
        gValinMhl = "05", gValinHaed = "01", gValinEining = "01";
        // Refills the open window without closing it. The chosen part, floor and unit are set
        // before the call because they decide which row turns red, here row 1.
        FyllaTengieiningar("2009999", window());
        EXPECT_EQ(rows(3), c.rows);
        // Row 2 held the former unit in red. Its colour must be reset along with its text, even
        // though the row is now blank.
        EXPECT_EQ(grid->foreColor(1, 2), kMagenta);
        if (c.sql176 == 0) {
            EXPECT_EQ(grid->foreColor(1, 1), kRed);
        }

        // The rows of the unit before are not offered for removal under this one.
        server.clearLog();
        boxes->clear();
        // Row 3 held 02 00 01 for the unit before. It must now act as an empty row: the same
        // message as for one, no question and no 575 or 574.
        clickCell(1, 3);
        click("Command1");
        EXPECT_EQ(boxes->texts(), QStringList{"Veldu tengi-einingu fyrst"});
        EXPECT_TRUE(sent({575, 574}).isEmpty());
    }
}
