// The list printed through the report preview, in landscape: a page head on every
// page, a line or more for each row in the order shown, the counts per category and
// kind with their total, and the legend of the codes. Positions are twips from the
// page head's origin, 400 twips into the printable area.
#include "frmafhendingar.h"

#include "afhendingalistimodel.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frmskyrslur.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QDateTime>
#include <QFontMetricsF>

using korvall::ReportDocument;
using namespace korvall::delivery;

namespace {

constexpr double kJadar = 360;    // page edge to the printable area, every side
constexpr double kPrentUppruni = 400;  // printable area's left edge to x = 0
constexpr double kPrentNedstaBil = 1200; // room a page must still have after a row
constexpr int kLysingarbreidd = 68;

QString propFont()
{
    return gPropfont.isEmpty() ? QStringLiteral("Arial") : gPropfont;
}

QString fixFont()
{
    return gFixfont.isEmpty() ? QStringLiteral("Courier New") : gFixfont;
}

// The date and time of the head, "DD-MMM-YYYY HH:MM" with the month's short name.
QString prentdagur(const QDateTime &t)
{
    static const char16_t *const manudir[] = {u"jan", u"feb", u"mar", u"apr", u"maí", u"jún",
                                              u"júl", u"ágú", u"sep", u"okt", u"nóv", u"des"};
    return t.toString(QStringLiteral("dd-")) + QString::fromUtf16(manudir[t.date().month() - 1])
           + t.toString(QStringLiteral("-yyyy hh:mm"));
}

QString prentaPanelText(const char *name)
{
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

} // namespace

// The printed page as the layout sees it: x from the origin, y from the top of the
// printable area, W and H its width and height.
class frmAfhendingar::Prentun
{
public:
    explicit Prentun(ReportDocument &doc)
        : d(doc), W(doc.pageWidth() - 2 * kJadar), H(doc.pageHeight() - 2 * kJadar)
    {
    }

    ReportDocument &d;
    const double W, H;
    QDateTime prentad;
    int rodirASidu = 0; // rows printed under the head of this page

    double y() const { return d.currentY() - kJadar; }
    void setY(double y) { d.setCurrentY(kJadar + y); }
    // Prints the text at x and ends its line. The preview keeps its texts past the
    // list's next fetch: a cell goes in as a text of its own.
    void prenta(const QString &texti, double x = 0)
    {
        d.setCurrentX(kJadar + kPrentUppruni + x);
        d.paragraph(eiginTexti(texti));
    }
    void haegri(const QString &texti) { prenta(texti, W - (d.textWidth(texti) + 500)); }
    void midja(const QString &texti) { prenta(texti, (W - d.textWidth(texti)) / 2); }
    void tomLina() { d.emptyParagraph(); }
    // The height of a line of the current font.
    double linuhaed() const
    {
        QFont f(ReportDocument::fontFamily(d.fontName()));
        f.setPixelSize(std::max(1, qRound(d.fontSize() * 20)));
        f.setBold(d.fontBold());
        f.setHintingPreference(QFont::PreferNoHinting);
        return QFontMetricsF(f).lineSpacing();
    }
    // Where a text that opens with a tab starts: the next print zone of 14 characters.
    double flipi() const { return d.textWidth(QString(14, u' ')); }
};

void frmAfhendingar::PrentaAfhendingarlista()
{
    SetjaStundaglas(this);
    m_talning.clear();
    if (m_listi->count() == 0) {
        FelaStundaglas(this);
        return;
    }
    korvall::writeStatusProgress(QStringLiteral("Prenta afhendingarlista"));

    frmskyrslur &w = *frmskyrslur::instance();
    ReportDocument &d = w.VSskyrsla();
    const QString titill = QStringLiteral("Afhendingarlisti notanda (") + QString::number(gNotandanr) + u')';
    w.setWindowTitle(titill);
    w.hreinsaFyrriSkyrslu();
    w.sAukalinur = 0;
    w.sMarginTop = int(kJadar);
    w.sMarginLeft = int(kJadar + kPrentUppruni);
    const double nedriJadar = d.marginBottom();
    d.setOrientation(1);
    d.setPaperSize(9);
    d.setMarginTop(kJadar);
    d.setMarginLeft(kJadar + kPrentUppruni);
    // The pages end where this layout ends them: the surface breaks none of its own.
    d.setMarginBottom(0);
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setFontItalic(false);
    d.setDocName(titill);
    d.startDoc();

    Prentun p(d);
    p.prentad = QDateTime::currentDateTime();
    const auto nySida = [this, &p] {
        p.d.newPage();
        PrentaListahaus(p);
    };

    PrentaListahaus(p);
    p.tomLina();
    const double lh = p.linuhaed();
    for (int i = 0; i < m_listi->count(); ++i) {
        const AfhendingarRod rod = m_listi->rod(i);
        m_talning.TeljaFlokk(rod);
        const QStringList lysing = SkiptaILinur(rod[kLysing], kLysingarbreidd);
        // A row goes whole onto a page: one whose lines do not all fit starts the next.
        if (p.rodirASidu > 0 && p.y() + lh * lysing.size() > p.H) {
            nySida();
            p.tomLina();
        }
        const double y0 = p.y();
        const auto reitur = [&p, y0](const QString &texti, double x, double staerd) {
            p.setY(y0);
            p.d.setFontSize(staerd);
            p.prenta(texti, x);
        };
        reitur(rod[kLandeign], 0, 10);
        reitur(rod[kHeiti].left(25), 785, 10);
        reitur(rod[kSvfel], 3855, 10);
        // The date in the row's own size: a smaller one would sit above the line.
        reitur(rod[kDags], 4800, 10);
        reitur(lysing.first(), 6100, 10);
        reitur(rod[kEfj], 14500, 10);
        reitur(flokkurMedMerki(rod), 15000, 10);
        for (qsizetype l = 1; l < lysing.size(); ++l)
            p.prenta(lysing.at(l), 6100);
        ++p.rodirASidu;
        if (p.y() + kPrentNedstaBil > p.H) {
            nySida();
            p.tomLina();
        }
    }

    // The counts, bold from their heading to the total.
    const korvall::TeljaraSafn &teljarar = m_talning.Teljarar();
    if (p.y() + p.linuhaed() * double(teljarar.count() + 2) > p.H)
        nySida();
    p.tomLina();
    d.setFontBold(true);
    const double flipi = p.flipi();
    p.prenta(QStringLiteral("Fjöldi pr. flokk"), flipi);
    for (const clsTeljari &t : teljarar.items()) {
        p.prenta(t.key + (erAfhending(t.SubKey) ? QStringLiteral("*") : QString()) + t.Gildi, flipi);
        if (p.y() + kPrentNedstaBil > p.H) {
            nySida();
            p.tomLina();
            d.setFontBold(true);
            p.prenta(QStringLiteral("Fjöldi pr. flokk"), flipi);
        }
    }
    p.tomLina();
    // Wide, as the workbook's: a long period counts far past 32,767 rows.
    p.prenta(QStringLiteral("Samtals ") + QString::number(m_talning.samtolur().allt), flipi);

    PrentaSkyringar(p);
    d.endDoc();
    d.setMarginBottom(nedriJadar);
    SkrifaStodulinu(QStringLiteral("Prentun lokið"));
    FelaStundaglas(this);
    w.ShowModal(this);
}

void frmAfhendingar::PrentaListahaus(Prentun &p)
{
    ReportDocument &d = p.d;
    p.rodirASidu = 0;
    // The page starts at the top of the printable area, whatever the preview put there.
    d.setMarginRight(0);
    p.setY(0);
    d.setFontName(propFont());
    d.setFontSize(20);
    d.setFontBold(true);
    p.tomLina();
    const double y1 = p.y();
    p.midja(QStringLiteral("Afhendingarlisti notanda (") + QString::number(gNotandanr).trimmed() + u')');
    d.setFontName(fixFont());
    d.setFontSize(10);
    p.setY(y1);
    p.haegri(QStringLiteral("Bls ") + QString::number(d.pageCount()));
    d.setFontBold(false);
    p.setY(p.y() + 500);
    const double y2 = p.y();
    p.haegri(QStringLiteral("Dags.: ") + prentdagur(p.prentad));
    p.setY(y2);
    p.prenta(QStringLiteral("Tímabil ") + m_fpDagFra->text() + QStringLiteral(" til ") + m_fpDagTil->text());
    p.haegri(QStringLiteral("Prentað af ") + prentaPanelText("panNot"));
    p.tomLina();
    d.setFontBold(true);
    const double y3 = p.y();
    p.prenta(QStringLiteral("Landeignanr. Heiti                     Sv.nr. Dags       Lýsing"));
    const double undir = p.y();
    p.setY(y3);
    p.prenta(QStringLiteral("Efj Flokkun"), 14500);
    // The rule under the heads, to the printable area's right edge.
    p.setY(undir);
    const double fontSize = d.fontSize();
    d.setFontSize(1);
    d.setTableBorder(2);
    d.printTable(QString::number(int(p.W - kPrentUppruni)) + u';', {{QString()}});
    d.setTableBorder(0);
    d.setFontSize(fontSize);
    d.setFontBold(false);
    d.setFontSize(10);
}

void frmAfhendingar::PrentaSkyringar(Prentun &p)
{
    ReportDocument &d = p.d;
    d.setFontBold(false);
    if (p.y() + p.linuhaed() * 6 > p.H) {
        d.newPage();
        PrentaListahaus(p);
    }
    p.tomLina();
    d.setFontBold(false);
    p.prenta(QStringLiteral("Skýringar:"));
    p.prenta(QStringLiteral("Flokkun með * eru afhendingar, en staðfestingar án *"));
    p.prenta(QStringLiteral("Flokkar á þessum lista eru:"));
    for (const QString &kodi : m_talning.FlokkarIlista()) {
        // The printed legend leaves "STA" out; the workbook's explains it.
        if (kodi.isEmpty() || kodi == QStringLiteral("STA"))
            continue;
        p.prenta(skyringarlina(FaFlokkaskyringu(m_Flokkaskyringar, kodi)));
        if (p.y() + kPrentNedstaBil > p.H) {
            d.newPage();
            PrentaListahaus(p);
            p.tomLina();
        }
    }
}
