// Writing the table into a new registration workbook: "Skrifa skráningu", by the
// building table's writer (bokarskrif.h). The working table reloads its grids first and
// chooses its template by the division rule.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "bokarskrif.h"
#include "closing.h"
#include "maindoors.h"
#include "msgbox.h"
#include "skraningarbok.h"
#include "statusline.h"
#include "textutils.h"
#include "toflugluggi.h"
#include "workbookwriter.h"

#include <QHash>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace bt = korvall::buildingtable;
using korvall::SpreadGrid;
using korvall::main::CommonDialog;

namespace {

const QString kSiaOpna = QStringLiteral("Excel (*.xlsm;*.xlsx;*.xls)|*.xlsm;*.xlsx;*.xls|Allt (*.*)|*.* ");
const QString kSiaVista = QStringLiteral("Excel (*.xlsm;*.xlsx)|*.xlsm;*.xlsx|Allt (*.*)|*.* ");
constexpr int kStopp = 16;

// What a file dialog left when nothing was chosen: the pattern it started from.
bool ekkertValid(const QString &nafn)
{
    return nafn.trimmed().isEmpty() || nafn.contains(QLatin1Char('*'));
}

CommonDialog *skraargluggi()
{
    return korvall::askDoor(korvall::main::doors().CMDialog1, static_cast<CommonDialog *>(nullptr));
}

void gamaltSnidEkkiStutt(const QString &slod)
{
    SynaSkilabod(QStringLiteral("Ekki er hægt að skrifa í skráningartöflu á .xls sniði (%1). Vistaðu hana sem .xlsm "
                                "í töflureikni og veldu hana.")
                     .arg(slod),
                 kStopp);
}

} // namespace

QList<const SpreadGrid *> frmNyRein::endurhladaFyrirBok()
{
    Stjornur &s = *c;
    const int var = s.tabLysing->currentIndex();
    QList<const SpreadGrid *> lesnar{s.sprMannv, s.sprHaed, s.sprEiningar[0], s.sprAth, s.sprSumir};
    using bt::veljaFlipa;
    const auto lysing = [this](int t) { tabLysing_Click(t); };
    veljaFlipa(s.tabLysing, 0, lysing);
    veljaFlipa(s.tabLysing, 1, lysing);
    veljaFlipa(s.tabEin, 1, [this](int t) { tabEin_Click(t); });
    // Tab 2 shows the spaces' sizes again, which reloads them.
    veljaFlipa(s.tabLysing, 2, lysing);
    veljaFlipa(s.tabLysing, 3, lysing);
    veljaFlipa(s.tabLysing, 4, lysing);
    s.tabLysing->setCurrentIndex(var);
    // Back on the ownership parts, they are read again too.
    if (var == 5)
        lesnar << s.sprEignir;
    return lesnar;
}

QString frmNyRein::snidmatTilAdSkrifa(bool hesthus)
{
    const QString geymd = bt::snidmatsslod(hesthus);
    if (ErSkraTil(geymd)) {
        if (!bt::gamaltSnid(geymd))
            return geymd;
        // An old template kept from before: say why, then let another be chosen.
        gamaltSnidEkkiStutt(geymd);
    }
    const QString valin = bt::spyrjaUmSnidmat(
        skraargluggi(), windowTitle(),
        hesthus ? QStringLiteral("Opna nýja skráningartöflu til að skrifa í (Ath. verður að vera fyrir hesthús)")
                : QStringLiteral("Opna nýja skráningartöflu til að skrifa í"),
        kSiaOpna, ekkertValid);
    if (valin.isEmpty())
        return QString();
    if (bt::gamaltSnid(valin)) {
        gamaltSnidEkkiStutt(valin);
        return QString();
    }
    bt::geymaSnidmat(valin, hesthus);
    return valin;
}

void frmNyRein::cmdSkrifaExcel_Click()
{
    Stjornur &s = *c;
    // The table is read again for the workbook: what the user typed goes first as at a
    // close (the row in hand left, the description asked about); kept, nothing is read.
    if (!korvall::mayFillAgain(this))
        return;
    // A row held where it stands is read over with its tab: named once the export is
    // done, where the user reads it, all of them together (each tab's own word would be
    // painted over by the next tab's reading, and the save dialog's press clears it).
    QString ovistadar;
    const auto nefna = qScopeGuard([&ovistadar] {
        if (!ovistadar.isEmpty())
            korvall::writeStatusUntilUserActs(ovistadar);
    });
    {
        // What the reading paints over, told apart before it runs.
        QList<const SpreadGrid *> adur{s.sprMannv, s.sprHaed, s.sprEiningar[0], s.sprAth, s.sprRlys, s.sprSumir,
                                       s.sprEignir};
        QHash<const SpreadGrid *, QString> hvad;
        for (const SpreadGrid *g : adur)
            hvad.insert(g, ovistadarBreytingar({g}));
        QStringList ord;
        for (const SpreadGrid *g : endurhladaFyrirBok())
            if (!hvad.value(g).isEmpty())
                ord << hvad.value(g);
        ovistadar = ord.join(QStringLiteral("; "));
    }
    const bool hesthus = s.optRegla[3]->isChecked();
    const QString snid = snidmatTilAdSkrifa(hesthus);
    if (snid.isEmpty())
        return;

    korvall::WorkbookWriter bok;
    if (!bt::skrifaToflu(bok, snid, s, bt::Utgafa::Tafla))
        return;
    const QString endir = bt::medFjolvum(snid) ? QStringLiteral(".xlsm") : QStringLiteral(".xlsx");
    bt::vistaBok(skraargluggi(), windowTitle(), bok, snid, s, endir, kSiaVista, ekkertValid);
}
