// "E&xcel gögn" without the window: a registration workbook of 5,000 spaces (18
// columns: keys, texts and sizes), 1,000 shared-ownership rows, 40 floors and 200
// comments read as the import reads it (every sheet where its headings stand, above
// and below them, each row by its columns' kinds, by its grid's cells and by its grid's
// row save check, the rows taken by the sheets' rules, the values no row stores
// gathered), beside the raw read of the same workbook (the package opened, every sheet
// read, every row's cells as text):
//   build/bench/bench_workbookimport
// Goal: at most 1.5. main() prints the median ratio of runs taken in turns, and each
// side's time.
#include "benchtiming.h"
#include "frmnyreinstjornur.h"
#include "reitaprof.h"
#include "rowsaves.h"
#include "skraningarlestur.h"
#include "spreadgrid.h"
#include "tofluutlit.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace bt = korvall::buildingtable;

namespace {

constexpr int kSpaces = 5000;
constexpr int kShares = 1000;
constexpr int kFloors = 40;
constexpr int kComments = 200;
constexpr int kFirstRow = 8;
const int kRuns = qEnvironmentVariableIntValue("BOK_RUNS") > 0 ? qEnvironmentVariableIntValue("BOK_RUNS") : 9;

QString key(int i)
{
    return QStringLiteral("%1%2").arg(i / 100 % 100, 2, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0'));
}

void writeWorkbook(const QString &path)
{
    static const char *const usage[] = {"Íbúð", "Bílskúr", "Geymsla", "Stigagangur", "Þvottahús"};
    korvall::WorkbookWriter w;
    const int cover = w.addSheet(QStringLiteral("Forsíða"));
    w.setText(cover, 8, 5, QStringLiteral("L100200"));
    w.setText(cover, 9, 5, QStringLiteral("01"));
    w.setText(cover, 12, 2, QStringLiteral("Reikningi lokið"));
    w.setDate(cover, 13, 5, QDate(2021, 3, 5));
    w.setText(cover, 21, 1, QStringLiteral("Skráningartafla útgáfa 3.0"));
    // Each data sheet headed as the template heads it, in row 6.
    const auto heads = [&w](int sheet, int first, const QStringList &texts) {
        for (int i = 0; i < texts.size(); ++i)
            w.setText(sheet, 6, first + i, texts.at(i));
    };
    const int part = w.addSheet(QStringLiteral("Matshluti"));
    heads(part, 2, {QStringLiteral("Botnplata m³"), QStringLiteral("Botnplata m²"), QStringLiteral("Útveggir m²")});
    for (int c = 2; c <= 7; ++c)
        w.setNumber(part, kFirstRow, c, 10.5 * c);
    const int floors = w.addSheet(QStringLiteral("Hæðir"));
    heads(floors, 1, {QStringLiteral("Hæð"), QStringLiteral("Heiti"), QStringLiteral("Botn flötur m2")});
    for (int r = 0; r < kFloors; ++r) {
        // The first row is the part as a whole, without a floor number.
        if (r > 0)
            w.setText(floors, kFirstRow + r, 1, key(r).right(2));
        w.setText(floors, kFirstRow + r, 2, QStringLiteral("Hæð %1").arg(r + 1));
        w.setNumber(floors, kFirstRow + r, 3, 100.5 + r);
        w.setNumber(floors, kFirstRow + r, 4, 300.5 + r);
    }
    const int shared = w.addSheet(QStringLiteral("Sameign_sumra"));
    heads(shared, 2, {QStringLiteral("Rýmisnr. eignar"), QStringLiteral("Notkun"), QStringLiteral("Sameign")});
    for (int r = 0; r < kShares; ++r) {
        const int row = kFirstRow + r;
        w.setText(shared, row, 1, QStringLiteral("01"));
        w.setText(shared, row, 2, key(r + 101));
        w.setText(shared, row, 3, QString::fromUtf8(usage[r % 5]));
        w.setText(shared, row, 4, QStringLiteral("0") + key(r + 1));
        w.setText(shared, row, 5, QStringLiteral("Stigagangur"));
        w.setText(shared, row, 6, QStringLiteral("P"));
        w.setNumber(shared, row, 7, 0.25, QStringLiteral("0%"));
    }
    const int comments = w.addSheet(QStringLiteral("Athugasemdir"));
    heads(comments, 1, {QStringLiteral("Athugasemd")});
    for (int r = 0; r < kComments; ++r) {
        w.setText(comments, kFirstRow + r, 1, QStringLiteral("Athugasemd númer %1 um húsið").arg(r + 1));
        w.setNumber(comments, kFirstRow + r, 2, r + 1);
    }
    const int spaces = w.addSheet(QStringLiteral("Einingar"));
    heads(spaces, 1, {QStringLiteral("Lokun"), QStringLiteral("Rými"), QStringLiteral("Notkun")});
    for (int r = 0; r < kSpaces; ++r) {
        const int row = kFirstRow + r;
        const unsigned h = unsigned(r) * 2654435761u;
        w.setText(spaces, row, 1, QStringLiteral("A"));
        w.setText(spaces, row, 2, key(r + 101));
        w.setText(spaces, row, 3, QString::fromUtf8(usage[h % 5]));
        w.setText(spaces, row, 4, QStringLiteral("N"));
        w.setText(spaces, row, 5, key(r + 101));
        for (int c = 6; c <= 18; ++c)
            w.setNumber(spaces, row, c, double(h % 9000 + unsigned(c)) / 10.0, QStringLiteral("0.0"));
    }
    if (!w.save(path))
        std::abort();
}

// The package opened, every sheet read and every row's cells taken as text.
void rawRead(const QString &path)
{
    korvall::XlsxReader r;
    if (!r.open(path))
        std::abort();
    qsizetype n = 0;
    for (const QString &name : r.sheetNames()) {
        const std::optional<korvall::XlsxSheet> s = r.sheet(name);
        if (!s)
            std::abort();
        for (int row = 1; row <= s->lastRow(); ++row)
            n += s->rangeText(row, 1, row, 21).size();
    }
    if (n == 0)
        std::abort();
}

// The working table's grids as the window lays them out, for their cells' formats.
struct Grids
{
    Grids()
    {
        bt::byggjaHaus(&window, s, bt::Utgafa::Tafla);
        bt::byggjaFlipa(&window, s, bt::Utgafa::Tafla);
    }
    static QList<korvall::CellFormat> formats(const korvall::SpreadGrid *g, int columns)
    {
        QList<korvall::CellFormat> f;
        for (int d = 1; d <= columns; ++d)
            f << g->format(d, 1);
        return f;
    }
    QWidget window;
    NyReinStjornur s;
};

// Every sheet as the import reads it: each row read checked for formulas without a
// result, each row taken for cells not of their column's kind, for cells its grid's
// cells would not take and for a row its grid's row save would not store, each key for
// a formula or a repeat, then read.
void importRead(const QString &path, const Grids &grids)
{
    bt::Skraningarbok bok;
    if (bok.lesa(path, QLatin1Char(',')) != bt::Skraningarbok::Lestur::Lesin)
        std::abort();
    const auto lina = [&bok](const QString &sida) {
        const int breidd = bok.breidd(sida);
        if (bok.fyrirsagnir(sida) == 0)
            std::abort();
        return bok.linulestur(sida, [&bok, sida, breidd](int r) {
            if (!bok.oreiknadur(sida, r, 1, breidd).isEmpty())
                std::abort();
        });
    };
    const auto afTegund = [&bok](const QString &sida, bt::Grid g, const QList<korvall::CellFormat> &snid,
                                 const QList<QStringList> &linur, const QList<int> &radir, int dalkur, int vistadar) {
        for (qsizetype i = 0; i < radir.size(); ++i) {
            const int r = int(i) + 1;
            std::optional<bt::Brottfor> brottfor;
            if (vistadar < 0 || r <= vistadar)
                brottfor = bt::Brottfor{dalkur, r, dalkur, r + 1, false};
            if (!bok.hafnadur(sida, radir.at(i), 1, int(linur.at(i).size())).isEmpty()
                || bt::hafnadReitur(g, snid, linur.at(i), brottfor, dalkur).dalkur > 0)
                std::abort();
        }
    };
    // The cover's version known, and nothing on the comments' sheet but comments and its
    // title where the template puts it.
    if (!bok.utgafuvafi().isEmpty() || !bok.utanAthugasemda().isEmpty())
        std::abort();
    // No key computed, none typed twice.
    const auto lyklar = [&bok](const QString &sida, const QList<QStringList> &linur, const QList<int> &radir) {
        if (!bok.reiknadirLyklar(sida).isEmpty() || !bok.tvitekinnLykill(sida, linur, radir).isEmpty())
            std::abort();
    };
    const NyReinStjornur &s = grids.s;
    QList<int> radir;
    bt::Ulesid ulesid;
    const QList<QStringList> einingar = bt::lesaEiningar(lina(bt::kEiningar), &radir, &ulesid);
    afTegund(bt::kEiningar, bt::Grid::Einingar, Grids::formats(s.sprEiningar[0], 18), einingar, radir, 2, -1);
    lyklar(bt::kEiningar, einingar, radir);
    // Nothing typed left unread: the rows passed over and those below each sheet's end.
    if (!bok.ulesin(bt::kEiningar, ulesid).isEmpty() || !bok.ekkiLesnir(bt::kEiningar, radir).isEmpty())
        std::abort();
    qsizetype n = einingar.size();
    for (const auto &[sida, g, grid, vistadar] : {std::tuple{bt::kSameignSumra, bt::Grid::Sumir, s.sprSumir, -1},
                                                  std::tuple{bt::kHaedir, bt::Grid::Haed, s.sprHaed, -1},
                                                  std::tuple{bt::kAthugasemdir, bt::Grid::Ath, s.sprAth, -1},
                                                  std::tuple{bt::kMatshluti, bt::Grid::Mannv, s.sprMannv, 1}}) {
        radir.clear();
        bt::Ulesid lok;
        const bt::Bladsnid &snid = *bt::bladsnid(sida);
        const QList<QStringList> linur = bt::lesaSidu(lina(sida), snid, &radir, &lok);
        afTegund(sida, g, Grids::formats(grid, snid.dalkar), linur, radir, 1, vistadar);
        lyklar(sida, linur, radir);
        if (!bok.ulesin(sida, lok).isEmpty() || !bok.ekkiLesnir(sida, radir).isEmpty())
            std::abort();
        n += linur.size();
    }
    if (n != kSpaces + kShares + kFloors + kComments + 1)
        std::abort();
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("skraning.xlsx"));
    writeWorkbook(path);
    const Grids grids;
    const korvall::bench::Ratio r =
        korvall::bench::medianRatio([&] { rawRead(path); }, [&] { importRead(path, grids); }, kRuns);
    std::printf("import read of %d spaces, %d shares, %d floors, %d comments %.1f ms / raw read %.1f ms: median "
                "ratio %.2f (goal <= 1.5)\n",
                kSpaces, kShares, kFloors, kComments, r.measuredMs, r.baselineMs, r.ratio);
    return 0;
}
