#include "fravisun.h"

#include "faerslur.h"
#include "lodastada.h"
#include "msgbox.h"

#include <optional>

bool FravisaTilUpprunaadila(const QString &landnr, const std::function<void()> &afhenda)
{
    // Asked for the origin, the state cases answer the parcel's origin user; mask 0
    // shows nothing.
    const std::optional<int> uppruni = AthugaStoduLodar(landnr, 0, true);
    if (!uppruni)
        return false;
    if (*uppruni == gNotandanr
        && SynaSkilabod(QStringLiteral("Þú ert upprunaaðli ætlar þú samt að frávísa?"), 4) == 7)
        return false;
    gAfgreitt = 0;
    afhenda();
    return gAfgreitt != 0;
}
