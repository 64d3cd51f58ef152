/*
 * Prints two reports on where a parcel came from and what was taken out of it. Each one sends its
 * request, sets up the shared preview, turns the remaining reply lines into table rows and then
 * heads the pages and shows the window. The rows are read from the reply while the table is being
 * built, so no other request may come between the sending and the last row. A refused request ends
 * in a message, before the preview is touched.
 */
#include "lineage.h"

#include "faerslur.h"
#include "frame.h"
#include "frmskyrslur.h"
#include "msgbox.h"
#include "textutils.h"

#include <QDateTime>

namespace korvall::land {

namespace {

// Split at "|" into five titles, matching the five columns of both formats and the five cells each
// row function returns.
const QString kHeader = QStringLiteral("Sería|Landeign|Staðfang|Staða|Stærð");

// The frame both reports print in; the preview keeps its members between reports,
// so the page start must not repeat another report's heads.
void startDocument(frmskyrslur &w, const QString &caption, const QString &title)
{
    ReportDocument &d = w.VSskyrsla();
    w.setWindowTitle(caption);
    d.setOrientation(0);
    w.sMarginTop = 1000;
    w.sAukalinur = 0;
    d.setMarginTop(1000);
    w.sMarginLeft = 400;
    w.sNewPageTable = false;
    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    // Falls back to Courier New when no fixed font is set.
    d.setFontName(gFixfont.isEmpty() ? QStringLiteral("Courier New") : gFixfont);
    d.setPaperSize(9);
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setDocName(title);
    d.beginTable();
}

// Rows until "&&&" or the end of the reply.
template <typename MakeRow>
void addRows(ReportDocument &d, const QString &format, MakeRow makeRow)
{
    QString line;
    // The line is read before it is compared, so "&&&" ends the table without becoming a row. Each
    // row is passed with the same titles.
    while (LesaLinu(line, 512) == 0 && line != QLatin1String("&&&"))
        d.addTable(format, kHeader.split(u'|'), {makeRow(line)}, QColor(255, 255, 0), std::nullopt, true);
}

// Ends the table and the document, heads every page and shows the preview beside
// the caller. The time is taken once, so every page shows the same.
void finish(frmskyrslur &w, const QString &title, const QString &headFormat)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Closes the table that startDocument opened; the page heads are drawn only after all rows are
    // in.
    w.VSskyrsla().endTable();
    frmskyrslur::PageBlock block;
    block.title = title;
    block.keeperRow = 2;
    block.format = headFormat;
    w.drawPageBlocks(block, now);
    w.Show();
}

} // namespace

// The reply's order differs from the table's: field 6 comes first and field 4, the size, last. A
// status of "óstaðfest" is shown as it is, while any other value gets "Staðfest " in front.
ReportRow uppruniRod(const QString &line)
{
    const QString stada = FaSvid(line, 5);
    return {FaSvid(line, 6), FaSvid(line, 2), FaSvid(line, 3),
            stada == QStringLiteral("óstaðfest") ? stada : QStringLiteral("Staðfest ") + stada,
            FaSvid(line, 4) + QStringLiteral("m²")};
}

// Field 4 decides the status: "S" gives "Staðfest " with field 5 after it, anything else gives
// "Ný" and field 5 is not shown.
ReportRow urtekidRod(const QString &line)
{
    return {FaSvid(line, 2), FaSvid(line, 1), FaSvid(line, 3),
            FaSvid(line, 4) == QLatin1String("S") ? QStringLiteral("Staðfest ") + FaSvid(line, 5)
                                                   : QStringLiteral("Ný"),
            FaSvid(line, 6) + QStringLiteral("m²")};
}

void PrentaUppruna(const QString &landnr, const QString &birtLandnr)
{
    // Reading this line here takes it out of the reply, so addRows starts at the second one. A
    // reply with no lines is reported just like a refused request.
    QString first;
    if (SendaBeidni(785, Payload().key(landnr), gListaflagg) != 0 || LesaLinu(first, 512) != 0) {
        SynaSkilabod(QStringLiteral("Upplýsingar um uppruna ekki til"));
        return;
    }
    const QString title = QStringLiteral("Landeign (") + birtLandnr + u' ' + FaSvid(first, 4)
                          + QStringLiteral(") stofnuð úr \r\n");
    frmskyrslur &w = *frmskyrslur::instance();
    startDocument(w, QStringLiteral("Uppruni landeignar "), title);
    addRows(w.VSskyrsla(), QStringLiteral("900|1200|5000|2500|>1500"), uppruniRod);
    finish(w, title, QStringLiteral("8500|+>1750|+>1250;"));
}

// There is no title line to take off, so the first reply line is already a row. An accepted
// request with an empty reply still opens the preview, with no rows.
void PrentaUrtekid(const QString &landnr, const QString &birtLandnr)
{
    if (SendaBeidni(786, Payload().key(landnr), gListaflagg) != 0) {
        SynaSkilabod(QStringLiteral("Engar upplýsingar um landeignir stofnaðar úr ") + birtLandnr);
        return;
    }
    const QString title = QStringLiteral("Tekið úr landeign ") + birtLandnr;
    frmskyrslur &w = *frmskyrslur::instance();
    startDocument(w, title, title);
    addRows(w.VSskyrsla(), QStringLiteral("1000|1200|4000|2500|>1500"), urtekidRod);
    finish(w, title, QStringLiteral("8500|+>1150|+>1250;"));
}

} // namespace korvall::land
