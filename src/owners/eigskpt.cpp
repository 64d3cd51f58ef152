#include "eigskpt.h"

#include "ansi.h"
#include "eigandafaersla.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "useraction.h"
#include "yfirlitslina.h"

using namespace korvall::owners;

namespace {

constexpr int32_t SKRA_EIGANDA = 552;
constexpr int32_t BREYTA_EIGANDA = 553;
constexpr int32_t SKRA_EIGANDA_LANDEIGNAR = 555;
constexpr int32_t EYDA_EIGENDUM = 551;
constexpr int32_t HLUTASUMMA_FASTEIGNAR = 196;
constexpr int32_t HLUTASUMMA_LANDEIGNAR = 197;
constexpr int kHlutasummulengd = 25;

const QString kEkkiValid = QStringLiteral("Velja aðaleign eða eiganda");

// Brugdist: not done, and the user was told (the link's failure, or a refused field).
enum class Kall { Tokst, Hafnad, Brugdist };

// A request straight through the link library, with the idle timer off for the call.
// A link failure shows the library's text.
Kall beintKall(int32_t kodi, const korvall::Payload &texti, int32_t flagg)
{
    switch (korvall::sendDirect(kodi, texti, flagg)) {
    case korvall::DirectCall::Accepted:
        return Kall::Tokst;
    case korvall::DirectCall::Refused:
        return Kall::Hafnad;
    case korvall::DirectCall::FieldRefused:
        return Kall::Brugdist;
    case korvall::DirectCall::LinkFailed:
        break;
    }
    gVilluBod = korvall::linkFailureText();
    korvall::beep();
    SynaSkilabod(gVilluBod, 64);
    return Kall::Brugdist;
}

// The code that refused the request: its SQL code, or the result of a refusal in the
// result field (never an SQL code 0).
QString sqlKodi()
{
    const double sql = leadingNumber(gSvarstada.Villukodi());
    if (sql == 0)
        return QStringLiteral("svarkóði ") + QString::fromLatin1(gSvarstada.Svarkodi()).trimmed();
    return korvall::decimalText(sql);
}

bool stafirOgTolur(const QString &s)
{
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// A field of the deletion text: "*" (every one), or letters and digits that fit the
// width. Anything else would shift the fixed positions the server reads.
bool eydingarsvid(const QString &s, int breidd)
{
    return s == u"*" || (!s.isEmpty() && s.size() <= breidd && stafirOgTolur(s));
}

QString rowKind(const SpreadGrid *grid, int rod)
{
    return grid->text(FastCol::Tegund, rod);
}

// The main-unit row the owner row belongs to: the nearest "A" above it within its own
// property (the walk stops at the property's "F" row); 0 when there is none.
int adaleignEiganda(const SpreadGrid *grid, int rod)
{
    for (int r = rod - 1; r >= 1; --r) {
        const QString k = rowKind(grid, r);
        if (k == u"A")
            return r;
        if (k == u"F")
            return 0;
    }
    return 0;
}

} // namespace

void SkraEiganda(const korvall::Payload &faersla)
{
    const int32_t kodi = gEigandaHamur == 1 ? SKRA_EIGANDA_LANDEIGNAR : SKRA_EIGANDA;
    const korvall::Payload texti = korvall::Payload(faersla).key(gNotandanr);
    if (SendaBeidni(kodi, texti, 0) != 0 || leadingNumber(gSvarstada.Villukodi()) != 0) {
        // A refused field has been named, and a record held back by an earlier refusal
        // is nobody's failure.
        if (texti.isRefused() || korvall::useraction::lastBlocked())
            return;
        korvall::beep();
        if (leadingNumber(gSvarstada.Villukodi()) == 268)
            SkrifaStodulinu(QStringLiteral("Aðgerð tókst ekki, athugið eigandanúmer"));
        else
            SkrifaStodulinu(QStringLiteral("Aðgerð tókst ekki (") + sqlKodi() + QLatin1Char(')'));
        return;
    }
    if (SpreadGrid *grid = gYfirlitsgrid.data()) {
        // Below the current row's owners; after the last row when they run to it.
        int rod = grid->activeRow() >= 1 ? grid->activeRow() : gYfirlitslina;
        ++rod;
        while (rod <= grid->maxRows() && rowKind(grid, rod) == u"E")
            ++rod;
        grid->insertRows(rod, 1);
        grid->setRowForeColor(rod, kDokkblatt);
        grid->setActiveCell(FastCol::Numer, rod);
        SkrifaEigandalinu(texti.toString());
    }
    SkrifaStodulinu(QStringLiteral("Eigandi skráður í eigandaskrá"));
}

void BreytaEiganda(const korvall::Payload &faersla)
{
    const korvall::Payload texti = korvall::Payload(faersla).key(gNotandanr);
    if (SendaBeidni(BREYTA_EIGANDA, texti, 0) != 0 || leadingNumber(gSvarstada.Villukodi()) != 0) {
        if (texti.isRefused() || korvall::useraction::lastBlocked())
            return;
        korvall::beep();
        // The SQL-code field as it stands; a refusal in the result field by its result.
        const QString kodi = leadingNumber(gSvarstada.Villukodi()) != 0 ? QString::fromLatin1(gSvarstada.Villukodi())
                                                                        : sqlKodi();
        SkrifaStodulinu(QStringLiteral("Aðgerð tókst ekki(") + kodi + QLatin1Char(')'));
        return;
    }
    SkrifaEigandalinu(texti.toString());
    SkrifaStodulinu(QStringLiteral("Breytingar skráðar í eigandaskrá"));
}

int EydaEigendum(const QString &lykill, const QString &kennitala, const QString &eigandanr)
{
    if (lykill.trimmed().size() != 7 || !stafirOgTolur(lykill.trimmed()) || !eydingarsvid(kennitala.trimmed(), 10)
        || !eydingarsvid(eigandanr.trimmed(), 3))
        return 0;
    switch (beintKall(EYDA_EIGENDUM, Eigendaeyding(lykill, kennitala.trimmed(), eigandanr.trimmed()), 0)) {
    case Kall::Brugdist:
        return 0;
    case Kall::Hafnad:
        if (korvall::useraction::lastBlocked())
            return 0;
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Aðgerð tókst ekki. (") + sqlKodi() + QLatin1Char(')'));
        return 0;
    case Kall::Tokst:
        break;
    }
    return int(leadingNumber(gSvarstada.Aukagildi()));
}

int FellaBrottEiganda(bool spyrja)
{
    SpreadGrid *grid = gYfirlitsgrid.data();
    if (!grid)
        return 0;
    const int rod = grid->activeRow();
    const QString tegund = rod >= 1 ? rowKind(grid, rod) : QString();
    const auto svar = [spyrja] {
        return spyrja ? SynaSkilabod(QStringLiteral("Staðfesta brottfellingu eiganda"), 4 + 32) : 6;
    };
    QString kennitala, eigandanr;
    int fyrsta = 0; // the first grid row of the owners deleted
    int svarid = 0;
    if (tegund == u"A") {
        grid->setForeColor(FastCol::Tegund, rod, kRautt);
        svarid = svar();
        grid->setForeColor(FastCol::Tegund, rod, kDokkrautt);
        gFastanumer = grid->text(FastCol::Faerslulykill, rod).left(7);
        fyrsta = FinnaSidustuLinu(grid, rod) + 1;
        kennitala = QStringLiteral("*") + QString(9, u' ');
        eigandanr = QStringLiteral("*  ");
    } else if (tegund == u"E") {
        const QString kt = grid->text(FastCol::Numer, rod).trimmed();
        kennitala = kt.left(6) + kt.mid(7, 4);
        eigandanr = grid->text(FastCol::Merking, rod);
        // The key is the main unit's of this owner's own property; an owner that no
        // main unit of it carries is not deleted under another property's key.
        const int adal = adaleignEiganda(grid, rod);
        if (adal == 0) {
            SkrifaStodulinu(kEkkiValid);
            return 0;
        }
        grid->setRowForeColor(rod, kBlatt);
        svarid = svar();
        grid->setRowForeColor(rod, kDokkblatt);
        gFastanumer = grid->text(FastCol::Lykill, adal).left(7);
        fyrsta = rod;
    } else {
        SkrifaStodulinu(kEkkiValid);
        return 0;
    }
    grid->setActiveCell(FastCol::Numer, qMin(fyrsta, grid->maxRows()));

    if (svarid != 6) {
        SkrifaStodulinu(QStringLiteral("Engum eigendum eytt!"));
        return svarid;
    }
    const int n = EydaEigendum(gFastanumer, kennitala, eigandanr);
    if (n < 1) {
        korvall::beep();
        return svarid;
    }
    SkrifaStodulinu(QStringLiteral("Samtals ") + formatNumber(n, u"##") + QStringLiteral(" eiganda(um) eytt"));
    // The rows of the owners the server deleted; never a row of another kind.
    for (int i = 0; i < n && fyrsta <= grid->maxRows() && rowKind(grid, fyrsta) == u"E"; ++i)
        grid->deleteRows(fyrsta, 1);
    return svarid;
}

QString SaekjaHlutasummu(const QString &lykill, int hvada)
{
    const QString ekkert = QStringLiteral("0,0000");
    const bool fasteign = lykill.trimmed().size() == 7;
    const int32_t kodi = fasteign ? HLUTASUMMA_FASTEIGNAR : HLUTASUMMA_LANDEIGNAR;
    // The key goes bare, as held.
    const korvall::Payload texti = korvall::Payload().fixed(
        lykill, fasteign ? QStringLiteral("Fasteignanúmer") : QStringLiteral("Landeignanúmer"));
    switch (beintKall(kodi, texti, 1)) {
    case Kall::Brugdist:
        return ekkert;
    case Kall::Hafnad:
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Tókst ekki að sækja prósentur "));
        return ekkert;
    case Kall::Tokst:
        break;
    }
    char buffer[kHlutasummulengd] = {};
    if (lesaQz(gTengi, buffer, kHlutasummulengd) != 0)
        return ekkert;
    const QString lina = korvall::fromAnsi(QByteArrayView(buffer, qstrnlen(buffer, kHlutasummulengd)));
    bool yfir = false;
    for (int n = 1; n <= 3; ++n) {
        double v = 0;
        yfir = yfir || (readNumber(FaSvid(lina, n), &v) && v > 100);
    }
    if (yfir) {
        korvall::beep();
        korvall::beep();
        SynaSkilabod(QStringLiteral("Umráðendahlutur ") + FaSvid(lina, 3) + QLatin1Char('%'), 0);
    }
    return FaSvid(lina, hvada == -1 ? 2 : 3);
}

void SkrifaEigandalinu(const QString &faersla)
{
    SpreadGrid *grid = gYfirlitsgrid.data();
    if (!grid)
        return;
    const int rod = grid->activeRow();
    if (rod < 1 || rod > grid->maxRows()) {
        SynaVillu(380, QStringLiteral("Invalid property value"));
        return;
    }
    const QString kt = FaSvid(faersla, 3);
    grid->setText(FastCol::Numer, rod, kt.left(6) + QLatin1Char('-') + kt.right(4));
    grid->setText(FastCol::Nafn, rod, FaSvid(faersla, 4));
    grid->setText(FastCol::Merking, rod, FaSvid(faersla, 2));
    grid->setText(FastCol::Staerd, rod, shownShare(BreytaPunktiIKommu(FaSvid(faersla, 5).left(8))));
    grid->setText(FastCol::Mat, rod, shownDate(FaSvid(faersla, 11)));
    // The record's own delivery date: the row's next change sends this column back.
    grid->setText(FastCol::Bruni, rod, shownDate(FaSvid(faersla, 12)));
    // The columns a later change reads back into the dialog carry what the server
    // now holds, not what the row showed before.
    grid->setText(FastCol::Heimild, rod, FaSvid(faersla, 6));
    grid->setText(FastCol::Tilvisun, rod, FaSvid(faersla, 9));
    grid->setText(FastCol::Gjaldhlutfall, rod, shownShare(FaSvid(faersla, 7)));
    grid->setText(FastCol::Gjaldheimild, rod, FaSvid(faersla, 8));
    grid->setText(FastCol::Faerslulykill, rod, FaSvid(faersla, 1));
    grid->setText(FastCol::Lykill, rod, ownerKindLetter(FaSvid(faersla, 2)));
    grid->setText(FastCol::Tegund, rod, QStringLiteral("E"));
}

int FinnaSidustuLinu(SpreadGrid *grid, int rod)
{
    if (!grid || rod < 1 || rod > grid->maxRows()) {
        SynaVillu(380, QStringLiteral("Invalid property value"));
        return 1;
    }
    // Told by the kind column: column 14 holds keys. The other unit rows ("U") are
    // passed over; an owner row, the next property ("F") or the empty row ends the walk.
    int r = rod + 1;
    while (r <= grid->maxRows() && rowKind(grid, r) == u"U")
        ++r;
    return r - 1;
}

void HaettaVidEiganda()
{
    SpreadGrid *grid = gYfirlitsgrid.data();
    if (!grid)
        return;
    const int rod = grid->activeRow();
    if (gEigandaHamur == 2) {
        for (int r = qMin(rod, grid->maxRows()); r >= 1; --r)
            if (rowKind(grid, r) == u"A" || rowKind(grid, r) == u"F") {
                grid->setRowForeColor(r, kDokkrautt);
                break;
            }
    } else if (gEigandaHamur == 4 && rod >= 1) {
        grid->setRowForeColor(rod, kDokkblatt);
    }
}
