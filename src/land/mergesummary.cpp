/*
 * Lays out a printed summary of a merge in three tables: the merged parcels, the size of the
 * result and its owners. The preview is one shared object whose members outlive a report, so its
 * margins, heads and formats are reset before anything is drawn. Before each table the preview's
 * head and format members are changed to suit it, since a page may break among the rows. Page
 * heads come last, once the whole body is laid out, and the preview then opens modally.
 */
#include "mergesummary.h"

#include "faerslur.h"
#include "frmskyrslur.h"
#include "merge.h"
#include "messages.h"
#include "textutils.h"

#include <QColor>
#include <QDateTime>

namespace korvall::land {

namespace {

const QString kTitill = QStringLiteral("Yfirlit yfir sameinaðar landeignir");
// The closing ";" belongs to the format: tofluhaus joins the titles straight onto it to make one
// table text.
const QString kSameinadarSnid = QStringLiteral("4700|1300|>1500;");
const QString kSameinadarHaus = QStringLiteral("Heiti landareignar|Landeignarnúmer|Stærð landeignar");
const QString kStaerdSnid = QStringLiteral("7000;");
const QString kEigendaSnid = QStringLiteral("4700|1240;");
const QString kEigendaHaus = QStringLiteral("Landeigandi|Kennitala");
const QColor kHvitt(255, 255, 255);
const QColor kSvart(0, 0, 0);
// The head of a row added to a table whose head is printed already.
const QString kAnHaus = QStringLiteral(" ;");

// The column titles (bold as the caller leaves it) with a black band one 4-point row
// high under them; the rows that follow are in 10 point.
void tofluhaus(ReportDocument &d, const QString &format, const QString &header)
{
    // Leaves 10 point, no bold and border 5 behind. A caller that wants bold titles must therefore
    // set bold before each call; here only the first table does.
    d.setFontSize(8);
    d.setTableBorder(1);
    d.printTable(format + header);
    d.setFontSize(4);
    d.setFontBold(false);
    d.setTableBorder(5);
    d.addTable(format, header, kAnHaus, kHvitt, kSvart, true);
    d.setFontSize(10);
}

// The blank head stands in for titles, because tofluhaus has already printed them.
void rod(ReportDocument &d, const QString &format, const ReportRow &cells)
{
    d.addTable(format, ReportRow{QStringLiteral(" ")}, {cells}, kHvitt, std::nullopt, true);
}

double tala(const QString &text)
{
    return BreytaKommuIPunkt(text.trimmed()).toDouble();
}

} // namespace

// The unit flag applies to whichever size was chosen: 1.5 with ha set gives 15000, and without it
// stays 1.5.
double staerdNyjuLandeignar(const SamrunaYfirlit &y)
{
    const double staerd = gZuzeraduraui ? tala(y.gStaerdLodar) : y.flatarmal;
    return y.ha ? staerd * 10000 : staerd;
}

void PrentaSamrunaYfirlit(const SamrunaYfirlit &y, QWidget *owner)
{
    frmskyrslur &w = *frmskyrslur::instance();
    ReportDocument &d = w.VSskyrsla();
    d.setOrientation(0);
    w.sMarginTop = 1000;
    d.setMarginTop(1000);
    w.sMarginLeft = 600;
    d.setMarginLeft(400);
    w.sNewPageTable = false;
    w.HausFontsize = 12;
    w.HausFontName = QStringLiteral("Arial Narrow");
    // Clears what an earlier report may have left, so that the opening paragraphs do not get its
    // heads.
    w.sHeader.clear();
    w.sFormat.clear();
    w.sHaus.clear();

    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    d.setFontName(QStringLiteral("Arial Narrow"));
    d.setPaperSize(9);
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setDocName(kTitill);
    d.setTableBorder(5);

    d.paragraph(y.svfnb + QStringLiteral("  ") + y.sveitarfelag);
    d.paragraph(QStringLiteral("Eftirfarandi landeignir voru sameinaðar til að mynda: ") + y.birtLandnr
                + QStringLiteral("  ") + y.heiti.trimmed());

    // The preview's next page start repeats the section title and the table head.
    d.setFontSize(8);
    w.sHeader = kSameinadarHaus;
    w.sFormat = kSameinadarSnid;
    w.sHaus = QStringLiteral("Sameinaðar landeignir");
    w.sNewPageTable = true;

    const double staerd = staerdNyjuLandeignar(y);

    for (qsizetype i = 0; i < y.samruni.size(); ++i) {
        // The section title and table head go out with the first row, so an empty merge list
        // prints neither.
        if (i == 0) {
            d.setFontSize(12);
            d.setFontBold(true);
            if (!w.sHaus.isEmpty()) {
                d.text(w.sHaus);
                d.emptyParagraph();
            }
            w.sHaus.clear();
            tofluhaus(d, kSameinadarSnid, kSameinadarHaus);
        }
        const QStringList &r = y.samruni.at(i);
        // Each merged parcel keeps the size and unit of its list row, such as "2 ha", while the
        // result below is given in square metres.
        rod(d, kSameinadarSnid,
            {samrunaReitur(r, SamrunaDalkur::Heiti), samrunaReitur(r, SamrunaDalkur::Landnr),
             samrunaReitur(r, SamrunaDalkur::Staerd) + u' ' + samrunaReitur(r, SamrunaDalkur::Eining)});
    }
    d.emptyParagraph();

    // The size table has no column titles, so the old head must go before its format is set;
    // tofluhaus then gets an empty title and draws just the band.
    w.sHeader.clear();
    w.sFormat = kStaerdSnid;
    tofluhaus(d, kStaerdSnid, QString());
    rod(d, kStaerdSnid,
        {QStringLiteral("Stærð nýju landeignarinnar er ") + BreytaPunktiIKommu(korvall::decimalText(staerd))
         + QStringLiteral(" fm")});
    d.emptyParagraph();

    w.sHeader = kEigendaHaus;
    w.sFormat = kEigendaSnid;
    tofluhaus(d, kEigendaSnid, kEigendaHaus);
    for (const QStringList &eigandi : y.eigendur) {
        // The cells count from 0, so index 2 is the grid's column 3. Rows where it is empty are
        // left out, and value() also gives an empty text for a row that is too short.
        if (!eigandi.value(2).isEmpty())
            rod(d, kEigendaSnid, {eigandi.value(2), eigandi.value(1)});
    }
    d.emptyParagraph();

    // One time for every page.
    frmskyrslur::PageBlock block;
    block.title = kTitill;
    block.keeperRow = 1;
    block.format = QStringLiteral("8500|+>1150|+>1250;");
    w.drawPageBlocks(block, QDateTime::currentDateTime());
    w.ShowModal(owner);
}

} // namespace korvall::land
