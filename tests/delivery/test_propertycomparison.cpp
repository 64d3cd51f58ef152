// The comparison of a parcel's properties in the working database and in the register
// (641), opened from the error list's "Samanb.stofnhl.." against the fake server: the
// rows of both grids, their notes and colours, the change list of a chosen row, the
// register grid's right click lining the working grid up, and a failed or empty reply.
#include "boxes.h"
#include "deliverydoors.h"
#include "doors.h"
#include "frmsamanburdur.h"
#include "frmvilla.h"
#include "linkfixture.h"
#include "samanburdur.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;

namespace {

const QColor kRed(255, 0, 0);

// A row line: kind ("V" or "L"), row key, group key and fields 4, 6, 9 and 13.
QString rowLine(const QString &kind, const QString &key, const QString &group, const QString &f4,
                const QString &f6, const QString &f9 = {}, const QString &f13 = {})
{
    QStringList f(13);
    f[0] = kind;
    f[1] = key;
    f[2] = group;
    f[3] = f4;
    f[5] = f6;
    f[8] = f9;
    f[12] = f13;
    return f.join(u';') + u';';
}

// Each row of the grid as its columns joined by "|", empty columns at the end left off.
QStringList rowsOf(const SpreadGrid *g)
{
    QStringList out;
    for (int r = 1; r <= g->maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g->maxCols(); ++c)
            cells << g->text(c, r);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join(u'|');
    }
    return out;
}

QList<int> redRows(const SpreadGrid *g)
{
    QList<int> out;
    for (int r = 1; r <= g->maxRows(); ++r)
        if (g->foreColor(1, r) == kRed && g->foreColor(3, r) == kRed)
            out << r;
    return out;
}

// Parcel 330100: two properties in the working database (the second with a further
// line of its own group), one in the register; notes of kinds 3, 0 and 12 on a working
// row and of kind 1 on the register's property line.
const QStringList kReply = {
    rowLine("V", "2001", "2001", "Einbýlishús", "204,6 m2"),
    rowLine("V", "0101", "2001", "Íbúð", "196,4 m2", "010101", "Íbúð á 1. hæð"),
    "3;Brúttóflatarmál breytt úr 190,2 í 196,4;",
    "0;Lýsing óbreytt;",
    "12;Athugasemd skráningar;",
    rowLine("V", "2002", "2002", "Bílskúr", "36,0 m2"),
    rowLine("V", "2002", "2002", "Geymsla", "12,0 m2"),
    rowLine("L", "2001", "2001", "Einbýlishús", "198,0 m2"),
    "1;Ný stærð í vinnugrunni;",
    rowLine("L", "0101", "2001", "Íbúð", "190,2 m2"),
    "&&",
    rowLine("V", "2003", "2003", "Eftir lokin", "0"),
};

class PropertyComparison : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        saved = korvall::delivery::doors();
        korvall::registerAllDoors();
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        main = std::make_unique<QMainWindow>();
        auto *mdi = new QMdiArea;
        main->setCentralWidget(mdi);
        main->resize(1100, 700);
        korvall::setMdiArea(mdi);
        main->show();
        server.on(641, "330100;").reply(kReply);
    }
    void TearDown() override
    {
        frmSamanburdurLFVEignir::unloadWindow();
        frmVilla::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::delivery::doors() = saved;
        korvall::setMdiArea(nullptr);
        main.reset();
        boxes.reset();
        LinkTest::TearDown();
    }

    // The error list of the parcel, its "Samanb.stofnhl.." pressed: the comparison.
    frmSamanburdurLFVEignir *compare(const QString &landnr)
    {
        frmVilla *villa = frmVilla::instance();
        villa->setjaLandnr(landnr, u'L' + landnr);
        villa->synaGlugga();
        QTest::mouseClick(villa->butBod(4), Qt::LeftButton);
        return frmSamanburdurLFVEignir::loaded();
    }

    static void click(SpreadGrid *g, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = g->cellRect(2, row).center();
        QTest::mouseClick(g->viewport(), button, {}, at);
    }

    korvall::delivery::DeliveryDoors saved;
    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
};

TEST_F(PropertyComparison, ErrorListOpensBothSidesRowByRow)
{
    frmSamanburdurLFVEignir *w = compare("330100");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(server.requestLines({641}), QStringList{"641\t40\t330100;"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "330100 - Samanburður á eignum í LF og vinnugrunni");
    // Column 1 the key on a group's opening row only; 2 and 3 fields 9 and 13 when 9 is
    // there, else 4 and 6; 4 the group; 5 the notes' count, the notes whole after it.
    EXPECT_EQ(rowsOf(w->sprVinnugr()),
              (QStringList{"2001|Einbýlishús|204,6 m2|2001|0",
                           "|010101|Íbúð á 1. hæð|2001|3|3;Brúttóflatarmál breytt úr 190,2 í 196,4;|0;Lýsing "
                           "óbreytt;|12;Athugasemd skráningar;",
                           "2002|Bílskúr|36,0 m2|2002|0", "|Geymsla|12,0 m2|2002|0"}));
    EXPECT_EQ(rowsOf(w->sprLF()), (QStringList{"2001|Einbýlishús|198,0 m2|2001|1|1;Ný stærð í vinnugrunni;",
                                               "|Íbúð|190,2 m2|2001|0"}));
    EXPECT_EQ(redRows(w->sprVinnugr()), QList<int>{2});
    EXPECT_EQ(redRows(w->sprLF()), QList<int>{1});
    // Only the names and values show; the keys and notes are the window's own.
    for (SpreadGrid *g : {w->sprVinnugr(), w->sprLF()}) {
        EXPECT_FALSE(g->isColHidden(3));
        EXPECT_TRUE(g->isColHidden(4));
        EXPECT_TRUE(g->isColHidden(6));
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PropertyComparison, NotesOfKindsOneToElevenTurnTheirRowRed)
{
    const struct
    {
        const char *kind;
        bool red;
    } cases[] = {{"0", false}, {"1", true}, {"9", true}, {"11", true}, {"12", false}, {"X", false}, {"-3", false}};
    QStringList reply;
    for (const auto &c : cases) {
        const QString key = QStringLiteral("40%1").arg(reply.size());
        reply << rowLine("V", key, key, "Eign", "1") << QString::fromUtf8(c.kind) + ";Breyting;";
    }
    reply << "&&";
    server.on(641, "330500;").reply(reply);
    frmSamanburdurLFVEignir *w = compare("330500");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->sprVinnugr()->maxRows(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].kind);
        EXPECT_EQ(w->sprVinnugr()->text(5, i + 1), "1");
        EXPECT_EQ(w->sprVinnugr()->foreColor(2, i + 1) == kRed, cases[i].red);
    }
}

TEST_F(PropertyComparison, NoteBeforeAnyRowIsSkippedAndSidesMetAgainGoOnUnderTheirRows)
{
    server.on(641, "330600;")
        .reply({"5;Athugasemd án raðar;", rowLine("V", "2001", "2001", "Einbýlishús", "204,6 m2"),
                rowLine("L", "2001", "2001", "Einbýlishús", "198,0 m2"), rowLine("V", "2002", "2002", "Bílskúr", "36,0 m2"),
                "3;Nýr matshluti;", rowLine("L", "2002", "2002", "Bílskúr", "30,0 m2"), "&&"});
    frmSamanburdurLFVEignir *w = compare("330600");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowsOf(w->sprVinnugr()),
              (QStringList{"2001|Einbýlishús|204,6 m2|2001|0", "2002|Bílskúr|36,0 m2|2002|1|3;Nýr matshluti;"}));
    EXPECT_EQ(rowsOf(w->sprLF()), (QStringList{"2001|Einbýlishús|198,0 m2|2001|0", "2002|Bílskúr|30,0 m2|2002|0"}));
    EXPECT_EQ(redRows(w->sprVinnugr()), QList<int>{2});
    EXPECT_EQ(boxes->count(), 0);
}

// A row that comes before any property line of its side belongs to no group: its
// group key reads "EKKERT", never blank.
TEST_F(PropertyComparison, RowOutsideAnyGroupHasTheNoGroupKey)
{
    server.on(641, "330800;")
        .reply({rowLine("V", "0101", "2001", "Íbúð", "96,4 m2"), rowLine("V", "2001", "2001", "Einbýlishús", "204,6 m2"),
                rowLine("L", "2001", "2001", "Einbýlishús", "198,0 m2"), rowLine("V", "0102", "2001", "Geymsla", "8,0 m2"),
                rowLine("L", "0101", "2001", "Íbúð", "90,2 m2"), "&&"});
    frmSamanburdurLFVEignir *w = compare("330800");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowsOf(w->sprVinnugr()), (QStringList{"|Íbúð|96,4 m2|EKKERT|0", "2001|Einbýlishús|204,6 m2|2001|0",
                                                    "|Geymsla|8,0 m2|EKKERT|0"}));
    EXPECT_EQ(rowsOf(w->sprLF()), (QStringList{"2001|Einbýlishús|198,0 m2|2001|0", "|Íbúð|90,2 m2|EKKERT|0"}));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PropertyComparison, ChosenRowListsItsNotes)
{
    frmSamanburdurLFVEignir *w = compare("330100");
    ASSERT_NE(w, nullptr);
    SpreadGrid *notes = w->sprBreytingar();
    EXPECT_EQ(w->Label3()->text(), "Vinnugrunnur ");
    const QStringList three{"2001|010101|Brúttóflatarmál breytt úr 190,2 í 196,4", "2001|010101|Lýsing óbreytt",
                            "2001|010101|Athugasemd skráningar"};

    click(w->sprVinnugr(), 2);
    EXPECT_EQ(rowsOf(notes), three);
    EXPECT_EQ(w->Label3()->text(), "");
    // A row without notes empties the list.
    click(w->sprVinnugr(), 1);
    EXPECT_EQ(rowsOf(notes), QStringList{});
    // Entering a row from the keyboard.
    QTest::keyClick(w->sprVinnugr(), Qt::Key_Down);
    EXPECT_EQ(w->sprVinnugr()->activeRow(), 2);
    EXPECT_EQ(rowsOf(notes), three);
    // The register side, by a right click as well.
    click(w->sprLF(), 2, Qt::RightButton);
    EXPECT_EQ(rowsOf(notes), QStringList{});
    click(w->sprLF(), 1, Qt::RightButton);
    EXPECT_EQ(rowsOf(notes), QStringList{"2001|Einbýlishús|Ný stærð í vinnugrunni"});

    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSamanburdurLFVEignir::loaded(), nullptr);
}

TEST_F(PropertyComparison, RegisterRightClickLinesTheWorkingGridUp)
{
    // Working side: two properties of its own, then 3001 to 3020 with one further row
    // each. Register side: 3001 to 3020 with two further rows each, and 8001 (not in
    // the working database) after 3010.
    QStringList reply;
    for (const char *k : {"9001", "9002"})
        reply << rowLine("V", k, k, "Eign", "1");
    for (int k = 3001; k <= 3020; ++k)
        reply << rowLine("V", QString::number(k), QString::number(k), "Eign", "1")
              << rowLine("V", "01", QString::number(k), "Hluti", "1");
    for (int k = 3001; k <= 3020; ++k) {
        reply << rowLine("L", QString::number(k), QString::number(k), "Eign", "1")
              << rowLine("L", "01", QString::number(k), "Hluti", "1") << rowLine("L", "02", QString::number(k), "Hluti", "1");
        if (k == 3010)
            reply << rowLine("L", "8001", "8001", "Eign", "1") << rowLine("L", "01", "8001", "Hluti", "1");
    }
    reply << "&&";
    server.on(641, "330700;").reply(reply);
    frmSamanburdurLFVEignir *w = compare("330700");
    ASSERT_NE(w, nullptr);
    SpreadGrid *work = w->sprVinnugr();
    SpreadGrid *reg = w->sprLF();
    ASSERT_EQ(work->maxRows(), 42);
    ASSERT_EQ(reg->maxRows(), 62);
    ASSERT_EQ(reg->text(1, 36), "3012");
    ASSERT_EQ(work->text(1, 25), "3012");

    // A further row of 3012 in the register: its property at the top of both grids.
    reg->setTopRow(30);
    click(reg, 38, Qt::RightButton);
    EXPECT_EQ(reg->topRow(), 36);
    EXPECT_EQ(work->topRow(), 25);
    // 8001 is not in the working database: only the register grid moves.
    click(reg, 32, Qt::RightButton);
    EXPECT_EQ(reg->topRow(), 31);
    EXPECT_EQ(work->topRow(), 25);
    // A right click in the working grid moves neither.
    click(work, 28, Qt::RightButton);
    EXPECT_EQ(work->topRow(), 25);
    EXPECT_EQ(reg->topRow(), 31);
}

TEST_F(PropertyComparison, FailedOrEmptyReplyShowsThisParcelEmpty)
{
    const struct
    {
        const char *name;
        const char *landnr;
        std::function<void(korvall::fake::FakeServer &)> serve;
    } cases[] = {
        {"failed", "330200", [](korvall::fake::FakeServer &s) { s.on(641, "330200;").sql(-206); }},
        {"only the end line", "330300", [](korvall::fake::FakeServer &s) { s.on(641, "330300;").reply({"&&"}); }},
        {"no line", "330400", [](korvall::fake::FakeServer &s) { s.on(641, "330400;").reply({}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.serve(server);
        frmSamanburdurLFVEignir *w = compare("330100");
        ASSERT_NE(w, nullptr);
        click(w->sprVinnugr(), 2);
        ASSERT_EQ(w->sprBreytingar()->maxRows(), 3);

        EXPECT_EQ(compare(c.landnr), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.landnr) + " - Samanburður á eignum í LF og vinnugrunni");
        EXPECT_EQ(w->sprVinnugr()->maxRows(), 0);
        EXPECT_EQ(w->sprLF()->maxRows(), 0);
        EXPECT_EQ(w->sprBreytingar()->maxRows(), 0);
    }
}

} // namespace
