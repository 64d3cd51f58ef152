#include "fasteignaadgerdir.h"

#include "faerslur.h"
#include "fasteignalina.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "statusline.h"
#include "synjunarkodi.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "wholeaction.h"

namespace korvall::properties {

namespace {
const QString kTveirBil = QStringLiteral("  ");
// The commit of the first transaction family; refused, it is rolled back all the same.
constexpr int32_t kStadfesta = 502;
// 446: the origins have more owners than a property takes.
constexpr int32_t kOfMargirEigendur = 99;

QString ostadfest()
{
    return stoduTexti(kOstadfest, HamurTengja);
}

// The SQL code of the last request as a whole number, for the messages that show it so;
// a refusal in the result field (SQL code 0) is named by its result.
QString villunumer()
{
    const double sql = leadingNumber(gSvarstada.Villukodi());
    return sql == 0 ? synjunarkodi() : QString::number(qint64(sql));
}
} // namespace

Fasteignarfaersla einingarfaersla(const QString &numer, const QString &landnr, const QStringList &uppruni,
                                  const Eignarval &fokus)
{
    Fasteignarfaersla f;
    f.fastanumer = numer;
    f.landnr = landnr;
    // The name number of an origin on another parcel is not this parcel's.
    f.heinum = fokus.landnr == landnr ? fokus.heinum : kTveirBil;
    f.uppruni = upprunaSvid(uppruni);
    f.Merking = kTveirBil;
    f.ist120 = fokus.ist120;
    f.flokkun = fokus.flokkun;
    f.stada = kOstadfest;
    return f;
}

Fasteignarfaersla ovirkjunarfaersla(const Eignarval &eign, const QString &landnr)
{
    Fasteignarfaersla f;
    QString numer = eign.birtNumer;
    f.fastanumer = HreinsaNumer(numer);
    f.landnr = landnr;
    f.heinum = eign.heinum;
    f.uppruni = QStringLiteral(" ");
    f.Merking = eign.Merking.isEmpty() ? QStringLiteral(" ") : eign.Merking;
    f.ist120 = eign.ist120;
    f.flokkun = eign.flokkun;
    f.stada = kOvirk;
    return f;
}

korvall::Payload upprunaskraningTexti(const QString &fastanumer)
{
    return korvall::Payload().key(fastanumer, QStringLiteral("Fastanúmer")).key(QStringLiteral("NYF"));
}

korvall::Payload eigendaTexti(const QString &fastanumer)
{
    return korvall::Payload().key(fastanumer, QStringLiteral("Fastanúmer"));
}

bool SkraUppruna(const QStringList &uppruni, const QString &fastanumer, bool saekjaEigendur)
{
    const Payload skraning = upprunaskraningTexti(fastanumer);
    const Payload eigendur = eigendaTexti(fastanumer);
    // Checked before the transaction opens: a refused field sends nothing.
    WholeAction athugun;
    athugun.check(skraning);
    if (saekjaEigendur)
        athugun.check(eigendur);
    if (!athugun.passes())
        return false;
    if (!HefjaTransaction(0))
        return false;
    if (!skrifalangan(upprunaTexti(uppruni))) {
        const QString villa = synjunarkodi();
        const bool haldid = korvall::useraction::lastBlocked();
        AfturkallaTransaction();
        // Refused origins are told as a refused registration is; a character the
        // upload cannot carry was told already, and so was a refusal that held the
        // upload back.
        if (korvall::useraction::failed() && !haldid)
            SynaSkilabod(QStringLiteral("Tókst ekki að skrá uppruna fasteignar. ") + villa, 0);
        return false;
    }
    if (SendaBeidni(SKRA_UPPRUNA, skraning, 0) != 0) {
        const QString villa = synjunarkodi();
        const bool haldid = korvall::useraction::lastBlocked();
        AfturkallaTransaction();
        if (!haldid)
            SynaSkilabod(QStringLiteral("Tókst ekki að skrá uppruna fasteignar. ") + villa, 0);
        return false;
    }
    if (saekjaEigendur) {
        const int32_t svar = SendaBeidni(ENDURSAEKJA_EIGENDUR, eigendur, 0);
        if (svar != 0) {
            // The origins registered above go back with the owners; the status line is
            // written after the rollback, whose request would clear it.
            AfturkallaTransaction();
            korvall::beep();
            SkrifaStodulinu(svar == kOfMargirEigendur
                                ? QStringLiteral("Ekki tókst að sækja eigendur. Of margir!!!!")
                                : QStringLiteral("Ekki tókst að sækja eigendur aftur!!!(") + QString::number(svar)
                                      + QLatin1Char(')'));
            return false;
        }
    }
    if (!StadfestaTransaction(0)) {
        // Nothing registered: the commit is refused as a registration is.
        const QString villa = synjunarkodi();
        AfturkallaTransaction();
        SynaSkilabod(QStringLiteral("Tókst ekki að skrá uppruna fasteignar. ") + villa, 0);
        return false;
    }
    return true;
}

bool StofnaFasteignEiningar(const QStringList &uppruni, const Fasteignarfaersla &faersla, bool *hafin)
{
    *hafin = false;
    const Payload skraning = upprunaskraningTexti(faersla.fastanumer);
    const Payload texti = fasteignarfaerslaTexti(faersla);
    // Both records are checked before the transaction opens: a refused field sends
    // nothing, not even the origins.
    WholeAction stofnun(WholeAction::Transaction::First);
    if (!stofnun.check(skraning).check(texti).passes())
        return false;
    *hafin = stofnun.begin();
    if (!*hafin)
        return false;
    if (!skrifalangan(upprunaTexti(uppruni))) {
        const QString villa = villunumer();
        const bool haldid = korvall::useraction::lastBlocked();
        stofnun.rollBack();
        // Refused origins are told as a refused registration is; a character the
        // upload cannot carry was told already, and so was a refusal that held the
        // upload back.
        if (korvall::useraction::failed() && !haldid)
            SynaSkilabod(QStringLiteral("Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. ") + villa, 0);
        return false;
    }
    QString skilabod;
    if (stofnun.send(SKRA_UPPRUNA, skraning, 0) != 0)
        skilabod = QStringLiteral("Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. ");
    // A refused commit made nothing either.
    else if (stofnun.send(VISTA_FASTEIGN, texti, 0) != 0 || !stofnun.commit())
        skilabod = QStringLiteral("Tókst ekki að breyta/búa til fasteign ");
    if (!skilabod.isEmpty()) {
        // The code is read before the rollback answers and replaces it; a request held
        // back by an earlier refusal never went out, and that refusal was told.
        const QString villa = villunumer();
        const bool haldid = korvall::useraction::lastBlocked();
        stofnun.rollBack();
        if (stofnun.failedRequest() == kStadfesta)
            AfturkallaTransaction();
        if (!haldid)
            SynaSkilabod(skilabod + villa, 0);
        return false;
    }
    return true;
}

Valmyndarsyn valmyndarsyn(const Valmyndarforsendur &f, const std::function<bool()> &hefurNylodtakka)
{
    Valmyndarsyn s;
    QString synt = f.eign.birtLandnr;
    const bool eiginLand = HreinsaNumer(synt) == f.landnr;
    const bool jord = f.gerdLands == QLatin1String("J");
    const bool ny = f.eign.stodutexti == ostadfest();
    s.sameina = eiginLand && !jord && f.fjoldiFasteigna > 1;
    s.ovirkja = eiginLand && ny && !jord;
    if (!s.ovirkja)
        s.ovirkja = hefurNylodtakka() && f.tilTomur;
    s.uppruni = ny && !jord && !f.byggingarfulltrui;
    return s;
}

} // namespace korvall::properties
