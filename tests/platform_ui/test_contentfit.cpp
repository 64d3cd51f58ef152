// Columns, controls and windows fitted to what they show in the program's font.
#include "dateedit.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

using namespace korvall;

namespace {

int cellNeed(const SpreadGrid &grid, const QString &text)
{
    return grid.fontMetrics().horizontalAdvance(text)
           + 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
}

// A tooltip hidden at once (QToolTip fades it out over a while, still "visible"), so
// the next cell asked shows its own or none.
void hideTooltipNow()
{
    QToolTip::hideText();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel"))
            w->hide();
}

// A grid of two columns, 200 by 150 pixels, in a window of 300 by 200.
SpreadGrid *twoColumnGrid(QWidget &window)
{
    window.resize(300, 200);
    auto *grid = new SpreadGrid(&window);
    grid->setGeometry(10, 10, 200, 150);
    grid->setMaxCols(2);
    return grid;
}

} // namespace

// A column given too few characters for its keys grows to the widest one-word cell
// and its head, after a fill by cell, by block and by rows added in bulk; a text of
// several words widens it as far as the grid has room; a wide one never narrows; the
// grid keeps its size and scrolls.
TEST(ContentFit, GridColumnsFitTheirKeysAndHeads)
{
    struct Case
    {
        const char *name;
        double chars;
        QString head, key, words;
        bool bulk;
    };
    const Case cases[] = {
        {"key by cell", 4, "Nr.", "L200123", "", false},
        {"key in bulk", 4, "Nr.", "F2301456", "", true},
        {"head", 2, "Landeignanúmer", "1", "", false},
        {"share", 3, "%", "100.00%", "", false},
        {"words only", 5, "Heiti", "", "Akur við ána", false},
        {"wide stays", 30, "Nr.", "L1", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        SpreadGrid *grid = twoColumnGrid(window);
        grid->setMaxRows(3);
        grid->setColWidth(1, c.chars);
        grid->setHeadText(1, c.head);
        window.show();
        const int spec = grid->columnWidth(0);
        if (c.bulk) {
            SpreadGridModel::RowBlock block(2);
            QString *cells = block.addRow();
            cells[0] = c.key;
            cells[1] = QStringLiteral("x");
            grid->appendRows(std::move(block));
        } else {
            grid->setRedraw(false);
            grid->setText(1, 1, c.key);
            grid->setText(1, 2, c.words);
            grid->setRedraw(true);
        }
        grid->setColWidth(1, c.chars); // a window setting the width again after the fill
        EXPECT_GE(grid->columnWidth(0), spec);
        if (!c.key.isEmpty()) {
            EXPECT_GE(grid->columnWidth(0), cellNeed(*grid, c.key));
        }
        if (c.words.isEmpty())
            EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance(c.head));
        else
            EXPECT_GE(grid->columnWidth(0), cellNeed(*grid, c.words));
        EXPECT_EQ(grid->size(), QSize(200, 150));
    }
}

TEST(ContentFit, GridScrollsWhereItHasNoRoom)
{
    QWidget window;
    window.resize(300, 200);
    auto *grid = new SpreadGrid(&window);
    grid->setGeometry(10, 10, 120, 150);
    grid->setMaxCols(2);
    grid->setMaxRows(2);
    grid->setColWidth(1, 3);
    grid->setColWidth(2, 3);
    window.show();
    grid->setText(1, 1, QStringLiteral("L2001234567890123"));
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(0), cellNeed(*grid, QStringLiteral("L2001234567890123")));
    EXPECT_EQ(grid->width(), 120);
    // The view takes the new widths in, then shows its scroll bar: two turns of the loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
}

// Fixed controls narrower than their texts widen, as their window opens, up to the next
// control on their line; a right-aligned label grows to the left; a date field takes
// its whole form.
TEST(ContentFit, ControlsWidenUpToTheirNeighbours)
{
    QWidget window;
    window.resize(600, 200);
    auto *label = new QLabel(QStringLiteral("Leitarsvæði"), &window);
    label->setGeometry(10, 10, 20, 20);
    auto *blocked = new QLabel(QStringLiteral("Byggingastig"), &window);
    blocked->setGeometry(10, 40, 20, 20);
    auto *next = new QLabel(QStringLiteral("x"), &window);
    next->setGeometry(40, 40, 20, 20);
    auto *right = new QLabel(QStringLiteral("Áður framkvæmt"), &window);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setGeometry(300, 70, 20, 20);
    auto *check = new QCheckBox(QStringLiteral("Excel"), &window);
    check->setGeometry(10, 100, 20, 20);
    auto *button = new QPushButton(QStringLiteral("&Sækja"), &window);
    button->setGeometry(100, 100, 20, 24);
    auto *date = new DateEdit(&window);
    date->setDateSign(u'/');
    date->setGeometry(10, 140, 40, 22);
    window.show();
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_EQ(blocked->geometry(), QRect(10, 40, 30, 20));
    EXPECT_EQ(right->geometry().right(), 319);
    EXPECT_GE(right->width(), right->sizeHint().width());
    EXPECT_GE(check->width(), check->sizeHint().width());
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(QStringLiteral("Sækja")));
    EXPECT_GE(date->width(), date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
}

// A button with a control right beside it takes the room on its left, up to the
// control there, and keeps the gap on its right; only what the left cannot give comes
// from the gap. A text on the line above or below stands in no button's way.
TEST(ContentFit, AButtonHemmedInOnItsRightGrowsToTheLeft)
{
    QWidget window;
    window.resize(560, 450);
    auto *explanation = new QLabel(QStringLiteral("Staðfesta í Fasteignaskrá"), &window);
    explanation->setGeometry(12, 409, 220, 13);
    auto *above = new QLabel(QStringLiteral("Flokkun"), &window);
    above->setGeometry(240, 380, 200, 20);
    auto *action = new QPushButton(QStringLiteral("&Staðfesta í Fasteignaskrá"), &window);
    action->setGeometry(373, 408, 86, 31);
    auto *back = new QPushButton(QStringLiteral("Til &baka"), &window);
    back->setGeometry(464, 408, 86, 31);
    auto *hemmed = new QPushButton(QStringLiteral("&Afhenda sýslumanni."), &window);
    hemmed->setGeometry(100, 10, 40, 31);
    auto *left = new QPushButton(QStringLiteral("Til &baka"), &window);
    left->setGeometry(10, 10, 88, 31);
    auto *right = new QPushButton(QStringLiteral("Prenta"), &window);
    right->setGeometry(142, 10, 88, 31);
    window.show();
    const int need = action->fontMetrics().horizontalAdvance(QStringLiteral("Staðfesta í Fasteignaskrá"));
    EXPECT_GE(action->width(), need);
    EXPECT_EQ(action->geometry().right(), 458) << "the gap before the next button kept";
    EXPECT_GT(action->x(), explanation->geometry().right());
    EXPECT_EQ(back->geometry(), QRect(464, 408, 86, 31));
    // No room either side: it keeps its place.
    EXPECT_EQ(hemmed->geometry(), QRect(98, 10, 44, 31));
}

// A long list is fitted to the rows in view: a wider key further down widens its
// column when it is scrolled into view.
TEST(ContentFit, RowsScrolledIntoViewAreFittedAsTheyCome)
{
    QWidget window;
    SpreadGrid *grid = twoColumnGrid(window);
    grid->setMaxRows(1000);
    grid->setColWidth(1, 2);
    window.show();
    grid->setRedraw(false);
    for (int r = 1; r <= 1000; ++r)
        grid->setText(1, r, QStringLiteral("1"));
    grid->setText(1, 900, QStringLiteral("L2001234"));
    grid->setRedraw(true);
    QCoreApplication::processEvents();
    const int need = cellNeed(*grid, QStringLiteral("L2001234"));
    EXPECT_LT(grid->columnWidth(0), need);
    grid->setTopRow(900);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(0), need);
}

// What the fitter has measured it does not measure again, but whatever is new to the
// view is: rows a taller grid shows, a head given a longer text, a refill's rows, and
// a column shown again once the rows move.
TEST(ContentFit, WhatComesNewIntoViewIsFittedAfterAFill)
{
    QWidget window;
    window.resize(300, 900);
    auto *grid = new SpreadGrid(&window);
    grid->setGeometry(10, 10, 200, 150);
    grid->setMaxCols(2);
    grid->setMaxRows(1000);
    grid->setColWidth(1, 2);
    grid->setColWidth(2, 2);
    grid->setHeadText(1, QStringLiteral("Nr"));
    window.show();
    grid->setRedraw(false);
    for (int r = 1; r <= 1000; ++r)
        grid->setText(1, r, QStringLiteral("1"));
    grid->setText(1, 30, QStringLiteral("L2001234"));
    grid->setRedraw(true);
    QCoreApplication::processEvents();
    const int key = cellNeed(*grid, QStringLiteral("L2001234"));
    ASSERT_LT(grid->columnWidth(0), key);

    grid->resize(200, 850);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(0), key) << "rows a taller grid shows";

    const QString head = QStringLiteral("Landeignanúmer lóðarinnar");
    grid->setHeadText(1, head);
    EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance(head))
        << "a head given a longer text";

    SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    QString *cells = block.addRow();
    cells[0] = QStringLiteral("1");
    cells[1] = QStringLiteral("F23014567890");
    grid->appendRows(std::move(block));
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(1), cellNeed(*grid, QStringLiteral("F23014567890"))) << "a refill's rows";

    grid->setMaxRows(1000);
    grid->resize(200, 840);
    QCoreApplication::processEvents();
    grid->setColHidden(2, true);
    grid->setText(2, 2, QStringLiteral("F230145678901234"));
    grid->setColHidden(2, false);
    grid->setTopRow(2);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(1), cellNeed(*grid, QStringLiteral("F230145678901234")))
        << "a column shown again once the rows move";
}

// A list fetched again into its rows (refillRows) is fitted to them as they are put in
// place, painting on or off, and what is written into them after that, before painting
// is on again or after, is fitted too: a longer key, or a key made bold.
TEST(ContentFit, ARefilledListAndWhatIsWrittenAfterItAreFitted)
{
    struct Case
    {
        const char *name;
        bool redrawOff;
        std::function<void(SpreadGrid &)> after; // written once the rows are in place
        QString widest;
        bool bold;
    };
    const QString key = QStringLiteral("F2301456");
    const QString longer = QStringLiteral("F23014567890123");
    const Case cases[] = {
        {"rows alone, painting off", true, nullptr, key, false},
        {"rows alone, painting on", false, nullptr, key, false},
        {"a longer key after, painting off", true, [&](SpreadGrid &g) { g.setText(1, 2, longer); }, longer, false},
        {"a longer key after, painting on", false, [&](SpreadGrid &g) { g.setText(1, 2, longer); }, longer, false},
        {"a key made bold after, painting off", true, [](SpreadGrid &g) { g.setBold(1, 1, true); }, key, true},
    };
    // Written by a listener of the grid's changes while the rows are being announced.
    const Case during[] = {
        {"a longer key written as the rows are announced, painting off", true, nullptr, longer, false},
        {"a longer key written as the rows are announced, painting on", false, nullptr, longer, false},
    };
    std::vector<std::pair<const Case *, bool>> all;
    for (const Case &c : cases)
        all.emplace_back(&c, false);
    for (const Case &c : during)
        all.emplace_back(&c, true);
    for (const auto &[cp, writesDuring] : all) {
        const Case &c = *cp;
        SCOPED_TRACE(c.name);
        QWidget window;
        SpreadGrid *grid = twoColumnGrid(window);
        grid->setColWidth(1, 2);
        window.show();
        for (const QString &first : {QStringLiteral("1"), key}) {
            if (c.redrawOff)
                grid->setRedraw(false);
            if (writesDuring && first == key)
                QObject::connect(grid->gridModel(), &QAbstractItemModel::dataChanged, grid, [grid, longer] {
                    if (grid->text(1, 2) != longer)
                        grid->setText(1, 2, longer);
                });
            SpreadGridModel::RowBlock block = grid->gridModel()->refillRows();
            for (int r = 1; r <= 3; ++r) {
                QString *cells = block.addRow();
                cells[0] = r == 1 ? first : QStringLiteral("1");
                cells[1] = QStringLiteral("x");
            }
            grid->appendRows(std::move(block));
            if (first == key && c.after)
                c.after(*grid);
            grid->setRedraw(true);
            QCoreApplication::processEvents();
        }
        QFont font = grid->font();
        font.setBold(c.bold);
        const int need = QFontMetrics(font).horizontalAdvance(c.widest)
                         + 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        EXPECT_GE(grid->columnWidth(0), need);
    }
}

// Names and places: a column is widened to its longest text only as far as the grid
// has room beside its other columns, never past its edge; a text still cut shows whole
// as its cell's tooltip, one that fits shows none. So too in a grid whose texts run on
// into empty cells: a text that meets a cell with a text of its own is cut there.
TEST(ContentFit, FreeTextsTakeTheRoomTheGridHasAndACutOneShowsWhole)
{
    const QString shortName = QStringLiteral("Lyngbrekka 4");
    const QString longName = QStringLiteral("Lyngvíkurvegur við gömlu bryggjuna og hafnarhúsin handan við ána");
    for (const bool overflow : {false, true}) {
        SCOPED_TRACE(overflow ? "runs over" : "own cells");
        QWidget window;
        window.resize(400, 200);
        auto *grid = new SpreadGrid(&window);
        grid->setGeometry(10, 10, 300, 150);
        grid->setRowHeadWidth(0);
        grid->setMaxCols(3);
        grid->setMaxRows(2);
        grid->setCellOverflow(overflow);
        for (int c = 1; c <= 3; ++c)
            grid->setColWidth(c, 5);
        window.show();
        const int spec = grid->columnWidth(0);
        grid->setText(1, 1, shortName);
        grid->setText(2, 1, QStringLiteral("x"));
        grid->setText(1, 2, longName);
        const int columns = grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2);
        EXPECT_GE(grid->columnWidth(0), cellNeed(*grid, QStringLiteral("Lyngvíkurvegur")));
        EXPECT_GT(grid->columnWidth(0), spec);
        EXPECT_LE(columns, grid->viewport()->width());
        // The tooltip: the whole text where it is cut, none where it fits.
        const auto tooltip = [grid](int row) {
            hideTooltipNow();
            const QPoint at = grid->visualRect(grid->model()->index(row - 1, 0)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid->viewport(), &help);
            const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
            hideTooltipNow();
            return shown;
        };
        EXPECT_EQ(tooltip(2), longName);
        EXPECT_EQ(tooltip(1), QString());
        EXPECT_EQ(grid->size(), QSize(300, 150));
    }
}

// A grid whose columns already outgrow it scrolls sideways anyway: a name there is given
// its whole width (where a grid with room beside its columns gives no more than that
// room).
TEST(ContentFit, AGridThatScrollsSidewaysGivesItsNamesTheirWholeWidth)
{
    const QString name = QStringLiteral("Heiðardalshreppur");
    const QString key = QStringLiteral("L2001234567890123456789012345678");
    QWidget window;
    SpreadGrid *grid = twoColumnGrid(window);
    grid->setRowHeadWidth(0);
    grid->setMaxRows(2);
    grid->setColWidth(1, 5);
    grid->setColWidth(2, 5);
    window.show();
    grid->setText(2, 1, key);
    grid->setText(1, 1, name);
    QCoreApplication::processEvents();
    EXPECT_GT(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
    EXPECT_GE(grid->columnWidth(0), cellNeed(*grid, name));
    EXPECT_EQ(grid->size(), QSize(200, 150));
}

// A head of several lines widens its column until it breaks into no more lines than
// the head has; with lines to spare, its widest word is enough.
TEST(ContentFit, AWrappingHeadTakesNoMoreLinesThanItsHeadHas)
{
    const QString head = QStringLiteral("Birt flatarmál m²");
    int widths[2] = {};
    for (const int lines : {2, 3}) {
        SCOPED_TRACE(lines);
        QWidget window;
        SpreadGrid *grid = twoColumnGrid(window);
        grid->setHeadLines(lines);
        grid->setColWidth(1, 3);
        grid->setHeadText(1, head);
        window.show();
        QCoreApplication::processEvents();
        const QFontMetrics fm(grid->horizontalHeader()->font());
        // As the head draws it: its section less two pixels either side.
        const QRect room(0, 0, grid->columnWidth(0) - 4, 100000);
        const int high = fm.boundingRect(room, Qt::TextWordWrap, head).height();
        EXPECT_LE(high, lines * fm.lineSpacing());
        widths[lines - 2] = grid->columnWidth(0);
    }
    EXPECT_LT(widths[1], widths[0]);
}
