/*
 * Turns calls for a head, property lines and origin blocks into pages of positioned texts, then
 * replays those pages onto a printer. Lines pass through lina, which asks rymi for room, places
 * the texts and moves the shared cursor m_y down by the line's height. When room runs out, rymi
 * carries the open group over with flyttaHop or starts a page with nySida, and either way the
 * stored head is written again. haus has to come first, since breaking stays off until it has run;
 * prenta comes last and leaves the layout as it is.
 */
#include "uthlutunarsidur.h"

#include "reportdocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace korvall::properties {

namespace {

QFont qfont(const Prentletur &l)
{
    QFont f(Uthlutunarsidur::leturfjolskylda(l.heiti));
    f.setPointSizeF(l.punktar);
    f.setBold(l.feitt);
    return f;
}

// At 600 dots per inch one pixel is 1440 / 600 = 2.4 twips. Widths are converted with this
// vertical resolution too, so both directions share one scale.
double twipsPerPixel(const QPaintDevice *d)
{
    return 1440.0 / d->logicalDpiY();
}

} // namespace

// The device is kept as a bare pointer and read at each measurement, so it must outlive the laying
// out. One page exists from the start because the writing methods use the last page without
// checking for none.
Uthlutunarsidur::Uthlutunarsidur(double breidd, double haed, const QPaintDevice *maelir, const QString &propfont,
                                 const QString &fixfont)
    : m_breidd(breidd), m_haed(haed), m_maelir(maelir),
      m_propfont(propfont.trimmed().isEmpty() ? QStringLiteral("Arial") : propfont),
      m_fixfont(fixfont.trimmed().isEmpty() ? QStringLiteral("Courier New") : fixfont)
{
    m_sidur.append(Prentsida());
}

QString Uthlutunarsidur::leturfjolskylda(const QString &heiti)
{
    return ReportDocument::fontFamily(heiti);
}

double Uthlutunarsidur::breiddTexta(const Prentletur &l, const QString &texti) const
{
    return QFontMetricsF(qfont(l), m_maelir).horizontalAdvance(texti) * twipsPerPixel(m_maelir);
}

double Uthlutunarsidur::linuhaed(const Prentletur &l) const
{
    return QFontMetricsF(qfont(l), m_maelir).height() * twipsPerPixel(m_maelir);
}

Prentletur Uthlutunarsidur::letur(bool fast, double punktar, bool feitt) const
{
    return {fast ? m_fixfont : m_propfont, punktar, feitt};
}

void Uthlutunarsidur::haus(const UthlutunarHaus &haus)
{
    m_haus = haus;
    // Holds breaking off: the lines below run through rymi, and a break there would call haus from
    // within itself.
    m_iHaus = true;
    Prentsida &sida = m_sidur.last();
    // Gives an x in the scale that ends the text 100 twips short of the right edge: with a width
    // of 11000, a text of 1000 starts at 9300, which is 9900 from the printable edge, and ends at
    // 10900.
    const auto haegriJafnad = [this](const Prentletur &l, const QString &texti) {
        return m_breidd - (breiddTexta(l, texti) + 600 + 100);
    };

    const Prentletur titill = letur(false, 20, true);
    m_y += linuhaed(titill);
    const double h = m_y;
    const QString heiti = QStringLiteral("Úthlutun fasteignanúmera");
    sida.textar.append({(m_breidd - breiddTexta(titill, heiti)) / 2 - kVinstri, h, titill, heiti});

    const Prentletur bls = letur(true, 10, true);
    // nySida appends the page before it calls haus, so the page count is the current page's
    // number.
    const QString blsTexti = QStringLiteral("Bls ") + QString::number(m_sidur.size());
    sida.textar.append({haegriJafnad(bls, blsTexti) - kVinstri, h, bls, blsTexti});
    m_y = h + linuhaed(bls) + 700;

    const Prentletur smatt = letur(true, 10, false);
    for (const QString &t : {QStringLiteral("Dags.: ") + haus.dagsetning, QStringLiteral("Prentað af ") + haus.notandi})
        skrifa(haegriJafnad(smatt, t), smatt, t);

    const Prentletur feitt = letur(true, 12, true);
    skrifa(0, feitt, QStringLiteral("Úthlutuð fasteignanúmer."));
    skrifa(0, feitt, QString());
    skrifa(0, feitt, QStringLiteral("Landeignanúmer  Heiti                  Sveitarfélag"));

    const Prentletur venjulegt = letur(true, 12, false);
    lina({{0, fyllt(haus.birtLandnr, 15, true) + haus.stadfang}, {5700, haus.sveitarfelag}}, venjulegt);

    skrifa(0, feitt, QString());
    skrifa(0, feitt, QStringLiteral("Fasteignanúmer Merking Heiti "));
    m_efstaLina = m_y;
    m_iHaus = false;
    m_hausSkrifadur = true;
}

void Uthlutunarsidur::audLina()
{
    skrifa(0, letur(true, 12, false), QString());
}

double Uthlutunarsidur::eign(const UthlutunarGluggi::Eign &e)
{
    // Settles the page before the group's index and top are noted. lina asks rymi again at the
    // same height and finds room, so the returned y holds.
    rymi();
    m_hopurFra = m_sidur.last().textar.size();
    m_hopurY = m_y;
    const double y = m_y;
    lina({{0, e.birtNumer}, {kMerkingX, e.merking}, {kStadfangX, e.stadfang}}, letur(true, 12, false));
    return y;
}

void Uthlutunarsidur::uppruni(double &y, const QList<UpprunaEign> &uppruni)
{
    if (uppruni.isEmpty())
        return;
    const Prentletur venjulegt = letur(true, 12, false);
    // Under the property line that stands at y.
    m_y = y + linuhaed(venjulegt);
    skrifa(kUppruniX, letur(true, 12, true), QStringLiteral("Uppruni  Merking Staðfang"));
    for (const UpprunaEign &u : uppruni)
        skrifa(kUppruniX, venjulegt,
               u.fastanumer + QStringLiteral("  ") + u.merking + QLatin1Char(' ') + u.stadfang);
    y = m_y;
}

void Uthlutunarsidur::lina(const QList<QPair<double, QString>> &dalkar, const Prentletur &l)
{
    rymi();
    Prentsida &sida = m_sidur.last();
    double endar = kVinstri;
    for (const auto &[x, texti] : dalkar) {
        // An empty text places nothing, yet m_y still moves on below; that is how blank lines are
        // made.
        if (texti.isEmpty())
            continue;
        // A number 2400 wide with a blank of 144 pushes Merking from 2288 to 2544.
        const double vid = endar > kVinstri ? qMax(x, endar + breiddTexta(l, QStringLiteral(" "))) : x;
        sida.textar.append({vid - kVinstri, m_y, l, texti});
        endar = vid + breiddTexta(l, texti);
    }
    m_y += linuhaed(l);
}

// With a height of 16000 a line may start at 14800 but not below it. The loop ends because a moved
// group then stands at m_efstaLina, so a second round breaks the page under it and leaves m_y at
// the top.
void Uthlutunarsidur::rymi()
{
    // The head always fits a fresh page; nothing breaks before the first head.
    while (!m_iHaus && m_hausSkrifadur && m_y + kNedriMork > m_haed && m_y > m_efstaLina) {
        if (m_hopurFra >= 0 && m_hopurY > m_efstaLina) {
            flyttaHop();
            continue;
        }
        nySida();
        if (m_hopurFra >= 0) {
            // A group taller than a page goes on from the top of the next.
            m_hopurFra = m_sidur.last().textar.size();
            m_hopurY = m_y;
        }
    }
}

void Uthlutunarsidur::flyttaHop()
{
    Prentsida &sida = m_sidur.last();
    QList<Prenttexti> hopur = sida.textar.mid(m_hopurFra);
    sida.textar.resize(m_hopurFra);
    // Height and old top are taken before nySida resets m_y. A group from 13000 to 14900 moved to
    // a body top of 4000 shifts by -9000, and the cursor ends at 5900.
    const double haed = m_y - m_hopurY;
    const double gamaltY = m_hopurY;
    nySida();
    m_hopurFra = m_sidur.last().textar.size();
    m_hopurY = m_y;
    for (Prenttexti &t : hopur) {
        t.y += m_hopurY - gamaltY;
        m_sidur.last().textar.append(t);
    }
    m_y += haed;
}

void Uthlutunarsidur::nySida()
{
    m_sidur.append(Prentsida());
    m_y = 0;
    haus(m_haus);
    m_iHaus = true;
    audLina();
    m_iHaus = false;
    m_efstaLina = m_y;
}

bool Uthlutunarsidur::prenta(QPrinter &prentari) const
{
    QPainter p;
    if (!p.begin(&prentari))
        return false;
    const double einingar = prentari.resolution() / 1440.0;
    for (qsizetype i = 0; i < m_sidur.size(); ++i) {
        // Beginning the painter has already opened the first page, so a new one is asked for from
        // the second on.
        if (i > 0 && !prentari.newPage()) {
            p.end();
            return false;
        }
        for (const Prenttexti &t : m_sidur.at(i).textar) {
            const QFont f = qfont(t.letur);
            p.setFont(f);
            const QFontMetricsF fm(f, &prentari);
            // drawText wants the baseline while t.y is the top of the line, hence the added
            // ascent.
            p.drawText(QPointF(t.x * einingar, t.y * einingar + fm.ascent()), t.texti);
        }
    }
    return p.end();
}

} // namespace korvall::properties
