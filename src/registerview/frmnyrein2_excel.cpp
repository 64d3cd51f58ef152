// "Skrifa skráningu" of the register view: the register's table written over a copy of
// the registration workbook by the building table's writer (bokarskrif.h). The
// workbook's macros go along in an .xlsm copy for the user's spreadsheet program to
// run; none is run here.
#include "frmnyrein2.h"

#include "bokarskrif.h"
#include "linksetup.h"
#include "maindoors.h"
#include "textutils.h"
#include "workbookwriter.h"

#include <QTabWidget>

namespace bt = korvall::buildingtable;
using korvall::main::CommonDialog;

namespace {

const QString kSia = QStringLiteral("Excel (*.xls;*.xlsm)|*.xls;*.xlsm|Allt (*.*)|*.* ");
const QString kDovazu = QStringLiteral("dovazu.ini");
const QString kAlmennt = QStringLiteral("Almennt");
const QString kExcelTemp = QStringLiteral("ExcelTemp");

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
    const QString valin = bt::spyrjaUmSnidmat(
        skraargluggi(), gluggaheiti, QStringLiteral("Opna nýja skráningartöflu til að skrifa í"), kSia,
        [](const QString &nafn) { return nafn.trimmed().isEmpty() || nafn == QLatin1String("*.xlsm"); });
    if (valin.isEmpty())
        return QString();
    bt::geymaSnidmatIDovazu(kExcelTemp, valin);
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

    korvall::WorkbookWriter bok;
    if (!bt::skrifaToflu(bok, snid, c, bt::Utgafa::Skra))
        return;
    bt::vistaBok(skraargluggi(), windowTitle(), bok, snid, c, QStringLiteral(".xlsm"), kSia, [](const QString &nafn) {
        return nafn == QLatin1String("*.xlsm") || nafn == QLatin1String("*.xls") || nafn.trimmed().isEmpty();
    });
}
