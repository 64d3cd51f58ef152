// The search window driven as a user would: typing into its masked fields, Enter and
// its buttons, against the fake server; the requests sent and the lists shown.
#include "searchfixture.h"

#include "colors.h"
#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "maskededit.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

using korvall::SpreadGrid;
using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;

namespace {

// One reply line of 645/646: location key parts, land number, name, status and
// colour codes, displayed land number.
QString parcelHit(const QString &lod, const QString &landnr, const QString &street, const QString &nr,
                   int status, int colour)
{
    // The four-argument arg() fills %1 to %4 in one pass and writes the land number at both places
    // of %2, bare and after the "L". The two single calls then take the lowest marker left, status
    // before colour. With status 4 and colour 14 the line for 2000123 ends in
    // ";4;14;;0;L2000123;".
    return QStringLiteral("9100;00;%1;%2;Íbúðarlóð;G;540.5;m2;1;0;%3;%4;Lyngvíkurbær;%5;%6;;0;L%2;")
        .arg(lod, landnr, street, nr)
        .arg(status)
        .arg(colour);
}

// One reply line of 659.
QString nameHit(const QString &name, int i)
{
    // The three numbers start from different bases, so a test can tell from a value which field it
    // came from. For i = 2 they are 500002, 2000002 and 3000002. The name list shows them in
    // columns 4, 5 and 3, and choosing a name searches for the one from 2000000.
    return QStringLiteral("x;%1;%2;%3;Lyngvíkurbær;%4;")
        .arg(500000 + i)
        .arg(2000000 + i)
        .arg(name)
        .arg(3000000 + i);
}

// Gives each test an open, empty search window and a request log that starts at the test's own
// first action, so the tests can compare the whole log and not just look for one request in it.
class FrmLeitTest : public SearchTest
{
protected:
    // The base set-up has to come first, as it prepares the server and main window that the search
    // window is opened in. The log is cleared last, so whatever opening the window sends does not
    // count in a test's expected requests.
    void SetUp() override
    {
        SearchTest::SetUp();
        frmLeit::Birta();
        leit = frmLeit::loaded();
        ASSERT_NE(leit, nullptr);
        server.clearLog();
    }
    // Null as long as no parcel list window is loaded. A test that cannot be sure a search has
    // opened it checks for null before reading rows.
    SpreadGrid *landGrid() const { return frmVLand::loaded() ? frmVLand::loaded()->sprLand() : nullptr; }

    frmLeit *leit = nullptr;
};

TEST_F(FrmLeitTest, NumberSearchByEnterFillsTheListWithColours)
{
    // The reply is bound to the exact argument text "2000123; ;". The two parcels differ in
    // number, status and colour, so a row filled from the wrong line shows up in the checks below.
    server.on(646, QStringLiteral("2000123; ;"))
        .reply({parcelHit(QStringLiteral("00012345"), QStringLiteral("2000123"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("12"), 4, 14),
                parcelHit(QStringLiteral("00012346"), QStringLiteral("2000124"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("14"), 1, 0)});
    // Enabled beforehand so that finding it disabled after the search proves the search did it.
    mnuSiur->setEnabled(true);
    typeText(leit->txtPLandnr(), QStringLiteral("2000123"));
    pressEnter(leit->txtPLandnr());

    // Then the selection step for the first row, the one the list shows as chosen.
    EXPECT_EQ(requests(), (QStringList{"109\t0\t0", "646\t40\t2000123; ;", "311\t40\t2000123;",
                                       "346\t0\t0;2000123;%;2;", "351\t0\t2000123"}));
    EXPECT_FALSE(mnuSiur->isEnabled());
    ASSERT_NE(frmVLand::loaded(), nullptr);
    EXPECT_EQ(frmVLand::loaded()->ListaHamur, 3);
    EXPECT_TRUE(frmVLand::loaded()->butMeira()->isEnabled());
    SpreadGrid *g = landGrid();
    // Column 4 holds the displayed number with its "L", column 5 the street and house number
    // joined by a blank, and column 18 the bare land number, which is the one the selection step
    // sends.
    EXPECT_EQ(rows(g, {4, 5, 18}), (QStringList{QStringLiteral("L2000123|Lyngvíkurvegur 12|2000123"),
                                                 QStringLiteral("L2000124|Lyngvíkurvegur 14|2000124")}));
    // The status code picks the text colour and the colour code the background of the address
    // cell. Row 1 came with 4 and 14, row 2 with status 1.
    EXPECT_EQ(g->foreColor(5, 1), korvall::standardColor(4));
    EXPECT_EQ(g->backColor(5, 1), korvall::standardColor(14));
    EXPECT_EQ(g->foreColor(5, 2), korvall::standardColor(1));
}

TEST_F(FrmLeitTest, LocationKeyGetsAStarAndASemicolonInItsLotIsCleaned)
{
    // With no argument and prefix(), this answers both 645 requests of the test with the same
    // parcel, which is why both expected logs end in the same selection step.
    server.on(645).prefix().reply(
        {parcelHit(QStringLiteral("ab c"), QStringLiteral("2000200"), QStringLiteral("Sandvegur"), QStringLiteral("1"), 0, 0)});
    // The field refuses a typed ";"; a text put there by code still reaches the search.
    leit->txtPStadgr()->setText(QStringLiteral("910000ab;c"));
    QTest::mouseClick(leit->butLeita(), Qt::LeftButton);
    const QStringList step{"311\t40\t2000200;", "346\t0\t0;2000200;%;2;", "351\t0\t2000200"};
    // A semicolon separates the fields of a request, so the one inside the lot part becomes a
    // blank before sending. The cleaned key has 10 of the 14 characters of a full key, so a star
    // is added, and the key goes out twice.
    EXPECT_EQ(requests(), QStringList({"109\t0\t0", "645\t40\t910000ab c*;910000ab c*;"}) + step);

    server.clearLog();
    leit->butHreinsa_Click();
    // All 14 characters are given here (4 + 2 + 8), so the key is sent exactly as typed, without
    // the star.
    typeText(leit->txtPStadgr(), QStringLiteral("91000000012345"));
    pressEnter(leit->txtPStadgr());
    EXPECT_EQ(requests(), QStringList({"109\t0\t0", "645\t40\t91000000012345;91000000012345;"}) + step);
}

TEST_F(FrmLeitTest, EnterWalksEmptyFieldsAndAShortNumberIsRefused)
{
    // Enter in an empty field only passes the focus on, from street name to location key to number
    // and back to the street name. The log stays empty through the whole round.
    leit->txtHeiti()->setFocus();
    pressEnter(leit->txtHeiti());
    EXPECT_EQ(leit->focusWidget(), leit->txtPStadgr());
    pressEnter(leit->txtPStadgr());
    EXPECT_EQ(leit->focusWidget(), leit->txtPLandnr());
    pressEnter(leit->txtPLandnr());
    EXPECT_EQ(leit->focusWidget(), leit->txtHeiti());
    EXPECT_TRUE(requests().isEmpty());

    // Both counters get values other than zero here, so that the zeros read after the refused
    // search show a reset and not just their starting state.
    gMaBreyta = 1;
    frmVLand::instance()->SidaTeljari = 7;
    typeText(leit->txtPLandnr(), QStringLiteral("12345"));
    pressEnter(leit->txtPLandnr());
    ASSERT_EQ(boxes->count(), 1) << boxes->texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ekki rétt númer"));
    // A refused search has still selected the register and reset the counters.
    EXPECT_EQ(requests(), QStringList{"109\t0\t0"});
    EXPECT_EQ(gMaBreyta, 0);
    EXPECT_EQ(frmVLand::loaded()->SidaTeljari, 0);
    // The refused number stays in the field, so the user can correct it instead of typing it
    // again.
    EXPECT_EQ(leit->txtPLandnr()->unformattedText(), QStringLiteral("12345"));

    // With every field empty the search button complains about missing conditions, whereas Enter
    // in an empty field just moves on. The two must not be made to share one path without keeping
    // this difference.
    leit->butHreinsa_Click();
    QTest::mouseClick(leit->butLeita(), Qt::LeftButton);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Vantar skilyrði"));
}

// The number ("Auðkenni") takes one character of any kind, then digits; the location
// key takes digits where its mask has them. A character that has no place where it
// lands, typed or pasted, is refused as it comes and named with the field on the status
// line: never moved on to a later place that takes it, never sent.
TEST_F(FrmLeitTest, TheSearchKeysTakeOnlyWhatTheirPlacesTake)
{
    using korvall::test::Entry;
    // Empty replies are enough here, since the test looks only at what the field kept, what the
    // status line said and which search request went out.
    server.on(646).prefix().reply({});
    server.on(645).prefix().reply({});
    // Builds the whole expected status line from the field's caption, what the place accepts and
    // the refused character, for example: Reitur „Auðkenni“ tekur aðeins tölustaf, ekki „x“. The
    // caption goes through fromUtf8 because it holds letters outside ASCII.
    const auto tells = [](const char *field, const QString &takes, const QString &c) {
        return QStringLiteral("Reitur „") + QString::fromUtf8(field) + QStringLiteral("“ tekur aðeins ") + takes
            + QStringLiteral(", ekki „") + c + QStringLiteral("“");
    };
    enum Field { Number, Key };
    // Typing and pasting fail differently. A refused typed character is dropped and the rest goes
    // on, so "20x00123" leaves "2000123". A paste with one wrong character is refused whole and
    // the field stays empty. In the paste that is too long, "200012345", the ninth character "5"
    // is the one named, as the field holds 8. An empty "told" means the status line must stay
    // blank, and an empty "sent" means no search may go out.
    const struct
    {
        const char *what;
        Field field;
        Entry how;
        QString input;
        QString held; // the field's characters after
        QString told;
        QString sent; // the search's request, or none
    } cases[] = {
        {"a letter first is the number's own", Number, Entry::Typed, QStringLiteral("x123456"),
         QStringLiteral("x123456"), {}, QStringLiteral("646\t40\tx123456; ;")},
        {"a letter among the digits", Number, Entry::Typed, QStringLiteral("20x00123"), QStringLiteral("2000123"),
         tells("Auðkenni", QStringLiteral("tölustaf"), QStringLiteral("x")), QStringLiteral("646\t40\t2000123; ;")},
        {"a blank among the digits", Number, Entry::Typed, QStringLiteral("2 000123"), QStringLiteral("2000123"),
         tells("Auðkenni", QStringLiteral("tölustaf"), QStringLiteral(" ")), QStringLiteral("646\t40\t2000123; ;")},
        {"a sign among the digits", Number, Entry::Typed, QStringLiteral("2-000123"), QStringLiteral("2000123"),
         tells("Auðkenni", QStringLiteral("tölustaf"), QStringLiteral("-")), QStringLiteral("646\t40\t2000123; ;")},
        {"a fraction among the digits", Number, Entry::Typed, QStringLiteral("2½000123"), QStringLiteral("2000123"),
         tells("Auðkenni", QStringLiteral("tölustaf"), QStringLiteral("½")), QStringLiteral("646\t40\t2000123; ;")},
        {"a paste with a letter among the digits", Number, Entry::Pasted, QStringLiteral("20x0123"), {},
         tells("Auðkenni", QStringLiteral("tölustaf"), QStringLiteral("x")), {}},
        {"a paste longer than the field", Number, Entry::Pasted, QStringLiteral("200012345"), {},
         tells("Auðkenni", QStringLiteral("8 tákn"), QStringLiteral("5")), {}},
        {"a number pasted whole", Number, Entry::Pasted, QStringLiteral("F2000123"), QStringLiteral("F2000123"), {},
         QStringLiteral("646\t40\tF2000123; ;")},
        {"a letter among the key's digits", Key, Entry::Typed, QStringLiteral("9100x00"), QStringLiteral("910000"),
         tells("Greinitölur", QStringLiteral("tölustaf"), QStringLiteral("x")),
         QStringLiteral("645\t40\t910000*;910000*;")},
        {"the key's hyphens typed where they stand", Key, Entry::Typed, QStringLiteral("9100-00-0001"),
         QStringLiteral("9100000001"), {}, QStringLiteral("645\t40\t9100000001*;9100000001*;")},
        {"the key pasted as it is written", Key, Entry::Pasted, QStringLiteral("9100-00-00012345"),
         QStringLiteral("91000000012345"), {}, QStringLiteral("645\t40\t91000000012345;91000000012345;")},
        {"a paste with a blank among the key's digits", Key, Entry::Pasted, QStringLiteral("91 000"), {},
         tells("Greinitölur", QStringLiteral("tölustaf"), QStringLiteral(" ")), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one window, so each starts with emptied fields. Otherwise a street name
        // or number left from the case before could decide which search runs.
        leit->butHreinsa_Click();
        korvall::MaskedEdit *f = c.field == Number ? leit->txtPLandnr() : leit->txtPStadgr();
        f->setFocus();
        // Blanks the status line, or a message from the case before would be read as this one's.
        // Cases that expect no message depend on it.
        SkrifaStodulinu(QString());
        korvall::test::enterText(f, c.input, c.how);
        EXPECT_EQ(f->unformattedText(), c.held);
        EXPECT_EQ(korvall::statusLineText(), c.told);
        // Cleared after the input and before Enter, so a request sent while typing would not be
        // counted as the search.
        server.clearLog();
        pressEnter(f);
        QStringList sent;
        // Keeps the two search requests only. The register selection (109) that goes before a
        // search is left out, so a case can state one line or nothing.
        for (const QString &r : requests())
            if (r.startsWith(QLatin1String("645\t")) || r.startsWith(QLatin1String("646\t")))
                sent << r;
        EXPECT_EQ(sent, c.sent.isEmpty() ? QStringList() : QStringList{c.sent});
    }
}

// Keys a button lets through reach the window, which takes them as its fields do.
TEST_F(FrmLeitTest, EnterAndF5OnAButtonActAsInTheFields)
{
    // Only the last case below searches, so one parcel is enough. Its selection step adds requests
    // after the first two, which the comparison cuts off.
    server.on(646, QStringLiteral("2000123; ;"))
        .reply({parcelHit(QStringLiteral("00012345"), QStringLiteral("2000123"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("12"), 0, 0)});
    struct Case
    {
        const char *what;
        int key;
        const char *number;
        bool onButton;
        QStringList sent;      // the first requests
        bool comboFocused;
    };
    // F5 must move the focus to the cmbSveit box from a field and from a button alike, without
    // sending anything. Enter on a button searches only if a field holds something.
    const Case cases[] = {
        {"F5 in a field", Qt::Key_F5, "", false, {}, true},
        {"F5 on a button", Qt::Key_F5, "", true, {}, true},
        {"Enter on a button, fields empty", Qt::Key_Return, "", true, {}, false},
        {"Enter on a button, a number", Qt::Key_Return, "2000123", true, {"109\t0\t0", "646\t40\t2000123; ;"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        leit->butHreinsa_Click();
        typeText(leit->txtPLandnr(), QString::fromUtf8(c.number));
        // The two branches have unrelated pointer types, so one is cast to QWidget to give the
        // conditional expression a common type.
        QWidget *target = c.onButton ? static_cast<QWidget *>(leit->butHreinsa()) : leit->txtPLandnr();
        // The button that gets the focus is the one that empties the fields. If Enter pressed it
        // instead of reaching the window, the number would be gone and the expected 646 request
        // could not carry it.
        target->setFocus();
        server.clearLog();
        QTest::keyClick(target, Qt::Key(c.key));
        EXPECT_EQ(requests().mid(0, 2), c.sent);
        EXPECT_EQ(main->focusWidget() == cmbSveit, c.comboFocused);
        if (c.sent.isEmpty()) {
            EXPECT_EQ(leit->txtPLandnr()->unformattedText(), QString::fromUtf8(c.number));
        }
    }
}

TEST_F(FrmLeitTest, FailedOrEmptySearchClearsTheListAndSaysSo)
{
    server.on(646, QStringLiteral("2000123; ;"))
        .reply({parcelHit(QStringLiteral("00012345"), QStringLiteral("2000123"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("12"), 0, 0)});
    // Three ways for the server to find nothing: an SQL code of 100, a result of 1, and a result
    // of 0 without any reply lines. The user must see the same outcome for each.
    server.on(646, QStringLiteral("2999999; ;")).sql(100);
    server.on(646, QStringLiteral("2888888; ;")).result(1);
    server.on(646, QStringLiteral("2777777; ;")).result(0);

    for (const char *missing : {"2999999", "2888888", "2777777"}) {
        // Every round first fills the list with one parcel again. Without that row, an empty list
        // after the failing search would prove nothing about clearing.
        leit->butHreinsa_Click();
        typeText(leit->txtPLandnr(), QStringLiteral("2000123"));
        pressEnter(leit->txtPLandnr());
        ASSERT_EQ(landGrid()->maxRows(), 1);

        leit->butHreinsa_Click();
        typeText(leit->txtPLandnr(), QString::fromLatin1(missing));
        pressEnter(leit->txtPLandnr());
        EXPECT_EQ(landGrid()->maxRows(), 0) << missing;
        // Besides the row count, the cell itself is read, so text of the old parcel left behind in
        // row 1 is caught too.
        EXPECT_TRUE(landGrid()->text(4, 1).isEmpty()) << missing;
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Fann ekki færslu")) << missing;
    }
}

TEST_F(FrmLeitTest, StreetSearchPagesWithoutRepeatingNames)
{
    QStringList first;
    for (int i = 1; i <= 150; ++i)
        first << nameHit(QStringLiteral("Lyngvíkurvegur %1").arg(i), i);
    // The second field is the name searched for and the third the key to start from, equal on the
    // first page. The next page starts from the last name shown with its house number raised by
    // one: after "Lyngvíkurvegur 150" comes "Lyngvíkurvegur 151".
    server.on(659, QStringLiteral("9100*;Lyngvík;Lyngvík;1;")).reply(first);
    server.on(659, QStringLiteral("9100*;Lyngvík;Lyngvíkurvegur 151;1;"))
        .reply({nameHit(QStringLiteral("Lyngvíkurvegur 151"), 151), nameHit(QStringLiteral("Lyngvíkurtún"), 152)});
    // A name without a house number does not move the start key: the server sends
    // the same name again with the next one.
    server.on(659, QStringLiteral("9100*;Lyngvík;Lyngvíkurtún;1;"))
        .reply({nameHit(QStringLiteral("Lyngvíkurtún"), 152), nameHit(QStringLiteral("Lyngvíkurvað 2a"), 153)});
    // A house number with a letter is not raised either, so "Lyngvíkurvað 2a" is asked for as it
    // stands and comes back alone. This is the case where a page brings nothing new.
    server.on(659, QStringLiteral("9100*;Lyngvík;Lyngvíkurvað 2a;1;"))
        .reply({nameHit(QStringLiteral("Lyngvíkurvað 2a"), 153)});

    typeText(leit->txtHeiti(), QStringLiteral("Lyngvík"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(names->txtHeiti()->text(), QStringLiteral("Lyngvík"));
    SpreadGrid *g = names->sprHeiti();
    EXPECT_EQ(g->maxRows(), 150);
    EXPECT_EQ(rows(g, {1, 2, 3, 4, 5}).first(),
              QStringLiteral("Lyngvíkurvegur 1|Lyngvíkurbær|3000001|500001|2000001"));

    // Each press fetches one page and drops the name already shown. The first adds two names
    // (152), the second sends two of which one is known (153), and the third sends only the known
    // one, so the count stays at 153.
    QTest::mouseClick(names->Command2(), Qt::LeftButton);
    EXPECT_EQ(g->maxRows(), 152);
    QTest::mouseClick(names->Command2(), Qt::LeftButton);
    EXPECT_EQ(g->maxRows(), 153);
    QTest::mouseClick(names->Command2(), Qt::LeftButton);
    EXPECT_EQ(g->maxRows(), 153);
    EXPECT_EQ(rows(g, {1}).mid(149), (QStringList{QStringLiteral("Lyngvíkurvegur 150"), QStringLiteral("Lyngvíkurvegur 151"),
                                                  QStringLiteral("Lyngvíkurtún"), QStringLiteral("Lyngvíkurvað 2a")}));
    // The register is selected once, by the search itself. Fetching further pages sends only 659.
    EXPECT_EQ(requests(), (QStringList{"109\t0\t0", "659\t40\t9100*;Lyngvík;Lyngvík;1;",
                                       "659\t40\t9100*;Lyngvík;Lyngvíkurvegur 151;1;",
                                       "659\t40\t9100*;Lyngvík;Lyngvíkurtún;1;",
                                       "659\t40\t9100*;Lyngvík;Lyngvíkurvað 2a;1;"}));
}

TEST_F(FrmLeitTest, StreetTextIsCleanedAndAFailedNewSearchEmptiesTheNameList)
{
    // In a street text the first semicolon becomes a blank and the second a comma, so "a;b;c"
    // turns into "a b,c". The cleaned text is also written back to the field, so the user sees
    // what was searched for.
    server.on(659, QStringLiteral("9100*;a b,c;a b,c;1;")).reply({nameHit(QStringLiteral("Abcvegur 1"), 1)});
    server.on(659, QStringLiteral("9100*;Engin;Engin;1;")).sql(100);
    leit->txtHeiti()->setText(QStringLiteral("a;b;c"));
    QTest::mouseClick(leit->butLeita(), Qt::LeftButton);
    EXPECT_EQ(leit->txtHeiti()->text(), QStringLiteral("a b,c"));
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->sprHeiti()->maxRows(), 1);

    // The new search starts from the name list's own field this time, with one row from the
    // previous search still showing, which the failure has to remove.
    names->txtHeiti()->clear();
    typeText(names->txtHeiti(), QStringLiteral("Engin"));
    pressEnter(names->txtHeiti());
    EXPECT_EQ(names->sprHeiti()->maxRows(), 0);
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Fann ekki færslu"));
    // Nothing to continue from or to choose.
    server.clearLog();
    // With no rows there is no last name to build a start key from and no row to choose, so both
    // buttons must do nothing rather than send a request with empty fields.
    QTest::mouseClick(names->Command2(), Qt::LeftButton);
    QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(FrmLeitTest, TheFirstNameIsChosenWithoutMovingToIt)
{
    server.on(659).prefix().reply({nameHit(QStringLiteral("Lyngvíkurvegur 1"), 1)});
    // The chosen name is looked up by 2000001, while the parcel that comes back has land number
    // 3000001. The different numbers show that the list displays the reply and not the number
    // searched for.
    server.on(646, QStringLiteral("2000001; ;"))
        .reply({parcelHit(QStringLiteral("00000001"), QStringLiteral("3000001"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("1"), 2, 0)});
    typeText(leit->txtHeiti(), QStringLiteral("Lyngvík"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->sprHeiti()->activeRow(), 1);
    server.clearLog();
    QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);

    // value(0) gives an empty string if nothing was sent, so the check fails with a readable
    // message instead of reading past the end of the list.
    EXPECT_EQ(requests().value(0), QStringLiteral("646\t40\t2000001; ;"));
    ASSERT_NE(landGrid(), nullptr);
    EXPECT_EQ(rows(landGrid(), {4, 18}), QStringList{"L3000001|3000001"});
    EXPECT_EQ(landGrid()->activeRow(), 1);
}

TEST_F(FrmLeitTest, ChoosingANameFillsTheParcelListAndClosingShowsTheSearchWindow)
{
    server.on(659).prefix().reply({nameHit(QStringLiteral("Lyngvíkurvegur 1"), 1),
                                   nameHit(QStringLiteral("Lyngvíkurvegur 2"), 2)});
    server.on(646, QStringLiteral("2000002; ;"))
        .reply({parcelHit(QStringLiteral("00000002"), QStringLiteral("3000002"), QStringLiteral("Lyngvíkurvegur"),
                           QStringLiteral("2"), 2, 0)});
    typeText(leit->txtHeiti(), QStringLiteral("Lyngvík"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    // Moves off the first row, so the request for 2000002 shows that the active row is used. Enter
    // in the grid then has to do the same as the choose button.
    names->sprHeiti()->setActiveCell(1, 2);
    server.clearLog();
    QTest::keyClick(names->sprHeiti(), Qt::Key_Return);

    EXPECT_EQ(requests(), (QStringList{"646\t40\t2000002; ;", "311\t40\t3000002;", "346\t0\t0;3000002;%;2;",
                                       "351\t0\t3000002"}));
    ASSERT_NE(frmVLand::loaded(), nullptr);
    EXPECT_EQ(frmVLand::loaded()->ListaHamur, 3);
    EXPECT_EQ(rows(landGrid(), {4, 18}), QStringList{"L3000002|3000002"});
    EXPECT_TRUE(names->isVisible());

    // Cancelling hides the search window, whose parent widget is its frame in the main window. It
    // has to be hidden here for its return after the name list closes to mean anything.
    leit->butHaetta_Click();
    EXPECT_FALSE(leit->parentWidget()->isVisible());
    QTest::mouseClick(names->TilBakaCMD(), Qt::LeftButton);
    // Closing leaves the name list to be destroyed by a deferred delete. The test has no running
    // event loop to do that, so it is carried out here before loaded() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVHeiti::loaded(), nullptr);
    ASSERT_NE(frmLeit::loaded(), nullptr);
    EXPECT_TRUE(frmLeit::loaded()->parentWidget()->isVisible());
}

} // namespace

namespace {

TEST_F(FrmLeitTest, CloseAllAndSearchAgainShowsAFreshWindow)
{
    // Leaves text in the old window, so that an empty field at the end shows the fields really are
    // new.
    typeText(leit->txtPLandnr(), QStringLiteral("2000"));
    // The main window's "close all and show search": every child closes, then the
    // search window is shown again with its fields cleared.
    for (QMdiSubWindow *sub : mdi->subWindowList())
        sub->close();
    // Opened before the deferred deletes run, while the closed window may still exist. The new
    // window must not be the old one brought back.
    frmLeit::Birta();
    frmLeit *fresh = frmLeit::loaded();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, leit);
    // Destroys the closed windows, so leit must not be used from here on. The old window's end
    // must also leave loaded() pointing at the new one, which the next line checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmLeit::loaded(), fresh);
    EXPECT_TRUE(fresh->parentWidget()->isVisible());
    EXPECT_TRUE(fresh->txtPLandnr()->unformattedText().isEmpty());
}

} // namespace
