#include "fasteignayfirlit.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "replyrows.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QItemSelectionModel>

using korvall::CellFormat;
using korvall::SpreadGrid;

namespace korvall::owners {

namespace {

struct Dalkur
{
    const char *heiti;
    CellFormat snid;
};

// Field n (from 1) of row r of a 328 reply, trimmed; a missing field is empty.
QString svid(const korvall::ReplyRows &linur, int r, int n)
{
    return linur.field(r, n).trimmed().toString();
}

} // namespace

QStringList faesteListi(int dalkur)
{
    switch (dalkur) {
    case FasteCol::EfniUtveggja:
        return {"1: Steypa",     "2: Holsteinn",      "3: Múrsteinn",      "4: Forsteypt",
                "5: Timbur",     "6: Stál",           "7: Steypt+timbur",  "8: Steypt+hlaðið",
                "9: Steypt+málmur", "0: Annað",        " "};
    case FasteCol::Gerd:
        return {"0: Útihús/annað", "1: Einbýlishús",     "2: Sérbýlishús",  "3: Sambýlishús",
                "4: Bílskúr/skúr", "5: Sumarhús",        "6: Versl/skrifst.hús", "7: Iðnaðarhús",
                "8: Vörugeymsla",  "9: Sérh.eign",       " "};
    case FasteCol::Skattflokkur:
        return {"A: Íbúðarhús", "B: Ríkiseign", "C: Atvinnuhús", "0: Undanþegið"};
    case FasteCol::GerdLandeignar:
        return {"J: Jörð", "L: Lóð", "S: Skiki", " "};
    default:
        return {};
    }
}

void setUpUnitGrid(SpreadGrid *grid)
{
    if (!grid)
        return;
    const CellFormat tala = CellFormat::number(2, -1e15, 1e15);
    const Dalkur dalkar[FasteCol::Count] = {
        {"Matseininganr.", CellFormat::integer(0, 9999999)},
        {"Staðsetn.", CellFormat::text(8)},
        {"Heiti", CellFormat::text(110)},
        {"Notkun", CellFormat::text(20)},
        {"Stærð", CellFormat::text(60)},
        {"Mstig", CellFormat::text(1)},
        {"Bygg.ár", CellFormat::text(4)},
        {"Brunab.mat", tala},
        {"Est", tala},
        {"Aest", tala},
        {"Álagn.st.", tala},
        {"Húsmat", tala},
        {"Lóðarmat", tala},
        {"Bstig", CellFormat::text(1)},
        {"B.ár2", CellFormat::text(4)},
        {"Efni útvegg.", CellFormat::combo(faesteListi(FasteCol::EfniUtveggja))},
        {"Gerð.", CellFormat::combo(faesteListi(FasteCol::Gerd))},
        {"Skattfl.", CellFormat::combo(faesteListi(FasteCol::Skattflokkur))},
        {"Gerð landeignar", CellFormat::combo(faesteListi(FasteCol::GerdLandeignar))},
        {"% í matshl", CellFormat::text(60)},
        {"% í landeign", CellFormat::text(60)},
        {"Heitinúmer", CellFormat::integer(0, 9999999)},
    };
    grid->setMaxCols(FasteCol::Count);
    for (int d = 1; d <= FasteCol::Count; ++d) {
        grid->setHeadText(d, QString::fromUtf8(dalkar[d - 1].heiti));
        grid->setColumnFormat(d, dalkar[d - 1].snid);
        grid->setColumnLocked(d, true);
        grid->setColHidden(d, d >= FasteCol::Brunabotamat && d <= FasteCol::Lodarmat);
    }
    grid->setToolTip(QStringLiteral("Matseiningar á landeign"));
}

void veljaKodaIReit(SpreadGrid *grid, int rod, int dalkur, const QString &upphaf)
{
    const QStringList items = grid->format(dalkur, rod).items;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).startsWith(upphaf)) {
            grid->setComboIndex(dalkur, rod, i);
            return;
        }
    }
}

void fyllaMatseiningarlinu(SpreadGrid *grid, int rod, const korvall::ReplyRows &linur, int r)
{
    using namespace FasteCol;
    const auto s = [&](int n) { return svid(linur, r, n); };
    const QString stadur = s(2);
    grid->setValue(Matseininganr, rod, s(1));
    grid->setText(Stadsetn, rod, stadur.left(2) + QLatin1Char(' ') + stadur.mid(2));
    grid->setText(Heiti, rod, s(3) + QLatin1Char(' ') + s(4));
    grid->setText(Notkun, rod, s(5));
    grid->setText(Staerd, rod, s(6) + s(7));
    grid->setText(Mstig, rod, s(8));
    grid->setText(Byggar, rod, s(9));
    grid->setValue(Brunabotamat, rod, s(16));
    grid->setValue(Est, rod, s(10));
    grid->setValue(Aest, rod, s(11));
    grid->setValue(Alagningarstofn, rod, s(26));
    grid->setValue(Husmat, rod, s(13));
    grid->setValue(Lodarmat, rod, s(14));
    grid->setText(Bstig, rod, s(18));
    grid->setText(Byggar2, rod, s(19));
    veljaKodaIReit(grid, rod, EfniUtveggja, s(20));
    veljaKodaIReit(grid, rod, Gerd, s(21));
    veljaKodaIReit(grid, rod, Skattflokkur, s(22));
    const QString landgerd = s(23);
    veljaKodaIReit(grid, rod, GerdLandeignar, landgerd.isEmpty() ? QStringLiteral(" ") : landgerd);
    grid->setText(ProsentIMatshluta, rod, s(24));
    grid->setText(ProsentILandeign, rod, s(25));
    grid->setValue(Heitinumer, rod, s(17));
}

void SaekjaFasteignayfirlit(SpreadGrid *grid, const QString &landnr)
{
    if (!grid)
        return;
    if (grid->maxRows() > 0)
        grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
    if (SendaBeidni(LISTA_MATSEININGAR_LANDS, korvall::Payload().fixed(landnr.trimmed()), gListaflagg) == 0) {
        SkrifaLog(QStringLiteral("Byrja fasteYfirlit"));
        // The head line may be longer than the units' lines after it.
        korvall::ReplyRows linur;
        linur.readAll(350, 220);
        SkrifaLog(QStringLiteral("getRec:(%1)").arg(linur.line(1)));
        // The units up to the end mark ("&...") or the reply's end.
        int fjoldi = 0;
        while (fjoldi < linur.count() && !linur.line(fjoldi + 1).startsWith(u'&'))
            ++fjoldi;
        grid->setRedraw(false);
        if (grid->maxRows() < fjoldi + 1)
            grid->setMaxRows(fjoldi + 1);
        for (int r = 1; r <= fjoldi; ++r)
            fyllaMatseiningarlinu(grid, r, linur, r);
        SkrifaLog(QStringLiteral("búið"));
        grid->setMaxRows(fjoldi + 1);
        grid->setRedraw(true);
    }
    FelaStundaglas();
}

bool reiknaSummur(const QString &landnr, QWidget *gluggi)
{
    SetjaStundaglas(gluggi);
    bool reiknad = false;
    // 4 Yes/No, 32 the question icon; 6 is Yes.
    if (SynaSkilabod(QStringLiteral("Endurreikna summur á fasteignir ") + landnr + QLatin1Char(';'), 4 + 32) == 6) {
        if (SendaBeidni(REIKNA_SUMMUR_EIGNA, korvall::Payload().key(landnr), 0) != 0)
            SynaKodaskilabod(105);
        else
            reiknad = true;
    }
    FelaStundaglas(gluggi);
    return reiknad;
}

Matseiningarval valTvismellt(const SpreadGrid *grid, int rod)
{
    if (!grid || rod < 1 || rod > grid->maxRows())
        return {};
    const QString nr = grid->text(FasteCol::Matseininganr, rod);
    const QString mhl = grid->text(FasteCol::Heiti, rod).left(2);
    if (nr.trimmed().isEmpty() || mhl.trimmed().isEmpty())
        return {};
    return {nr, mhl};
}

Matseiningarval valBreyta(const SpreadGrid *grid, int rod)
{
    if (!grid || rod < 1 || rod > grid->maxRows())
        return {};
    const QString nr = grid->text(FasteCol::Matseininganr, rod).trimmed();
    if (nr.isEmpty())
        return {};
    return {nr, grid->text(FasteCol::Stadsetn, rod).left(2)};
}

QList<int> valdarMatseiningar(const SpreadGrid *grid)
{
    QList<int> radir;
    if (!grid)
        return radir;
    const QItemSelectionModel *val = grid->selectionModel();
    for (int r = 1; r <= grid->maxRows(); ++r)
        if (val && val->isSelected(grid->model()->index(r - 1, FasteCol::Matseininganr - 1)))
            radir << r;
    return radir;
}

} // namespace korvall::owners
