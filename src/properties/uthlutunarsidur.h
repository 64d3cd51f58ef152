#pragma once
// The printed allocation list laid out as data before anything is printed: pages of
// texts placed in twips, measured in the printer's fonts. Positions follow the
// printer's scale, whose left edge stands 600 twips left of its origin, so x = 0 is
// 600 twips in from the printable area's left edge; y counts from its top. Laying out
// first lets a property line move to the next page with its origins, and lets tests
// read the pages without a printer.
#include "uthlutunarlisti.h"

#include <QList>
#include <QString>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace korvall::properties {

// A font of the list: the name as the settings give it, its size and weight.
struct Prentletur
{
    QString heiti;
    double punktar = 12;
    bool feitt = false;
};

// One text on a page.
struct Prenttexti
{
    double x = 0; // twips from the printable area's left edge
    double y = 0; // twips from its top to the top of the line
    Prentletur letur;
    QString texti;
};

struct Prentsida
{
    QList<Prenttexti> textar;
};

class Uthlutunarsidur
{
public:
    // The printable area in twips; fonts are measured on the device (the printer).
    Uthlutunarsidur(double breidd, double haed, const QPaintDevice *maelir, const QString &propfont,
                    const QString &fixfont);

    // The page head (the first page's, or again after a break).
    void haus(const UthlutunarHaus &haus);
    // An empty line in the body font, as follows the first head.
    void audLina();
    // A property's line: its number, Merking and address in their columns; gives where
    // the line stands. It starts a group that moves to the next page whole when its
    // origins do not fit below it.
    double eign(const UthlutunarGluggi::Eign &eign);
    // The origin block under the property line that stands at y; y comes back as the
    // position after the block.
    void uppruni(double &y, const QList<UpprunaEign> &uppruni);

    double y() const { return m_y; }
    const QList<Prentsida> &sidur() const { return m_sidur; }

    // Column positions of the list, in the scale.
    static constexpr double kMerkingX = 2288;
    static constexpr double kStadfangX = 3888;
    static constexpr double kUppruniX = 1500;
    static constexpr double kVinstri = -600; // the scale's left edge
    static constexpr double kNedriMork = 1200; // no line starts nearer the bottom

    // The font family a font name is drawn in.
    static QString leturfjolskylda(const QString &heiti);
    double breiddTexta(const Prentletur &letur, const QString &texti) const;
    double linuhaed(const Prentletur &letur) const;

    // Draws the pages onto the printer (begun and ended here); false when it could not
    // be opened or a page not started.
    bool prenta(QPrinter &prentari) const;

private:
    Prentletur letur(bool fast, double punktar, bool feitt) const;
    // Writes the texts of one line at their x (scale) and goes to the next line. A text
    // that would reach into the next one's column pushes that one right.
    void lina(const QList<QPair<double, QString>> &dalkar, const Prentletur &l);
    void skrifa(double x, const Prentletur &l, const QString &texti) { lina({{x, texti}}, l); }
    // Room for a line to start: when there is none, the open group moves to a new page,
    // or (a group that already stands at the top) the page breaks under it.
    void rymi();
    void flyttaHop();
    void nySida();

    double m_breidd, m_haed;
    const QPaintDevice *m_maelir;
    QString m_propfont, m_fixfont;
    UthlutunarHaus m_haus;
    bool m_hausSkrifadur = false;
    bool m_iHaus = false;
    QList<Prentsida> m_sidur;
    double m_y = 0;
    double m_efstaLina = 0; // where the body starts on the current page
    // The open group (a property line and its origins): its first text's index on the
    // current page and its top, or -1.
    qsizetype m_hopurFra = -1;
    double m_hopurY = 0;
};

} // namespace korvall::properties
