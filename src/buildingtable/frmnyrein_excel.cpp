// Writing the table into a new registration workbook: "Skrifa skráningu". The
// template's sheets are copied with their cells and formulas and the table is written
// over them; the workbook's own macros are not run here but go along in an .xlsm copy,
// for the user's spreadsheet program (and its macro security) to run.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "dateedit.h"
#include "faerslur.h"
#include "maindoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "skraningarbok.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "windowhelpers.h"
#include "workbookwriter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

namespace bt = korvall::buildingtable;
using korvall::main::CommonDialog;

namespace {

const QString kSiaOpna = QStringLiteral("Excel (*.xlsm;*.xlsx;*.xls)|*.xlsm;*.xlsx;*.xls|Allt (*.*)|*.* ");
const QString kSiaVista = QStringLiteral("Excel (*.xlsm;*.xlsx)|*.xlsm;*.xlsx|Allt (*.*)|*.* ");
constexpr int kStopp = 16;
constexpr int kAdvorun = 48;

// What a file dialog left when nothing was chosen: the pattern it started from.
bool ekkertValid(const QString &nafn)
{
    return nafn.trimmed().isEmpty() || nafn.contains(QLatin1Char('*'));
}

bool samaSkra(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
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

// A tab selected as the user selects it; one already selected runs its handler
// all the same, since the point is to reload its grid.
template <typename Handler>
void veljaFlipa(QTabWidget *flipar, int numer, Handler &&handler)
{
    if (flipar->currentIndex() == numer)
        handler(numer);
    else
        flipar->setCurrentIndex(numer);
}

} // namespace

void frmNyRein::endurhladaFyrirBok()
{
    Stjornur &s = *c;
    const int var = s.tabLysing->currentIndex();
    const auto lysing = [this](int t) { tabLysing_Click(t); };
    veljaFlipa(s.tabLysing, 0, lysing);
    veljaFlipa(s.tabLysing, 1, lysing);
    veljaFlipa(s.tabEin, 1, [this](int t) { tabEin_Click(t); });
    // Tab 2 shows the spaces' sizes again, which reloads them.
    veljaFlipa(s.tabLysing, 2, lysing);
    veljaFlipa(s.tabLysing, 3, lysing);
    veljaFlipa(s.tabLysing, 4, lysing);
    s.tabLysing->setCurrentIndex(var);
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
    CommonDialog *gluggi = skraargluggi();
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Opna skrá"), windowTitle());
        return QString();
    }
    gluggi->DialogTitle = hesthus ? QStringLiteral("Opna nýja skráningartöflu til að skrifa í (Ath. verður að vera "
                                                   "fyrir hesthús)")
                                  : QStringLiteral("Opna nýja skráningartöflu til að skrifa í");
    gluggi->DefaultExt = QStringLiteral(".xlsm");
    gluggi->Filter = kSiaOpna;
    gluggi->FileName = QStringLiteral("*.xlsm");
    gluggi->CancelError = false;
    gluggi->ShowOpen();
    const QString valin = gluggi->FileName;
    if (ekkertValid(valin)) {
        SynaSkilabod(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"), 0);
        return QString();
    }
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
    endurhladaFyrirBok();
    const bool hesthus = s.optRegla[3]->isChecked();
    const QString snid = snidmatTilAdSkrifa(hesthus);
    if (snid.isEmpty())
        return;

    SetjaStundaglas();
    const auto villa = [](const QString &texti) {
        FelaStundaglas();
        SkrifaStodulinu(QString());
        SynaSkilabod(texti, kStopp);
    };
    korvall::WorkbookWriter bok;
    if (const QString ekki = bt::afritaSnidmat(snid, bok); !ekki.isEmpty()) {
        villa(ekki);
        return;
    }
    const auto skrifa = [&bok](const QList<bt::Bokarholf> &holf) { bt::skrifaHolf(bok, holf); };

    bt::Forsida forsida;
    forsida.heiti = s.labHeiti->text();
    forsida.birtLandnr = s.labLandnr->text();
    forsida.mhlnr = s.labMhlnr->text();
    forsida.kennitala = bt::kennitalaSkrasetjara();
    forsida.dags = s.datSkranDags->date();
    forsida.dagsTexti = s.datSkranDags->text();
    skrifa(bt::forsidufaerslur(forsida));
    korvall::writeStatusProgress(QStringLiteral("Sendi Matshluta"));
    skrifa(bt::matshlutafaerslur(*s.sprMannv));
    korvall::writeStatusProgress(QStringLiteral("Sendi Hæðir"));
    skrifa(bt::haedafaerslur(*s.sprHaed));
    korvall::writeStatusProgress(QStringLiteral("Sendi Sameign sumra"));
    skrifa(bt::sameignarfaerslur(*s.sprSumir));
    korvall::writeStatusProgress(QStringLiteral("Sendi Athugasemdir"));
    skrifa(bt::athugasemdafaerslur(*s.sprAth));
    korvall::writeStatusProgress(QStringLiteral("Sendi Einingar"));
    skrifa(bt::einingafaerslur(*s.sprEiningar[0], [](int rod) {
        if (gRofiDebug != 0)
            korvall::writeStatusProgress(QStringLiteral("Sendi Einingar (%1)").arg(rod));
    }));
    SkrifaStodulinu(QString());
    FelaStundaglas();

    CommonDialog *gluggi = skraargluggi();
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Vista skrá"), windowTitle());
        return;
    }
    const QString endir = bt::medFjolvum(snid) ? QStringLiteral(".xlsm") : QStringLiteral(".xlsx");
    gluggi->DialogTitle = QStringLiteral("Skrifa skráningartöflu ") + s.labHeiti->text().left(4) + endir;
    gluggi->DefaultExt = endir;
    gluggi->Filter = kSiaVista;
    gluggi->FileName = bt::tillagaAdNafni(s.labHeiti->text(), endir);
    gluggi->CancelError = true;
    if (gluggi->ShowSave() == CommonDialog::cdlCancel) {
        SynaSkilabod(QStringLiteral("Skráning ekki skrifuð"), 0);
        return;
    }
    const QString nafn = gluggi->FileName;
    // The template itself is never written over.
    if (ekkertValid(nafn) || samaSkra(nafn, snid)) {
        SynaSkilabod(QStringLiteral("Vantar nafn á excelskjal til að skrifa skráninguna í"), 0);
        return;
    }
    // Macros only in a file whose name says it holds them; the spreadsheet program
    // refuses an .xlsx that carries any.
    if (!bt::medFjolvum(nafn))
        bok.setMacroProject(QByteArray());
    if (!bok.save(nafn)) {
        SynaSkilabod(QStringLiteral("Skráningin var ekki skrifuð í %1: %2").arg(nafn, bok.errorString()), kStopp);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(nafn).absoluteFilePath())))
        SynaSkilabod(QStringLiteral("Skráningin var skrifuð í %1 en töflureiknir opnaði hana ekki").arg(nafn),
                     kAdvorun);
}
