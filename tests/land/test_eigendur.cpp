// The owners grid of the parcel window: the cell checks as a table, then the grid
// driven as a user drives it against the fake server, with the requests asserted.
#include "stofn2fixture.h"

#include "colors.h"
#include "eigendur.h"
#include "faerslur.h"
#include "landnumber.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using stofn2::Stofn2Test;
namespace D = korvall::land::EigDalkur;

namespace {

// Three owners as the server lists them: its field order is not the grid's.
const QStringList kOwners{
    QStringLiteral("001;1203774589;Jón Jónsson;50.5;50;11;A12;01/02/2001;03/04/2003;02/03/2002;12;"),
    QStringLiteral("002;2304805679;Anna Sigurðardóttir;25;25;11;;05/06/2005;07/08/2007;06/07/2006;12;"),
    QStringLiteral("003;5501692829;Hús ehf;24.5;25;14;B7;09/10/2009;11/12/2011;10/11/2010;15;"),
};

// The same day/month/year form as the grid's date cells, so a saved record that takes the current
// date can be compared as text.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Drives the owners grid with key and mouse events. openOwners comes first: it sets grid, which
// clickCell and row use, while type and key go to whatever widget has the focus. Tests that loop
// over cases unload the window after each one, so the next openOwners starts afresh.
class Owners : public Stofn2Test
{
protected:
    // The parcel 123456 on its owners tab, the grid open for changes.
    void openOwners(bool editable = true)
    {
        // Result 1 opens the grid for changes, 0 does not; the delete test uses 0 for its case
        // with the button hidden.
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(editable ? 1 : 0);
        server.on(286, "123456;").reply(kOwners);
        server.on(153, "1203774589").reply({"Jón Jónsson"});
        // The two parts of this name end up joined by a space: the saves below expect "Nýr
        // Eigandi".
        server.on(153, "0101302989").reply({"Nýr;Eigandi"});
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        c<QTabWidget>("tabStofnhluti")->setCurrentIndex(2);
        grid = c<SpreadGrid>("sprEigendur");
        grid->setFocus(Qt::MouseFocusReason);
        // Opening the window sends requests of its own. With the log and the status line emptied
        // here, a test sees just what its own actions cause.
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    // Types into the active cell as the user does (the first key opens its editor).
    static void type(const QString &text)
    {
        // The focus widget is looked up again for each character, because the editor opened by the
        // first key takes the focus from the grid.
        for (QChar ch : text)
            korvall::test::typeText(QApplication::focusWidget(), QString(ch));
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void clickCell(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }
    QStringList row(int r) const
    {
        QStringList out;
        for (int col = 1; col <= D::Fjoldi; ++col)
            out << grid->text(col, r);
        return out;
    }

    SpreadGrid *grid = nullptr;
};

} // namespace

TEST(OwnersChecks, OwnersCellChecks)
{
    // A fixed day keeps the purchase date's limit and the filled-in year the same on each run.
    const QDate day(2025, 6, 15);
    // Owner numbers are padded to three characters ("5" gives "005"). Dates are read day first and
    // given back month first: "05/03/2024" gives "03052024", "31/02/2024" falls back to the
    // month's last day, "02292024", and "05/03/" takes its year from day. A purchase date equal to
    // day passes and the day after is refused, while a date in 2030 passes in Skrandags.
    const struct
    {
        int col;
        const char *text;
        bool refused;
        const char *status;
        const char *box;
        const char *value; // nullptr: the cell stays
    } cases[] = {
        {D::Eignr, "5", false, "", "", "005"},
        {D::Eignr, "12", false, "", "", "012"},
        {D::Eignr, "123", false, "", "", nullptr},
        {D::Eignr, "1a", false, "", "", "01a"},
        {D::Eignr, "0", true, "Ólöglegt eigandanúmer", "", nullptr},
        {D::Eignr, "00", true, "Ólöglegt eigandanúmer", "", nullptr},
        {D::Eignr, "ab", true, "Ólöglegt eigandanúmer", "", nullptr},
        {D::Eignr, "  ", true, "Ólöglegt eigandanúmer", "", nullptr},
        {D::Kennitala, "120377458", true, "Ólögleg kennitala", "Ólögleg kennitala (120377458)", nullptr},
        {D::Kennitala, "1203774589", false, "", "", nullptr},
        {D::Nafn, "", false, "", "", nullptr},
        {D::Eignahlf, "12.5", false, "", "", nullptr},
        {D::Eignahlf, "abc", false, "", "", "0.0"},
        {D::Skattahlf, "", false, "", "", "0.0"},
        {D::Kaupdags, "05/03/2024", false, "", "", "03052024"},
        {D::Kaupdags, "31/02/2024", false, "", "", "02292024"},
        {D::Kaupdags, "05/03/", false, "", "", "03052025"},
        {D::Kaupdags, "15/06/2025", false, "", "", "06152025"},
        {D::Kaupdags, "16/06/2025", true, "Kaupdagsetning röng", "", "06162025"},
        {D::Kaupdags, " ", true, "Vantar kaupdagsetningu", "", nullptr},
        {D::Flutndags, "", false, "", "", nullptr},
        {D::Skrandags, "01/01/2030", false, "", "", "01012030"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.text);
        const auto svar = korvall::land::athugaEigandareit(c.col, QString::fromUtf8(c.text), day);
        EXPECT_EQ(svar.hafnad, c.refused);
        EXPECT_EQ(svar.stada, QString::fromUtf8(c.status));
        EXPECT_EQ(svar.kassi, QString::fromUtf8(c.box));
        // value_or("-") turns a missing value into a failed comparison that shows in the output,
        // since no case expects "-".
        if (c.value && !c.refused) {
            EXPECT_EQ(svar.gildi.value_or("-"), QString::fromUtf8(c.value));
        } else if (!c.value) {
            EXPECT_FALSE(svar.gildi.has_value());
        }
    }
}

TEST_F(Owners, OwnersLoadFromTheReplyFields)
{
    openOwners();
    ASSERT_EQ(grid->maxRows(), 4);
    // The reply's fifth field, 50, lands in column 7 and its last, 12, in column 8. The second and
    // third dates change places, and 50.5 is shown as "50,5000".
    EXPECT_EQ(row(1), QStringList({"001", "120377-4589", "Jón Jónsson", "50,5000", "11", "A12", "50,0000", "12",
                                   "01/02/2001", "02/03/2002", "03/04/2003"}));
    EXPECT_EQ(row(4), QStringList(D::Fjoldi, QString()));

    // The tab's edit rights set the whole grid's lock after the load; a reload locks
    // the owner numbers it loads.
    SaekjaEigendalista(QStringLiteral("123456"), LISTA_EIGENDUR_LANDS, window);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(grid->isLocked(D::Eignr, r), r < 4) << r;
    server.clearLog();

    // A failed list leaves one empty row; any window with the grid is served.
    server.on(163, "654321;").result(100);
    // The leading space is not sent: the request carries "654321;". This list kind asks with 163,
    // where the parcel's own list asks with 286.
    SaekjaEigendalista(QStringLiteral(" 654321"), LISTA_EIGENDUR_SKRAR, window);
    EXPECT_EQ(requests(), QStringList({"163\t40\t654321;"}));
    EXPECT_EQ(grid->maxRows(), 1);
    EXPECT_EQ(row(1), QStringList(D::Fjoldi, QString()));
}

// A new owner typed into the empty row gets a new owner's defaults; a change to a
// registered owner keeps its title codes and dates, also when its identity number is
// left on the way.
TEST_F(Owners, OwnersRowSaveSendsTheRowAndReloads)
{
    const QString d = today();
    const struct
    {
        const char *name;
        int row;
        int col;           // where typing starts
        const char *typed; // "|" takes the cell in with Tab
        // The codes and dates tell the cases apart: a new or replaced identity number gives 21 in
        // both code fields and today in all three dates, while the changed share keeps 11, 12 and
        // the dates that were loaded.
        QString saved;     // the row record of 647
    } cases[] = {
        {"new owner", 4, D::Eignr, "5|0101302989|",
         "005;010130-2989;Nýr Eigandi;;21;;;21;" + d + ";" + d + ";" + d + ";"},
        {"share of a registered owner, identity cell passed", 1, D::Eignahlf, "40|",
         "001;120377-4589;Jón Jónsson;40,0000;11;A12;50,0000;12;01/02/2001;02/03/2002;03/04/2003;"},
        {"identity number replaced", 2, D::Kennitala, "1203774589|",
         "002;120377-4589;Jón Jónsson;25,0000;21;;25,0000;21;" + d + ";" + d + ";" + d + ";"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        openOwners();
        grid->setActiveCell(c.col, c.row);
        // "5|0101302989|" splits into "5", "0101302989" and an empty last part, which is skipped
        // so that no extra Tab is pressed.
        for (const QString &part : QString::fromUtf8(c.typed).split(u'|')) {
            if (part.isEmpty())
                continue;
            type(part);
            key(Qt::Key_Tab);
        }
        if (c.col == D::Eignahlf) {
            // Back through the identity number, then away from the row.
            grid->setActiveCell(D::Kennitala, c.row);
            key(Qt::Key_Tab);
        }
        // The colour is checked before the row is left, because the save that follows reloads the
        // grid.
        EXPECT_EQ(grid->foreColor(c.col, c.row), korvall::standardColor(12));
        // The click must land in another row, as it is the row change that saves: row 1 is left
        // for row 2, the other rows for row 1.
        clickCell(D::Nafn, c.row == 1 ? 2 : 1);
        const QStringList sent = requestsOf(647);
        ASSERT_EQ(sent.size(), 1);
        // The record stands between the parcel's key and the acting user's number, 321, which
        // SetUp puts in gNotandanr.
        EXPECT_EQ(sent[0], "647\t0\t123456;" + c.saved + "321;");
        EXPECT_EQ(server.requestCodes().last(), 286) << "reloaded";
        EXPECT_EQ(korvall::statusLineText(), "Færslu breytt");
        frmStofn2::unloadWindow();
    }
}

TEST_F(Owners, OwnersRefusalsKeepTheCursorAndSendNothing)
{
    openOwners();
    // No owner number: the row move sends nothing, and tries again next time.
    grid->setActiveCell(D::Nafn, 4);
    type("Enginn");
    clickCell(D::Nafn, 1);
    EXPECT_EQ(korvall::statusLineText(), "Vantar eigandanúmer");
    // Without an owner number the cursor still moves and just the save is held back; the bad
    // identity number below keeps the cursor in its cell.
    EXPECT_EQ(grid->activeRow(), 1);

    grid->setActiveCell(D::Kennitala, 4);
    type("123456789");
    clickCell(D::Nafn, 2);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ólögleg kennitala (123456789)");
    EXPECT_EQ(korvall::statusLineText(), "Ólögleg kennitala");
    EXPECT_EQ(grid->activeCol(), D::Kennitala);
    EXPECT_EQ(grid->activeRow(), 4);
    // The log was last cleared in openOwners, so this covers both attempts, the name lookup (153)
    // included.
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(Owners, OwnersTabPastTheLastRowSavesAndLandsInTheNewRow)
{
    openOwners();
    grid->setActiveCell(D::Eignr, 4);
    type("7");
    key(Qt::Key_Tab);
    type("1203774589");
    // One Tab for each column from the identity number to the last; the final one steps out of the
    // row and sets off the save.
    for (int col = D::Kennitala; col <= D::Fjoldi; ++col)
        key(Qt::Key_Tab);
    // The order matters: the name lookup has to come before the save, and the reload after it.
    EXPECT_EQ(server.requestCodes(), QList<int>({153, 647, 286}));
    EXPECT_EQ(grid->activeCol(), D::Eignr);
    EXPECT_EQ(grid->activeRow(), grid->maxRows());
}

TEST_F(Owners, OwnersDelete)
{
    enum How { Button, AltD };
    const struct
    {
        const char *name;
        bool editable;
        int row;
        How how;
        int answer;       // 0: no question
        int result;       // 554's result
        // A reload (286) follows only a delete that succeeded; the refused case stops after 554.
        // The identity number goes out here without the hyphen that the row save's record has.
        QStringList sent;
        const char *status;
    } cases[] = {
        {"yes", true, 2, Button, 6, 0,
         {"554\t0\t123456;002;2304805679;Anna Sigurðardóttir;321;", "286\t40\t123456;"}, "Færslu eytt"},
        {"Alt+D", true, 3, AltD, 6, 0, {"554\t0\t123456;003;5501692829;Hús ehf;321;", "286\t40\t123456;"},
         "Færslu eytt"},
        {"no", true, 2, Button, 7, 0, {}, ""},
        {"refused", true, 1, Button, 6, 5, {"554\t0\t123456;001;1203774589;Jón Jónsson;321;"},
         "Tókst ekki að eyða færslu (5)"},
        {"the empty row", true, 4, Button, 0, 0, {}, "Enginn eigandi valinn"},
        {"Alt+D while the button is hidden", false, 2, AltD, 0, 0, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        openOwners(c.editable);
        server.on(554).result(c.result);
        grid->setActiveCell(D::Nafn, c.row);
        boxes.clear();
        // The answer is set before the press, because the question comes up while the press is
        // being handled.
        if (c.answer)
            boxes.answer(c.answer);
        // The loop variable c hides the fixture's lookup template c, hence this-> in the button's
        // lookup.
        if (c.how == Button)
            QTest::mouseClick(this->c<QPushButton>("butHenda"), Qt::LeftButton);
        else
            QTest::keyClick(grid, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(boxes.count(), c.answer ? 1 : 0);
        if (c.answer) {
            // Reading the row after the delete still gives the deleted owner's text, since the
            // scripted reload answers with the same three owners.
            EXPECT_EQ(boxes.last().text, "Eyða eiganda \n" + grid->value(1, c.row) + " " + grid->value(2, c.row)
                                             + " " + grid->value(3, c.row));
        }
        EXPECT_EQ(requests(), c.sent);
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.status));
        // After the reload the empty last row must still take a new owner number, unlike the
        // loaded rows.
        if (QString::fromUtf8(c.status) == "Færslu eytt") {
            EXPECT_FALSE(grid->isLocked(D::Eignr, grid->maxRows()));
        }
        frmStofn2::unloadWindow();
    }
}

TEST_F(Owners, OwnersRecallFillsAndSavesRowOne)
{
    // Eleven fields in the grid's column order, with the name left empty and old codes and dates,
    // so that the save shows which are replaced. It is set after SetUp, which clears it.
    gSidastiEigandi = QStringLiteral("009;010130-2989;;10,0000;11;X;10,0000;11;01/01/2020;01/01/2020;01/01/2020;");
    openOwners();
    key(Qt::Key_U, Qt::AltModifier);
    const QString d = today();
    // The name comes from the lookup, both codes go from 11 to 21 and the dates become today,
    // while the shares and the "X" stay as recalled. Comparing the whole log also fixes the order:
    // lookup, save, reload.
    EXPECT_EQ(requests(),
              QStringList({"153\t1\t0101302989",
                           "647\t0\t123456;009;010130-2989;Nýr Eigandi;10,0000;21;X;10,0000;21;" + d + ";" + d
                               + ";" + d + ";321;",
                           "286\t40\t123456;"}));
}
