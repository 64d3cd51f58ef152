// What the grid draws in its cells: each cell's text as the user reads it (whole when
// it fits, cut short with an ellipsis when it does not, on several lines in a cell
// tall enough to wrap) and in its colour.
#include "spreadgrid.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextItem>
#include <gtest/gtest.h>

#include <cmath>

using namespace korvall;

namespace {

struct DrawnText
{
    QString text;
    QColor color;
};

// A paint device that keeps the texts drawn on it and the pen each was drawn with.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : size_(size), engine_(this) {}
    QPaintEngine *paintEngine() const override { return &engine_; }
    const QList<DrawnText> &texts() const { return engine_.texts; }
    // The texts drawn, run after run, joined with blanks.
    QString all() const
    {
        QStringList l;
        for (const DrawnText &t : engine_.texts)
            l << t.text;
        return l.join(u' ');
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                pen_ = state.pen();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts.append({item.text(), pen_.color()}); }
        Type type() const override { return User; }
        QList<DrawnText> texts;

    private:
        TextRecorder *device_;
        QPen pen_;
    };
    QSize size_;
    mutable Engine engine_;
};

QList<DrawnText> drawn(SpreadGrid &grid)
{
    TextRecorder recorder(grid.viewport()->size());
    grid.viewport()->render(&recorder);
    return recorder.texts();
}

// The texts drawn in one colour.
QStringList inColor(const QList<DrawnText> &texts, const QColor &color)
{
    QStringList l;
    for (const DrawnText &t : texts)
        if (t.color == color)
            l << t.text;
    return l;
}

QStringList textsOf(const QList<DrawnText> &texts)
{
    QStringList l;
    for (const DrawnText &t : texts)
        l << t.text;
    return l;
}

class GridPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(600, 300);
        grid.setRowHeadWidth(0);
        grid.setMaxCols(3);
        grid.setMaxRows(3);
        grid.setColWidth(1, 30);
        grid.setColWidth(2, 6);
        grid.setColWidth(3, 20);
        grid.show();
    }
    SpreadGrid grid;
};

} // namespace

TEST_F(GridPaint, ATextThatFitsIsDrawnWholeAndALongerOneIsCutShortWithAnEllipsis)
{
    const QString longText = QStringLiteral("Eignaskiptayfirlýsing móttekin og skráð");
    // A name is cut only where the columns fill the grid: no room to widen it.
    grid.resize(grid.horizontalHeader()->length() + 2 * grid.frameWidth(), grid.height());
    grid.setText(1, 1, QStringLiteral("Vesturhlíð 12"));
    grid.setText(2, 1, longText);
    grid.setText(3, 2, QStringLiteral("2005/03/05"));
    const QStringList texts = textsOf(drawn(grid));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vesturhlíð 12"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2005/03/05"))) << texts.join(u'|').toStdString();
    QString cut;
    for (const QString &t : texts)
        if (t.endsWith(QChar(0x2026)))
            cut = t;
    ASSERT_FALSE(cut.isEmpty()) << texts.join(u'|').toStdString();
    EXPECT_TRUE(longText.startsWith(cut.chopped(1))) << cut.toStdString();
    EXPECT_FALSE(texts.contains(longText));
}

// A text is drawn whole only where it fits its cell's room as the font lays it out,
// whatever measure found that out; at the edge of its room, in the plain font and a
// bold one, with pairs a font may draw apart or together.
TEST_F(GridPaint, ATextDrawnWholeAlwaysFitsItsRoom)
{
    const QStringList texts = {QStringLiteral("Vesturhlíð 12"), QStringLiteral("AVATAR Tó"),
                               QStringLiteral("2005/03/05"), QStringLiteral("Þórður Ævarsson"), QStringLiteral("ffi fl ff")};
    grid.setColWidth(2, 6);
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (const bool bold : {false, true}) {
        QFont font = grid.font();
        font.setBold(bold);
        const QFontMetrics fm(font);
        for (const QString &text : texts) {
            grid.setText(1, 1, text);
            grid.setBold(1, 1, bold);
            const int whole = fm.horizontalAdvance(text);
            const qreal exact = QFontMetricsF(font).horizontalAdvance(text);
            for (int want = whole - 3; want <= whole + 3; ++want) {
                grid.setColumnWidth(0, want + 2 * margin);
                // The columns fill the grid: no room to widen the first.
                grid.resize(grid.horizontalHeader()->length() + 2 * grid.frameWidth(), grid.height());
                const QStringList shown = textsOf(drawn(grid));
                const int room = grid.columnWidth(0) - 2 * margin;
                SCOPED_TRACE(QStringLiteral("%1 in %2 px, bold %3").arg(text).arg(room).arg(bold).toStdString());
                // The pixel where the text's own width is rounded is the layout's to decide.
                if (room > std::ceil(exact))
                    EXPECT_TRUE(shown.contains(text)) << shown.join(u'|').toStdString();
                else if (room < std::floor(exact)) {
                    EXPECT_FALSE(shown.contains(text)) << shown.join(u'|').toStdString();
                }
            }
        }
    }
}

TEST_F(GridPaint, EachTextIsDrawnInItsCellsColourAndASelectedCellInTheHighlightedTextColour)
{
    grid.setText(1, 1, QStringLiteral("rautt"));
    grid.setForeColor(1, 1, Qt::red);
    grid.setText(1, 2, QStringLiteral("blátt"));
    grid.setRowForeColor(2, Qt::blue);
    grid.setText(1, 3, QStringLiteral("valið"));
    grid.setSelectedBlock(1, 3, 1, 3);
    const QList<DrawnText> texts = drawn(grid);
    EXPECT_EQ(inColor(texts, Qt::red), QStringList{QStringLiteral("rautt")});
    EXPECT_EQ(inColor(texts, Qt::blue), QStringList{QStringLiteral("blátt")});
    const QColor highlighted = grid.palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor highlightedInactive = grid.palette().color(QPalette::Inactive, QPalette::HighlightedText);
    const QStringList selected = inColor(texts, highlighted) + inColor(texts, highlightedInactive);
    EXPECT_TRUE(selected.contains(QStringLiteral("valið"))) << selected.join(u'|').toStdString();
}

TEST_F(GridPaint, ACellTallEnoughToWrapShowsEveryWordOfItsText)
{
    grid.setWordWrap(true);
    grid.setColWidth(2, 20);
    grid.setRowHeight(0, grid.fontMetrics().height() * 6);
    const QString text = QStringLiteral("Athugasemd sem nær yfir fleiri línur en eina");
    grid.setText(2, 1, text);
    const QStringList texts = textsOf(drawn(grid));
    QString words = texts.join(u' ');
    for (const QString &word : text.split(u' '))
        EXPECT_TRUE(words.contains(word)) << word.toStdString() << " in " << words.toStdString();
    EXPECT_FALSE(words.contains(QChar(0x2026))) << words.toStdString();
}

TEST_F(GridPaint, WithOverflowALongTextRunsOnIntoEmptyCellsAndStopsAtOneWithText)
{
    const QString longText = QStringLiteral("Sendandi með mjög langt nafn sem nær yfir");
    grid.setColWidth(1, 8);
    grid.setColWidth(2, 20);
    grid.setColWidth(3, 20);
    // The columns fill the grid: no room to widen one, the texts run on or are cut.
    grid.resize(grid.horizontalHeader()->length() + 2 * grid.frameWidth(), grid.height());
    grid.setCellOverflow(true);
    grid.setText(1, 1, longText); // columns 2 and 3 of row 1 empty: the text runs on
    grid.setText(1, 2, longText);
    grid.setText(2, 2, QStringLiteral("x")); // stops at column 2
    grid.setText(3, 3, QStringLiteral("talan")); // right of an empty cell, fits
    const QList<DrawnText> texts = drawn(grid);
    // Row 1: the whole text, drawn by the cell and by each empty cell it runs over.
    EXPECT_EQ(textsOf(texts).count(longText), 3) << textsOf(texts).join(u'|').toStdString();
    // Row 2: cut short at the end of its own cell.
    QString cut;
    for (const QString &t : textsOf(texts))
        if (t.endsWith(QChar(0x2026)))
            cut = t;
    EXPECT_TRUE(!cut.isEmpty() && longText.startsWith(cut.chopped(1))) << cut.toStdString();
    EXPECT_TRUE(textsOf(texts).contains(QStringLiteral("x")));
    EXPECT_EQ(textsOf(texts).count(QStringLiteral("talan")), 1);

    // A cell painted again alone still shows the part of the text that runs over it.
    TextRecorder recorder(grid.viewport()->size());
    const QRect cell = grid.visualRect(grid.model()->index(0, 1));
    grid.viewport()->render(&recorder, cell.topLeft(), QRegion(cell));
    EXPECT_TRUE(textsOf(recorder.texts()).contains(longText)) << recorder.all().toStdString();

    // Without overflow each text stays in its own cell.
    grid.setCellOverflow(false);
    EXPECT_FALSE(textsOf(drawn(grid)).contains(longText));
}

// A head breaks only at its blanks, as many words to a line as its column holds: a
// line break written into it is one blank more, and a word wider than its column is
// drawn whole on its line (the column's edge cuts it, the fitting widens it), never
// broken into pieces.
TEST(GridHeads, AHeadBreaksOnlyAtItsBlanks)
{
    struct Case
    {
        const char *head;
        const char *widest; // what the column is made just wide enough for
        QStringList lines;
    };
    const Case cases[] = {
        {"Jarðvegs stuð.", "Jarðvegs", {"Jarðvegs", "stuð."}},
        {"Rými hæð röð", "Rými", {"Rými", "hæð", "röð"}},
        {"Flatarmál\nm2", "Flatarmál m2", {"Flatarmál m2"}},
        {"Byggingarstig", "Bygg", {"Byggingarstig"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        SpreadGrid grid;
        grid.resize(400, 200);
        grid.setRowHeadWidth(0);
        grid.setMaxCols(1);
        grid.setMaxRows(1);
        grid.setHeadLines(4);
        grid.setHeadText(1, QString::fromUtf8(c.head));
        grid.show();
        // The column as narrow as the case makes it, whatever the fitting would do.
        QHeaderView *head = grid.horizontalHeader();
        delete head->findChild<QObject *>(QStringLiteral("korvall_keyColumnFitter"));
        head->resizeSection(0, head->fontMetrics().horizontalAdvance(QString::fromUtf8(c.widest)) + 8);
        TextRecorder recorder(head->size());
        head->render(&recorder);
        EXPECT_EQ(textsOf(recorder.texts()).join(u'|').toStdString(), c.lines.join(u'|').toStdString());
    }
}

// The grid draws its solid lines itself: whatever part of it is painted, scrolled,
// with rows and columns hidden, alternating, selected, at any pixel ratio and in a
// colour seen through, every pixel is the one the table view draws with its own lines.
TEST(GridLines, EveryPixelIsTheOneTheTableViewDrawsWithItsOwnLines)
{
    struct Case
    {
        const char *what;
        int rows, cols;
        qreal ratio;
        bool scroll, hide, alternate, noHeads, seeThrough, part;
    };
    const Case cases[] = {
        {"fewer rows and columns than the view holds", 3, 3, 1, false, false, false, false, false, false},
        {"scrolled, with rows and columns hidden", 200, 30, 1, true, true, false, false, false, false},
        {"alternating rows, some hidden, scrolled", 200, 30, 1, true, true, true, false, false, false},
        {"without row or column heads", 40, 12, 1, false, false, false, true, false, false},
        {"a line colour seen through", 40, 12, 1, true, false, false, false, true, false},
        {"two parts of the view painted", 200, 30, 1, true, true, false, false, false, true},
        {"pixel ratio 2", 200, 30, 2, true, true, false, false, false, false},
        {"pixel ratio 1.5", 200, 30, 1.5, true, true, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SpreadGrid grid;
        grid.resize(500, 260);
        grid.setMaxCols(c.cols);
        grid.setMaxRows(c.rows);
        for (int col = 1; col <= c.cols; ++col) {
            grid.setColWidth(col, 4 + col % 5);
            for (int row = 1; row <= c.rows; row += 3)
                grid.setText(col, row, QString::number(row * col));
        }
        if (c.hide) {
            for (int row = 2; row <= c.rows; row += 7)
                grid.setRowHidden(row, true);
            grid.setColHidden(3, true);
        }
        grid.setAlternatingRowColors(c.alternate);
        if (c.noHeads) {
            grid.setRowHeadWidth(0);
            grid.horizontalHeader()->hide();
        }
        if (c.seeThrough) {
            QPalette p = grid.palette();
            for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Window, QPalette::Dark, QPalette::Midlight})
                p.setColor(role, QColor(40, 90, 160, 110));
            grid.setPalette(p);
            QStyleOptionViewItem option;
            option.initFrom(&grid);
            ASSERT_LT(qAlpha(QRgb(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid))), 255);
        }
        grid.show();
        grid.setActiveCell(2, 2);
        if (c.scroll) {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 3);
            grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum() / 2);
        }
        const QSize size = grid.viewport()->size();
        const QRegion region = c.part ? QRegion(10, 7, 130, 90) + QRegion(200, 120, 181, 77) : QRegion(QRect(QPoint(), size));
        const auto shot = [&] {
            QImage image(size * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            grid.viewport()->render(&image, QPoint(), region);
            return image;
        };
        ASSERT_EQ(grid.gridStyle(), Qt::SolidLine);
        const QImage own = shot();
        static_cast<QTableView &>(grid).setGridStyle(Qt::SolidLine);
        const QImage view = shot();
        ASSERT_EQ(own.size(), view.size());
        int differ = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                differ += own.pixel(x, y) != view.pixel(x, y);
        EXPECT_EQ(differ, 0);
        // Not a blank picture: the view's lines are there to compare.
        grid.setGridStyle(Qt::NoPen);
        EXPECT_NE(shot(), view);
    }
}

// Another style of line is left to the table view, and solid lines come back to the
// grid.
TEST(GridLines, OnlySolidLinesAreTheGridsOwn)
{
    SpreadGrid grid;
    grid.setGridStyle(Qt::DotLine);
    EXPECT_EQ(grid.gridStyle(), Qt::DotLine);
    EXPECT_EQ(static_cast<QTableView &>(grid).gridStyle(), Qt::DotLine);
    grid.setGridStyle(Qt::SolidLine);
    EXPECT_EQ(grid.gridStyle(), Qt::SolidLine);
    EXPECT_EQ(static_cast<QTableView &>(grid).gridStyle(), Qt::NoPen);
}
