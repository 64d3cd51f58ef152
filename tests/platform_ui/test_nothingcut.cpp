// The screenshot check itself: each kind of cut a user sees is reported, naming the
// control and its text, and a window whose texts all show passes.
#include "nothingcut.h"
#include "spreadgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

using korvall::SpreadGrid;

namespace {

// What the check reports on the window, one line per failure.
QStringList reportsOn(QWidget *window)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Failures raised here on this thread go into results instead of failing the running test,
        // so an expected report can be examined as data. The reporter puts the previous one back
        // when its block ends, so later assertions count as usual.
        korvall::test::expectNothingCut(window);
    }
    QStringList out;
    for (int i = 0; i < results.size(); ++i)
        out << QString::fromUtf8(results.GetTestPartResult(i).message());
    return out;
}

// Makes a child of parent, which owns and deletes it. The geometry is relative to that parent, not
// to the window. The name is read as Latin-1, so keep it plain ASCII; findChild and the wanted
// reports both rely on it.
template <typename T>
T *place(QWidget *parent, const char *name, const QRect &at)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(at);
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *l = place<QLabel>(parent, name, at);
    l->setText(text);
    return l;
}

// A grid with one column per heading and three rows. Columns count from 1 while the list counts
// from 0, hence c - 1. The object name is fixed, so a second grid in the same window would make
// reports and lookups ambiguous.
SpreadGrid *grid(QWidget *parent, const QStringList &heads, const QRect &at)
{
    auto *g = place<SpreadGrid>(parent, "sprGrid", at);
    g->setMaxCols(int(heads.size()));
    g->setMaxRows(3);
    for (int c = 1; c <= heads.size(); ++c) {
        g->setHeadText(c, heads.at(c - 1));
        g->setColWidth(c, 8);
    }
    return g;
}

// Each window is built, shown (the program's fitting rules have their go at it), and
// then given its fault: what the check must find whatever the fitting did.
struct Case
{
    // Put on the trace, so a failure tells which case it came from.
    const char *kind;
    // Fills the empty window before it is shown.
    std::function<void(QWidget *)> build;
    // Runs once the window is exposed, undoing whatever fitting changed. It is empty where the cut
    // is already there from build.
    std::function<void(QWidget *)> fault;
    // A part of the one report wanted, in UTF-8.
    const char *reported;
};

} // namespace

TEST(NothingCut, ReportsEachKindOfCutByControlAndText)
{
    const Case cases[] = {
        {"a button narrower than its text, another beside it",
         [](QWidget *w) {
             // Command1 ends at 200 + 86 = 286 and Command0 starts at 290, so only 4 pixels are
             // free to its right. The wanted text has no &, which marks the shortcut key and is
             // not drawn.
             place<QPushButton>(w, "Command1", QRect(200, 300, 86, 30))->setText("&Staðfesta í Fasteignaskrá");
             place<QPushButton>(w, "Command0", QRect(290, 300, 86, 30))->setText("Til &baka");
         },
         [](QWidget *w) { w->findChild<QWidget *>("Command1")->setGeometry(200, 300, 86, 30); },
         "Command1 cuts \"Staðfesta í Fasteignaskrá\""},
        {"a label narrower than its text, its field beside it",
         [](QWidget *w) {
             // The label ends at 70 and the field starts at 72, so the label cannot widen without
             // running into it.
             label(w, "Label2", "Byggingastig", QRect(10, 10, 60, 20));
             place<QLineEdit>(w, "txtPBstig", QRect(72, 10, 100, 20));
         },
         [](QWidget *w) { w->findChild<QWidget *>("Label2")->setGeometry(10, 10, 60, 20); },
         "Label2 cuts \"Byggingastig\""},
        {"a list heading narrower than its word",
         [](QWidget *w) {
             auto *t = place<QTreeWidget>(w, "lvwListi", QRect(10, 10, 400, 200));
             t->setHeaderLabels({"Byggingarstig", "Heiti"});
         },
         [](QWidget *w) { w->findChild<QTreeWidget *>("lvwListi")->header()->resizeSection(0, 30); },
         "lvwListi heading 1 cuts \"Byggingarstig\""},
        {"a grid heading broken inside a word",
         [](QWidget *w) {
             // The second heading carries a real line break inside its word. The report is wanted
             // with it written as a backslash and an n, which keeps the message on one line.
             SpreadGrid *g = grid(w, {"Rými hæð röð", "Ei\ngn"}, QRect(10, 10, 400, 200));
             g->setHeadLines(4);
         },
         [](QWidget *) {}, "sprGrid heading 2 breaks \"Ei\\ngn\" at a line break"},
        {"a check box drawn over a label's text",
         [](QWidget *w) {
             // The check box is made after the label, so it is stacked above it. It spans 100 to
             // 190 across and 8 to 32 down, covering the full height of a label that spans 10 to
             // 310 and 10 to 30.
             label(w, "labSvfn", "0000-00: Reykjavík - 8999-99: Tilraunasveit", QRect(10, 10, 300, 20));
             place<QCheckBox>(w, "chkKvd", QRect(100, 8, 90, 24))->setText("Kvd");
         },
         [](QWidget *) {}, "chkKvd is drawn over labSvfn's text"},
        {"a frame of check boxes drawn over a label's text",
         [](QWidget *w) {
             // The frame covers the label from 150 to 310. The check box sits at 150,20 within the
             // frame, which is 300,40 in the window, yet the report is wanted under the frame's
             // name.
             label(w, "labSvfn", "0000-00: Reykjavík - 8999-99: Tilraunasveit", QRect(10, 40, 300, 20));
             auto *box = place<QGroupBox>(w, "frstodur", QRect(150, 20, 300, 50));
             box->setTitle("Stöður");
             place<QCheckBox>(box, "chkSyslum", QRect(150, 20, 90, 24))->setText("Sýslum");
         },
         [](QWidget *) {}, "frstodur is drawn over labSvfn's text"},
        {"a name a wrapping cell shortens, with room beside the columns",
         [](QWidget *w) {
             auto *t = place<QTableWidget>(w, "sprSaga", QRect(10, 10, 500, 200));
             t->setColumnCount(2);
             t->setRowCount(1);
             t->setWordWrap(true);
             t->setItem(0, 0, new QTableWidgetItem("01.03.2024"));
             t->setItem(0, 1, new QTableWidgetItem("Demó Notandason"));
         },
         [](QWidget *w) {
             auto *t = w->findChild<QTableWidget *>("sprSaga");
             // Qt counts columns from 0, so this is the column reported as 2.
             t->setColumnWidth(1, 60);
             t->setRowHeight(0, 2 * t->fontMetrics().lineSpacing() + 4);
         },
         "sprSaga column 2 cuts \"Demó Notandason\""},
        {"a name that runs on into no empty cell, with room beside the columns",
         [](QWidget *w) {
             // Text is set by column, then row, both from 1. The filled third column is what stops
             // the name from running on.
             SpreadGrid *g = grid(w, {"Dags.", "Sendandi", "Flokkun"}, QRect(10, 10, 500, 200));
             g->setCellOverflow(true);
             g->setText(1, 1, "01.03.2024");
             g->setText(2, 1, "Demó Notandason");
             g->setText(3, 1, "BRE");
         },
         [](QWidget *w) {
             // As a grid no fitting looks after.
             auto *g = w->findChild<SpreadGrid *>();
             // Removed before the width is set, so that it cannot change the column afterwards.
             // Deleting a null result does nothing.
             delete g->horizontalHeader()->findChild<QObject *>("korvall_keyColumnFitter");
             g->setColumnWidth(1, 50);
         },
         "sprGrid column 2 cuts \"Demó Notandason\" with room to spare"},
        {"a grid heading broken into more lines than its head has",
         [](QWidget *w) {
             SpreadGrid *g = grid(w, {"Gfl", "Birt flatarmál m²"}, QRect(10, 10, 400, 200));
             g->setHeadLines(2);
         },
         [](QWidget *w) {
             // Each word fits its column, three lines of them do not fit two.
             auto *g = w->findChild<SpreadGrid *>();
             delete g->horizontalHeader()->findChild<QObject *>("korvall_keyColumnFitter");
             // Measured from the heading's own font, so the column holds the longest word whatever
             // font the platform supplies.
             const QFontMetrics fm(g->horizontalHeader()->font());
             g->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("flatarmál")) + 12);
         },
         "sprGrid heading 2 cuts \"Birt flatarmál m²\" at its foot"},
        {"a label placed past its window's edge",
         [](QWidget *w) {
             auto *l = label(w, "lblfyrirsogn_4", "Aðeins virkar", QRect(560, 10, 10, 20));
             // Grows the label from 10 pixels to the size of its text. It starts at 560 in a
             // window 600 wide, so only 40 pixels of it can show.
             l->adjustSize();
         },
         [](QWidget *) {}, "lblfyrirsogn_4 cuts \"Aðeins virkar\" at the edge of frmProf"},
        {"a name cut in a grid that scrolls sideways",
         [](QWidget *w) {
             SpreadGrid *g = grid(w, {"Svfnb", "Sveitarfélag", "Lóðarnr."}, QRect(10, 10, 300, 200));
             g->setText(1, 1, "9100-02");
             g->setText(2, 1, "Heiðardalshreppur");
             g->setText(3, 1, "00010160");
         },
         [](QWidget *w) {
             auto *g = w->findChild<SpreadGrid *>();
             delete g->horizontalHeader()->findChild<QObject *>("korvall_keyColumnFitter");
             g->setColumnWidth(1, 60);
             // Together with the 60 above this makes 360 pixels, already more than the grid's 300,
             // so it scrolls before the third column is counted.
             g->setColumnWidth(2, 300);
         },
         "sprGrid column 2 cuts \"Heiðardalshreppur\" in a grid that scrolls sideways anyway"},
        {"a button outside its window",
         [](QWidget *w) { place<QPushButton>(w, "butTilbaka", QRect(560, 360, 80, 30))->setText("Til &baka"); },
         [](QWidget *w) {
             // The button would end at 560 + 80 = 640 and 360 + 30 = 390, past both the width of
             // 600 and the height of 380.
             w->setFixedSize(600, 380);
             w->findChild<QWidget *>("butTilbaka")->move(560, 360);
         },
         "butTilbaka at 560,360 (80 x 30) is not wholly inside"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto window = std::make_unique<QWidget>();
        // The window's name is part of the report wanted for the label past the edge.
        window->setObjectName("frmProf");
        window->resize(600, 400);
        c.build(window.get());
        window->show();
        // A window that never appears ends the whole test, leaving the remaining cases unrun.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        c.fault(window.get());
        // Lets events queued by the fault be handled before the window is examined.
        QCoreApplication::processEvents();
        const QStringList reports = reportsOn(window.get());
        // Exactly one report must contain the wanted text: none or two fails. Other reports do not
        // fail the case, but they are printed with it.
        EXPECT_TRUE(reports.filter(QString::fromUtf8(c.reported)).size() == 1)
            << "wanted: " << c.reported << "\nreported:\n" << reports.join('\n').toStdString();
    }
}

// The same kinds of control, each with room for its text: nothing reported.
TEST(NothingCut, PassesAWindowWhoseTextsAllShow)
{
    auto window = std::make_unique<QWidget>();
    window->resize(700, 500);
    place<QPushButton>(window.get(), "Command1", QRect(400, 440, 200, 30))->setText("&Staðfesta í Fasteignaskrá");
    label(window.get(), "Label2", "Byggingastig", QRect(10, 10, 120, 20));
    place<QLineEdit>(window.get(), "txtPBstig", QRect(140, 10, 100, 20));
    // Ends at 310, clear of the frame that starts at 330, although the two share the same height
    // in the window.
    label(window.get(), "labSvfn", "0000-00: Reykjavík - 8999-99: Tilraunasveit", QRect(10, 40, 300, 20));
    auto *box = place<QGroupBox>(window.get(), "frstodur", QRect(330, 30, 300, 50));
    box->setTitle("Stöður");
    place<QCheckBox>(box, "chkSyslum", QRect(10, 20, 90, 24))->setText("Sýslum");
    SpreadGrid *g = grid(window.get(), {"Rými hæð röð", "Eign", "Sendandi"}, QRect(10, 100, 600, 200));
    g->setHeadLines(4);
    g->setCellOverflow(true);
    g->setText(1, 1, "01-01");
    g->setText(3, 1, "Demó Notandason");
    // A grid that scrolls sideways, its text longer than any column is fitted: cut at
    // the widest, whole as its tooltip.
    auto *wide = place<SpreadGrid>(window.get(), "sprWide", QRect(10, 310, 300, 120));
    wide->setMaxCols(2);
    wide->setMaxRows(1);
    wide->setText(1, 1, "L200101");
    wide->setText(2, 1, QString("Landeign felld niður eftir sameiningu við aðliggjandi land og skráningu breytt í "
                                "samræmi við nýjan uppdrátt"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Compared as text rather than by count, so a failure prints the unwanted reports themselves.
    EXPECT_EQ(reportsOn(window.get()).join('\n').toStdString(), "");
}
