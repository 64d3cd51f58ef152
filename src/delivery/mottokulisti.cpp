#include "mottokulisti.h"

#include "faerslur.h"
#include "frmskyrslur.h"
#include "login.h"
#include "maindoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "reportdocument.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace korvall::delivery {

namespace {

constexpr double kMidja = 1000; // X: centred
constexpr double kHaegri = 2000; // X: right-aligned, 800 from the right edge
constexpr double kLinubil = 227;
constexpr double kFyrstaRod = 4082;
constexpr double kMottokuNedstaBil = 2098; // kept free above the page bottom
constexpr double kMottokuDalkar[5] = {227, 1400, 4600, 7420, 8598};

QString titill(int adgerd)
{
    return adgerd == kAfhendingTilSyslumanns ? QStringLiteral("Afhending til sýslumanns")
                                             : QStringLiteral("Móttökulisti fyrir matsgögn");
}

QString leturEdaSjalfgefid(const QString &letur, const QString &sjalfgefid)
{
    return letur.trimmed().isEmpty() ? sjalfgefid : letur;
}

// Places texts in twips from the top left of the printable area, page by page.
class Utlit
{
public:
    Utlit(ReportDocument &d, const Mottokulisti &m)
        : m_d(d), m_m(m), m_prop(leturEdaSjalfgefid(gPropfont, QStringLiteral("Arial"))),
          m_fix(leturEdaSjalfgefid(gFixfont, QStringLiteral("Courier New")))
    {
    }

    void prenta()
    {
        PrentaSiduhaus();
        double y = 0;
        const double sidulok = gSiduHaed - kMottokuNedstaBil;
        for (const QStringList &row : m_m.rows) {
            // A row that would pass the page end starts the next page, under its head.
            if (kFyrstaRod + y > sidulok) {
                nySida();
                y = 0;
            }
            for (int c = 0; c < 5; ++c) {
                double x = kMottokuDalkar[c];
                PrentaTexta(row.value(c), 10, x, kFyrstaRod + y);
            }
            y += kLinubil;
        }

        // The comment's head stays with its first line.
        if (kFyrstaRod + y + 3 * kLinubil > sidulok) {
            nySida();
            y = 0;
        }
        m_d.setFontName(m_prop);
        m_d.setFontBold(true);
        double x = 227;
        PrentaTexta(QStringLiteral("Skýringar með afhendingu:"), 10, x, kFyrstaRod + y + kLinubil);
        m_d.setFontName(m_fix);
        m_d.setFontBold(false);
        PrentaMedLinubrotum(m_m.athugasemd, 10, 227, kFyrstaRod + y + 3 * kLinubil);
    }

private:
    void nySida()
    {
        m_d.newPage();
        PrentaSiduhaus();
    }

    // Leaves the fixed font, not bold, at size 10 selected.
    void PrentaSiduhaus()
    {
        gSiduBreidd = m_d.pageWidth() - 2 * kPrentjadar;
        gSiduHaed = m_d.pageHeight() - 2 * kPrentjadar;
        const bool syslumadur = m_m.adgerd == kAfhendingTilSyslumanns;
        m_d.setFontName(m_prop);
        m_d.setFontBold(true);
        double x = kMidja;
        PrentaTexta(titill(m_m.adgerd), 20, x, 1644);
        if (!syslumadur) {
            x = 227;
            PrentaTexta(QStringLiteral("Eftirfarandi gögn um fasteignir sendast hér með:"), 10, x, 2495);
        }
        struct Haus
        {
            const char *texti;
            double staerd, x, y;
        };
        static constexpr Haus hausar[] = {
            {"LANDNÚMER", 6, 227, 2892},  {"HEITI", 6, 1304, 2892},  {"SVEITARFÉLAG", 6, 5043, 2892},
            {"Afhentir matshlutar", 8, 7598, 3345},
            {"LANDNÚMER", 6, 227, 3772},  {"HEITI", 6, 1400, 3772},  {"TEGUND", 6, 4600, 3772},
            {"MHL", 6, 7420, 3572},       {"B.STIG", 6, 8598, 3572},
        };
        for (const Haus &h : hausar) {
            x = h.x;
            PrentaTexta(QString::fromUtf8(h.texti), h.staerd, x, h.y);
        }
        if (syslumadur) {
            x = 7938;
            PrentaTexta(QStringLiteral("f. h. ") + QString::fromUtf16(korvall::kRegisterKeeper), 10, x, gSiduHaed - 667);
            x = 7938;
            PrentaTexta(m_m.undirritun, 10, x, gSiduHaed - 440);
        }

        m_d.setFontBold(false);
        m_d.setFontName(m_fix);
        x = kHaegri;
        PrentaTexta(m_m.dagur.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") + m_m.notandi, 10, x,
                    1361);
        x = kHaegri;
        PrentaTexta(QStringLiteral("Bls: ") + QString::number(m_d.pageCount()), 10, x, 1814);
        x = 227;
        PrentaTexta(m_m.birtLandnr, 10, x, 3062);
        x = 1304;
        PrentaTexta(m_m.heiti, 10, x, 3062);
        x = 5043;
        PrentaTexta(m_m.sveit, 10, x, 3062);
    }

    // X 1000 centres the text and X 2000 right-aligns it; the X used comes back in x.
    void PrentaTexta(const QString &texti, double staerd, double &x, double y)
    {
        m_d.setFontSize(staerd);
        if (x == kMidja)
            x = std::round((gSiduBreidd - m_d.textWidth(texti)) / 2);
        else if (x == kHaegri)
            x = std::round(gSiduBreidd - m_d.textWidth(texti) - 800);
        if (texti.isEmpty())
            return;
        m_d.setCurrentY(kPrentjadar + y);
        m_d.setCurrentX(kPrentjadar + x);
        m_d.text(texti);
    }

    // A line that would pass the page end starts the next page, under its head, at the
    // place of the first row.
    void PrentaMedLinubrotum(const QString &texti, double staerd, double vinstri, double y)
    {
        m_d.setFontSize(staerd);
        const QList<Textalina> linur = brjotaILinur(texti, vinstri, gSiduBreidd - 2048,
                                                    [this](const QString &t) { return m_d.textWidth(t); });
        for (const Textalina &lina : linur) {
            if (!lina.texti.trimmed().isEmpty()) {
                if (y > gSiduHaed - kMottokuNedstaBil) {
                    nySida();
                    m_d.setFontSize(staerd);
                    y = kFyrstaRod;
                }
                double x = lina.x;
                PrentaTexta(lina.texti, staerd, x, y);
            }
            y += kLinubil;
        }
    }

    ReportDocument &m_d;
    const Mottokulisti &m_m;
    const QString m_prop, m_fix;
    double gSiduBreidd = 0;
    double gSiduHaed = 0;
};

} // namespace

Mottokulisti lesaMottokulista(const QWidget *afhending, int adgerd)
{
    Mottokulisti m;
    m.adgerd = adgerd;
    m.dagur = QDate::currentDate();
    m.notandi = gNotandi;
    if (!afhending)
        return m;
    if (auto *e = afhending->findChild<QLineEdit *>(QStringLiteral("txtPLandnr")))
        m.birtLandnr = e->text();
    if (auto *e = afhending->findChild<QLineEdit *>(QStringLiteral("txtPHeiti")))
        m.heiti = e->text();
    if (auto *l = afhending->findChild<QLabel *>(QStringLiteral("labSveit")))
        m.sveit = l->text();
    if (auto *e = afhending->findChild<QPlainTextEdit *>(QStringLiteral("fpAth")))
        // The box holds its line breaks as line feeds; the list starts a new line at a
        // carriage return and line feed, as the comment was typed.
        m.athugasemd = e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto *g = afhending->findChild<korvall::SpreadGrid *>(QStringLiteral("sprVinnugr"))) {
        for (int r = 1; r <= g->maxRows(); ++r) {
            // A row naming no part is passed over; the parts after it are still listed.
            if (g->text(4, r).trimmed().isEmpty())
                continue;
            QStringList row;
            for (int c = 1; c <= 5; ++c)
                row << g->text(c, r);
            m.rows << row;
        }
    }
    return m;
}

QList<Textalina> brjotaILinur(const QString &texti, double vinstri, double mork,
                              const std::function<double(const QString &)> &breidd)
{
    QList<Textalina> out;
    QString rest = texti;
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Textalina lina{vinstri, QString()};
    double x = vinstri;
    qsizetype bil;
    while ((bil = rest.indexOf(QLatin1Char(' '))) >= 0) {
        QString ord = rest.left(bil + 1);
        rest.remove(0, bil + 1);
        const qsizetype cr = ord.indexOf(QLatin1Char('\r'));
        const bool brot = cr >= 0;
        QString eftir;
        if (brot) {
            eftir = ord.mid(cr + 1).remove(QLatin1Char('\r'));
            while (eftir.startsWith(QLatin1Char(' ')))
                eftir.remove(0, 1);
            ord = ord.left(cr).remove(QLatin1Char('\r'));
        }
        lina.texti += ord;
        x += breidd(ord);
        if (x > mork || brot) {
            out << lina;
            lina = Textalina{vinstri, QString()};
            x = vinstri;
            if (brot) {
                lina.texti += eftir;
                x += breidd(eftir);
            }
        }
    }
    lina.texti += rest.remove(QLatin1Char('\r'));
    out << lina;
    return out;
}

void leggjaUtMottokulista(ReportDocument &d, const Mottokulisti &m)
{
    d.setOrientation(0);
    d.setPaperSize(9);
    d.setMarginLeft(kPrentjadar);
    d.setMarginTop(kPrentjadar);
    // Every text stands where the list puts it: no page of the surface's own. The
    // surface is shared: the other reports find their bottom margin as it was.
    const double nedriJadar = d.marginBottom();
    d.setMarginBottom(0);
    d.startDoc();
    d.setDocName(titill(m.adgerd));
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setFontItalic(false);
    Utlit(d, m).prenta();
    d.endDoc();
    d.setMarginBottom(nedriJadar);
}

} // namespace korvall::delivery

void PrentaMottokulista(QWidget *afhending, int adgerd)
{
    using namespace korvall::delivery;
    korvall::writeStatusProgress(QStringLiteral("Prenta móttökulista"));
    if (!PrentariValinn(korvall::main::doors().frmPrt))
        return;

    Mottokulisti m = lesaMottokulista(afhending, adgerd);
    if (adgerd == kAfhendingTilSyslumanns)
        m.undirritun = FaNotanda(QString::number(gNotandanr));

    frmskyrslur &w = *frmskyrslur::instance();
    w.setWindowTitle(titill(adgerd));
    // The shared preview: what another report left in it must not start these pages.
    w.sMarginTop = int(kPrentjadar);
    w.sMarginLeft = int(kPrentjadar);
    w.sAukalinur = 0;
    w.hreinsaFyrriSkyrslu();
    w.sHaus = titill(adgerd);
    w.vidbskra = m.birtLandnr;
    // The list is printed on one side of the paper; the next report sets its own.
    w.sEinhlida = true;
    leggjaUtMottokulista(w.VSskyrsla(), m);
    w.ShowModal(afhending);
    w.sEinhlida = false;
    SkrifaStodulinu(QStringLiteral("Prentun lokið"));
}
