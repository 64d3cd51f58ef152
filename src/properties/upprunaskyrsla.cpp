/*
 * Builds the lineage report from one server request and shows it modally in the shared report
 * preview. The kind chosen at the start settles the request, the first column's head and the
 * titles; the rest of the layout is the same for both. The first reply line is read before the
 * preview is touched, so a report without data leaves the preview as it was. Rows are then added
 * while reading, and the page heads are drawn once the table is closed.
 */
#include "upprunaskyrsla.h"

#include "faerslur.h"
#include "fasteignagluggar.h"
#include "fasteignalina.h"
#include "frame.h"
#include "frmskyrslur.h"
#include "msgbox.h"
#include "textutils.h"
#include "uthlutunarlisti.h"

#include <QApplication>
#include <QDateTime>

namespace {
constexpr int kUpprunaLinulengd = 220;
}

namespace korvall::properties {

// Only 0 gives the origins; every other value, negative ones included, gives the parts taken out.
Upprunategund upprunategund(int tegund, const QString &texti)
{
    const bool uppruni = tegund == 0;
    const QString dalkur = uppruni ? QStringLiteral("Uppruni") : QStringLiteral("Úrtekið");
    return {uppruni ? LISTA_UPPRUNA_EIGNAR : LISTA_UTTEKNA_HLUTA,
            {dalkur, QStringLiteral("Merking"), QStringLiteral("Staðfang"), QStringLiteral("Staða"),
             QStringLiteral("Vinnslustaða")},
            QStringLiteral("Fasteign ") + texti + (uppruni ? QStringLiteral(" uppruni") : QStringLiteral(" úrtekið")),
            uppruni ? QStringLiteral("Uppruni fasteignar ") : QStringLiteral("Tekið úr fasteign ")};
}

korvall::ReportRow upprunaRod(const QString &line)
{
    // Field 6 stands before field 5 to match the heads: "Staðfang" is the third column and "Staða"
    // the fourth.
    return {FaSvid(line, 2), FaSvid(line, 4), FaSvid(line, 6), FaSvid(line, 5), FaSvid(line, 7)};
}

} // namespace korvall::properties

void PrentaUpprunaFasteignar(const QString &fasteignnr, const QString &texti, int tegund)
{
    namespace fp = korvall::properties;
    const fp::Upprunategund t = fp::upprunategund(tegund, texti);
    QString line;
    // The line is read only if the request succeeded. A refused request and a reply without a
    // first line end with the same message.
    if (SendaBeidni(t.beidni, korvall::Payload().key(fasteignnr), 0) != 0 || LesaLinu(line, kUpprunaLinulengd) != 0) {
        SynaSkilabod(QStringLiteral("Upplýsingar um uppruna/úrtöku ekki til"));
        return;
    }

    frmskyrslur &w = *frmskyrslur::instance();
    korvall::ReportDocument &d = w.VSskyrsla();
    w.setWindowTitle(t.gluggi);
    d.setOrientation(0);
    d.setPaperSize(9);
    w.sMarginTop = 1000;
    d.setMarginTop(1000);
    w.sAukalinur = 0;
    w.sMarginLeft = 400;
    // The preview is shared: heads and titles another report left in it must neither
    // start these pages nor name this report's PDF.
    w.sNewPageTable = false;
    w.sHaus.clear();
    w.vidbskra.clear();
    d.setDocName(t.titill);
    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    // The fixed-width font from the settings is used when there is one, with Courier New in its
    // place when the setting is empty.
    d.setFontName(gFixfont.isEmpty() ? QStringLiteral("Courier New") : gFixfont);
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);

    // One table: its head stands once, above the first row.
    d.beginTable();
    int lesid = 0;
    // The first line is already in hand, so the loop tests before it reads. If that line is the
    // end mark, no row is added and the preview still opens; a failed read ends the table with the
    // rows got so far.
    while (lesid == 0 && !fp::erListaLok(line)) {
        d.addTable(fp::kUpprunaSnid, t.haus, {fp::upprunaRod(line)}, QColor(255, 255, 0), std::nullopt, true);
        lesid = LesaLinu(line, kUpprunaLinulengd);
    }
    d.endTable();

    // One date and time for every page.
    const QDateTime prentad = QDateTime::currentDateTime();
    frmskyrslur::PageBlock block;
    block.title = t.titill;
    block.keeperRow = 2;
    block.format = fp::kUpprunaSidusnid;
    w.drawPageBlocks(block, prentad);
    w.ShowModal(QApplication::activeWindow());
}
