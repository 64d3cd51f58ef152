/*
 * Prints the grid the user is working in, found through the active sub-window's focus. PrentaToflu
 * gathers the page head, foot, margins and cell range into one settings object and hands it with
 * the system printer to GridPrinter. A selected block prints without a question; otherwise the
 * user must first agree to print everything. A missing printer and a failed print give the same
 * error message.
 */
#include "prentatoflu.h"

#include "gridprinter.h"
#include "messages.h"
#include "msgbox.h"
#include "spreadgrid.h"

#include <QDateTime>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

using korvall::GridPrintSettings;
using korvall::SpreadGrid;

namespace korvall {

QString gridPrintHeader(const QString &caption, const QString &user, const QDateTime &now)
{
    // "dd-mmm-yy hh:mm" with the month's abbreviated name.
    const QLocale is(QLocale::Icelandic);
    QString month = is.monthName(now.date().month(), QLocale::ShortFormat);
    // Drops the dot of a name such as "jan.", so the date reads "05-jan-24".
    if (month.endsWith(u'.'))
        month.chop(1);
    const QString stamp = QStringLiteral("%1-%2-%3")
                              .arg(now.date().day(), 2, 10, QChar(u'0'))
                              .arg(month)
                              .arg(now.date().year() % 100, 2, 10, QChar(u'0'))
        + now.toString(QStringLiteral(" hh:mm"));
    return QStringLiteral("/n/fn\"Times New Roman\"/fz\"10\"/fb0/fu0Prentun úr skrám Hvelvang/n")
        + QStringLiteral("/n/fn\"Times New Roman\"/fz\"12\"/fb1/fu0/c") + caption
        + QStringLiteral("/fn\"MS Sans Serif\"/fz\"9.75\"/fb0/fu0/r") + stamp + u' ' + user
        + QStringLiteral("/n/n");
}

} // namespace korvall

// Asks the sub-window's content for its own focus widget, which it remembers even while a menu or
// another part of the main window has the keyboard. The climb from there tests the content widget
// itself and stops before its parent. Null when there is no active sub-window or no grid on the
// way up.
static SpreadGrid *focusedGrid(QWidget *adalgluggi)
{
    QWidget *child = nullptr;
    if (auto *mdi = adalgluggi->findChild<QMdiArea *>()) {
        if (QMdiSubWindow *sub = mdi->activeSubWindow())
            child = sub->widget();
    }
    if (!child)
        return nullptr;
    // The grid's own parts (its cell editor, viewport) count as the grid.
    for (QWidget *w = child->focusWidget(); w && w != child->parentWidget(); w = w->parentWidget())
        if (auto *grid = qobject_cast<SpreadGrid *>(w))
            return grid;
    return nullptr;
}

void PrentaToflu(QWidget *adalgluggi, const QString &notandi)
{
    if (!adalgluggi)
        return;
    SpreadGrid *grid = focusedGrid(adalgluggi);
    if (!grid)
        return;
    QWidget *child = grid->window();
    // A sub-window is not a top-level window, so window() leads to the main window; the caption
    // wanted in the head is that of the sub-window's content.
    if (auto *mdi = adalgluggi->findChild<QMdiArea *>(); mdi && mdi->activeSubWindow())
        child = mdi->activeSubWindow()->widget();

    GridPrintSettings s;
    s.abortMessage = QStringLiteral("Prentun í gangi CANCEL til að hætta");
    s.printType = 1;
    s.shadows = false;
    s.border = true;
    s.gridLines = false;
    // One inch.
    s.marginLeftTwips = 1440;
    // Only what stands before the first NUL goes into the head; a name without one is used whole.
    const qsizetype nul = notandi.indexOf(QChar(u'\0'));
    const QString user = nul >= 0 ? notandi.left(nul) : notandi;
    s.header = korvall::gridPrintHeader(child->windowTitle(), user, QDateTime::currentDateTime());
    s.footer = QStringLiteral("/cBls. -/p-");

    int c1, r1, c2, r2;
    if (grid->isBlockSelected() && grid->selectedBlock(&c1, &r1, &c2, &r2)) {
        s.useDataMax = false;
        s.col = c1;
        s.row = r1;
        // From RowMode upwards the block runs to the grid's last column, whatever column the
        // selection ended in; its first column stays c1.
        s.col2 = grid->operationMode() < SpreadGrid::RowMode ? c2 : grid->maxCols();
        s.row2 = r2;
    } else {
        // Any answer but 6 leaves here, before a printer is asked for.
        if (SynaSkilabod(QStringLiteral("Prenta öll gögn í töflu "), 36) != 6)
            return;
        s.col = s.col2 = -1;
        s.row = 1;
        s.row2 = grid->maxRows();
        s.useDataMax = true;
    }
    std::unique_ptr<QPrinter> printer = korvall::systemPrinter();
    if (!printer) {
        SynaVillu(482, QStringLiteral("Printer error"));
        return;
    }
    // A negative result is the printer's failure; other results pass without a message.
    if (korvall::GridPrinter::print(grid, s, printer.get()) < 0)
        SynaVillu(482, QStringLiteral("Printer error"));
}
