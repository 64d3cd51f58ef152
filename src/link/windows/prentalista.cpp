/*
 * Prints a tree list as a paged listing, working in twips and turning them into device pixels only
 * when drawing. PrentaLista reads the column layout once, settles the orientation, opens the job
 * and then prints row by row, repeating the head on each new page. ListPage holds the position,
 * font and page number that all the printing steps share, so a font must be set before anything is
 * measured or placed with it. A failed page change aborts the job, and failures to get, open,
 * continue or close it are reported to the user.
 */
#include "prentalista.h"

#include "gridprinter.h"
#include "msgbox.h"
#include "windowhelpers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>

namespace korvall {

QString listPrintStamp(const QDateTime &when)
{
    QString month = QLocale(QLocale::Icelandic).monthName(when.date().month(), QLocale::ShortFormat);
    // A short name such as "jan." loses its dot, so 5 January 2024 at 9:07 gives "05-jan-24
    // 09:07".
    if (month.endsWith(QLatin1Char('.')))
        month.chop(1);
    return QStringLiteral("%1-%2-%3 %4")
        .arg(when.date().day(), 2, 10, QLatin1Char('0'))
        .arg(month)
        .arg(when.date().year() % 100, 2, 10, QLatin1Char('0'))
        .arg(when.time().toString(QStringLiteral("hh:mm")));
}

} // namespace korvall

QString LagaTextaAdBreidd(const QString &texti, double breidd, const korvall::TextWidthTwips &textWidth)
{
    // With characters 120 twips wide, "Reykjavik" in 600 twips is cut to "Reykj", while "abc" in
    // 500 gets two blanks and ends 600 wide. Padding can therefore overshoot the width, but by
    // less than one blank.
    QString t = texti;
    if (textWidth(t) > breidd) {
        while (!t.isEmpty() && textWidth(t) > breidd)
            t.chop(1);
        return t;
    }
    // A blank that adds no width would never fill the column.
    for (double w = textWidth(t); w < breidd;) {
        t.append(QLatin1Char(' '));
        const double wider = textWidth(t);
        if (wider <= w)
            break;
        w = wider;
    }
    return t;
}

namespace {

// One column head of the list, measured in twips.
struct Column
{
    QString text;
    double width = 0;
    double left = 0;
    int position = 1; // where it is shown, from 1
    int index = 1;    // the column's own number, from 1
};

// The printer as the listing drives it: a current position and font, in twips from
// the top left of the printable area.
class ListPage
{
public:
    explicit ListPage(QPrinter *printer) : m_printer(printer) { setFont(10, false); }

    void setFont(double size, bool bold)
    {
        m_font = QFont();
        m_font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        m_font.setStyleHint(QFont::TypeWriter);
        m_font.setPointSizeF(size);
        m_font.setBold(bold);
        // Before begin() the font is only kept for measuring; begin() hands it to the painter.
        if (m_painter.isActive())
            m_painter.setFont(m_font);
    }

    double textWidth(const QString &text) const
    {
        // The metrics are taken against the printer, not the screen, so they come in its pixels
        // and work before the job is open.
        return QFontMetricsF(m_font, m_printer).horizontalAdvance(text) / unit();
    }
    double textHeight() const { return QFontMetricsF(m_font, m_printer).height() / unit(); }
    // A point is 20 twips. The layout is read at each call, so a change of orientation shows at
    // once.
    double scaleWidth() const { return m_printer->pageLayout().paintRect(QPageLayout::Point).width() * 20.0; }
    double scaleHeight() const { return m_printer->pageLayout().paintRect(QPageLayout::Point).height() * 20.0; }

    bool begin()
    {
        if (!m_painter.begin(m_printer))
            return false;
        m_painter.setFont(m_font);
        return true;
    }
    bool newPage()
    {
        if (!m_printer->newPage())
            return false;
        // Number and position change only when the printer gave the page. The head is not printed
        // here; the caller does that.
        ++page;
        x = y = 0;
        return true;
    }
    bool end() { return m_painter.end(); }
    // An open job is given up, never left half-written.
    void abort()
    {
        if (!m_painter.isActive())
            return;
        // Aborted while the painter is still active, because ending the painter first would finish
        // the job and send it.
        m_printer->abort();
        m_painter.end();
    }

    // Prints at the current position; the position moves past the text.
    void print(const QString &text)
    {
        const QFontMetricsF fm(m_font, m_printer);
        // drawText places the baseline, so the ascent is added to make y the top of the line.
        m_painter.drawText(QPointF(x * unit(), y * unit() + fm.ascent()), text);
        x += textWidth(text);
    }
    void lineEnd()
    {
        // Advances by the height of the font now set, so a line must be ended before the font is
        // changed for the next one.
        y += textHeight();
        x = 0;
    }
    void rule()
    {
        QPen pen(Qt::black);
        pen.setWidthF(10 * unit());
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(0, y * unit()), QPointF(scaleWidth() * unit(), y * unit()));
    }

    QString fit(const QString &text, double width) const
    {
        return LagaTextaAdBreidd(text, width, [this](const QString &t) { return textWidth(t); });
    }

    int page = 1;
    double x = 0;
    double y = 0;

private:
    // Device pixels in one twip, at 1440 twips to the inch: a 600 dpi printer gives 600 / 1440,
    // about 0.417.
    double unit() const { return m_printer->resolution() / 1440.0; }

    QPrinter *m_printer;
    QPainter m_painter;
    QFont m_font;
};

QList<Column> columnsOf(const QTreeWidget *listi)
{
    QList<Column> columns;
    const QHeaderView *header = listi->header();
    const int count = listi->columnCount();
    for (int i = 0; i < count; ++i) {
        Column c;
        c.text = listi->headerItem() ? listi->headerItem()->text(i) : QString();
        // A hidden column gets width 0, which makes fit() cut its text to nothing. Positions count
        // from the header's start, so scrolling the list does not shift the print.
        c.width = header->isSectionHidden(i) ? 0 : header->sectionSize(i) * korvall::kTwipsPerPixel;
        c.left = header->sectionPosition(i) * korvall::kTwipsPerPixel;
        c.position = header->visualIndex(i) + 1;
        c.index = i + 1;
        columns.append(c);
    }
    return columns;
}

double columnX(const ListPage &page, const Column &c)
{
    // Each column is moved one blank further than the one before it, which leaves a gap between
    // full neighbours and takes up the overshoot of the padding. With 120-twip blanks, the third
    // column at 3000 prints from 3360.
    return c.left + c.position * page.textWidth(QStringLiteral(" "));
}

// The title line in the given size and gap, the time, the bold heads and the rule.
void printHead(ListPage &page, const QList<Column> &columns, const QString &title, double titleSize,
               const QString &gap, const QString &stamp)
{
    page.setFont(titleSize, false);
    // fit() pads a short title as well as cutting a long one, so the page number stands near the
    // right edge, in the 2000 twips kept for it.
    page.print(page.fit(title, page.scaleWidth() - 2000) + gap + QStringLiteral(" Síða ") + QString::number(page.page));
    page.lineEnd();
    page.setFont(10, false);
    page.print(stamp + QStringLiteral("    "));
    page.lineEnd();
    page.setFont(10, true);
    const double y = page.y;
    for (const Column &c : columns) {
        page.y = y;
        page.x = columnX(page, c);
        page.print(page.fit(c.text, c.width));
    }
    page.lineEnd();
    page.rule();
    page.setFont(10, false);
}

void printFailed(const QString &title)
{
    SynaSkilabod(QStringLiteral("Villa: 482 Printer error Prenta ") + title);
}

} // namespace

void PrentaLista(QTreeWidget *listi, const QString &titill)
{
    if (!listi)
        return;
    std::unique_ptr<QPrinter> printer = korvall::systemPrinter();
    if (!printer) {
        printFailed(titill);
        return;
    }
    printer->setDocName(titill);
    printer->setPageOrientation(QPageLayout::Portrait);
    // Declared after the printer, so that its painter is destroyed before the device it draws on.
    ListPage page(printer.get());
    const QList<Column> columns = columnsOf(listi);

    // Only the heads decide the orientation; long cell texts are cut to their columns.
    QString heads;
    for (const Column &c : columns)
        heads += page.fit(c.text, c.width) + QStringLiteral("  ");
    // The heads were padded to their columns, so this compares the column widths plus two blanks
    // each with the portrait width. It has to be settled before begin() opens the first page.
    if (page.textWidth(heads) > page.scaleWidth())
        printer->setPageOrientation(QPageLayout::Landscape);

    if (!page.begin()) {
        printFailed(titill);
        return;
    }
    // Taken once, so that all pages carry the same time however long the job runs.
    const QString stamp = korvall::listPrintStamp(QDateTime::currentDateTime());
    printHead(page, columns, titill, 14, QStringLiteral("  "), stamp);
    const int rows = listi->topLevelItemCount();
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem *item = listi->topLevelItem(r);
        // Set before the cells are placed, since columnX() and fit() measure in the current font
        // and bold may differ in width.
        page.setFont(10, item->data(0, korvall::ListRowKeyRole).toString().startsWith(QLatin1Char('V')));
        const double y = page.y;
        for (const Column &c : columns) {
            page.y = y;
            page.x = columnX(page, c);
            // The text is read by the column's own number, while x follows its shown place, so
            // columns the user has dragged print where they stand.
            page.print(page.fit(item->text(c.index - 1), c.width));
        }
        page.lineEnd();
        // A new page only for a row that follows: a full last page is not followed
        // by one holding the head alone.
        if (r + 1 < rows && page.y + page.textHeight() > page.scaleHeight()) {
            if (!page.newPage()) {
                page.abort();
                printFailed(titill);
                return;
            }
            printHead(page, columns, titill, 16, QStringLiteral(" "), stamp);
        }
    }
    if (!page.end())
        printFailed(titill);
}
