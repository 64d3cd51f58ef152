/*
 * Prints a grid range page by page, with head and foot texts written in slash codes. Printing
 * settles the range, drops hidden columns and rows, measures in printer pixels, then repeats head,
 * foot, column heads and as many whole rows as fit until the rows run out. The code reader turns
 * head and foot into styled segments, which one helper either measures or draws.
 */
#include "gridprinter.h"

#include "spreadgrid.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace korvall {

namespace {
PrinterFactory &factory()
{
    static PrinterFactory f = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    return f;
}

// Leaves i just behind the closing quote. Without an opening quote i stays put and the result is
// empty; without a closing one the rest of the codes is taken and i ends one past the size, which
// the caller's loop test allows for.
QString quoted(const QString &codes, int &i)
{
    // After a code such as /fn: a text in double quotes.
    QString out;
    if (i < codes.size() && codes[i] == u'"') {
        ++i;
        while (i < codes.size() && codes[i] != u'"')
            out += codes[i++];
        ++i;
    }
    return out;
}
} // namespace

std::unique_ptr<QPrinter> systemPrinter() { return factory()(); }

PrinterFactory setSystemPrinterFactory(PrinterFactory f)
{
    PrinterFactory old = factory();
    factory() = std::move(f);
    return old;
}

QList<QList<GridPrinter::Segment>> GridPrinter::parseCodes(const QString &codes, int page)
{
    QList<QList<Segment>> lines;
    QList<Segment> line;
    // cur carries the style from segment to segment and, since /n does not reset it, from line to
    // line; flush empties only its text. A style code must flush first, or the text before it
    // would take on the new style.
    Segment cur{Qt::AlignLeft, QStringLiteral("Times New Roman"), 10, false, false, {}};
    auto flush = [&] {
        if (!cur.text.isEmpty())
            line.append(cur);
        cur.text.clear();
    };
    int i = 0;
    while (i < codes.size()) {
        if (codes[i] != u'/' || i + 1 >= codes.size()) {
            cur.text += codes[i++];
            continue;
        }
        const QChar c = codes[i + 1];
        const QChar c2 = i + 2 < codes.size() ? codes[i + 2] : QChar();
        if (c == u'n') {
            // /n ends a line even when nothing is on it: "a/n/nb" gives three lines, the middle
            // one empty, while "a/n" gives one.
            flush();
            lines.append(line);
            line.clear();
            i += 2;
        } else if (c == u'l' || c == u'c' || c == u'r') {
            flush();
            cur.align = c == u'l' ? Qt::AlignLeft : (c == u'c' ? Qt::AlignHCenter : Qt::AlignRight);
            i += 2;
        } else if (c == u'p') {
            cur.text += QString::number(page);
            i += 2;
        } else if (c == u'f' && (c2 == u'n' || c2 == u'z')) {
            flush();
            i += 3;
            const QString v = quoted(codes, i);
            // A size that is no positive number leaves the one in force.
            if (c2 == u'n')
                cur.font = v;
            else
                cur.size = v.toDouble() > 0 ? v.toDouble() : cur.size;
        } else if (c == u'f' && (c2 == u'b' || c2 == u'u') && i + 3 < codes.size()) {
            flush();
            const bool on = codes[i + 3] == u'1';
            (c2 == u'b' ? cur.bold : cur.underline) = on;
            i += 4;
        } else {
            // An unknown code gives up only its slash here; the next turn reads what follows
            // afresh, so "//n" prints one slash and then breaks the line.
            cur.text += codes[i++];
        }
    }
    flush();
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Draws head or foot lines from y downwards; returns the height used.
static int drawCodes(QPainter &p, const QString &codes, int page, const QRect &area, int y, bool measureOnly)
{
    int top = y;
    for (const auto &line : GridPrinter::parseCodes(codes, page)) {
        // The painter's current font gives the height of an empty line, so the caller sets that
        // font before each call.
        int height = QFontMetrics(p.font(), p.device()).lineSpacing();
        for (const auto &s : line) {
            QFont f(s.font);
            f.setPointSizeF(s.size);
            f.setBold(s.bold);
            f.setUnderline(s.underline);
            height = std::max(height, QFontMetrics(f, p.device()).lineSpacing());
        }
        if (!measureOnly) {
            for (const auto &s : line) {
                QFont f(s.font);
                f.setPointSizeF(s.size);
                f.setBold(s.bold);
                f.setUnderline(s.underline);
                p.setFont(f);
                p.drawText(QRect(area.left(), y, area.width(), height), int(s.align) | Qt::AlignBottom, s.text);
            }
        }
        y += height;
    }
    return y - top;
}

int GridPrinter::print(const SpreadGrid *grid, const GridPrintSettings &s, QPrinter *printer)
{
    SpreadGridModel *m = grid->gridModel();
    int col = s.col, row = s.row, col2 = s.col2, row2 = s.row2;
    // A -1 at either end opens the whole axis: columns 3 to -1 print as 1 to maxCols. This must
    // come before the swap below, which would take -1 for a real lower end.
    if (s.printType == 0 || col == -1 || col2 == -1) {
        col = 1;
        col2 = m->maxCols();
    }
    if (s.printType == 0 || row == -1 || row2 == -1) {
        row = 1;
        row2 = m->maxRows();
    }
    if (col > col2)
        std::swap(col, col2);
    if (row > row2)
        std::swap(row, row2);
    col = std::max(col, 1);
    row = std::max(row, 1);
    col2 = std::min(col2, m->maxCols());
    row2 = std::min(row2, m->maxRows());
    if (s.useDataMax)
        row2 = std::min(row2, m->dataRowCount());
    QList<int> cols, rows;
    for (int c = col; c <= col2; ++c)
        if (!grid->isColumnHidden(c - 1))
            cols.append(c);
    for (int r = row; r <= row2; ++r)
        if (!m->isRowHidden(r))
            rows.append(r);

    QPainter p;
    if (!p.begin(printer))
        return -1;
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const int dpi = printer->resolution();
    // A twip is 1/1440 inch: 720 twips at 600 dpi give 300 pixels.
    const int margin = s.marginLeftTwips * dpi / 1440;
    const QRect area(margin, 0, std::max(1, page.width() - margin - dpi / 4), page.height());

    QFont cellFont = grid->font();
    p.setFont(cellFont);
    const QFontMetrics fm(cellFont, printer);
    const int charW = std::max(1, fm.averageCharWidth());
    const int pad = charW / 2;
    QList<int> widths;
    int total = 0;
    for (int c : cols) {
        // Column widths count average characters: width 10 with charW 40 gives 400, plus a pad of
        // 20 on each side, 440.
        const int w = int(grid->colWidth(c) * charW) + 2 * pad;
        widths.append(w);
        total += w;
    }
    // Wide tables are scaled down to the page width.
    const double scale = total > area.width() ? double(area.width()) / total : 1.0;
    const int rowH = fm.lineSpacing() + pad;
    int headLines = 1;
    for (int c : cols)
        headLines = std::max<int>(headLines, int(m->headText(c).count(u'\n')) + 1);
    const int headH = headLines * fm.lineSpacing() + pad;

    QProgressDialog progress(s.abortMessage, QStringLiteral("Cancel"), 0, std::max<int>(1, int(rows.size())));
    progress.setMinimumDuration(2000);
    progress.setWindowModality(Qt::NonModal);

    int pages = 0;
    int next = 0;
    do {
        // Beginning the painter has already opened page one.
        if (pages > 0)
            printer->newPage();
        ++pages;
        p.setFont(cellFont);
        int y = drawCodes(p, s.header, pages, area, 0, false);
        p.setFont(cellFont);
        // The foot is measured first, as its height decides where it starts and where the table
        // must end.
        const int footH = drawCodes(p, s.footer, pages, area, 0, true);
        drawCodes(p, s.footer, pages, area, area.bottom() - footH, false);
        const int tableBottom = area.bottom() - footH - rowH / 2;

        p.save();
        p.translate(area.left(), y);
        p.scale(scale, scale);
        p.setFont(cellFont);
        // Rows are laid out in scaled units: 3000 free pixels at scale 0.5 hold 6000 units.
        const int avail = int((tableBottom - y) / scale);
        // Column heads on every page.
        int x = 0;
        for (int k = 0; k < cols.size(); ++k) {
            const QRect r(x, 0, widths[k], headH);
            if (s.shadows)
                p.fillRect(r, grid->shadowColor().isValid() ? grid->shadowColor() : QColor(Qt::lightGray));
            if (s.gridLines)
                p.drawRect(r);
            p.drawText(r.adjusted(pad, 0, -pad, 0), int(m->headAlignment(cols[k])) | Qt::TextWordWrap, m->headText(cols[k]));
            x += widths[k];
        }
        int ty = headH;
        // next runs on across pages; only a row that fits whole is drawn, the others wait for the
        // next page.
        while (next < rows.size() && ty + rowH <= avail) {
            const int r = rows[next];
            x = 0;
            for (int k = 0; k < cols.size(); ++k) {
                const QRect cellRect(x, ty, widths[k], rowH);
                const QColor back = m->backColor(cols[k], r);
                if (back.isValid())
                    p.fillRect(cellRect, back);
                if (s.gridLines)
                    p.drawRect(cellRect);
                const QColor fore = m->foreColor(cols[k], r);
                p.setPen(fore.isValid() ? fore : QColor(Qt::black));
                QFont f = cellFont;
                f.setBold(m->isBold(cols[k], r));
                f.setItalic(m->isItalic(cols[k], r));
                p.setFont(f);
                const CellFormat fmt = m->format(cols[k], r);
                QString t = m->text(cols[k], r);
                if (fmt.kind == CellKind::Check)
                    t = m->isChecked(cols[k], r) ? QStringLiteral("X") : QString();
                else if (fmt.kind == CellKind::Picture)
                    t.clear();
                else if (fmt.kind == CellKind::Button)
                    t = fmt.buttonText;
                p.drawText(cellRect.adjusted(pad, 0, -pad, 0), int(fmt.align), t);
                // Back to black, or the next cell's grid lines would take this text's colour.
                p.setPen(Qt::black);
                x += widths[k];
            }
            ty += rowH;
            ++next;
        }
        if (s.border)
            p.drawRect(QRect(0, 0, x, ty));
        // Undoes shift and scale, since the next page's head and foot are placed in page pixels.
        p.restore();
        progress.setValue(next);
        // A non-modal progress dialog handles no events in setValue, so a click on Cancel is
        // noticed only through this call.
        QCoreApplication::processEvents();
        if (progress.wasCanceled())
            break;
        if (ty == headH && next < rows.size())
            break; // not even one row fits the page: stop rather than loop
    } while (next < rows.size());
    // A cancelled run comes here too: the document is ended and the page just drawn counts.
    p.end();
    return pages;
}

} // namespace korvall
