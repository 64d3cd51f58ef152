#include "eyding.h"

#include "faerslur.h"
#include "messages.h"
#include "msgbox.h"
#include "frame.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"
#include "useraction.h"

#include <QComboBox>

namespace korvall::groups {

namespace {

constexpr int kAstaeduLina = 300;
constexpr int kUpprunaLina = 50;

// The caption of the reason list, whose item gives the reason code, and of the
// details the user types.
const QString kAstaeda = QStringLiteral("Skýringartextar");
const QString kNanar = QStringLiteral("Nánar");

int litanumer(const QString &svid, int sjalfgefid)
{
    bool ok = false;
    const int n = svid.toInt(&ok);
    return ok && n >= 0 && n <= 15 ? n : sjalfgefid;
}

} // namespace

Eydingarahrif Eydingarahrif::lesa(const QString &line)
{
    Eydingarahrif a;
    a.texti = FaSvid(line, 1);
    a.litur = litanumer(FaSvid(line, 2), 0);
    a.bakgrunnur = litanumer(FaSvid(line, 3), 15);
    a.tegund = FaSvid(line, 4);
    return a;
}

Astaeda Astaeda::lesa(const QString &item)
{
    Astaeda a;
    const qsizetype at = item.indexOf(u':');
    if (at < 0) {
        a.kodi = QStringLiteral("99");
        a.texti = item.trimmed();
        return a;
    }
    a.kodi = item.left(at);
    a.texti = item.mid(at + 1).trimmed();
    a.tilkynning = item.section(u':', 1, 1).trimmed();
    return a;
}

korvall::Payload eydingarfaersla(const QString &landnr, int notandanr, const QString &item, const QString &nanar)
{
    const Astaeda a = Astaeda::lesa(item);
    return korvall::Payload()
        .key(landnr)
        .key(notandanr)
        .key(a.kodi, kAstaeda)
        .text(a.texti + u' ' + nanar.trimmed(), kNanar);
}

korvall::Payload uppruniStadfestingar(const QString &origin)
{
    return korvall::Payload().key(origin).key(QStringLiteral("*")).key(QStringLiteral("Staðfesta"));
}

korvall::Payload eydingartilkynning(int notandanr, const QString &landnr, const QString &item, const QString &nanar)
{
    const Astaeda a = Astaeda::lesa(item);
    return korvall::Payload()
        .key(notandanr)
        .key(landnr)
        .key(QStringLiteral("0"))
        .text(a.tilkynning + u' ' + nanar.trimmed(), kNanar)
        .key(QStringLiteral("SAL"))
        .key(QStringLiteral(" "));
}

Eydingarkostir eydingarkostir(int h, bool E, bool V, bool rettindi)
{
    Eydingarkostir k;
    k.eyda = h == 0 && !V && !E;
    k.tilkynna = !k.eyda && V && !E;
    if (h == 0 || V) {
        k.blSendakvd = !rettindi;
        k.sendaHvelvang = !rettindi;
    } else if (E || rettindi) {
        k.synaGlugga = false;
    } else {
        // Held elsewhere and nothing in the way: only the notice to the register keeper.
        k.blSendakvd = true;
        k.sendaHvelvang = true;
        k.tilkynna = true;
    }
    return k;
}

bool FyllaAstaedulista(QComboBox *combo, const QString &tafla, const QString &tegund)
{
    if (SendaBeidni(LISTA_EYDINGARASTAEDUR, korvall::Payload().key(tafla).key(tegund), gListaflagg) != 0)
        return true;
    QString line;
    while (LesaLinu(line, kAstaeduLina) == 0)
        combo->addItem(FaSvid(line, 1), FaSvid(line, 2).toInt());
    return true;
}

void YfirfaraUppruna(const QString &landnr, QString &origin, bool &fix, QString *refused)
{
    int n = 0;
    QString texti, seria;
    if (SendaBeidni(LISTA_UPPRUNALOND, korvall::Payload().key(landnr), gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, kUpprunaLina) == 0) {
            ++n;
            if (n == 1) {
                origin = FaSvid(line, 2);
                seria = FaSvid(line, 3);
                texti = FaSvid(line, 1) == QStringLiteral("R")
                            ? QStringLiteral("Landeign (") + FaSvid(line, 2) + u' ' + FaSvid(line, 4)
                                  + QStringLiteral(") stofnuð úr \r\n")
                            : QStringLiteral("Stofnaðar landeignir úr (") + FaSvid(line, 2) + u' '
                                  + FaSvid(line, 4) + QStringLiteral(")\r\n");
            } else {
                texti += FaSvid(line, 2) + u' ' + FaSvid(line, 3) + QStringLiteral("\r\n");
            }
        }
        if (n > 0)
            SynaSkilabod(texti, 0, QStringLiteral("Sería ") + seria);
    }
    // Nothing, or the origin and one other parcel: the origin is all the group has left.
    if (n < 3) {
        SynaSkilabod(QStringLiteral("Núna er ekkert nema upprunalandeignin eftir í hópnum og því hægt að henda "
                                    "henni úr vinnugrunni"),
                     0, QStringLiteral("Athugið"));
        return;
    }
    // 99 is the register's answer that the origin's size must be corrected, not a refusal.
    const korvall::WriteAnswer lagfaering(LAGA_UPPRUNALAND, {99});
    // The fix of the origin stands on its own: a refused one is told with the origin
    // and the deletion goes on.
    korvall::IndependentItems uppruni("frmEydaStofnhl::butEyda_Click");
    uppruni.nextItem(origin);
    const int32_t svar = SendaBeidni(LAGA_UPPRUNALAND, korvall::Payload().key(origin), 0);
    if (svar == 99) {
        fix = true;
    } else if (svar != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        if (uppruni.itemFailed()) {
            const QString ordin = QStringLiteral("Upprunalandeign ") + origin + QStringLiteral(": ")
                + korvall::useraction::refusalCause();
            SkrifaStodulinu(ordin);
            if (refused)
                *refused = ordin;
        }
    }
}

} // namespace korvall::groups
