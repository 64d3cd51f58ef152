#include "tengjaframkvaemd.h"

#include "faerslur.h"
#include "frame.h"
#include "linkedparcels.h"
#include "lodastada.h"
#include "login.h"
#include "msgbox.h"
#include "textutils.h"
#include "oracle.h"
#include "parcelcase.h"
#include "requeststatus.h"
#include "useraction.h"
#include "worklistsdoors.h"

namespace korvall::properties {

namespace {

// One take of a parcel (107) judged: false when the execution must stop.
bool takaLod(const QString &landnr)
{
    const Payload texti = vinnugrunnstexti(gNotandanr, landnr);
    const int32_t result = SendaBeidni(TAKA_LOD_I_VINNUGRUNN, texti, 0);
    // A refused field was named already; a take held back by an earlier refusal never
    // went out, and that refusal was told.
    if (texti.isRefused() || korvall::useraction::lastBlocked())
        return false;
    if (result < 0) {
        gVilluBod = korvall::linkFailureText();
        SynaSkilabod(gVilluBod, 16);
    }
    const QByteArray villukodi = gSvarstada.Villukodi();
    const bool sqlVilla = leadingNumber(villukodi) != 0;
    if (result == 0 && !sqlVilla)
        return true;
    // A refusal in the result field comes with SQL code 0: it is named by its result.
    if (sqlVilla)
        SynaSkilabod(QStringLiteral("Villa: ") + QString::fromLatin1(villukodi).trimmed()
                         + QStringLiteral(" flytja lóð í vinnugrunn"),
                     0);
    else if (result > 0)
        SynaSkilabod(QStringLiteral("Villa: svarkóði ") + QString::number(result)
                         + QStringLiteral(" flytja lóð í vinnugrunn"),
                     0);
    else
        SynaSkilabod(QStringLiteral("Villa: flytja í vinnugrunn"), 0);
    return false;
}
} // namespace

QString Tengilina::eign() const
{
    return FaSvid(tag, 1);
}

int adaleining(const QList<Tengilina> &listi)
{
    for (int i = 0; i < listi.size(); ++i)
        if (listi.at(i).feitletrud)
            return i;
    return listi.size() == 1 ? 0 : -1;
}

std::optional<Payload> tengitexti(int notandanr, const QString &matseining, const QString &adal,
                                  const QList<Tengilina> &listi)
{
    Payload texti = Payload().key(notandanr).key(matseining).key(adal).key(1);
    for (const Tengilina &t : listi) {
        // The main unit is sent once, in its own field.
        if (!t.erBidandi() || t.numer == adal)
            continue;
        texti.key(t.numer);
        if (texti.toString().size() > kHamarkTengitexta)
            return std::nullopt;
    }
    return texti;
}

Tengisvar tengisvar(int32_t result)
{
    switch (result) {
    case 0:
        return {true, {}};
    case 1:
        return {false, QStringLiteral("Tókst ekki að flytja eigendur")};
    case 2:
        return {false, QStringLiteral("Tókst ekki að breyta aðaleign í aukaeign")};
    case 3:
        return {false, QStringLiteral("Aðaleign er upptekin í breytingu")};
    case 7:
        return {false,
                QStringLiteral("Eignin hefur áður verið tengd! Takið það aftur fyrst ef tengja á eignina eitthvað annað")};
    case 99:
        // Linked; only the owners stayed where they were.
        return {true, QStringLiteral("Of margir eigendur til að flytja")};
    default:
        break;
    }
    if (result < 0)
        return {false, QStringLiteral("Færsla fannst ekki")};
    return {false, {}};
}

Payload endurmatstexti(int notandanr, const QString &matseining, const QList<Tengilina> &listi)
{
    QString einingar = matseining;
    for (const Tengilina &t : listi) {
        if (t.grad)
            continue;
        einingar += QLatin1Char(',') + t.numer;
        const QString eign = t.eign();
        if (!eign.isEmpty())
            einingar += QLatin1Char(',') + eign;
    }
    // The units joined by "," on purpose: one field.
    return Payload().key(einingar).key(notandanr);
}

Payload vinnugrunnstexti(int notandanr, const QString &landnr)
{
    return Payload().key(notandanr).key(landnr);
}

std::optional<int> malLandeignar(const QString &landnr)
{
    const korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    return korvall::malLandeignar(landnr, hub ? HubMal{hub->landnr(), hub->vinnuhamur(), hub->malsnr()} : HubMal{});
}

bool takaIVinnugrunn(const QString &tilLandnr, const QString &eiginLandnr, const QString &birtEigin,
                     const std::function<void()> &vinnur)
{
    const QString landnr = tilLandnr.trimmed();
    std::optional<int> hafandi = AthugaStoduLodar(landnr, 0);
    // No working database knows the parcel (SQL code 100): it is free. Any other
    // failed lookup is no answer, and the frame has said why.
    if (!hafandi && leadingNumber(gSvarstada.Villukodi()) == 100)
        hafandi = 0;
    if (!hafandi)
        return false;
    if (*hafandi == gNotandanr)
        return true;
    if (*hafandi != 0) {
        const QString numer = QString::number(*hafandi);
        SynaSkilabod(QStringLiteral("Vinsamlegast athugið að lóðin er þegar í vinnugrunni.\n") + FaNotanda(numer)
                         + QLatin1Char('(') + numer + QStringLiteral(") hefur lóðina í vinnugrunni.")
                         + QStringLiteral(" Tenging verður ekki framkvæmd"),
                     0);
        return false;
    }
    ListaSafn tengdar;
    const bool erTengdar = AthugaTengdarLandeignir(landnr, tengdar, 0);
    // Cancelled, or another user holds a linked parcel: it has said which.
    if (erTengdar && tengdar.isEmpty())
        return false;
    const ListaSafn afrit = tengdar;
    // The linked parcels are tied into the case of the window's own parcel: one that
    // cannot be read takes nothing in, so no tie goes under case 0.
    std::optional<int> malsnr = 0;
    if (!afrit.isEmpty()) {
        malsnr = malLandeignar(eiginLandnr);
        if (!malsnr) {
            SynaSkilabod(korvall::malsnumerOlesid(birtEigin), 48);
            return false;
        }
    }
    if (vinnur)
        vinnur();
    if (!takaLod(landnr))
        return false;
    while (!tengdar.isEmpty()) {
        if (!takaLod(tengdar.takeFirst().Gildi))
            return false;
    }
    // Each tie shows its own failure and the execution goes on: the next parcel, then
    // the links.
    IndependentItems tengingar(kFramkvaemdHeiti);
    for (const clsListi &t : afrit) {
        tengingar.nextItem(t.birt.isEmpty() ? t.Gildi : t.birt);
        tieLinkedParcelToCase(landnr, t.Gildi, QString::number(gNotandanr), *malsnr);
    }
    return true;
}

} // namespace korvall::properties
