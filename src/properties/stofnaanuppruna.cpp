#include "stofnaanuppruna.h"

#include "fasteignabeidnir.h"
#include "faerslur.h"
#include "frame.h"
#include "matseining.h"
#include "msgbox.h"
#include "synjunarkodi.h"
#include "transactions.h"
#include "useraction.h"

namespace fp = korvall::properties;

namespace {
// The 541 result of a property made without its owners.
constexpr int32_t kAnEigenda = 99;
// The ÍST 120 code that marks a property made without origin.
const QString kAnUpprunaFlokkur = QStringLiteral("9999");
} // namespace

bool StofnaAnUppruna(const QString &heinum, const QString &landnr, const QString &merking, int fjoldi)
{
    bool tokst = false;
    for (int i = 0; i < fjoldi; ++i) {
        const QString numer = FaFastanumer(landnr);
        // An empty number is a failed request: nothing to save under it.
        if (numer.isEmpty() || numer == QLatin1String("0"))
            continue;
        if (!HefjaTransaction(0))
            continue;
        fp::Fasteignarfaersla f;
        f.fastanumer = numer;
        f.landnr = landnr;
        f.heinum = heinum;
        f.uppruni = QStringLiteral("0");
        f.Merking = merking;
        f.ist120 = kAnUpprunaFlokkur;
        f.flokkun = QStringLiteral(" ");
        f.stada = QStringLiteral("0");
        const korvall::Payload texti = fp::fasteignarfaerslaTexti(f);
        int32_t svar = 0;
        {
            // Made without its owners is made: the user is told and the pass goes on
            // to its commit.
            const korvall::WriteAnswer anEigenda(VISTA_FASTEIGN, {kAnEigenda});
            svar = SendaBeidni(VISTA_FASTEIGN, texti, 0);
        }
        if (texti.isRefused()) {
            // Named already.
            AfturkallaTransaction();
            return tokst;
        }
        if (svar == kAnEigenda)
            SynaSkilabod(QStringLiteral("Ekki tókst að setja eigendur á fasteign F") + numer, 0);
        // A record the server took is made only once its commit stands; a refused
        // commit is a failure like a refused record.
        if ((svar != 0 && svar != kAnEigenda) || !StadfestaTransaction(0)) {
            // The code of the refusal, before the rollback's own status replaces it; a
            // record held back by an earlier refusal never went out, and that refusal
            // was told.
            const QString villa = fp::synjunarkodi();
            const bool haldid = korvall::useraction::lastBlocked();
            AfturkallaTransaction();
            if (!haldid)
                SynaSkilabod(QStringLiteral("Tókst ekki að búa til fasteign F") + numer + QStringLiteral("  villa ")
                                 + villa,
                             0);
            return tokst;
        }
        tokst = true;
    }
    return tokst;
}
