/*
 * Sets up and fills the grid of a parcel's valuation units, has the parcel's sums recomputed, and
 * answers which unit a row stands for. The grid must be set up before it is filled, because the
 * fill reads the list items back from the column formats. A fill sends the request, reads the
 * whole reply, counts the unit lines and turns each into one row of cells. Those cells point into
 * the reply's text or its arena, so both have to outlive the rows. The functions that pick a unit
 * work from the filled cells alone and send nothing.
 */
#include "fasteignayfirlit.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "replygrid.h"
#include "replyrows.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "textarena.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QItemSelectionModel>

using korvall::CellFormat;
using korvall::SpreadGrid;

namespace korvall::owners {

namespace {

// The heading (UTF-8) and the cell format of one grid column.
struct Dalkur
{
    const char *heiti;
    CellFormat snid;
};

// Appends v at to; the end of it.
inline char16_t *baeta(char16_t *to, QStringView v)
{
    // Nothing here checks for room: the caller must have reserved at least v.size() characters at
    // to.
    return std::copy(v.utf16(), v.utf16() + v.size(), to);
}

} // namespace

// Each item begins with the one-character code the server sends, which is how a field finds its
// item, so the code must stay first. A column outside the four gets an empty list.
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
    // The entries are taken by position, entry d - 1 for column d, so their order must follow
    // FasteCol. A column added or moved there has to be added or moved here too.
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

// The items come from the grid's formats, not from faesteListi, so a fill shows what the grid was
// set up with. kept runs parallel to items: an index found in one is used in the other.
Listadalkar::Listadalkar(const SpreadGrid *grid, korvall::TextArena &arena)
{
    for (int d = FasteCol::EfniUtveggja; d <= FasteCol::GerdLandeignar; ++d) {
        // Columns 16 to 19 fall on entries 0 to 3; Gerd, 17, takes entry 1.
        Listi &l = m_listar[size_t(d - FasteCol::EfniUtveggja)];
        l.items = grid->format(d, 1).items;
        l.kept.reserve(size_t(l.items.size()));
        // The member's own initialiser leaves zeros, and 0 is a real item index, so every entry is
        // set to -1 first.
        l.eftirStaf.fill(-1);
        for (qsizetype i = 0; i < l.items.size(); ++i) {
            const QString &item = l.items[i];
            l.kept.push_back(item.isEmpty() ? item : korvall::TextArena::string(arena.keep(item)));
            // A field of one character begins an item whose first character it is.
            const char16_t fremst = item.isEmpty() ? 0xffff : item.front().unicode();
            // The 0xffff of an empty item fails the bound of 128, as does a first letter outside
            // ASCII, so neither is indexed. The test for a negative entry keeps the earliest of
            // several items that share a first character.
            if (fremst < l.eftirStaf.size() && l.eftirStaf[fremst] < 0)
                l.eftirStaf[fremst] = int(i);
        }
    }
}

// dalkur must be one of the four list columns, as the entry is taken without a range check. A
// one-character ASCII field is answered from the index alone: "0" in EfniUtveggja gives entry 9,
// "0: Annað".
QString Listadalkar::item(int dalkur, QStringView upphaf) const
{
    const Listi &l = m_listar[size_t(dalkur - FasteCol::EfniUtveggja)];
    if (upphaf.size() == 1 && upphaf.front().unicode() < l.eftirStaf.size()) {
        const int i = l.eftirStaf[upphaf.front().unicode()];
        return i < 0 ? QString() : l.kept[size_t(i)];
    }
    // Longer prefixes and characters outside ASCII are searched in list order. An empty prefix
    // matches the first item.
    for (qsizetype i = 0; i < l.items.size(); ++i)
        if (l.items[i].startsWith(upphaf))
            return l.kept[size_t(i)];
    return QString();
}

// holf must have room for all FasteCol::Count cells, and each of them is assigned here. The fields
// are trimmed into views first, then the joined texts are written, and last the cells are pointed
// at one or the other.
void fyllaMatseiningarlinu(QString *holf, const Listadalkar &listar, const korvall::ReplyRows &linur, int r,
                           korvall::TextArena &arena)
{
    using namespace FasteCol;
    // The row's fields, trimmed: v(n) is field n (12 and 15 go unshown). Each is kept
    // before it is read, so they are not made empty first.
    constexpr int kSvid = 26;
    // The entries start uninitialised, and those of fields 12 and 15 stay so: v(12) and v(15) must
    // not be called unless the loop below stops skipping them.
    struct Svid
    {
        const QChar *data;
        qsizetype size;
    } svid[kSvid];
    for (int n = 1; n <= kSvid; ++n) {
        if (n == 12 || n == 15)
            continue;
        const QStringView f = korvall::whiteTrimmed(linur.field(r, n));
        svid[n - 1] = {f.data(), f.size()};
    }
    const auto v = [&svid](int n) { return QStringView(svid[n - 1].data, svid[n - 1].size); };

    // "Staðsetn." is the part and the rest of field 2 with a blank between, "Heiti"
    // fields 3 and 4 so, "Stærð" fields 6 and 7 run together (7 alone, over the reply,
    // when 6 is empty): the three written one after another in the arena at once.
    const QStringView stadur = v(2);
    // A field 2 of "010203" becomes "01 0203": six characters and the blank, so nStadur is 7. With
    // fewer than two characters the rest is empty and the blank still follows.
    const QStringView mhl = stadur.left(2);
    const QStringView stadurRest = stadur.mid(std::min<qsizetype>(2, stadur.size()));
    const bool staerdSaman = !v(6).isEmpty();
    const qsizetype nStadur = stadur.size() + 1;
    const qsizetype nHeiti = v(3).size() + 1 + v(4).size();
    const qsizetype nStaerd = staerdSaman ? v(6).size() + v(7).size() : 0;
    // The room asked for must equal what is written below: five pieces and two blanks, with fields
    // 6 and 7 after them when 6 is filled. The lengths above and the writes have to be changed
    // together.
    char16_t *to = arena.room(nStadur + nHeiti + nStaerd);
    char16_t *saman = to;
    to = baeta(to, mhl);
    *to++ = u' ';
    to = baeta(to, stadurRest);
    to = baeta(to, v(3));
    *to++ = u' ';
    to = baeta(to, v(4));
    if (staerdSaman)
        baeta(baeta(to, v(6)), v(7));
    // Takes the same total as was reserved, once all the pieces are written.
    arena.keep(nStadur + nHeiti + nStaerd);

    holf[Matseininganr - 1] = korvall::replyCell(v(1));
    // The three texts lie end to end from saman, so each begins where the lengths before it add up
    // to.
    holf[Stadsetn - 1] = korvall::replyCell(QStringView(saman, nStadur));
    holf[Heiti - 1] = korvall::replyCell(QStringView(saman + nStadur, nHeiti));
    holf[Notkun - 1] = korvall::replyCell(v(5));
    holf[Staerd - 1] = staerdSaman ? korvall::replyCell(QStringView(saman + nStadur + nHeiti, nStaerd)) : korvall::replyCell(v(7));
    holf[Mstig - 1] = korvall::replyCell(v(8));
    holf[Byggar - 1] = korvall::replyCell(v(9));
    // Fields and columns part ways here: field 16 fills column 8, field 26 column 11 and field 17
    // the last column.
    holf[Brunabotamat - 1] = korvall::replyCell(v(16));
    holf[Est - 1] = korvall::replyCell(v(10));
    holf[Aest - 1] = korvall::replyCell(v(11));
    holf[Alagningarstofn - 1] = korvall::replyCell(v(26));
    holf[Husmat - 1] = korvall::replyCell(v(13));
    holf[Lodarmat - 1] = korvall::replyCell(v(14));
    holf[Bstig - 1] = korvall::replyCell(v(18));
    holf[Byggar2 - 1] = korvall::replyCell(v(19));
    holf[EfniUtveggja - 1] = listar.item(EfniUtveggja, v(20));
    holf[Gerd - 1] = listar.item(Gerd, v(21));
    holf[Skattflokkur - 1] = listar.item(Skattflokkur, v(22));
    // An empty field is looked up as a blank to reach the " " item; an empty prefix would give "J:
    // Jörð".
    holf[GerdLandeignar - 1] = listar.item(GerdLandeignar, v(23).isEmpty() ? QStringView(u" ") : v(23));
    holf[ProsentIMatshluta - 1] = korvall::replyCell(v(24));
    holf[ProsentILandeign - 1] = korvall::replyCell(v(25));
    holf[Heitinumer - 1] = korvall::replyCell(v(17));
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
        // The joined cells and the list items go into the reply's arena, which the grid
        // keeps while it holds the rows.
        korvall::TextArena &arena = *linur.arena();
        const Listadalkar listar(grid, arena);
        grid->setRedraw(false);
        // The row function holds listar, linur and arena by reference, so all three are declared
        // ahead of the call and live past it.
        korvall::fillGridFromReply(
            grid, linur,
            [&](int r, QString *holf, korvall::ReplyRowLook &) { fyllaMatseiningarlinu(holf, listar, linur, r, arena); },
            1, fjoldi, 1);
        SkrifaLog(QStringLiteral("búið"));
        grid->setRedraw(true);
    }
    FelaStundaglas();
}

// The hourglass is set before the question and taken off at the single exit, whatever the answer.
// Any answer but Yes sends nothing and returns false.
bool reiknaSummur(const QString &landnr, QWidget *gluggi)
{
    SetjaStundaglas(gluggi);
    bool reiknad = false;
    // 4 Yes/No, 32 the question icon; 6 is Yes.
    if (SynaSkilabod(QStringLiteral("Endurreikna summur á fasteignir ") + landnr + QLatin1Char(';'), 4 + 32) == 6) {
        const int32_t svar = SendaBeidni(REIKNA_SUMMUR_EIGNA, korvall::Payload().key(landnr), 0);
        // Refused in the result field: the wire tells the refusal by its cause, never as
        // SQL code 0.
        if (svar != 0 && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        // Only a result of 0 counts as recomputed. A request that was held back returns false
        // without message 105.
        reiknad = svar == 0;
    }
    FelaStundaglas(gluggi);
    return reiknad;
}

// The number is returned as the cell holds it, untrimmed, while valBreyta trims it. The empty row
// after the units has no number and so opens nothing.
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
    // The part may come back blank here; gilt() looks at the unit number only.
    return {nr, grid->text(FasteCol::Stadsetn, rod).left(2)};
}

// Walks the rows instead of the selection, so the result is ascending whatever order the user
// selected in. Grid rows and columns count from 1 and the model's from 0, hence the - 1 on both.
// No grid or no selection model gives an empty list.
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
