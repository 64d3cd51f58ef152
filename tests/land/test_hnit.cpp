// The coordinate points of an address: saving a grid row and loading the grid, on a
// small window that has only the name-number field and the coordinate grid.
#include "boxes.h"
#include "cellformat.h"
#include "faerslur.h"
#include "hnit.h"
#include "linkfixture.h"
#include "numberedit.h"
#include "oracle.h"
#include "spreadgrid.h"

#include <QStringList>
#include <QWidget>
#include <memory>

using korvall::CellFormat;
using korvall::SpreadGrid;
using korvall::test::BoxAnswers;
namespace land = korvall::land;
namespace HD = korvall::land::HnitDalkur;

namespace {

// The place in the list is the type number on the wire: index 2, "Inngangur mannvirkis", is sent
// and read as 2. Reordering the list would change what the expected requests and rows mean.
const QStringList kTegundir{QStringLiteral("Óskilgreint"),
                            QStringLiteral("Miðpunktur mannvirkis"),
                            QStringLiteral("Inngangur mannvirkis"),
                            QStringLiteral("Aðkoma landeignar"),
                            QStringLiteral("Innan afmörkunar landeignar"),
                            QStringLiteral("Innan áætlaðs byggingarreits")};

// One grid row as the user left it; tegund -1: no type picked.
struct Row
{
    // The texts go into the cells as they are, so a case can hold what a user might leave there,
    // such as a lone space or a decimal comma.
    const char *stadnr;
    const char *x;
    const char *y;
    int tegund;
    const char *athugasemd;
};

// The routines under test get nothing but the window, so the fixture builds the two children they
// work on, with their object names. Results are read back in four places: the grid, the server's
// log, the boxes shown, and the globals gXhnit and gYhnit.
class Hnit : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // A request without a rule of its own is answered with "0", which is why
        // SavesTheRowAskedForAmongSeveral can save without setting a rule for 413.
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        window = std::make_unique<QWidget>();
        // The window is the parent of the field and the grid and deletes them, so the raw pointers
        // are good only until TearDown resets the window.
        heinum = new korvall::NumberEdit(korvall::NumberEdit::Integer, window.get());
        heinum->setObjectName(QStringLiteral("txtIHeinum"));
        heinum->setText(QStringLiteral("1234567"));
        grid = new SpreadGrid(window.get());
        grid->setObjectName(QStringLiteral("sprHnit"));
        grid->setMaxCols(HD::Athugasemd);
        grid->setMaxRows(1);
        grid->setColumnFormat(HD::Tegund, CellFormat::combo(kTegundir));
        grid->setColumnFormat(HD::Kort, CellFormat::button(QStringLiteral("Opna")));
        // The globals start with texts that are no coordinates. A test can then tell a value left
        // alone from one that was emptied or overwritten.
        gXhnit = QStringLiteral("fyrra X");
        gYhnit = QStringLiteral("fyrra Y");
    }
    void TearDown() override
    {
        window.reset();
        gXhnit.clear();
        gYhnit.clear();
        LinkTest::TearDown();
    }

    // The grid grows to take row r but is not made smaller here. A test that reuses the grid sets
    // the number of rows back itself, or old rows would show up in rows().
    void put(int r, const Row &row)
    {
        if (grid->maxRows() < r)
            grid->setMaxRows(r);
        grid->setText(HD::Stadnr, r, QString::fromUtf8(row.stadnr));
        grid->setText(HD::Austur, r, QString::fromUtf8(row.x));
        grid->setText(HD::Nordur, r, QString::fromUtf8(row.y));
        // The type is set by its index, while rows() reads the cell's text: index 2 reads back as
        // "Inngangur mannvirkis" and -1 as an empty text.
        grid->setComboIndex(HD::Tegund, r, row.tegund);
        grid->setText(HD::Athugasemd, r, QString::fromUtf8(row.athugasemd));
    }

    // Every row as "stadnr|X|Y|type|comment".
    QStringList rows() const
    {
        QStringList all;
        for (int r = 1; r <= grid->maxRows(); ++r) {
            QStringList cells;
            // The Kort column is left out, as it holds only a button.
            for (int c : {int(HD::Stadnr), int(HD::Austur), int(HD::Nordur), int(HD::Tegund), int(HD::Athugasemd)})
                cells << grid->text(c, r);
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }

    BoxAnswers boxes;
    std::unique_ptr<QWidget> window;
    korvall::NumberEdit *heinum = nullptr;
    SpreadGrid *grid = nullptr;
};

QStringList utf8(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

} // namespace

TEST_F(Hnit, SavesARowOrRefusesIt)
{
    struct Case
    {
        const char *name;
        const char *heinum;
        Row row;
        // The two codes are separate, and either one can refuse the save: SQL code 3114 with
        // result 0 fails, and so does SQL code 0 with result 5.
        const char *sql;      // the answer to 413: SQL code ("0" success)
        const char *result;   // and result code
        bool saved;
        QStringList requests; // the log, 413 and its reload
        QStringList boxes;    // texts of every box shown, in order
        // The coordinates expected in the globals are those of the row as soon as the request has
        // been sent, even when the server refuses it. They stay "fyrra" only where nothing was
        // sent.
        const char *gX;
        const char *gY;
        const char *row1;     // row 1 afterwards
    };
    // The number 77 comes only from the answer to 414, so finding it in the row proves that the
    // grid was read again after the save.
    const char *reloaded = "77|500.5|600.25|Inngangur mannvirkis|";
    // Without a name number nothing is sent and no box is shown, but a lone coordinate is told to
    // the user, and a space counts as no coordinate. An empty point number goes as 0 and brings a
    // reload; 31 does not. Texts are changed for the wire only: "a;b;c" is sent as "a b,c" and
    // "500,5" as "500.5", while the cells keep what was typed.
    const Case cases[] = {
        {"no name number yet", "0", {"", "500.5", "600.25", 2, ""}, "0", "0", false, {}, {},
         "fyrra X", "fyrra Y", "|500.5|600.25|Inngangur mannvirkis|"},
        {"no name number at all", "", {"", "500.5", "600.25", 2, ""}, "0", "0", false, {}, {},
         "fyrra X", "fyrra Y", "|500.5|600.25|Inngangur mannvirkis|"},
        {"X without Y", "1234567", {"", "500.5", "", 2, ""}, "0", "0", false, {},
         utf8({"Ekki búið að skrá hnit"}), "fyrra X", "fyrra Y", "|500.5||Inngangur mannvirkis|"},
        {"Y without X", "1234567", {"31", " ", "600.25", 2, ""}, "0", "0", false, {},
         utf8({"Ekki búið að skrá hnit"}), "fyrra X", "fyrra Y", "31| |600.25|Inngangur mannvirkis|"},
        {"new point is sent as 0 and reloaded", "1234567", {"", "500.5", "600.25", 2, ""}, "0", "0", true,
         utf8({"413\t1\t0;1234567;500.5;600.25;2;;105;;", "414\t1\t1234567;"}), {}, "500.5", "600.25",
         reloaded},
        {"point number 0 is a new point", "1234567", {"0", "500.5", "600.25", 2, ""}, "0", "0", true,
         utf8({"413\t1\t0;1234567;500.5;600.25;2;;105;;", "414\t1\t1234567;"}), {}, "500.5", "600.25",
         reloaded},
        {"existing point is not reloaded", "1234567", {"31", "500.5", "600.25", 4, "við hlið"}, "0", "0", true,
         utf8({"413\t1\t31;1234567;500.5;600.25;4;við hlið;105;;"}), {}, "500.5", "600.25",
         "31|500.5|600.25|Innan afmörkunar landeignar|við hlið"},
        {"semicolons of the comment do not split the record", "1234567", {"31", "1", "2", 1, "a;b;c"}, "0", "0",
         true, utf8({"413\t1\t31;1234567;1;2;1;a b,c;105;;"}), {}, "1", "2", "31|1|2|Miðpunktur mannvirkis|a;b;c"},
        {"decimal comma goes as a point", "1234567", {"31", "500,5", "600,25", 0, ""}, "0", "0", true,
         utf8({"413\t1\t31;1234567;500.5;600.25;0;;105;;"}), {}, "500.5", "600.25",
         "31|500,5|600,25|Óskilgreint|"},
        {"no type picked is type 0", "1234567", {"31", "1", "2", -1, ""}, "0", "0", true,
         utf8({"413\t1\t31;1234567;1;2;0;;105;;"}), {}, "1", "2", "31|1|2||"},
        {"refused: the code field is the message", "1234567", {"", "500.5", "600.25", 2, ""}, "3114", "0", false,
         utf8({"413\t1\t0;1234567;500.5;600.25;2;;105;;"}), utf8({"sqlvilla 3114"}), "500.5",
         "600.25", "|500.5|600.25|Inngangur mannvirkis|"},
        // No SQL code to show: the wire tells the refusal by its cause.
        {"refused by the result alone", "1234567", {"31", "500.5", "600.25", 2, ""}, "0", "5", false,
         utf8({"413\t1\t31;1234567;500.5;600.25;2;;105;;"}), {}, "500.5", "600.25",
         "31|500.5|600.25|Inngangur mannvirkis|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ending the action can bring up a box still owed to the round before, so it has to come
        // ahead of boxes.clear(), or that box would be counted in this case.
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.clearLog();
        boxes.clear();
        server.on(413).sql(QString::fromLatin1(c.sql)).result(QString::fromLatin1(c.result));
        // The answer to a reload is ready in every case. A reload where none is expected would
        // then show twice, as an extra request and as row 77 in the grid.
        server.on(414).reply({QStringLiteral("77;500.5;600.25;2;;")});
        gXhnit = QStringLiteral("fyrra X");
        gYhnit = QStringLiteral("fyrra Y");
        heinum->setText(QString::fromUtf8(c.heinum));
        // The grid is reused, so it is cut back to one row, and put then overwrites all the cells
        // that rows() compares.
        grid->setMaxRows(1);
        put(1, c.row);

        EXPECT_EQ(land::VistaHnitalinu(window.get(), 1), c.saved);
        // The whole log is compared in order: the save comes first, and the reload follows only
        // for a new point that was accepted.
        EXPECT_EQ(server.requestLines(), c.requests);
        EXPECT_EQ(boxes.texts(), c.boxes);
        if (!c.boxes.isEmpty()) {
            // The frame's box tells an SQL code once; the window's own box what the
            // frame did not tell.
            EXPECT_EQ(boxes.last().style, c.boxes.last().startsWith(QLatin1String("Ekki"))       ? 48
                                          : c.boxes.last().startsWith(QLatin1String("sqlvilla")) ? 16
                                                                                                 : 0);
        }
        EXPECT_EQ(gXhnit, QString::fromUtf8(c.gX));
        EXPECT_EQ(gYhnit, QString::fromUtf8(c.gY));
        EXPECT_EQ(rows(), QStringList{QString::fromUtf8(c.row1)});
    }
    // The last refusal, with no SQL code, is told by the wire as its action ends.
    boxes.clear();
    // The box names the result 5 and the request 413 of the table's last case. That case has to
    // stay last: with another after it, its action would end inside the loop and boxes.clear()
    // would drop the box.
    korvall::test::endUserAction();
    EXPECT_EQ(boxes.texts(), utf8({"Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 413)"}));
}

TEST_F(Hnit, SavesTheRowAskedForAmongSeveral)
{
    // Both rows are complete and could be saved, so the single request with 32 shows that the row
    // argument decides and that row 1 is not sent along.
    put(1, {"31", "1", "2", 1, ""});
    put(2, {"32", "3", "4", 3, "annar"});
    EXPECT_TRUE(land::VistaHnitalinu(window.get(), 2));
    EXPECT_EQ(server.requestLines(), utf8({"413\t1\t32;1234567;3;4;3;annar;105;;"}));
    EXPECT_EQ(gXhnit, QStringLiteral("3"));
    // Row 3 lies beyond the two rows of the grid. The call returns false, and the log still holds
    // only the request for row 2.
    EXPECT_FALSE(land::VistaHnitalinu(window.get(), 3)); // no such row
    EXPECT_EQ(server.requestLines().size(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Hnit, LoadsTheGridOrSaysWhyNot)
{
    // The number of rows afterwards tells the outcomes apart. The grid starts with two: an answer
    // with three points makes it three, an answer without points leaves one empty row, and an SQL
    // error keeps both rows but empties them.
    struct Case
    {
        const char *name;
        const char *sql;
        QStringList lines;
        QStringList rows; // the grid afterwards
        QStringList boxes;
        const char *gX;
        const char *gY;
    };
    // The globals take the first point, 500.5 and 600.25, and not the last one read. A point with
    // an empty type field is shown as type 0, "Óskilgreint". Without points or after an error the
    // globals keep their earlier values.
    const Case cases[] = {
        {"three points, coordinates from the first", "0",
         utf8({"11;500.5;600.25;1;inngangur;", "12;501;601;;;", "13;502;602;5;c;"}),
         utf8({"11|500.5|600.25|Miðpunktur mannvirkis|inngangur", "12|501|601|Óskilgreint|",
               "13|502|602|Innan áætlaðs byggingarreits|c"}),
         {}, "500.5", "600.25"},
        {"no points: one empty row", "0", {}, utf8({"||||"}), {}, "fyrra X", "fyrra Y"},
        // The frame's general SQL message is its own; this routine adds none.
        {"1403: the grid cleared, rows kept", "1403", {}, utf8({"||||", "||||"}), utf8({"sqlvilla 1403"}),
         "fyrra X", "fyrra Y"},
        {"3114: no connection", "3114", {}, utf8({"||||", "||||"}),
         utf8({"sqlvilla 3114", "Villa 3114     næ ekki sambandi við oracle grunn "}), "fyrra X", "fyrra Y"},
        {"another code", "942", {}, utf8({"||||", "||||"}),
         utf8({"sqlvilla 942", "Villa 942      við að sækja staðfang "}), "fyrra X", "fyrra Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes.clear();
        server.on(414).sql(QString::fromLatin1(c.sql)).reply(c.lines);
        gXhnit = QStringLiteral("fyrra X");
        gYhnit = QStringLiteral("fyrra Y");
        grid->setMaxRows(1);
        // Old rows with a type and a comment are put in first, so any cell that the loading does
        // not overwrite or clear shows up as "gamalt" or an old number.
        put(1, {"1", "9", "9", 3, "gamalt"});
        put(2, {"2", "8", "8", 4, "gamalt"});

        land::SaekjaHnit(window.get());
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("414\t1\t1234567;")});
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(boxes.texts(), c.boxes);
        // Only the routine's own boxes, which begin with "Villa ", are checked for style here. The
        // frame's "sqlvilla" boxes are compared by text alone.
        for (const korvall::test::ShownBox &b : boxes.shown()) {
            if (b.text.startsWith(QLatin1String("Villa "))) {
                EXPECT_EQ(b.style, 0);
            }
        }
        EXPECT_EQ(gXhnit, QString::fromUtf8(c.gX));
        EXPECT_EQ(gYhnit, QString::fromUtf8(c.gY));
    }
}

TEST_F(Hnit, AnUnknownPointTypeIsReportedAndTheRestLoads)
{
    // The types run from 0 to 5, so 9 has no entry in the list. Its cell stays empty while the
    // number, coordinates and comment of that point are still filled in, and the point after it
    // loads in full.
    server.on(414).reply(utf8({"11;1;2;9;a;", "12;3;4;2;b;"}));
    land::SaekjaHnit(window.get());
    EXPECT_EQ(rows(), utf8({"11|1|2||a", "12|3|4|Inngangur mannvirkis|b"}));
    // One box is expected for the one unknown type; the known type 2 in the second line adds none.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, -1);
}

TEST_F(Hnit, AWindowWithoutTheFieldOrTheGridIsLeftAlone)
{
    QWidget bare;
    QWidget onlyGrid;
    auto *g = new SpreadGrid(&onlyGrid);
    g->setObjectName(QStringLiteral("sprHnit"));
    g->setMaxCols(HD::Athugasemd);
    g->setMaxRows(1);
    // Both coordinates are filled in, so the save cannot stop at the check for a missing one. What
    // holds it back in this window is the absent name-number field.
    g->setText(HD::Austur, 1, QStringLiteral("1"));
    g->setText(HD::Nordur, 1, QStringLiteral("2"));
    // The cast gives the list a single element type, since a plain nullptr beside QWidget pointers
    // would not compile. The three windows are none at all, one without both children, and one
    // with only the grid.
    for (QWidget *w : {static_cast<QWidget *>(nullptr), &bare, &onlyGrid}) {
        EXPECT_FALSE(land::VistaHnitalinu(w, 1));
        land::SaekjaHnit(w);
    }
    // Loading empties the grid before it fills it in the other tests, so the coordinates still
    // standing here show that the routine gave up before touching the cells.
    EXPECT_EQ(g->text(HD::Austur, 1), QStringLiteral("1"));
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}
