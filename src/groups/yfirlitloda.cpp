#include "yfirlitloda.h"

#include "eigendur.h"
#include "frmskyrslur.h"
#include "messages.h"
#include "nyjarlodir.h"
#include "textutils.h"

#include <QColor>
#include <QDateTime>

namespace korvall::groups {

namespace {

const QString kTitill = QStringLiteral("Yfirlit yfir stofnaðar landeignir");
const QString kLodaHaus = QStringLiteral("Stofnaðar landeignir");
const QString kLodaSnid = QStringLiteral("4700|1240|>1500;");
const QString kLodaDalkar = QStringLiteral("Heiti landareignar|Landeigna númer|Stærð landeignar");
const QString kStaerdSnid = QStringLiteral("7000;");
const QString kEigendaSnid = QStringLiteral("4700|1240;");
const QString kEigendaDalkar = QStringLiteral("Landeigandi|Kennitala");
const QString kSiduhausSnid = QStringLiteral("8500|+>1150|+>1250;");
const QColor kHvitt(255, 255, 255);
const QColor kYfirlitSvart(0, 0, 0);

// Columns of sprLodir as the rows hold them (index 0 is column 1).
enum { kLandnr = 0, kHeiti = 3, kStaerd = 6, kEining = 7 };

// The column titles (bold as the caller leaves it) with the line under them and a
// black band one 4-point row high; the rows that follow are in 10 point.
void tofluhaus(ReportDocument &d, const QString &format, const QString &header)
{
    d.setFontSize(8);
    d.setTableBorder(1);
    d.printTable(format + header);
    d.setFontSize(4);
    d.setFontBold(false);
    d.setTableBorder(5);
    d.addTable(format, header, QStringLiteral(" ;"), kHvitt, kYfirlitSvart, true);
    d.setTableBorder(0);
    d.setFontSize(10);
}

// A body row joined to the table whose head was just printed; borderless also after
// a page start, which leaves the border of its head band set.
void rod(ReportDocument &d, const QString &format, const ReportRow &cells)
{
    d.setTableBorder(0);
    d.addTable(format, ReportRow{QStringLiteral(" ")}, {cells}, kHvitt, std::nullopt, true);
}

QString radarDalkur(const QStringList &row, int index)
{
    return row.value(index).trimmed();
}

// The name of a new row as its name record holds it: the name, then the house number
// (not for a record numbered "R"), the letter and the description.
QString heitiNyrrarRadar(const QStringList &row, int r)
{
    const auto &safn = korvall::land::gHeitiSafn();
    const auto it = safn.find(korvall::land::safnLykill(r));
    // A row without its record (none was made for it) shows what its name cell says.
    if (it == safn.end())
        return radarDalkur(row, kHeiti);
    const korvall::land::clsHeiti &h = it->second;
    const QString numer = h.numok() == QStringLiteral("R") ? QString() : h.Husnumer();
    return h.heiti() + u' ' + (numer + u' ' + h.aukanumer().trimmed() + u' ' + h.lysing()).trimmed();
}

// The area of a row in square metres; an empty or unreadable area counts 0.
double fermetrar(const QStringList &row)
{
    const double staerd = BreytaKommuIPunkt(radarDalkur(row, kStaerd)).toDouble();
    return radarDalkur(row, kEining) == QStringLiteral("ha") ? staerd * 10000 : staerd;
}

} // namespace

void PrentaYfirlitLoda(const YfirlitLodaGogn &gogn, QWidget *parent)
{
    frmskyrslur &w = *frmskyrslur::instance();
    ReportDocument &d = w.VSskyrsla();
    const bool einLod = gogn.rows.size() == 2;

    w.setWindowTitle(kTitill);
    d.setOrientation(0);
    d.setPaperSize(9);
    d.setMarginTop(1000);
    d.setMarginLeft(400);
    w.sMarginTop = 1000;
    w.sMarginLeft = 600;
    w.sAukalinur = 0;
    w.HausFontsize = 12;
    w.HausFontName = QStringLiteral("Arial Narrow");
    // The preview is shared: heads another report left in it must not start these pages.
    w.sHeader.clear();
    w.sFormat.clear();
    w.sHaus.clear();
    w.sNewPageTable = false;
    // The batch serial number tells the PDF copies of one subdivision apart.
    w.vidbskra = gogn.Radnumer;

    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    d.setFontName(QStringLiteral("Arial Narrow"));
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setDocName(kTitill);

    d.paragraph(gogn.lbSveitarfelag + QStringLiteral("  ") + gogn.lblSveitarfelagHeiti);
    d.paragraph((einLod ? QStringLiteral("Eftirfarandi landeign var stofnuð úr: ")
                        : QStringLiteral("Eftirfarandi landeignir voru stofnaðar úr: "))
                + gogn.BirtUpprunaland + QStringLiteral("  ") + gogn.HeitiLodar.trimmed() + u' '
                + gogn.Husnumer.trimmed());

    // From here a page break repeats the section title and the table head.
    d.setFontSize(8);
    w.sFormat = kLodaSnid;
    w.sHeader = kLodaDalkar;
    w.sHaus = kLodaHaus;
    w.sNewPageTable = true;

    double samtals = 0;
    bool hausPrentadur = false;
    for (int r = 2; r <= gogn.rows.size(); ++r) {
        const QStringList &row = gogn.rows.at(r - 1);
        // A row without a land number was never created: neither printed nor counted.
        if (radarDalkur(row, kLandnr).isEmpty())
            continue;
        const QString heiti = r >= gogn.byrjairod ? heitiNyrrarRadar(row, r) : row.value(kHeiti);
        samtals += fermetrar(row);
        if (!hausPrentadur) {
            hausPrentadur = true;
            d.setFontSize(12);
            d.setFontBold(true);
            d.text(kLodaHaus);
            d.emptyParagraph();
            w.sHaus.clear();
            tofluhaus(d, kLodaSnid, kLodaDalkar);
            d.setFontBold(false);
        }
        rod(d, kLodaSnid, {heiti, row.value(kLandnr), row.value(kStaerd) + u' ' + row.value(kEining)});
    }
    d.emptyParagraph();

    w.sHeader.clear();
    w.sFormat = kStaerdSnid;
    tofluhaus(d, kStaerdSnid, QString());
    rod(d, kStaerdSnid,
        {(einLod ? QStringLiteral("Stærð landeignar er ") : QStringLiteral("Stærð landeigna er "))
         + BreytaPunktiIKommu(korvall::decimalText(samtals)) + QStringLiteral(" fm")});
    d.emptyParagraph();

    const auto eigendur = EigendurGluggans(gogn.Upprunaland, gogn.upprunagluggi);
    w.sHeader = kEigendaDalkar;
    w.sFormat = kEigendaSnid;
    d.setFontBold(false);
    tofluhaus(d, kEigendaSnid, kEigendaDalkar);
    for (const auto &[nafn, kennitala] : eigendur)
        rod(d, kEigendaSnid, {nafn, kennitala});
    d.emptyParagraph();

    // One date and time for every page.
    frmskyrslur::PageBlock block;
    block.title = kTitill;
    block.keeperRow = 1;
    block.format = kSiduhausSnid;
    w.drawPageBlocks(block, QDateTime::currentDateTime());
    w.ShowModal(parent);
}

} // namespace korvall::groups
