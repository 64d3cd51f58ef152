// Each loader of the table on a small reply: what its grid or fields show, the cells it
// locks and colours, a reply longer than the grid, an empty and a refused reply, and a
// reload after an earlier one.
#include "tablefixture.h"

#include "colors.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

const QColor kLoaderRautt(255, 0, 0);
const QColor kGraent(0, 128, 0);
const QColor kLoaderSvart(0, 0, 0);

// The colour a cell's text shows in: its own, else the grid's black.
QColor litur(SpreadGrid *g, int col, int row)
{
    const QColor c = g->foreColor(col, row);
    return c.isValid() ? c : kLoaderSvart;
}

class BuildingTableLoaders : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        w = open();
        ASSERT_NE(w, nullptr);
        server.clearLog();
        boxes->clear();
    }
    // The next answer of a list request of the part: lines, or a refusal (result).
    void next(int code, const QStringList &lines) { server.on(code, kLykill).reply(lines).once(); }
    void nextRefused(int code) { server.on(code, kLykill).sql(100).once(); }
    // The rows' texts of a grid, columns from..to, as "a|b|c" each.
    static QStringList rows(SpreadGrid *g, int from, int to)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cells;
            for (int c = from; c <= to; ++c)
                cells << g->text(c, r);
            out << cells.join('|');
        }
        return out;
    }
    const QString kLykill = QStringLiteral("100200;01;");
    frmNyRein *w = nullptr;
};

} // namespace

TEST_F(BuildingTableLoaders, FloorsLockTheirStoredCodesAndAReloadOpensTheRest)
{
    SpreadGrid *g = w->sprHaed();
    next(253, {"  \tMatshluti\t300\t800 ", "01\tJarðhæð\t150\t400", "02\tRis\t60.5\t150"});
    w->faHaedir(kLandnr, "01");
    EXPECT_EQ(rows(g, 1, 4), (QStringList{"|Matshluti|300,0|800,0", "01|Jarðhæð|150,0|400,0", "02|Ris|60,5|150,0", "|||"}));
    EXPECT_EQ((QList<bool>{g->isLocked(1, 1), g->isLocked(1, 3), g->isLocked(1, 4), g->isLocked(2, 3)}),
              (QList<bool>{true, true, false, false}));

    next(253, {"01\tJarðhæð\t150\t400"});
    w->faHaedir(kLandnr, "01");
    EXPECT_EQ(g->maxRows(), 2);
    EXPECT_FALSE(g->isLocked(1, 2));

    nextRefused(253);
    w->faHaedir(kLandnr, "01");
    EXPECT_EQ(rows(g, 1, 2), (QStringList{"|", "|"}));
    EXPECT_EQ(sent({253}).size(), 3);
}

TEST_F(BuildingTableLoaders, SharedOwnershipTakesItsRuleFromTheFirstLineAndColoursEachRow)
{
    SpreadGrid *g = w->sprSumir();
    next(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t0", "01\t0102\tÍbúð\t00101\tStigagangur\tJ\t50\t\t3",
               "01\t0103\tÍbúð\t00102\tGeymsla\tS\t100\t\tx"});
    w->FaSamSum(kLandnr, "01");
    EXPECT_TRUE(w->optRegla(2)->isChecked());
    EXPECT_EQ(g->maxRows(), 4);
    EXPECT_EQ(g->text(2, 2) + '|' + g->text(4, 2) + '|' + g->text(6, 2), "0102|00101|J");
    // 0 red, 3 black; a mark that is no number red, after the error box.
    EXPECT_EQ((QList<QColor>{litur(g, 3, 1), litur(g, 3, 2), litur(g, 3, 3)}),
              (QList<QColor>{kLoaderRautt, kLoaderSvart, kLoaderRautt}));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().style, -1);
    EXPECT_TRUE(g->isLocked(2, 1) && g->isLocked(2, 3));
    EXPECT_FALSE(g->isLocked(2, 4));

    // A rule letter of no option leaves the choice; a shorter reload opens the old rows.
    next(254, {"01\t0201\tÍbúð\t00201\tStigi\tQ\t100\t\t3"});
    w->FaSamSum(kLandnr, "01");
    EXPECT_TRUE(w->optRegla(2)->isChecked());
    EXPECT_EQ(g->maxRows(), 2);
    EXPECT_FALSE(g->isLocked(2, 2));
    EXPECT_EQ(litur(g, 3, 1), kLoaderSvart);
}

TEST_F(BuildingTableLoaders, SpaceDescriptionsShowTheirMarkAndTheUsersDateSign)
{
    SpreadGrid *g = w->sprRlys();
    next(417, {" 01001\t80\tStofa\tA\t01/02/2020\t4\t03/04/2021\t2;n;", "01002\t0\tGeymsla;v;",
               "01003\t0\tBað;x;"});
    w->FaRlys(kLandnr, "01");
    EXPECT_EQ(rows(g, 1, 7), (QStringList{"01001|80|Stofa|A|01.02.2020|4|03.04.2021", "01002|0|Geymsla||||",
                                          "01003|0|Bað||||", "||||||"}));
    EXPECT_EQ((QList<QColor>{litur(g, 3, 1), litur(g, 3, 2), litur(g, 3, 3)}),
              (QList<QColor>{kGraent, kLoaderRautt, kLoaderSvart}));
    EXPECT_EQ(g->text(8, 1), "2");

    // Reloaded: an unmarked row where a red one stood shows black.
    next(417, {"01002\t0\tGeymsla;v;", "01003\t0\tBað;x;"});
    w->FaRlys(kLandnr, "01");
    EXPECT_EQ(litur(g, 3, 2), kLoaderSvart);

    nextRefused(417);
    w->FaRlys(kLandnr, "01");
    EXPECT_EQ(g->maxRows(), 1);
    EXPECT_EQ(g->text(1, 1), "");
}

TEST_F(BuildingTableLoaders, CommentsAndStructuresGrowRatherThanLoseALine)
{
    // An empty reply leaves the comments one row; the next reply is longer than that.
    next(250, {});
    w->FaAthugasemdir(kLandnr, "01");
    EXPECT_EQ(w->sprAth()->maxRows(), 1);
    next(250, {" Fyrsta lína ;1;", "Önnur;2;", "Þriðja;7;"});
    w->FaAthugasemdir(kLandnr, "01");
    EXPECT_EQ(rows(w->sprAth(), 1, 2), (QStringList{"Fyrsta lína|1", "Önnur|2", "Þriðja|7", "|"}));

    // The structures: two rows at design, three lines.
    SpreadGrid *m = w->sprMannv();
    next(619, {"Matshluti\t40\t160", "Viðbygging\t10\t30", "Sólstofa\t5\t12"});
    w->FaMannvirki(kLandnr, "01", false);
    EXPECT_EQ(rows(m, 1, 3), (QStringList{"Matshluti|40,0|160,0", "Viðbygging|10,0|30,0", "Sólstofa|5,0|12,0", "||"}));
    // Row 1 open but for its estimates and volumes; row 2 locked whole.
    EXPECT_EQ((QList<bool>{m->isLocked(2, 1), m->isLocked(8, 1), m->isLocked(9, 1), m->isLocked(17, 1),
                           m->isLocked(2, 2)}),
              (QList<bool>{false, true, false, true, true}));
    nextRefused(619);
    w->FaMannvirki(kLandnr, "01", false);
    EXPECT_EQ(m->text(1, 1), "");
    EXPECT_TRUE(m->isLocked(8, 1));
}

TEST_F(BuildingTableLoaders, TheDescriptionFillsEachFieldAndNoLineEmptiesThem)
{
    QStringList f(26, QString());
    f[0] = "3";
    f[1] = "1";
    f[4] = "2";
    f[7] = " 3 ";
    f[11] = "2";
    f[14] = "7";
    f[15] = " 12/06/2019 ";
    f[16] = "2019";
    f[17] = "1";
    f[24] = "2";
    f[25] = "15/01/2020";
    next(252, {f.join(';') + ';'});
    w->FaByggLys(kLandnr, "01", false);
    const auto listi = [this](const char *n) { return qobject_cast<QComboBox *>(w->lysingarreitur(n))->currentText(); };
    const auto reitur = [this](const char *n) { return qobject_cast<QLineEdit *>(w->lysingarreitur(n))->text(); };
    EXPECT_EQ((QStringList{listi("cmbAfst"), listi("cmbUndir"), listi("cmbBotn"), listi("cmbEfnu"), listi("cmbUpph_v"),
                           listi("cmbBstig"), listi("cmbmBstig")}),
              (QStringList{"3: Endi/Raðhús", "1: Steyptir sökklar", "", "2: Timbur", "2: Olíukynding", "7: Fullgert",
                           "2: Metið"}));
    EXPECT_EQ((QStringList{reitur("txtIFjhaed"), reitur("txtPByggar"), reitur("txtILyftur"), reitur("datBdags"),
                           reitur("datmbdags")}),
              (QStringList{"3", "2019", "1", "12.06.2019", "15.01.2020"}));
    EXPECT_EQ(sent(), QStringList{"252\t1\t" + kLykill});

    // A refused request changes nothing; a reply without a line empties every field.
    nextRefused(252);
    w->FaByggLys(kLandnr, "01", false);
    EXPECT_EQ(listi("cmbAfst"), "3: Endi/Raðhús");
    next(252, {});
    w->FaByggLys(kLandnr, "01", false);
    EXPECT_EQ(listi("cmbAfst") + listi("cmbBstig") + reitur("txtIFjhaed") + reitur("txtPByggar"), "");
}

TEST_F(BuildingTableLoaders, UnitsGiveTheResultOfTheirRequest)
{
    SpreadGrid *g = w->sprEiningar(0);
    next(622, {"A\t0101\tÍbúð\tN\t0101;95.5\t1", "B\t0102\tGeymsla\tT\t0101;8", "E\t0103\t\tN\t0101;"});
    EXPECT_EQ(SaekjaEiningar(w, kLandnr, "01"), 0);
    EXPECT_EQ(rows(g, 1, 7), (QStringList{"A|0101|Íbúð|N|0101|95,5|1,0", "B|0102|Geymsla|T|0101|8,0|",
                                          "E|0103||N|0101||", "||||||"}));
    nextRefused(622);
    EXPECT_EQ(SaekjaEiningar(w, kLandnr, "01"), 100);
    EXPECT_EQ(g->maxRows(), 4);
    EXPECT_EQ(g->text(2, 1), "");
}

TEST_F(BuildingTableLoaders, OwnershipPartsListTheStoredUnitsAndOpenTheTaxClassOfSome)
{
    SpreadGrid *g = w->sprEignir();
    const QString a = "2301401\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2301401\t\t1\t95.5\tm²\t250\t62.5\t1";
    // A field "0" after the first ";" of the line opens the tax class of that row.
    const QString b = "2301402\t01\t0102\t5000102;0;\tSandvellir 1b\t330\tBílskúr\t\tF2301402\t\t1\t30\tm²\t80\t37.5\t2";
    next(249, {a, b});
    frmNyRein::loaded()->setFaerslaBreytt(3);
    w->FaMatseiningar(kLandnr, "01", false);
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    EXPECT_EQ(g->maxRows(), 2);
    EXPECT_EQ(rows(g, 1, 3), (QStringList{"2301401|01|0101", "2301402|01|0102"}));
    EXPECT_EQ(g->text(12, 1) + '|' + g->text(15, 1), "95,5|62,5000");
    EXPECT_EQ(w->labHeinum2()->text(), "5000101");
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_TRUE(g->isLocked(10, 1));
    EXPECT_FALSE(g->isLocked(10, 2));
    EXPECT_FALSE(w->SkattflokkurLaestur());

    nextRefused(249);
    w->FaMatseiningar(kLandnr, "01", false);
    EXPECT_EQ(rows(g, 1, 1), (QStringList{"", ""}));
    EXPECT_TRUE(g->isLocked(10, 2));
}

TEST_F(BuildingTableLoaders, TheCompareModeMergesTheStoredUnitsIntoTheFormedParts)
{
    SpreadGrid *g = w->sprEignir();
    // The parts a computation formed: 0101, 0102, 0201, then empty rows.
    g->setMaxRows(5);
    for (const auto &[r, eign] : {std::pair{1, "0101"}, std::pair{2, "0102"}, std::pair{3, "0201"}}) {
        g->setText(3, r, eign);
        g->setText(12, r, "50");
        g->setText(15, r, "33.3333");
    }
    next(249, {"2301402\t01\t0102\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2301402\t\t1\t95.5\tm²\t250\t62.5\t2",
               "2301403\t01\t0103\t5000101\tSandvellir 1\t330\tGeymsla\t\tF2301403\t\t1\t8\tha\t20\t5\t3",
               "2301405\t01\t0301\t5000101\tSandvellir 1\t330\tRis\t\t\t\t1\t8\tm²\t20\t5\t5"});
    w->FaMatseiningar(kLandnr, "01", true);
    EXPECT_EQ(rows(g, 1, 3), (QStringList{"||0101", "2301402|01|0102", "2301403|01|0103", "||0201", "2301405|01|0301",
                                          "||"}));
    // The match keeps the formed area and share and its colour; the others are red.
    EXPECT_EQ(g->text(12, 2) + '|' + g->text(15, 2) + '|' + g->text(16, 2), "50,0|33,3333|2");
    EXPECT_NE(g->foreColor(1, 2), kLoaderRautt);
    EXPECT_EQ(g->foreColor(1, 3), korvall::standardColor(12));
    EXPECT_EQ(g->foreColor(1, 5), korvall::standardColor(12));
    EXPECT_EQ(g->text(12, 3), "8,0");
    EXPECT_TRUE(w->SkattflokkurLaestur());
}

TEST_F(BuildingTableLoaders, TheCompareModeMovesTheFormedRowsWithTheirCellsAndColoursAsUnitsComeInBetween)
{
    // Units before the first formed part, between two and after the last (no empty row
    // left): each formed row keeps its own cells and colour wherever it ends up.
    SpreadGrid *g = w->sprEignir();
    const QStringList formadar{"0101", "0103", "0201", "0203"};
    g->setMaxRows(int(formadar.size()));
    for (int r = 1; r <= formadar.size(); ++r) {
        g->setText(3, r, formadar[r - 1]);
        g->setText(12, r, QString::number(10 * r));
        g->setRowForeColor(r, korvall::standardColor(r));
    }
    const auto geymd = [](const char *eign, int nr) {
        return QStringLiteral("23014%1\t01\t%2\t5000101\tSandvellir 1\t310\tÍbúð\t\t\t\t1\t7\tm²\t20\t5\t%1")
            .arg(nr)
            .arg(QLatin1String(eign));
    };
    next(249, {geymd("0100", 10), geymd("0102", 11), geymd("0203", 12), geymd("0301", 13), geymd("0302", 14)});
    w->FaMatseiningar(kLandnr, "01", true);
    EXPECT_EQ(rows(g, 3, 3), (QStringList{"0100", "0101", "0102", "0103", "0201", "0203", "0301", "0302"}));
    EXPECT_EQ(rows(g, 12, 12), (QStringList{"7,0", "10,0", "7,0", "20,0", "30,0", "40,0", "7,0", "7,0"}));
    const QColor rautt = korvall::standardColor(12);
    const QList<QColor> litir{rautt,
                              korvall::standardColor(1),
                              rautt,
                              korvall::standardColor(2),
                              korvall::standardColor(3),
                              korvall::standardColor(4),
                              rautt,
                              rautt};
    for (int r = 1; r <= litir.size(); ++r)
        EXPECT_EQ(g->foreColor(1, r), litir[r - 1]) << "row " << r;
}
