// "Skrifa skráningu" of the register view: the register's table written over a copy of
// the registration workbook by the building table's writer. The workbook's macros go
// along in an .xlsm copy for the user's spreadsheet program to run; none is run here.
#include "frmnyrein2.h"

#include "dateedit.h"
#include "faerslur.h"
#include "linksetup.h"
#include "maindoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "paths.h"
#include "profile.h"
#include "skraningarbok.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "windowhelpers.h"
#include "workbookwriter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>

namespace bt = korvall::buildingtable;
using korvall::main::CommonDialog;

namespace {

const QString kSia = QStringLiteral("Excel (*.xls;*.xlsm)|*.xls;*.xlsm|Allt (*.*)|*.* ");
const QString kDovazu = QStringLiteral("dovazu.ini");
const QString kAlmennt = QStringLiteral("Almennt");
const QString kExcelTemp = QStringLiteral("ExcelTemp");
constexpr int kStopp = 16;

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

// The template: dovazu.ini's, else the user's choice, kept there for the next time.
// Empty when there is none (the user has been told).
QString snidmat(const QString &gluggaheiti)
{
    const QString geymd = LesaIni(kDovazu, kAlmennt, kExcelTemp).trimmed();
    if (korvall::iniValueKnown(geymd) && ErSkraTil(geymd))
        return geymd;
    CommonDialog *gluggi = skraargluggi();
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Opna skrá"), gluggaheiti);
        return QString();
    }
    gluggi->DialogTitle = QStringLiteral("Opna nýja skráningartöflu til að skrifa í");
    gluggi->DefaultExt = QStringLiteral(".xlsm");
    gluggi->Filter = kSia;
    gluggi->FileName = QStringLiteral("*.xlsm");
    gluggi->CancelError = false;
    gluggi->ShowOpen();
    const QString valin = gluggi->FileName;
    if (valin.trimmed().isEmpty() || valin == QLatin1String("*.xlsm")) {
        SynaSkilabod(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"), 0);
        return QString();
    }
    korvall::writeProfileString(korvall::findFileNoCase(FaWindowsMoppu(), kDovazu), kAlmennt, kExcelTemp, valin);
    return valin;
}

} // namespace

void frmNyRein2::cmdSkrifaExcel_Click()
{
    // The tabs the workbook takes, walked so that their loaders read the register; a
    // tab already shown is not read again.
    const int var = c.tabLysing->currentIndex();
    c.tabLysing->setCurrentIndex(0);
    c.tabLysing->setCurrentIndex(1);
    c.tabEin->setCurrentIndex(1);
    for (int t : {2, 3, 4})
        c.tabLysing->setCurrentIndex(t);
    c.tabLysing->setCurrentIndex(var);

    const QString snid = snidmat(windowTitle());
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
    forsida.heiti = c.labHeiti->text();
    forsida.birtLandnr = c.labLandnr->text();
    forsida.mhlnr = c.labMhlnr->text();
    forsida.kennitala = bt::kennitalaSkrasetjara();
    forsida.dags = c.datSkranDags->date();
    forsida.dagsTexti = c.datSkranDags->text();
    skrifa(bt::forsidufaerslur(forsida));
    korvall::writeStatusProgress(QStringLiteral("Sendi Matshluta"));
    skrifa(bt::matshlutafaerslur(*c.sprMannv));
    korvall::writeStatusProgress(QStringLiteral("Sendi Hæðir"));
    skrifa(bt::haedafaerslur(*c.sprHaed, true));
    korvall::writeStatusProgress(QStringLiteral("Sendi Sameign sumra"));
    skrifa(bt::sameignarfaerslur(*c.sprSumir));
    korvall::writeStatusProgress(QStringLiteral("Sendi Athugasemdir"));
    skrifa(bt::athugasemdafaerslur(*c.sprAth));
    korvall::writeStatusProgress(QStringLiteral("Sendi Einingar"));
    skrifa(bt::einingafaerslur(*c.sprEiningar[0], {}, true));
    SkrifaStodulinu(QString());
    FelaStundaglas();

    CommonDialog *gluggi = skraargluggi();
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Vista skrá"), windowTitle());
        return;
    }
    const QString fjogur = c.labHeiti->text().left(4);
    gluggi->DialogTitle = QStringLiteral("Skrifa skráningartöflu ") + fjogur + QStringLiteral(".xlsm");
    gluggi->DefaultExt = QStringLiteral(".xlsm");
    gluggi->Filter = kSia;
    gluggi->FileName = bt::tillagaAdNafni(c.labHeiti->text(), QStringLiteral(".xlsm"));
    gluggi->CancelError = true;
    if (gluggi->ShowSave() == CommonDialog::cdlCancel) {
        SynaSkilabod(QStringLiteral("Skráning ekki skrifuð"), 0);
        return;
    }
    const QString nafn = gluggi->FileName;
    // The template itself is never written over.
    if (nafn == QLatin1String("*.xlsm") || nafn == QLatin1String("*.xls") || nafn.trimmed().isEmpty()
        || samaSkra(nafn, snid)) {
        SynaSkilabod(QStringLiteral("Vantar nafn á excelskjal til að skrifa skráninguna í"), 0);
        return;
    }
    if (!bt::medFjolvum(nafn))
        bok.setMacroProject(QByteArray());
    // A file that cannot be written is said so, with its reason; nothing is opened.
    if (!bok.save(nafn)) {
        SynaSkilabod(QStringLiteral("Skráningin var ekki skrifuð í %1: %2").arg(nafn, bok.errorString()), kStopp);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(nafn).absoluteFilePath())))
        SynaSkilabod(QStringLiteral("Skráningin var skrifuð í %1 en töflureiknir opnaði hana ekki").arg(nafn), 48);
}
