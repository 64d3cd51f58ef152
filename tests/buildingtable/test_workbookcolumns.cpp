// The registration workbook's columns and their kinds: the list the import and both
// exports read (bokardalkar.h) is the one docs/workbook-columns.md shows, every cell
// the import takes or an export writes is in it, and a cell is read by its kind.
#include "bokardalkar.h"
#include "frmnyreinstjornur.h"
#include "skraningarbok.h"
#include "skraningarlestur.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "tofluutlit.h"
#include "xlsxreader.h"

#include <QFile>
#include <QSet>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace bt = korvall::buildingtable;
using bt::Bokardalkur;

namespace {

QString reitur(const Bokardalkur &d)
{
    return d.rod > 0 ? korvall::XlsxReader::columnName(d.dalkur) + QString::number(d.rod)
                     : korvall::XlsxReader::columnName(d.dalkur);
}

QString tolur(int n, bool synd)
{
    return synd ? QString::number(n) : QString();
}

// A column as its row of the page's table: sheet, cell, heading, kind, decimals,
// width, zeros, what alone makes no row.
QString sem(const Bokardalkur &d)
{
    using T = Bokardalkur::Tegund;
    const bool tala = d.tegund == T::Tala || d.tegund == T::Hlutur;
    return QStringList{d.blad, reitur(d), bt::fyrirsagnir(d).join(QStringLiteral(", ")), bt::tegundISkra(d.tegund), tolur(d.aukastafir, tala),
                       tolur(d.breidd, d.tegund == T::Lykill), tolur(d.nullur, d.tegund == T::Lykill),
                       bt::einnEkkertISkra(d)}
        .join(QLatin1Char('|'));
}

// The rows of the page's table that begins at the heading line haus sets apart, each
// its first dalkar cells (all when -1) trimmed and joined by "|"; empty when the page
// has none.
QStringList toflurod(const std::function<bool(const QString &)> &haus, int dalkar)
{
    QFile f(QStringLiteral(KORVALL_SOURCE_DIR "/docs/workbook-columns.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList rodir;
    bool tafla = false;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!tafla && haus(l)) {
            tafla = true;
            continue;
        }
        if (!tafla || l.startsWith(QLatin1String("|---")))
            continue;
        if (!l.startsWith(QLatin1Char('|')))
            break;
        QStringList reitir = l.mid(1, l.size() - 2).split(QLatin1Char('|')).mid(0, dalkar);
        for (QString &r : reitir)
            r = r.trimmed();
        rodir << reitir.join(QLatin1Char('|'));
    }
    return rodir;
}

// The rows of the page's table of columns, each as sem() writes one (what the grid
// takes, the last column, is held to the window's grids by RegistrationWorkbookImport).
QStringList sidunnar()
{
    return toflurod([](const QString &l) { return l.startsWith(QLatin1String("| sheet |")); }, 8);
}

// The page's table of one sheet's layout, the one headed "| the sheet | blad |": each
// row "what|value".
QStringList snidSidunnar(const QString &blad)
{
    return toflurod([&blad](const QString &l) { return l == QStringLiteral("| the sheet | %1 |").arg(blad); }, -1);
}

// The building table's controls as either window lays them out, without a window.
struct Stjornur
{
    explicit Stjornur(bt::Utgafa u)
    {
        bt::byggjaHaus(&gluggi, s, u);
        bt::byggjaFlipa(&gluggi, s, u);
    }
    QWidget gluggi;
    NyReinStjornur s;
};

// Every cell of the grid's first row filled: a number where the column takes one.
void fylla(korvall::SpreadGrid *g)
{
    if (g->maxRows() < 2)
        g->setMaxRows(2);
    for (int d = 1; d <= g->maxCols(); ++d)
        g->setText(d, 1, QStringLiteral("1"));
}

} // namespace

TEST(RegistrationWorkbookColumns, TheListIsThePageOfColumns)
{
    QStringList listinn;
    for (const Bokardalkur &d : bt::bokardalkar())
        listinn << sem(d);
    EXPECT_EQ(sidunnar().join(QLatin1Char('\n')), listinn.join(QLatin1Char('\n')));
    // No cell listed twice.
    QSet<QString> sed;
    for (const Bokardalkur &d : bt::bokardalkar()) {
        EXPECT_FALSE(sed.contains(d.blad + reitur(d))) << qPrintable(d.blad + reitur(d));
        sed.insert(d.blad + reitur(d));
    }
}

// Each data sheet's layout, as the import reads it, is its table on the page; the
// columns it says the grid takes are the import's grid's, and the closures a template
// may fill the units with are those the grid's list offers.
TEST(RegistrationWorkbookColumns, EachSheetsLayoutIsItsTableOnThePage)
{
    QStringList blod;
    for (const bt::Bladsnid &s : bt::bladsnid()) {
        SCOPED_TRACE(s.blad.toStdString());
        blod << s.blad;
        EXPECT_EQ(snidSidunnar(s.blad).join(QLatin1Char('\n')), bt::bladsnidISkra(s).join(QLatin1Char('\n')));
    }
    EXPECT_EQ(blod, (QStringList{bt::kEiningar, bt::kSameignSumra, bt::kHaedir, bt::kAthugasemdir, bt::kMatshluti}));
    EXPECT_EQ(bt::bladsnid(bt::kSamantekt), bt::bladsnid(bt::kEiningar));
    Stjornur c(bt::Utgafa::Tafla);
    const NyReinStjornur &s = c.s;
    EXPECT_EQ(bt::bladsnid(bt::kEiningar)->dalkar, bt::EinCol::Count);
    EXPECT_EQ(bt::bladsnid(bt::kSameignSumra)->dalkar, s.sprSumir->maxCols());
    EXPECT_EQ(bt::bladsnid(bt::kHaedir)->dalkar, s.sprHaed->maxCols());
    EXPECT_EQ(bt::bladsnid(bt::kAthugasemdir)->dalkar, s.sprAth->maxCols());
    EXPECT_EQ(bt::bladsnid(bt::kMatshluti)->lesnir, s.sprMannv->maxCols());
    QStringList lokanir = s.sprEiningar[0]->format(bt::EinCol::Lokun, 1).items;
    lokanir.removeAll(QStringLiteral(" "));
    EXPECT_EQ(bt::bokardalkur(bt::kEiningar, 7, bt::EinCol::Lokun)->listi, lokanir);
}

// Every cell either export writes has a kind, and so has every cell the import takes
// into a grid: the units' 18 columns, every column of the shared ownership, floors and
// comments grids, the structures' first 7, the five cover cells.
TEST(RegistrationWorkbookColumns, EveryCellReadOrWrittenHasAKind)
{
    for (const bt::Utgafa u : {bt::Utgafa::Tafla, bt::Utgafa::Skra}) {
        SCOPED_TRACE(u == bt::Utgafa::Tafla ? "the working table" : "the register view");
        Stjornur c(u);
        NyReinStjornur &s = c.s;
        for (korvall::SpreadGrid *g : {s.sprMannv, s.sprHaed, s.sprSumir, s.sprAth, s.sprEiningar[0]})
            fylla(g);
        s.sprSumir->setText(bt::SumCol::Rymisnr, 1, QStringLiteral("0101"));
        s.sprEiningar[0]->setText(bt::EinCol::Lokun, 1, QStringLiteral("A"));
        bt::Forsida f;
        f.kennitala = QStringLiteral("5402696029");
        f.dags = QDate(2021, 3, 5);
        QList<bt::Bokarholf> holf = bt::forsidufaerslur(f);
        holf << bt::matshlutafaerslur(*s.sprMannv) << bt::haedafaerslur(*s.sprHaed, u == bt::Utgafa::Skra)
             << bt::sameignarfaerslur(*s.sprSumir) << bt::athugasemdafaerslur(*s.sprAth)
             << bt::einingafaerslur(*s.sprEiningar[0]);
        ASSERT_GT(holf.size(), 40);
        for (const bt::Bokarholf &h : holf)
            EXPECT_NE(bt::bokardalkur(h.blad, h.rod, h.dalkur), nullptr)
                << qPrintable(bt::reitarheiti(h.blad, h.rod, h.dalkur));
        if (u != bt::Utgafa::Tafla)
            continue;
        const struct
        {
            const QString &blad;
            int dalkar;
        } lesnar[] = {{bt::kSamantekt, bt::EinCol::Count},        {bt::kEiningar, bt::EinCol::Count},
                      {bt::kSameignSumra, s.sprSumir->maxCols()}, {bt::kHaedir, s.sprHaed->maxCols()},
                      {bt::kAthugasemdir, s.sprAth->maxCols()},   {bt::kMatshluti, 7}};
        for (const auto &l : lesnar)
            for (int d = 1; d <= l.dalkar; ++d)
                EXPECT_NE(bt::bokardalkur(l.blad, 7, d), nullptr)
                    << qPrintable(bt::reitarheiti(l.blad, 7, d));
        for (const auto &[r, d] : {std::pair{8, 5}, {9, 5}, {21, 1}, {12, 2}, {13, 5}})
            EXPECT_NE(bt::bokardalkur(bt::kForsida, r, d), nullptr) << qPrintable(bt::reitarheiti(bt::kForsida, r, d));
    }
}

// A cell read by its column's kind: the value the grid takes, or refused with what it
// shows.
TEST(RegistrationWorkbookColumns, ACellIsReadByItsColumnsKind)
{
    using korvall::XlsxCell;
    const auto tala = [](double v, const char *snid = "General", const char *synt = "") {
        XlsxCell c;
        c.kind = XlsxCell::Kind::Number;
        c.number = v;
        c.numberFormat = QString::fromUtf8(snid);
        c.isDate = korvall::XlsxReader::isDateFormat(c.numberFormat);
        c.text = QString::fromUtf8(synt);
        return c;
    };
    const auto annad = [](XlsxCell::Kind k, const char *synt) {
        XlsxCell c;
        c.kind = k;
        c.text = QString::fromUtf8(synt);
        return c;
    };
    const auto texti = [&](const char *t) { return annad(XlsxCell::Kind::Text, t); };
    const auto dalkur = [](const QString &blad, int rod, int d) { return *bt::bokardalkur(blad, rod, d); };
    const Bokardalkur flotur = dalkur(bt::kSamantekt, 7, 6), hlutur = dalkur(bt::kSameignSumra, 7, 7),
                      rymi = dalkur(bt::kEiningar, 7, 2), haed = dalkur(bt::kHaedir, 7, 1),
                      sameign = dalkur(bt::kSameignSumra, 7, 4), dags = dalkur(bt::kForsida, 13, 5),
                      notkun = dalkur(bt::kEiningar, 7, 3);
    const struct
    {
        const char *name;
        XlsxCell reitur;
        Bokardalkur dalkur;
        QString gildi;
        QString hafnad; // what the refusal names; null when the cell is taken
    } cases[] = {
        {"a number by its value", tala(95.25, "#,##0.0", "95.3"), flotur, "95,25", {}},
        {"a percent format on an area changes nothing", tala(0.5, "0%", "50%"), flotur, "0,5", {}},
        // A day or a time of day where a number, a share or a key goes is refused, as the
        // grid refuses a date typed ("5.3" typed in is-IS for 5,3 becomes one).
        {"a date format on an area", tala(44256, "dd.mm.yyyy", "01.03.2021"), flotur, "", "01.03.2021"},
        {"a time format on an area", tala(0.5208333, "hh:mm", "12:30"), flotur, "", "12:30"},
        {"a date format on a share", tala(44260, "d.m.yyyy", "5.3.2021"), hlutur, "", "5.3.2021"},
        {"a date format on a space number", tala(44256, "dd.mm.yyyy", "01.03.2021"), rymi, "", "01.03.2021"},
        {"a date format on a text is its day", tala(44260, "dd.mm.yyyy", "05.03.2021"), notkun, "05.03.2021", {}},
        {"an error result in a number column", annad(XlsxCell::Kind::Error, "#DIV/0!"), flotur, "", "#DIV/0!"},
        {"an error result in a text column", annad(XlsxCell::Kind::Error, "#N/A"), notkun, "", "#N/A"},
        {"a boolean", annad(XlsxCell::Kind::Boolean, "TRUE"), flotur, "", "TRUE"},
        {"a text in a number column", texti("95,5"), flotur, "", "95,5"},
        {"a blank text in a number column is empty", texti("  "), flotur, "", {}},
        {"a share under a percent format in per cent", tala(0.5, "0%"), hlutur, "50", {}},
        {"a share without one as it stands", tala(50), hlutur, "50", {}},
        {"a share as a text", texti("50%"), hlutur, "", "50%"},
        {"a key as its text", texti("0101"), rymi, "0101", {}},
        {"a key typed as a number gets its zeros", tala(101), rymi, "0101", {}},
        {"a common space gets five digits", tala(101), sameign, "00101", {}},
        {"a floor number", tala(1), haed, "01", {}},
        {"a floor number longer than its field", texti("Kjallari"), haed, "", "Kjallari"},
        {"a key widened fits", texti("B1"), haed, "B1", {}},
        {"a fraction is no key", tala(1.5, "General", "1,5"), rymi, "", "1,5"},
        // A floor below ground, as typed into the grid: the sign in the key's first place.
        {"a negative floor number", tala(-1, "General", "-1"), haed, "-1", {}},
        {"a negative space number", tala(-101, "General", "-101"), rymi, "-101", {}},
        {"a negative number longer than its field", tala(-10, "General", "-10"), haed, "", "-10"},
        {"a date by its day", tala(44260, "0.00"), dags, "05.03.2021", {}},
        {"a date as a text", texti("5.3.2021"), dags, "5.3.2021", {}},
        {"a number in a text column in full", tala(12, "0.0", "12,0"), notkun, "12", {}},
        // A key goes as it is read, or not at all: never trimmed or cut after the check.
        {"a floor key with a leading blank", texti(" 01"), haed, "", " 01"},
        {"a space key with a trailing blank", texti("0102 "), rymi, "", "0102 "},
        {"a common space with a leading blank, one too long", texti(" 00101"), sameign, "", " 00101"},
        {"a key with a no-break blank", texti("01\u00a002"), rymi, "", "01\u00a002"},
        {"a floor key with a line feed", texti("01\n"), haed, "", "01\n"},
        {"a date of 0 by its number, not the date shown", tala(0, "dd.mm.yyyy", "00.01.1900"), dags, "", "0"},
        {"a date of 0 with nothing shown", tala(0, "dd.mm.yyyy"), dags, "", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bt::Reitsgildi g = bt::lesaReit(&c.reitur, c.dalkur, false, QLatin1Char(','));
        EXPECT_EQ(g.hafnad, !c.hafnad.isNull());
        EXPECT_EQ(g.hafnad ? g.synt : g.gildi, c.hafnad.isNull() ? c.gildi : c.hafnad);
    }
}
