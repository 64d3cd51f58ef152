// The building table's controls as designed: places in twips, captions, tooltips and
// the grids' columns, for the working table and for the register's view of it.
#include "tofluutlit.h"

#include "cellformat.h"
#include "dateedit.h"
#include "inputedit.h"
#include "maskededit.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "toflureitir.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <span>

using korvall::CellFormat;
using korvall::SpreadGrid;
using korvall::fromTwips;

namespace korvall::buildingtable {

// Position and size are twips, as in the design. The name matters beyond looks: byggjaHaus finds
// its labels again by it.
QLabel *merki(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd, int haed)
{
    auto *l = nytt<QLabel>(foreldri, nafn, vinstri, efst, breidd, haed);
    l->setText(texti);
    return l;
}

// Takes its place in twips like merki. Qt reads an ampersand in a button's text as the mark of the
// shortcut key, so one that is to be shown has to be doubled.
QPushButton *hnappur(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd,
                     int haed)
{
    auto *b = nytt<QPushButton>(foreldri, nafn, vinstri, efst, breidd, haed);
    b->setText(texti);
    return b;
}

QFont feitt(double stig)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // Set as a fraction of a point, since the lot's name in the header uses 13.5; setPointSize
    // takes whole points only.
    f.setPointSizeF(stig);
    f.setBold(true);
    return f;
}

} // namespace korvall::buildingtable

namespace bt = korvall::buildingtable;
using bt::Utgafa;

namespace {

// The two shades differ by ten in blue only and belong to different windows: this one colours
// columns of the working table, kGult202 columns of the register view.
const QColor kLjosgult(255, 255, 192);
const QColor kGult202(255, 255, 202);
// A width that keeps the grid's standard.
constexpr double kSjalfgefid = -1;

// -- The cells' kinds.

CellFormat texti(int lengd, Qt::Alignment jofnun = Qt::AlignLeft, bool hastafir = false)
{
    CellFormat f = CellFormat::text(lengd);
    // Callers give the horizontal part only; the vertical centring is added here, so passing a
    // vertical flag as well would put two of them together.
    f.align = jofnun | Qt::AlignVCenter;
    f.upperCase = hastafir;
    return f;
}

// The working table's numbers: heil digits before the sign, aukastafir after it.
CellFormat tala(int heil, int aukastafir, bool thusund = false)
{
    // The limit is the largest number with that many digits: tala(3, 2) multiplies up to 1000 and
    // takes off 0.01, giving 999.99. With no decimals 1 is taken off, so three digits give 999.
    // The same limit with a minus sign is the lower bound.
    double hamark = 1;
    for (int i = 0; i < heil; ++i)
        hamark *= 10;
    hamark -= 1.0 / (aukastafir > 0 ? std::pow(10.0, aukastafir) : 1.0);
    CellFormat f = CellFormat::number(aukastafir, -hamark, hamark, thusund);
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

// The register view's numbers: decimals with places, grouped, shown as every number
// of the program is (decimal comma, "." between the thousands).
CellFormat talaSkrar(int aukastafir, bool neikvaett = false)
{
    // The limit is 999999999 whatever the number of decimals. The lower bound is 0 unless
    // neikvaett is set, so a column that may hold a negative number has to ask for it.
    const double hamark = 1e9 - 1;
    CellFormat f = CellFormat::number(aukastafir, neikvaett ? -hamark : 0, hamark, true);
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    // Both signs are fixed here, while tala and talaReits leave them as CellFormat sets them.
    f.decimalSign = u',';
    f.thousandsSign = u'.';
    return f;
}

// A number column of the working table as its record's field takes it.
CellFormat talaReits(bt::Rodir g, int d, bool thusund = false, Qt::Alignment jofnun = Qt::AlignRight)
{
    // The column must have an entry in kDalkar: the assertion catches a missing one in a debug
    // build only, and the next line uses the pointer. Columns with a digits form are built with
    // grima instead, as the part number of sprEignir is.
    const korvall::RecordField *reitur = bt::dalkreitur(g, d);
    Q_ASSERT(reitur);
    const korvall::FieldForm &form = reitur->form;
    // A whole-number form becomes an integer cell and thusund has no effect on it; only the
    // decimal branch passes the grouping on. Limits and decimals come from the form, so they are
    // changed in toflureitir.cpp and not here.
    CellFormat f = form.kind() == korvall::FieldForm::Kind::Whole
        ? CellFormat::integer(form.minimum(), form.maximum())
        : CellFormat::number(form.decimals(), form.minimum(), form.maximum(), thusund);
    f.align = jofnun | Qt::AlignVCenter;
    return f;
}

CellFormat heiltala(double minnst, double mest, Qt::Alignment jofnun = Qt::AlignRight)
{
    // For whole numbers whose limits are written in the column list itself, as the register view
    // does, where talaReits would take them from the record's field.
    CellFormat f = CellFormat::integer(minnst, mest);
    f.align = jofnun | Qt::AlignVCenter;
    return f;
}

CellFormat grima(const QString &m)
{
    CellFormat f = CellFormat::masked(m);
    // Masked cells are centred in both windows, as no caller can choose otherwise.
    f.align = Qt::AlignCenter;
    return f;
}

CellFormat listi(const QStringList &atridi)
{
    // Sets no alignment, unlike the other helpers, so list columns keep the one CellFormat::combo
    // gives.
    return CellFormat::combo(atridi);
}

// -- The grids.

// A column of the design, from column 1 on.
struct Dalkur
{
    // The column lists fill these members by position, so their order is part of every list below.
    // A new member belongs at the end with a default, or the values already written would land in
    // the wrong place.
    QString haus;
    double breidd = kSjalfgefid; // characters; kSjalfgefid keeps the standard
    CellFormat snid;
    // An invalid colour means none: grind tests isValid() and then leaves the column's background
    // alone.
    QColor bak = QColor();
    bool falinn = false;
    bool laestur = false;
};

struct Grind
{
    QString nafn;
    // Has to match the length of the list handed to grind with it, because the grid is sized from
    // this number and the columns are then set from the list.
    int dalkar = 0;
    int rodir = 0;
    int vinstri = 0, efst = 0, breidd = 0, haed = 0;
    QString skyring;
    int hauslinur = 0; // 0: the grid's own
};

// Builds a grid in two steps: first its size, row head, head lines and place from h, then each
// column from the list, the first entry being column 1. The parent owns the grid, so the pointer
// returned is for use and not for deleting.
SpreadGrid *grind(QWidget *foreldri, const Grind &h, Utgafa u, const QList<Dalkur> &dalkar)
{
    auto *g = new SpreadGrid(foreldri);
    g->setObjectName(h.nafn);
    if (u == Utgafa::Skra)
        g->setFont(QFont(QStringLiteral("MS Sans Serif")));
    // The columns must exist before the loop below gives them heads, widths and formats by number.
    g->setMaxCols(h.dalkar);
    g->setMaxRows(h.rodir);
    g->setRowHeadWidth(0);
    if (h.hauslinur > 0)
        g->setHeadLines(h.hauslinur);
    g->setGeometry(fromTwips(h.vinstri), fromTwips(h.efst), fromTwips(h.breidd), fromTwips(h.haed));
    if (!h.skyring.isEmpty())
        g->setToolTip(h.skyring);
    int d = 0;
    for (const Dalkur &k : dalkar) {
        // Raised before use, because the grid counts its columns from 1 and not from 0.
        ++d;
        g->setHeadText(d, k.haus);
        // Zero is a real width and is passed on; only the negative kSjalfgefid skips the call and
        // leaves the standard width. The number-only columns written with 0 depend on this test
        // being "at least 0".
        if (k.breidd >= 0)
            g->setColWidth(d, k.breidd);
        g->setColumnFormat(d, k.snid);
        if (k.bak.isValid())
            g->gridModel()->setColumnBackColor(d, k.bak);
        if (k.falinn)
            g->setColHidden(d, true);
        if (k.laestur)
            g->setColumnLocked(d, true);
    }
    return g;
}

QString utf8(const char *s)
{
    // The headings are plain char literals with Icelandic letters, so they have to be decoded as
    // UTF-8.
    return QString::fromUtf8(s);
}

// The two space grids (the units and the summary).
QList<Dalkur> einingadalkar(Utgafa u, bool samantekt)
{
    using namespace bt::EinCol;
    // One set of heads serves both grids in both windows. The loops run to Count and read hausar[d
    // - 1], so this array and the width arrays must hold as many entries as EinCol has columns,
    // here 18.
    const char *hausar[] = {"Lokun", "Rými", "Notkun", "Fl.", "Eign", "Botnflötur", "Milliflötur", "Stigar", "Op",
                            "Brúttóflötur", "Flötur sh<1,8", "Salarh. min", "Salarh. max", "Br. rúmmál",
                            "Nettóflötur", "Birt flatarmál", "Reiknitala skiptarrúmm.", "Skipta- rúmmál"};
    QList<Dalkur> l;
    if (u == Utgafa::Tafla) {
        const double breiddir[] = {6, 6, 16, 4, 6, 11, 11, 8, 7, 12, 10, 8, 8, 10, 11, 10, 12, 10};
        for (int d = 1; d <= Count; ++d) {
            CellFormat f;
            if (samantekt) {
                // Indexed only while d is at most Eign, so it holds one length for each of the
                // five text columns. The number columns that follow are told apart by their column
                // numbers: 12, 13 and 17 take two decimals, 18 takes three and the rest one.
                const int lengdir[] = {1, 5, 256, 1, 5};
                if (d <= Eign)
                    f = texti(lengdir[d - 1]);
                else if (d == 12 || d == 13 || d == 17)
                    f = tala(3, 2);
                else if (d == 18)
                    f = tala(6, 3);
                else
                    f = tala(6, 1);
            } else if (d == Lokun) {
                // The last entry is a single blank, which gives the list a choice without a
                // letter.
                f = listi({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                           QStringLiteral(" ")});
            } else if (d == Rymi) {
                f = texti(5, Qt::AlignHCenter);
            } else if (d == Notkun) {
                f = texti(20);
            } else if (d == Fl) {
                // The blank choice is appended after the split, since splitting at blanks can
                // never yield an entry that is itself a blank.
                f = listi(QStringLiteral("N U T B F V S I L H G").split(u' ') << QStringLiteral(" "));
            } else if (d == Eign) {
                f = texti(5, Qt::AlignHCenter, true);
            } else {
                // Reached for columns 6 to 18, each of which has an entry in kDalkar under
                // Rodir::Einingar. Only the last one, with up to six digits before its sign, is
                // grouped.
                f = talaReits(bt::Rodir::Einingar, d, d == 18);
            }
            // Only the text columns of the units are coloured; the summary has none.
            l.append({utf8(hausar[d - 1]), breiddir[d - 1], f, !samantekt && d <= Eign ? kLjosgult : QColor()});
        }
        return l;
    }
    // Widths of the summary; breidd0 below holds those of the units. They differ in columns 2, 4
    // and 10 alone, and both leave columns 17 and 18 at the grid's standard.
    const double breidd1[] = {5.25, 3.87, 9.5, 2.37, 4.5, 6.62, 6.62, 7, 6.62, 6.75, 6.62, 5.25, 5.12, 6.87, 6.87,
                              6.62, kSjalfgefid, kSjalfgefid};
    const double breidd0[] = {5.25, 4.25, 9.5, 4.87, 4.5, 6.62, 6.62, 7, 6.62, 7.12, 6.62, 5.25, 5.12, 6.87, 6.87,
                              6.62, kSjalfgefid, kSjalfgefid};
    for (int d = 1; d <= Count; ++d) {
        CellFormat f;
        QColor litur;
        // The single columns are tested before the general "from 6 on", which would otherwise take
        // 12, 13, 17 and 18 as well and show them with one decimal.
        if (d == 12 || d == 13 || d == 17)
            f = talaSkrar(2);
        else if (d == 18)
            f = talaSkrar(3);
        else if (d >= 6)
            f = talaSkrar(1);
        else if (samantekt)
            f = texti(d == 3 ? 256 : (d == 1 || d == 4) ? 1 : 5);
        else if (d == 1)
            f = CellFormat::combo({"A", "B", "C", "E", "S", " "});
        else if (d == 4)
            f = CellFormat::combo(QStringLiteral("N U T B F V S I L H G").split(u' ') << QStringLiteral(" "));
        else
            f = texti(d == 3 ? 20 : 5);
        // The units have three number columns coloured, each in its own shade; in the summary
        // litur stays invalid and so no colour is set.
        if (!samantekt) {
            if (d == 10)
                litur = QColor(255, 255, 198);
            else if (d == 16)
                litur = QColor(255, 255, 196);
            else if (d == 18)
                litur = QColor(255, 255, 191);
        }
        l.append({utf8(hausar[d - 1]), samantekt ? breidd1[d - 1] : breidd0[d - 1], f, litur});
    }
    return l;
}

// sprMannv: the structures.
QList<Dalkur> mannvirkjadalkar(Utgafa u)
{
    QList<Dalkur> l;
    if (u == Utgafa::Tafla) {
        l.append({QStringLiteral("Texti"), 14, texti(21, Qt::AlignHCenter)});
        // Heads of columns 2 to 17, hence the index d - 2 in the loop. Several are alike, since
        // the group heads that byggjaFlipa sets over them tell them apart.
        const char *hausar[] = {"m³", "m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²", "Þakgluggar og op m²",
                                "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað",
                                "Innslegið", "Brúttó", "Skipti"};
        // Every column from 2 on has an entry in kDalkar under Rodir::Mannv. One added to MannvCol
        // needs an entry there and a head above, or the loop runs past both.
        for (int d = 2; d <= bt::MannvCol::Count; ++d)
            l.append({utf8(hausar[d - 2]), 8, talaReits(bt::Rodir::Mannv, d, true)});
        return l;
    }
    l.append({QStringLiteral("Texti"), 10.25, texti(21), kGult202});
    const char *hausar[] = {"Botnplata m³", "Botnplata m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²",
                            "Þakgluggar og op m²", "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað",
                            "Innslegið", "Áætlað", "Innslegið", "Brúttó", "Skipti"};
    // Starts with column 2, like the heads. The grid's standard width is kept for column 8 and for
    // columns 11 to 17.
    const double breiddir[] = {7.87, 7.87, 7.87, 8, 7.87, 7.87, kSjalfgefid, 8.75, 7.87, kSjalfgefid,
                               kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid};
    for (int d = 2; d <= bt::MannvCol::Count; ++d) {
        // Coloured are the four columns headed "Áætlað" (8, 10, 12 and 14) and the two volumes, 16
        // and 17.
        const QColor litur = (d == 8 || d == 10 || d == 12 || d == 14 || d == 16 || d == 17) ? kGult202 : QColor();
        // The last volume shows three decimals, the other columns one. Columns 14 to 16 may go
        // below zero; the rest start at 0.
        l.append({utf8(hausar[d - 2]), breiddir[d - 2], talaSkrar(d == 17 ? 3 : 1, d >= 14 && d <= 16),
                  litur});
    }
    return l;
}

// sprYfirlit: the settlement overview.
QList<Dalkur> yfirlitsdalkar(Utgafa u)
{
    QList<Dalkur> l;
    if (u == Utgafa::Tafla) {
        l.append({QStringLiteral("Yfirlit"), 30, texti(30)});
        // The five number columns are alike: nine digits before the sign and three after, so from
        // -999999999.999 to 999999999.999. They come from tala and not talaReits, as no record
        // field is declared for this grid.
        for (const char *haus : {"Innan hæða  A", "Utan hæða A", "B", "C", "Alls"})
            l.append({utf8(haus), 12, tala(9, 3)});
        return l;
    }
    l.append({QStringLiteral("Yfirlit"), 11.12, texti(30), kGult202});
    const char *hausar[] = {"Innan hæða  A", "Utan hæða A", "             B", "             C", "             Alls"};
    // Each of these columns may hold a negative number. Only column 6, "Alls", is coloured like
    // the first.
    for (int d = 2; d <= bt::YfirlitCol::Count; ++d)
        l.append({utf8(hausar[d - 2]), kSjalfgefid, talaSkrar(3, true), d == 6 ? kGult202 : QColor()});
    return l;
}

// sprHaed: the floors.
QList<Dalkur> haedadalkar(Utgafa u)
{
    // A column's number is its place in the list, while talaReits is asked by the constants Flotur
    // and Rummal. The two must agree, or a column would get the limits of another.
    if (u == Utgafa::Tafla)
        return {{QStringLiteral("Hæð"), 3.75, grima(QStringLiteral("X9")), kLjosgult},
                {QStringLiteral("Heiti"), 11.83, texti(20)},
                {QStringLiteral("Botn flötur m2"), 8.5, talaReits(bt::Rodir::Haed, bt::HaedCol::Flotur)},
                {QStringLiteral("Brúttó rúmmál m3"), 8.83, talaReits(bt::Rodir::Haed, bt::HaedCol::Rummal)}};
    return {{QStringLiteral("Hæð"), 3.75, grima(QStringLiteral("X9")), QColor(255, 255, 176)},
            {QStringLiteral("Heiti"), 11.83, texti(20), QColor(255, 255, 187)},
            {QStringLiteral("Botn flötur m2"), 8.5, talaSkrar(1)},
            {QStringLiteral("Brúttó rúmmál m3"), 8.83, talaSkrar(1)}};
}

// sprAth: the comments; the comment's number is kept out of sight.
QList<Dalkur> athugasemdadalkar(Utgafa u)
{
    // The working table gives the number column no width and locks it, without marking it hidden.
    // The register view below keeps the standard width and hides the column instead.
    if (u == Utgafa::Tafla)
        return {{QStringLiteral("Athugasemdir"), 91.87, texti(255)},
                {QString(), 0, talaReits(bt::Rodir::Ath, bt::AthCol::Numer), QColor(), false, true}};
    return {{QStringLiteral("Athugasemdir"), 91.87, texti(255)},
            {QString(), kSjalfgefid, heiltala(0, 64000), QColor(), true}};
}

// sprRlys: the space descriptions.
QList<Dalkur> lysingadalkar(Utgafa u)
{
    // The ten counts at the end of the row, which both windows add in a loop after the first seven
    // columns.
    const char *hausar[] = {"Stofur", "Herb.", "Eldhús.", "Geymsl.", "Þv.hús.", "Baðhrb..", "Baðkar", "Sturta",
                            "Klósett", "Vaskar"};
    QList<Dalkur> l;
    if (u == Utgafa::Tafla) {
        l = {{QStringLiteral("Rými"), 6, grima(QStringLiteral("XX999"))},
             {QStringLiteral("Íbflm"), 6, talaReits(bt::Rodir::Rlys, bt::RlysCol::Ibflm)},
             {QStringLiteral("Texti"), 16, texti(0)},
             {QStringLiteral("Mstig"), 5, texti(1, Qt::AlignHCenter, true)},
             {QStringLiteral("Mstig dags"), 10, CellFormat::date()},
             {QStringLiteral("Bstig"), 5, texti(0, Qt::AlignHCenter)},
             {QStringLiteral("Bstig dags"), 10, CellFormat::date()}};
        // BstigDags is column 7, so i from 0 to 9 gives columns 8 to 17, the ones declared for the
        // counts. A column put in before them has to move the constant and the entries in kDalkar
        // together.
        for (int i = 0; i < 10; ++i)
            l.append({utf8(hausar[i]), 6, talaReits(bt::Rodir::Rlys, bt::RlysCol::BstigDags + 1 + i)});
        // Column 18 is carried by the row but hidden in both windows.
        l.append({QStringLiteral("Ubstig"), 0, texti(1, Qt::AlignLeft, true), QColor(), true});
        return l;
    }
    // Column 2 is headed "Notk." here and takes 0 to 999, where the working table heads it "Íbflm"
    // and takes the limits of its record's field, 0 to 600.
    l = {{QStringLiteral("Rými"), 4.5, grima(QStringLiteral("XX999")), kGult202},
         {QStringLiteral("Notk."), 3.75, heiltala(0, 999), kGult202},
         {QStringLiteral("Texti"), 10.58, texti(60), kGult202},
         {QStringLiteral("Mstig"), 4, texti(1), kGult202},
         {QStringLiteral("Mstig dags"), 8.33, CellFormat::date(), kGult202},
         {QStringLiteral("Bstig"), 3.75, texti(60)},
         {QStringLiteral("Bstig dags"), kSjalfgefid, CellFormat::date()}};
    const double breiddir[] = {4.25, 3.87, 5, 5.12, 4.87, 5, 5.25, 4.62, 4.87, 5.5};
    for (int i = 0; i < 10; ++i)
        l.append({utf8(hausar[i]), breiddir[i], heiltala(0, 999)});
    l.append({QStringLiteral("Ubstig"), kSjalfgefid, texti(1), QColor(), true});
    return l;
}

// sprSumir: shared ownership of some. The register view has no mark column.
QList<Dalkur> sameignardalkar(Utgafa u)
{
    // Nine columns, the first and the last hidden. The last is locked too, so it is filled by code
    // and not by the user. The share in column 7 and the count in column 8 take their limits from
    // kDalkar.
    if (u == Utgafa::Tafla)
        return {{QStringLiteral("Mhlnr"), 4, texti(2), kLjosgult, true},
                {QStringLiteral("Rýmisnr. eignar"), 8, texti(5, Qt::AlignHCenter), kLjosgult},
                {QStringLiteral("Notkun"), 16, texti(22), kLjosgult},
                {QStringLiteral("Sam- eign"), 7, grima(QStringLiteral("X9999")), kLjosgult},
                {QStringLiteral("Notkun"), 16, texti(22)},
                {QStringLiteral("Skipti regla"), 6, grima(QStringLiteral("U"))},
                {QStringLiteral("Eignar hlutur"), 9, talaReits(bt::Rodir::Sumir, bt::SumCol::Hlutur, true)},
                {QStringLiteral("Fj. hesta"), 6, talaReits(bt::Rodir::Sumir, bt::SumCol::Hestar)},
                {QString(), 0, texti(0), QColor(), true, true}};
    const QColor gult(255, 255, 196);
    // Ends with the share in column 7, so code that writes column 8 or 9 of the working table has
    // no such column here. byggjaFlipa gives the grid 7 columns to match.
    return {{QStringLiteral("Mhlnr"), kSjalfgefid, texti(2), gult, true},
            {QStringLiteral("Rýmisnr. eignar"), 6.62, texti(5), gult},
            {QStringLiteral("Notkun"), 13.37, texti(22), gult},
            {QStringLiteral("Sam- eign"), 6.12, grima(QStringLiteral("X9999")), gult},
            {QStringLiteral("Notkun"), 11.87, texti(22)},
            {QStringLiteral("Skipti regla"), 4.62, grima(QStringLiteral("U"))},
            {QStringLiteral("Eignar hlutur"), 7.5, talaSkrar(4)}};
}

// sprEignir: the ownership parts. The register view has no row-number column.
QList<Dalkur> eignadalkar(Utgafa u)
{
    // The choices of the unit column, the same in both windows.
    const QStringList einingar{QStringLiteral("m²"), QStringLiteral("ha"), QStringLiteral("%")};
    // The user cannot type in the locked columns: 1, 4, 5, 9, 10 and the hidden row number in 16.
    // The property number and the name number are whole numbers but are centred, which is why
    // talaReits is given an alignment here.
    if (u == Utgafa::Tafla)
        return {{QStringLiteral("Matsnúmer"), 9,
                 talaReits(bt::Rodir::Eignir, bt::EignCol::Matsnumer, false, Qt::AlignHCenter), QColor(), false, true},
                {QStringLiteral("Mhl"), 4, grima(QStringLiteral("99"))},
                {QStringLiteral("Eign"), 6, texti(5, Qt::AlignHCenter)},
                {QStringLiteral("Heitis númer"), 9, talaReits(bt::Rodir::Eignir, bt::EignCol::Heinum, false, Qt::AlignHCenter),
                 QColor(), false, true},
                {QStringLiteral("Heiti"), 20, texti(35), QColor(), false, true},
                {QStringLiteral("Notk."), 5, talaReits(bt::Rodir::Eignir, bt::EignCol::Notk)},
                {QStringLiteral("Texti"), 14, texti(20)},
                {QStringLiteral("Epilog"), 7, texti(8)},
                {QStringLiteral("Fasteigna númer"), 9, texti(10, Qt::AlignHCenter), QColor(), false, true},
                {QStringLiteral("Sfl."), 4, grima(QStringLiteral("X")), QColor(), false, true},
                {QStringLiteral("Gfl"), 4, grima(QStringLiteral("9"))},
                {QStringLiteral("Birt flatarmál m²"), 9, talaReits(bt::Rodir::Eignir, bt::EignCol::Flatarmal)},
                {QStringLiteral("Eining"), 6, listi(einingar)},
                {QStringLiteral("Brúttó rúmmál m³"), 9, talaReits(bt::Rodir::Eignir, bt::EignCol::Rummal)},
                {QStringLiteral("Skipta hlutfall"), 9, talaReits(bt::Rodir::Eignir, bt::EignCol::Hlutfall)},
                {QStringLiteral("radnum"), 0, texti(0), QColor(), true, true}};
    const QColor gult(255, 255, 183);
    // Fifteen columns in the same order as the working table's first fifteen, so their column
    // numbers mean the same in both. No column is locked by this list.
    return {{QStringLiteral("Matsnúmer"), 7.25, heiltala(0, 9999999), gult},
            {QStringLiteral("Mhl"), 3.37, grima(QStringLiteral("99"))},
            {QStringLiteral("Eign"), 4.37, texti(5)},
            {QStringLiteral("Heitis númer"), 6.5, heiltala(0, 9999999)},
            {QStringLiteral("Heiti"), 10, texti(35)},
            {QStringLiteral("Notk."), 3.87, heiltala(0, 999)},
            {QStringLiteral("Texti"), 11.08, texti(20)},
            {QStringLiteral("Epilog"), 5, texti(8)},
            {QStringLiteral("Fasteigna númer"), 7.12, texti(10), gult},
            {QStringLiteral("Sfl."), 2.75, grima(QStringLiteral("X"))},
            {QStringLiteral("Gfl"), 2.5, grima(QStringLiteral("9"))},
            {QStringLiteral("Birt flatarmál m²"), 7.87, talaSkrar(1)},
            {QStringLiteral("Eining"), 4, listi(einingar)},
            {QStringLiteral("Brúttó rúmmál m³"), 7, talaSkrar(1)},
            {QStringLiteral("Skipta hlutfall"), 6.25, talaSkrar(4)}};
}

// -- The header and the description.

struct Hausmerki
{
    const char *nafn;
    const char *texti;
    int vinstri, efst, breidd, haed;
    // Compared with 0 in byggjaHaus: anything above sets the bold type of feitt in that size.
    double stig; // 0: the standard type
    // Must not be null, as byggjaHaus reads its first character; an empty text means no tooltip.
    // Reitur below marks a missing label tooltip with nullptr instead.
    const char *skyring;
};

// The description's fields: each label beside its field, left column then right, in
// the order of the design.
struct Reitur
{
    const char *merki;
    // The first three letters decide which control byggjaFlipa makes: "cmb" a list, "dat" a date
    // field, otherwise a masked or a number field.
    const char *nafn;
    const char *skyring;
    const char *merkjaskyring; // the label's own tooltip, if any
};

} // namespace

namespace korvall::buildingtable {

// Creates the frame, then its labels from a table, and looks the labels up by name to fill s. The
// frame comes first because everything else is its child and placed inside it. Both tables hold
// the same seven names in different orders.
void byggjaHaus(QWidget *gluggi, NyReinStjornur &s, Utgafa u)
{
    const bool tafla = u == Utgafa::Tafla;
    s.fraHaus = nytt<QGroupBox>(gluggi, tafla ? QStringLiteral("fraHaus") : QStringLiteral("Frame2"), 120, 0, 7200, 960);
    static const Hausmerki iToflu[] = {
        {"labHeiti", "", 120, 150, 4000, 330, 13.5, "Heiti lóðar"},
        {"Label4", "Landeignanúmer:", 120, 520, 1560, 240, 0, "Landeignanúmer lóðar"},
        {"labLandnr", "", 1720, 490, 1500, 300, 12, "Landeignanúmer lóðar"},
        {"Label5", "Mhl. númer:", 3300, 520, 1200, 240, 0, "Númer matshluta"},
        {"labMhlnr", "", 4520, 490, 500, 300, 12, "Númer matshluta"},
        {"labSveit", "", 5060, 490, 2100, 300, 12, "Sveitarfélag"},
        {"Label2", "Dags. skráningartöflu", 3700, 190, 2080, 240, 0, ""},
    };
    static const Hausmerki iSkra[] = {
        {"labHeiti", "", 120, 150, 3500, 330, 13.5, "Heiti lóðar"},
        {"labSveit", "", 5060, 520, 2100, 300, 12, "Sveitarfélag"},
        {"Label4", "Landeignanr:", 120, 560, 1200, 240, 0, ""},
        {"labLandnr", "", 1340, 520, 1500, 300, 12, "Landnúmer lóðar"},
        {"Label5", "Mhl. númer:", 3000, 560, 1100, 240, 0, ""},
        {"labMhlnr", "", 4120, 520, 600, 300, 12, "Númer matshluta"},
        {"Label2", "Dags. skráningartöflu", 3700, 150, 2080, 240, 0, ""},
    };
    // The spans let the two tables differ in length; the conditional needs one common type for
    // both.
    for (const Hausmerki &m : tafla ? std::span<const Hausmerki>(iToflu) : std::span<const Hausmerki>(iSkra)) {
        QLabel *l = merki(s.fraHaus, QString::fromLatin1(m.nafn), QString::fromUtf8(m.texti), m.vinstri, m.efst,
                          m.breidd, m.haed);
        if (m.stig > 0)
            l->setFont(feitt(m.stig));
        if (*m.skyring)
            l->setToolTip(QString::fromUtf8(m.skyring));
    }
    // findChild gives a null pointer for a name that is not there, so each name asked for below
    // must stand in both tables, spelled alike.
    const auto finna = [&s](const char *nafn) { return s.fraHaus->findChild<QLabel *>(QLatin1String(nafn)); };
    s.labHeiti = finna("labHeiti");
    s.Label4 = finna("Label4");
    s.labLandnr = finna("labLandnr");
    s.Label5 = finna("Label5");
    s.labMhlnr = finna("labMhlnr");
    s.labSveit = finna("labSveit");
    s.Label2 = finna("Label2");
    // The date field ends short of the frame's edge with room for its whole date.
    s.datSkranDags = nytt<korvall::DateEdit>(s.fraHaus, QStringLiteral("datSkranDags"), 5800, tafla ? 130 : 120, 1260,
                                             285);
    s.labHeinum = merki(s.fraHaus, QStringLiteral("labHeinum"), QString(), 120, 760, 900);
    s.labHeinum2 = merki(s.fraHaus, QStringLiteral("labHeinum2"), QString(), 1100, 760, 900);
    // Hidden explicitly, since Qt shows a child together with its parent unless it has been hidden
    // itself. The two labels hold text for the program and are not seen by the user.
    s.labHeinum->hide();
    s.labHeinum2->hide();
}

// Builds the tabs from the outside in: the pages first, then the inner tabs and grids on them,
// storing each control in s as it is made. The caller can use those members only after this has
// run. The variant u picks texts, places and column lists, while the tabs and their order are the
// same for both windows.
void byggjaFlipa(QWidget *gluggi, NyReinStjornur &s, Utgafa u)
{
    const bool tafla = u == Utgafa::Tafla;

    // --- The outer tabs.
    s.tabLysing = nytt<QTabWidget>(gluggi, QStringLiteral("tabLysing"), 120, 1000, 11315, 5110);
    s.tabLysing->setToolTip(QStringLiteral("Einingastærðir"));
    // The order here fixes the tab numbers, and the sidur[...] indexes below follow it. Moving a
    // tab means changing both.
    const char *flipar[] = {"&Matshluti", "&Hæðir", "Rými", "Same&ign sumra", "S&amantekt", "&Eignarhlutar"};
    QWidget *sidur[6];
    for (int i = 0; i < 6; ++i) {
        // Made without a parent: addTab makes the page a child of the tab widget, which then owns
        // it.
        sidur[i] = new QWidget;
        sidur[i]->setObjectName(QStringLiteral("tabLysingSida_%1").arg(i));
        s.tabLysing->addTab(sidur[i], QString::fromUtf8(flipar[i]));
    }

    // Tab 0: the structures with the settlement overview, and the description.
    s.tabBygg = nytt<QTabWidget>(sidur[0], QStringLiteral("tabBygg"), 60, 60, 11095, 4510);
    auto *mannvirki = new QWidget;
    mannvirki->setObjectName(QStringLiteral("tabByggSida_0"));
    auto *lysing = new QWidget;
    lysing->setObjectName(QStringLiteral("tabByggSida_1"));
    s.tabBygg->addTab(mannvirki, QStringLiteral("Mann&virki"));
    s.tabBygg->addTab(lysing, QStringLiteral("&Lýsing"));

    // Two rows only, and a height of 1260 twips to match; the settlement overview stands below on
    // the same page.
    s.sprMannv = grind(mannvirki,
                       {QStringLiteral("sprMannv"), MannvCol::Count, 2, 60, 60, 10875, 1260,
                        tafla ? QString() : QStringLiteral("Stærðir matshluta"), tafla ? 2 : 3},
                       u, mannvirkjadalkar(u));
    // The heads' two levels: a group over its columns, then the column's own.
    s.sprMannv->setHeadGroup(2, 3, QStringLiteral("Botnplata"));
    // The groups run without a gap from column 2 to 17, and only the text column stands outside
    // them. A column added to the structures shifts the bounds of the groups after it.
    s.sprMannv->setHeadGroup(4, 7, QStringLiteral("Hjúpfletir"));
    s.sprMannv->setHeadGroup(8, 9, QStringLiteral("Plötur á fyllingu m²"));
    s.sprMannv->setHeadGroup(10, 11, QStringLiteral("Berandi plötur m²"));
    s.sprMannv->setHeadGroup(12, 13, QStringLiteral("Kaldar plötur m²"));
    s.sprMannv->setHeadGroup(14, 15, QStringLiteral("Ummál"));
    s.sprMannv->setHeadGroup(16, 17, QStringLiteral("Rúmmál m³"));
    // Starts at 1440, which is the structures' top of 60 and height of 1260 with 120 twips
    // between.
    s.sprYfirlit = grind(mannvirki,
                         {QStringLiteral("sprYfirlit"), YfirlitCol::Count, 500, 60, 1440, 10875, 2600, QString(),
                          tafla ? 0 : 2},
                         u, yfirlitsdalkar(u));

    static const Reitur iToflu[] = {
        {"Afstaða", "cmbAfst", "Afstaða húss", nullptr},
        {"Undirstöður", "cmbUndir", "Undirstöður húss", nullptr},
        {"Botnplata", "cmbBotn", "Byggingarefni botnplötu", nullptr},
        {"Milliplötur", "cmbMilli", "Gerð milliplötu", nullptr},
        {"Þakvirki", "cmbThak", "Byggingarefni þakvirkis", nullptr},
        {"Útveggir", "cmbEfnu", "Byggingarefni útveggja", nullptr},
        {"Burðargrind", "cmbEfnb", "Byggingarefni burðargrindar", nullptr},
        {"Upph.veita", "cmbUpph_v", "Gerð upphitunarveitu", nullptr},
        {"Upph.kerfi", "cmbUpph_k", "Gerð upphitunarkerfis", nullptr},
        {"Fráveita", "cmbFrav", "Gerð fráveitu", nullptr},
        {"Heildarfjöldi hæða", "txtIFjhaed", "Fjöldi hæða í matshluta", nullptr},
        {"Þar af fjöldi kjallarahæða", "txtIFjkjal", "Fjöldi hæða í kjallara matshluta", nullptr},
        {"Fj.séreigna", "txtIFjser", "Fjöldi séreigna í matshluta", nullptr},
        {"Fj.íbúða", "txtIFjib", "Fjöldi íbúða í matshluta", nullptr},
        {"Byggingarstig", "cmbBstig", "Núgildandi byggingarstig matshluta", nullptr},
        {"Dags.  byggingarstigs", "datBdags", "Samþykktardagsetning núgildandi byggingarstigs", nullptr},
        {"Byggingarár", "txtPByggar", "Fokheldisár matshluta", "Fokheldisár"},
        {"Lyftur", "txtILyftur", "Fjöldi lyfta í matshluta", nullptr},
        {"Dags. matsstigs", "datmbdags", "Samþykktardagsetning núgildandi byggingarstigs", nullptr},
        {"Matsstig", "cmbmBstig", "Núgildandi byggingarstig matshluta", nullptr},
    };
    // The register view's labels carry their field's tooltip.
    static const Reitur iSkra[] = {
        {"Afstaða", "cmbAfst", "Afstaða húss", "Afstaða húss"},
        {"Undirstöður", "cmbUndir", "Undirstöður húss", "Undirstöður húss"},
        {"Botnplata", "cmbBotn", "Byggingarefni botnplötu", "Byggingarefni botnplötu"},
        {"Milliplötur", "cmbMilli", "Gerð milliplötu", "Gerð milliplötu"},
        {"Þakvirki", "cmbThak", "Byggingarefni þakvirkis", "Byggingarefni þakvirkis"},
        {"Útveggir", "cmbEfnu", "Byggingarefni útveggja", "Byggingarefni útveggja"},
        {"Burðargrind", "cmbEfnb", "Byggingarefni burðargrindar", "Byggingarefni burðargrindar"},
        {"Upph.veita", "cmbUpph_v", "Gerð upphitunarveitu", "Gerð upphitunarveitu"},
        {"Upph.kerfi", "cmbUpph_k", "Gerð upphitunarkerfis", "Gerð upphitunarkerfis"},
        {"Fráveita", "cmbFrav", "Gerð fráveitu", "Gerð fráveitu"},
        {"Hæðir", "txtIFjhaed", "Fjöldi hæða í matshluta", "Fjöldi hæða í matshluta"},
        {"Kjallarahæðir", "txtIFjkjal", "Fjöldi hæða í kjallara matshluta", "Fjöldi hæða í kjallara matshluta"},
        {"Fj.séreigna", "txtIFjser", "Fjöldi séreigna í matshluta", "Fjöldi séreigna í matshluta"},
        {"Fj.íbúða", "txtIFjib", "Fjöldi íbúða í matshluta", "Fjöldi íbúða í matshluta"},
        {"Byggingarstig", "cmbBstig", "Núverandi byggingarstig matshluta", "Núverandi byggingarstig matshluta"},
        {"Dags.  byggingarstigs", "datBdags", "Samþykktardagsetning núgildandi byggingarstigs",
         "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Matsstig", "cmbmBstig", "Núverandi byggingarstig matshluta", "Núverandi byggingarstig matshluta"},
        {"Dags. matsstigs", "datmbdags", "Samþykktardagsetning núgildandi byggingarstigs",
         "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Byggingarár", "txtPByggar", "Fokheldisár matshluta", "Fokheldisár"},
        {"Lyftur", "txtILyftur", "Fjöldi lyfta í matshluta", nullptr},
    };
    const Reitur *reitir = tafla ? iToflu : iSkra;
    // Both tables must hold at least twenty entries, the first ten for the left column and the
    // rest for the right.
    for (int i = 0; i < 20; ++i) {
        const bool vinstra = i < 10;
        // Rows are 330 twips apart and fields 300 high. Entry 12 is the third on the right: 120 +
        // 2 * 330 = 780, with its label 30 lower at 810.
        const int efst = 120 + (vinstra ? i : i - 10) * 330;
        // A list on the left starts at 120 + 2100 = 2220 and is 2700 wide, so it ends at 4920,
        // just short of the right column at 5000 in the working table.
        const int x = vinstra ? 120 : (tafla ? 5000 : 5400);
        QLabel *l = merki(lysing, QStringLiteral("Label1_%1").arg(i), QString::fromUtf8(reitir[i].merki), x, efst + 30,
                          2000);
        if (reitir[i].merkjaskyring)
            l->setToolTip(QString::fromUtf8(reitir[i].merkjaskyring));
        // Stored by the entry's place in its table, so from number 10 on the same index can mean
        // another field in the other window: 16 is the building year in the working table and the
        // valuation stage in the register view.
        s.Label1[size_t(i)] = l;
        const QString nafn = QString::fromLatin1(reitir[i].nafn);
        QWidget *w = nullptr;
        // The prefixes are tested first and the year by its full name, so that everything left is
        // a count. A name that falls through to the last branch must be in kLysing, because its
        // form is fetched from there.
        if (nafn.startsWith(QLatin1String("cmb")))
            w = nytt<QComboBox>(lysing, nafn, x + 2100, efst, 2700, 300);
        else if (nafn.startsWith(QLatin1String("dat")))
            w = nytt<korvall::DateEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
        else if (nafn == QLatin1String("txtPByggar"))
            w = nytt<korvall::MaskedEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
        else { // the counts, as their record's fields take them
            auto *tala = nytt<korvall::NumberEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
            // The form comes from the same declaration the record uses, so the field and its
            // request keep the same limits.
            tala->setForm(lysingarreitur(nafn).form);
            w = tala;
        }
        w->setToolTip(QString::fromUtf8(reitir[i].skyring));
    }
    // The search is by type as well as name: a control made as another class gives a null pointer.
    // The year is therefore not fetched with reit but by its own line, as a MaskedEdit.
    const auto lista = [lysing](const char *nafn) { return lysing->findChild<QComboBox *>(QLatin1String(nafn)); };
    const auto reit = [lysing](const char *nafn) {
        return lysing->findChild<korvall::NumberEdit *>(QLatin1String(nafn));
    };
    s.cmbAfst = lista("cmbAfst");
    s.cmbUndir = lista("cmbUndir");
    s.cmbBotn = lista("cmbBotn");
    s.cmbMilli = lista("cmbMilli");
    s.cmbThak = lista("cmbThak");
    s.cmbEfnu = lista("cmbEfnu");
    s.cmbEfnb = lista("cmbEfnb");
    s.cmbUpph_v = lista("cmbUpph_v");
    s.cmbUpph_k = lista("cmbUpph_k");
    s.cmbFrav = lista("cmbFrav");
    s.cmbBstig = lista("cmbBstig");
    s.cmbmBstig = lista("cmbmBstig");
    // The user cannot choose a valuation stage in either window, but code can still set the list.
    s.cmbmBstig->setEnabled(false);
    s.txtIFjhaed = reit("txtIFjhaed");
    s.txtIFjkjal = reit("txtIFjkjal");
    s.txtIFjser = reit("txtIFjser");
    s.txtIFjib = reit("txtIFjib");
    s.txtILyftur = reit("txtILyftur");
    s.txtPByggar = lysing->findChild<korvall::MaskedEdit *>(QStringLiteral("txtPByggar"));
    // Four digits, matching the digits(4) form declared for the year in kLysing.
    s.txtPByggar->setMask(QStringLiteral("9999"));
    s.datBdags = lysing->findChild<korvall::DateEdit *>(QStringLiteral("datBdags"));
    s.datmbdags = lysing->findChild<korvall::DateEdit *>(QStringLiteral("datmbdags"));

    // Tab 1: the floors.
    s.sprHaed = grind(sidur[1], {QStringLiteral("sprHaed"), HaedCol::Count, 500, 120, 120, 5400, 4200, QString(), 2}, u,
                      haedadalkar(u));

    // Tab 2: the spaces: sizes, comments, descriptions.
    s.tabEin = nytt<QTabWidget>(sidur[2], QStringLiteral("tabEin"), 60, 60, 11095, 4510);
    s.tabEin->setToolTip(QStringLiteral("Athugasemdir með skráningartöflu"));
    QWidget *einSidur[3];
    const char *einFlipar[] = {"S&tærðir", "A&thugasemdir", "L&ýsing"};
    // The three pages follow the order of einFlipar: sizes, comments and descriptions, each filled
    // by one grid below.
    for (int i = 0; i < 3; ++i) {
        einSidur[i] = new QWidget;
        einSidur[i]->setObjectName(QStringLiteral("tabEinSida_%1").arg(i));
        s.tabEin->addTab(einSidur[i], QString::fromUtf8(einFlipar[i]));
    }
    // The object name carries the index, and SaekjaEiningar fills the grid named sprEiningar_0, so
    // the name must stay as it is. The 500 rows are the size before any reply is read.
    s.sprEiningar[0] = grind(
        einSidur[0], {QStringLiteral("sprEiningar_0"), EinCol::Count, 500, 60, 60, 10875, 3910, QString(), 2}, u,
        einingadalkar(u, false));
    // Two head lines are asked for in the register view only; 0 leaves the working table's grid at
    // its own number.
    s.sprAth = grind(einSidur[1],
                     {QStringLiteral("sprAth"), AthCol::Count, 500, 60, 60, 10875, 3910, QString(), tafla ? 0 : 2}, u,
                     athugasemdadalkar(u));
    s.sprRlys = grind(einSidur[2],
                      {QStringLiteral("sprRlys"), RlysCol::Count, 200, 60, 60, 10875, 3910,
                       tafla ? QString() : QStringLiteral("Lýsing á einingum"), 2},
                      u, lysingadalkar(u));

    // Tab 3: shared ownership of some.
    s.sprSumir = grind(sidur[3],
                       {QStringLiteral("sprSumir"), tafla ? int(SumCol::Count) : 7, 500, 120, 120, 7900, 3910,
                        QStringLiteral("Eignaraðild á sameign sumra"), 2},
                       u, sameignardalkar(u));

    // Tab 4: the summary the computation forms.
    s.sprEiningar[1] = grind(sidur[4],
                             {QStringLiteral("sprEiningar_1"), EinCol::Count, 500, 120, 120, 11095, 3710,
                              QStringLiteral("Samantekt, mynduð í reikningi."), 2},
                             u, einingadalkar(u, true));

    // Tab 5: the ownership parts.
    s.sprEignir = grind(sidur[5],
                        {QStringLiteral("sprEignir"), tafla ? int(EignCol::Count) : 15, 500, 120, 120,
                         tafla ? 11095 : 7900, 3710, QString(), 2},
                        u, eignadalkar(u));
}

} // namespace korvall::buildingtable
