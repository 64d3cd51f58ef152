#pragma once
// The receipt list of a delivery ("Móttökulisti fyrir matsgögn"), or for a delivery to
// the district commissioner (642) "Afhending til sýslumanns" with the signature lines
// on every page: the delivery window's parcel, one line per valuation part of its
// parts grid and the delivery comment, every text placed in twips from the top left of
// the printable area. It is laid out in the report preview, which prints it on the
// program's printer or saves it as PDF.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace korvall {
class ReportDocument;
}

namespace korvall::delivery {

constexpr int kAfhendingTilSyslumanns = 642;
// The edge of the printable area on the page, in twips: the list's coordinates start
// there.
constexpr double kPrentjadar = 360;

// What the list prints, as read from the delivery window.
struct Mottokulisti
{
    int adgerd = 0;              // the request of the action: 642 to the commissioner
    QString birtLandnr;          // txtPLandnr as shown
    QString heiti;               // txtPHeiti
    QString sveit;               // labSveit
    QList<QStringList> rows;     // columns 1 to 5 of the parts rows that name a part
    QString athugasemd;          // fpAth
    QDate dagur;                 // the date line's day
    QString notandi;             // gNotandi, on the date line
    QString undirritun;          // the acting user's name under "f. h. Hvelvang" (642)
};

// Reads the list from the delivery window by its control names; rows whose column 4 is
// blank name no part and are left out, wherever they stand.
Mottokulisti lesaMottokulista(const QWidget *afhending, int adgerd);

// One line of a word-wrapped text: where it starts and what it prints.
struct Textalina
{
    double x = 0;
    QString texti;
    bool operator==(const Textalina &) const = default;
};

// Word wrap of a free text from left X: a line ends after the word that carries it
// beyond the limit X (that word stays whole on it) or at a carriage return; line feeds
// count as blanks. breidd measures a text in the current font.
QList<Textalina> brjotaILinur(const QString &texti, double vinstri, double mork,
                              const std::function<double(const QString &)> &breidd);

// Lays the list out in pages on the document (started afresh).
void leggjaUtMottokulista(korvall::ReportDocument &d, const Mottokulisti &m);

} // namespace korvall::delivery

// The receipt list for the delivery window and the action code (257, 642, ...): asks
// to set a printer when none is set ("Stilla á prentara"), then shows the list in the
// report preview, modal over the delivery window.
void PrentaMottokulista(QWidget *afhending, int adgerd);
