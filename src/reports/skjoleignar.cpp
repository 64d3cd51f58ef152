/*
 * Turns the reply of one request into a report of headed sections in the shared preview window.
 * The helpers are free of the preview: skjalakafli gives a tag its section layout, and skjalarod
 * turns a reply line into cells. PrentaSkjolEignar walks the reply while holding one line and
 * reading the next, because only the following tag shows whether a section ends. Between lines it
 * carries the current layout, the previous tag and whether a section is open, and it keeps the
 * preview's page-break fields in step with them. Titles are drawn last, once all lines are read.
 */
#include "skjoleignar.h"

#include "faerslur.h"
#include "frame.h"
#include "frmskyrslur.h"
#include "statusline.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QColor>
#include <QDateTime>

namespace korvall::reports {

namespace {

QString skjolSvid(const QString &lina, int n)
{
    return FaSvid(lina, n);
}

// Accepts only the characters 0 to 9, not other Unicode digits, and answers false for empty text;
// kennitalaSnid returns such values unchanged.
bool erTolustafir(const QString &texti)
{
    if (texti.isEmpty())
        return false;
    for (const QChar c : texti)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Each format ends in ";" because byrjaKafla joins it directly to the caption row.
// PrentaSkjolEignar also takes a filled result as the sign of a known tag, so a new tag needs an
// entry both here and in skjalarod.
std::optional<Skjalakafli> skjalakafli(const QString &merki, bool medStigi)
{
    static const QString kSkjol = QStringLiteral("Skjalnúmer|Skjaltegund|Lýsing");
    // The four K sections share these columns and captions and differ only in their heading.
    static const QString kKvadaSnid = QStringLiteral("+1670|+1710|+7330;");
    // A stage adds a third column, so medStigi has to come from the line that opens the section.
    if (merki == u"S")
        return medStigi ? Skjalakafli{QString(), QStringLiteral("+<2050|+<2510|+<2000;"),
                                      QStringLiteral("Andlag|Lýsing|Byggingarstig;"), false}
                        : Skjalakafli{QString(), QStringLiteral("+<2050|+<3510;"), QStringLiteral("Andlag|Lýsing|;"),
                                      false};
    if (merki == u"T")
        return Skjalakafli{QString(), kTilgreiningSnid, QStringLiteral("Tilgreining samkvæmt þinglýsingarbók;"), false};
    if (merki == u"E")
        return Skjalakafli{QStringLiteral("Þinglýstur eigandi / eigendur"),
                           QStringLiteral("1300|2700|+^800|2000|+1650|1040|1240;"),
                           QStringLiteral("Kennitala|Eigandi|Ehl%|Eignarheimild|Skjalnúmer|Útgáfudagur|Móttökudagur"),
                           true};
    if (merki == u"A")
        return Skjalakafli{QString(), QStringLiteral("+2072|+1650|+1000|+1060|+3786|+1182;"),
                           QStringLiteral("Skjaltegund|Skjalnúmer|Útgáfudagur|Móttökudagur||Aths.;"), true};
    if (merki == u"M")
        return Skjalakafli{QStringLiteral("Skilmálabreytingar"), QStringLiteral("+1650|+>1050|+>1060|+^1760|+<5200;"),
                           QStringLiteral("Skjalnúmer|Útgáfudagur|Móttökudagur|Upprunaskjal|Skjaltegund"), true};
    if (merki == u"F")
        return Skjalakafli{QStringLiteral("Frumheimild"), QStringLiteral("+2482|+2382|+2182|+2182|+1482;"),
                           QStringLiteral("Skjaltegund|Skjalnúmer|Útgáfudagur|Móttökudagur|Aths.;"), true};
    if (merki == u"KK")
        return Skjalakafli{QStringLiteral("Kvaðir"), kKvadaSnid, kSkjol, true};
    if (merki == u"KE")
        return Skjalakafli{QStringLiteral("Efnisatriði"), kKvadaSnid, kSkjol, true};
    if (merki == u"KA")
        return Skjalakafli{QStringLiteral("Athugasemdir"), kKvadaSnid, kSkjol, true};
    if (merki == u"KO")
        return Skjalakafli{QStringLiteral("Ósamræmi"), kKvadaSnid, kSkjol, true};
    if (merki == u"ON")
        return Skjalakafli{QStringLiteral("Önnur þinglýst skjöl"), QStringLiteral("+1670|+<1700|+>1050|+>1090;"),
                           QStringLiteral("Skjalnúmer|Skjaltegund|Útgáfudagur|Móttökudagur"), true};
    if (merki == u"D")
        return Skjalakafli{QStringLiteral("* Móttekin óinnfærð skjöl"),
                           QStringLiteral("+1670|+>950|+>1040|+<2090|2480|2480;"),
                           QStringLiteral("Skjalnúmer|Útgáfudagur|Móttökudagur|Skjaltegund|Útgefandi|Viðtakandi"), true};
    return std::nullopt;
}

bool hefurStig(const QString &lina)
{
    return !skjolSvid(lina, 5).isEmpty();
}

// The cells must stand in the column order that skjalakafli gives the same tag: an E row, for
// instance, has seven cells for seven columns. Change the two together.
ReportRow skjalarod(const QString &lina, bool fyrstaS)
{
    const QString merki = skjolSvid(lina, 1);
    const auto f = [&lina](int n) { return skjolSvid(lina, n); };
    if (merki == u"EI" || merki == u"T")
        return {};
    if (merki == u"S") {
        ReportRow rod{fyrstaS ? f(2) : QString(), f(3) + u' ' + f(4)};
        // With "4" in field 5 and "x" in field 6 the third cell reads "4:x"; without a stage the
        // row stays at two cells.
        if (hefurStig(lina))
            rod << f(5) + u':' + f(6);
        return rod;
    }
    if (merki == u"E")
        return {kennitalaSnid(f(3)), f(13), f(4), f(14), f(6), f(10), f(11)};
    if (merki == u"A")
        return {f(8), f(3), f(5), f(6), f(10), QString()};
    if (merki == u"M")
        return {f(3), f(5), f(6), f(8), f(9)};
    if (merki == u"F")
        return {f(9), f(3), f(6), f(7), f(10)};
    if (merki == u"KK" || merki == u"KE" || merki == u"KA" || merki == u"KO")
        return {f(3), f(6), f(7)};
    if (merki == u"ON")
        return {f(3), f(8), f(5), f(6)};
    // Only the number and the two dates are filled; the empty cells keep the row as wide as the
    // section's six columns.
    if (merki == u"D")
        return {f(3), f(6), f(7), QString(), QString(), QString()};
    return {QStringLiteral("Villa")};
}

QStringList tilgreiningarbutar(const QString &texti)
{
    QStringList butar;
    // A text of 130 characters gives chunks of 60, 60 and 10, and an empty text gives an empty
    // list. The cut goes by position alone, so a word may be split between two rows.
    for (qsizetype i = 0; i < texti.size(); i += kTilgreiningBitur)
        butar << texti.mid(i, kTilgreiningBitur).trimmed();
    return butar;
}

// "0123456789" loses its zero, splits into "12345" and "6789", and gets one zero back because nine
// digits are left: "012345-6789". "1234567890" keeps all ten digits and becomes "123456-7890".
QString kennitalaSnid(const QString &kennitala)
{
    if (!erTolustafir(kennitala))
        return kennitala;
    // As a number: leading zeros go, the format's first place puts one back.
    QString tolur = kennitala;
    while (tolur.startsWith(u'0'))
        tolur.remove(0, 1);
    const QString aftast = tolur.right(4);
    // left returns the whole string for a negative count, so without the lower bound a number
    // under four digits would be printed on both sides of the hyphen. "12" gives "0-12".
    QString fremst = tolur.left(qMax<qsizetype>(0, tolur.size() - 4));
    if (tolur.size() < 10)
        fremst.prepend(u'0');
    return fremst + u'-' + aftast;
}

QString eignarlina(const QString &lina)
{
    return skjolSvid(lina, 2) + u' ' + skjolSvid(lina, 3) + QStringLiteral("  ") + skjolSvid(lina, 4);
}

} // namespace korvall::reports

namespace {

namespace rp = korvall::reports;

constexpr int kSkjoleignaLinulengd = 500;

// The heading, caption row and black rule that open a section.
void byrjaKafla(korvall::ReportDocument &d, const rp::Skjalakafli &k, bool tilgreining)
{
    if (!tilgreining && !k.haus.isEmpty()) {
        d.setFontSize(12);
        d.setFontBold(true);
        d.paragraph(k.haus);
        d.emptyParagraph();
    }
    // A layout without captions gets neither caption row nor rule, which is the case for the plain
    // column PrentaSkjolEignar starts with.
    if (!k.dalkaheiti.isEmpty()) {
        if (!tilgreining)
            d.setFontSize(8);
        d.setFontBold(true);
        d.setTableBorder(1);
        // The joined string is the format up to ";" followed by the captions, so the caption row
        // uses the same column widths as the rows below it.
        d.printTable(k.snid + k.dalkaheiti);
        d.setFontSize(4);
        d.setFontBold(false);
        d.setTableBorder(5);
        d.addTable(k.snid, korvall::ReportRow(), {korvall::ReportRow()}, std::nullopt, QColor(0, 0, 0), false);
    }
    // Leaves the font as the section's rows need it, after the caption and rule have changed both
    // size and weight.
    d.setFontBold(false);
    d.setFontSize(10);
}

// The band that closes a section.
void ljukaKafla(korvall::ReportDocument &d, const rp::Skjalakafli &k)
{
    d.setTableBorder(2);
    d.addTable(k.snid, korvall::ReportRow(), {korvall::ReportRow()}, std::nullopt, QColor(0, 0, 0), false);
}

} // namespace

// Sends the request, prepares the shared preview, then prints line by line with one line of
// lookahead. A refused request returns before the hourglass or the preview is touched, so an
// earlier report stays as it was.
void PrentaSkjolEignar(const QString &numer)
{
    if (SendaBeidni(LISTA_SKJOL_EIGNAR, korvall::Payload().key(numer), gListaflagg) != 0)
        return;
    SetjaStundaglas();
    SkrifaStodulinu(QStringLiteral("Prenta lista"));

    frmskyrslur &w = *frmskyrslur::instance();
    korvall::ReportDocument &d = w.VSskyrsla();
    // The preview is shared: what another report left in it must neither start these
    // pages nor name this report's PDF.
    w.setWindowTitle(rp::kSkjolAEign);
    w.hreinsaFyrriSkyrslu();
    w.sAukalinur = 0;
    d.setOrientation(0);
    d.setPaperSize(9);
    // The window and the document each hold the margin, so both must be given the same value.
    w.sMarginTop = 1000;
    d.setMarginTop(1000);
    w.sMarginLeft = 400;
    d.setMarginLeft(400);
    w.HausFontsize = 12;
    w.HausFontName = QStringLiteral("Arial Narrow");
    d.setDocName(QStringLiteral("Skjöl"));
    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    d.setFontName(QStringLiteral("Arial Narrow"));
    d.setFontSize(8);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);

    QString eignarTitill;
    // The section in progress; a tag the report does not know keeps the one before
    // (a reply that starts with one gets a plain column).
    rp::Skjalakafli kafli{QString(), rp::kTilgreiningSnid, QString(), false};
    // True from byrjaKafla until ljukaKafla, so a heading is printed once per section and only an
    // opened section gets a closing band.
    bool hafinn = false;
    QString fyrraMerki;
    QString lina;
    int lesid = LesaLinu(lina, kSkjoleignaLinulengd);
    while (lesid == 0) {
        // Set anew for each line, because T and S lines change the alignment and ljukaKafla leaves
        // the border at 2.
        d.setTextAlign(0);
        d.setTableBorder(5);
        const QString merki = FaSvid(lina, 1);
        const bool nyrKafli = merki != fyrraMerki;
        if (nyrKafli) {
            // The layout is chosen only when the tag changes, so a whole S section keeps the
            // columns its first line called for.
            if (const auto k = rp::skjalakafli(merki, rp::hefurStig(lina)))
                kafli = *k;
        }
        const bool tilgreining = merki == u"T";
        const bool efni = merki == u"S";
        if (tilgreining || efni)
            d.setTextAlign(1);

        korvall::ReportRow rod;
        if (merki == u"EI") {
            eignarTitill = rp::eignarlina(lina);
        } else if (rp::skjalakafli(merki, false) && !tilgreining && !efni) {
            // Set before the row is printed, so a page break during it finds this section's
            // heading and captions rather than those of the section before.
            w.sHaus = kafli.haus;
            w.sHeader = kafli.dalkaheiti;
            w.sFormat = kafli.snid;
            w.sNewPageTable = true;
        } else if (tilgreining || efni) {
            // Neither repeats at a page break, so no head announced by an earlier
            // section may stand over their rows on a new page.
            w.sNewPageTable = false;
            w.sHaus.clear();
            if (tilgreining || (nyrKafli && !rp::hefurStig(lina))) {
                w.sHeader = kafli.dalkaheiti;
                w.sFormat = kafli.snid;
            }
        }

        if (tilgreining) {
            QStringList butar = rp::tilgreiningarbutar(FaSvid(lina, 3));
            // An empty text opens no section and leaves rod empty, so the line prints nothing.
            if (!butar.isEmpty()) {
                if (!hafinn) {
                    byrjaKafla(d, kafli, true);
                    hafinn = true;
                }
                // The last chunk is taken out before the loop and printed by the common step
                // further down; the loop prints the others. Of three chunks, two are printed here.
                rod = {butar.takeLast()};
                for (const QString &butur : std::as_const(butar))
                    d.printTable(rp::kTilgreiningSnid, {{butur}});
            }
        } else if (merki != u"EI") {
            // Both conditions are needed: the subject is named only on the first line of an S
            // section.
            rod = rp::skjalarod(lina, efni && nyrKafli);
            if (!hafinn) {
                byrjaKafla(d, kafli, false);
                hafinn = true;
            }
        }

        QString naesta;
        // Read before the current line is finished, since the next tag decides whether the section
        // closes. The result also ends the loop once the current line is done.
        lesid = LesaLinu(naesta, kSkjoleignaLinulengd);
        if (!rod.isEmpty())
            d.printTable(kafli.snid, {rod});
        // At the end of the reply the next tag is empty and so differs from a known tag, which
        // closes the last section too.
        const QString naestaMerki = lesid == 0 ? FaSvid(naesta, 1) : QString();
        if (merki != u"EI" && naestaMerki != merki) {
            if (hafinn)
                ljukaKafla(d, kafli);
            hafinn = false;
        }
        fyrraMerki = merki;
        lina = naesta;
    }

    // The report's own name for its PDF, not its last section's heading.
    w.sHaus.clear();
    w.sHeader.clear();
    w.sFormat.clear();
    w.sNewPageTable = false;

    // Drawn after the loop because the subtitle comes from an EI line in the reply; without such a
    // line it stays empty.
    frmskyrslur::PageBlock blokk;
    blokk.title = rp::kSkjolAEign;
    blokk.subtitle = eignarTitill;
    blokk.keeperRow = 1;
    w.drawPageBlocks(blokk, QDateTime::currentDateTime());
    FelaStundaglas();
    SkrifaStodulinu(QStringLiteral("Prentun lokið"));
    w.Show();
}
