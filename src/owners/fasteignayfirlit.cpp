#include "fasteignayfirlit.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "replygrid.h"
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

// a, sep and b as one text.
QString saman(QStringView a, QStringView sep, QStringView b)
{
    QString t;
    t.reserve(a.size() + sep.size() + b.size());
    t.append(a).append(sep).append(b);
    return t;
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

void fyllaMatseiningarlinu(QString *holf, const Listadalkar &listar, const korvall::ReplyRows &linur, int r)
{
    using namespace FasteCol;
    const auto v = [&](int n) { return linur.field(r, n).trimmed(); };
    const auto s = [&](int n) { return korvall::replyCell(v(n)); };
    // A list cell takes the first item that begins with its field.
    const auto kodi = [&](int dalkur, QStringView upphaf) {
        for (const QString &item : listar[size_t(dalkur - EfniUtveggja)])
            if (item.startsWith(upphaf))
                return item;
        return QString();
    };
    const QStringView stadur = v(2);
    holf[Matseininganr - 1] = s(1);
    holf[Stadsetn - 1] = saman(stadur.left(2), u" ", stadur.mid(std::min<qsizetype>(2, stadur.size())));
    holf[Heiti - 1] = saman(v(3), u" ", v(4));
    holf[Notkun - 1] = s(5);
    holf[Staerd - 1] = v(6).isEmpty() ? s(7) : saman(v(6), {}, v(7));
    holf[Mstig - 1] = s(8);
    holf[Byggar - 1] = s(9);
    holf[Brunabotamat - 1] = s(16);
    holf[Est - 1] = s(10);
    holf[Aest - 1] = s(11);
    holf[Alagningarstofn - 1] = s(26);
    holf[Husmat - 1] = s(13);
    holf[Lodarmat - 1] = s(14);
    holf[Bstig - 1] = s(18);
    holf[Byggar2 - 1] = s(19);
    holf[EfniUtveggja - 1] = kodi(EfniUtveggja, v(20));
    holf[Gerd - 1] = kodi(Gerd, v(21));
    holf[Skattflokkur - 1] = kodi(Skattflokkur, v(22));
    const QStringView landgerd = v(23);
    holf[GerdLandeignar - 1] = kodi(GerdLandeignar, landgerd.isEmpty() ? QStringView(u" ") : landgerd);
    holf[ProsentIMatshluta - 1] = s(24);
    holf[ProsentILandeign - 1] = s(25);
    holf[Heitinumer - 1] = s(17);
}

void SaekjaFasteignayfirlit(SpreadGrid *grid, const QString &landnr)
{
    if (!grid)
        return;
    if (SendaBeidni(LISTA_MATSEININGAR_LANDS, korvall::Payload().fixed(landnr.trimmed()), gListaflagg) != 0) {
        // A refused list leaves the grid's rows, emptied.
        if (grid->maxRows() > 0)
            grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
    } else {
        SkrifaLog(QStringLiteral("Byrja fasteYfirlit"));
        // The head line may be longer than the units' lines after it.
        korvall::ReplyRows linur;
        linur.readAll(350, 220);
        SkrifaLog(QStringLiteral("getRec:(%1)").arg(linur.line(1)));
        // The units up to the end mark ("&...") or the reply's end, and one empty row.
        int fjoldi = 0;
        while (fjoldi < linur.count() && !linur.line(fjoldi + 1).startsWith(u'&'))
            ++fjoldi;
        Listadalkar listar;
        for (int d = FasteCol::EfniUtveggja; d <= FasteCol::GerdLandeignar; ++d)
            listar[size_t(d - FasteCol::EfniUtveggja)] = grid->format(d, 1).items;
        grid->setRedraw(false);
        korvall::fillGridFromReply(
            grid, linur, [&](int r, QString *holf, korvall::ReplyRowLook &) { fyllaMatseiningarlinu(holf, listar, linur, r); },
            1, fjoldi, 1);
        SkrifaLog(QStringLiteral("búið"));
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
