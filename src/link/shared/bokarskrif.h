#pragma once
// "Skrifa skráningu" as both building-table windows do it: the template's sheets copied
// with their cells and formulas and the table written over them (skraningarbok.h says
// which value goes where), then the save dialog, the copy saved and handed to the
// user's spreadsheet program. The workbook's own macros are not run here but go along
// in an .xlsm copy, for the spreadsheet program (and its macro security) to run. The
// windows choose the template each by its own rule, and hand in the main window's
// common dialog (Gluggi: its properties and ShowOpen/ShowSave).
#include "frmnyreinstjornur.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "reportfiles.h"
#include "skraningarbok.h"

#include <QLabel>
#include <QString>

#include <functional>

namespace korvall {
class WorkbookWriter;
}

namespace korvall::buildingtable {

// Whether two paths name the same file.
bool samaSkra(const QString &a, const QString &b);

// Copies the template snid into bok and writes the table over it, each sheet's step on
// the status line. The register view writes every floor row as it stands; the working
// table tells each units row on the status line when debugging. False when the template would not do (the user has
// been told why).
bool skrifaToflu(korvall::WorkbookWriter &bok, const QString &snid, NyReinStjornur &s, Utgafa u);

// Saves bok as nafn (its macros only in a file whose name says it holds them) and has
// the desktop open it; what fails is told.
void vistaOgOpna(korvall::WorkbookWriter &bok, const QString &nafn);

// What a file dialog left when nothing was chosen, by each window's rule.
using EkkertValid = std::function<bool(const QString &nafn)>;

// The open dialog for a template to write into: the chosen path, or empty when there is
// none (the user has been told). gluggaheiti titles the box of a dialog not yet there.
template <typename Gluggi>
QString spyrjaUmSnidmat(Gluggi *gluggi, const QString &gluggaheiti, const QString &titill, const QString &sia,
                        const EkkertValid &ekkertValid)
{
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Opna skrá"), gluggaheiti);
        return QString();
    }
    gluggi->DialogTitle = titill;
    gluggi->DefaultExt = QStringLiteral(".xlsm");
    gluggi->Filter = sia;
    gluggi->FileName = QStringLiteral("*.xlsm");
    gluggi->CancelError = false;
    gluggi->ShowOpen();
    const QString valin = gluggi->FileName;
    if (ekkertValid(valin)) {
        SynaSkilabod(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"), 0);
        return QString();
    }
    return valin;
}

// The save dialog for the written workbook, named after the part (labHeiti) with the
// extension endir in the documents folder, then the copy saved and opened. The template itself is never
// written over.
template <typename Gluggi>
void vistaBok(Gluggi *gluggi, const QString &gluggaheiti, korvall::WorkbookWriter &bok, const QString &snid,
              const NyReinStjornur &s, const QString &endir, const QString &sia, const EkkertValid &ekkertValid)
{
    if (!gluggi) {
        korvall::windowNotYetAvailable(QStringLiteral("Vista skrá"), gluggaheiti);
        return;
    }
    const QString heiti = s.labHeiti->text();
    gluggi->DialogTitle = QStringLiteral("Skrifa skráningartöflu ") + heiti.left(4) + endir;
    gluggi->DefaultExt = endir;
    gluggi->Filter = sia;
    // Proposed in the user's documents folder (the demo's own folder under the demo),
    // not wherever the program happened to start.
    const QString mappa = korvall::documentsFolder();
    gluggi->FileName = mappa.isEmpty() ? tillagaAdNafni(heiti, endir)
                                       : mappa + QLatin1Char('/') + tillagaAdNafni(heiti, endir);
    gluggi->CancelError = true;
    if (gluggi->ShowSave() == Gluggi::cdlCancel) {
        SynaSkilabod(QStringLiteral("Skráning ekki skrifuð"), 0);
        return;
    }
    const QString nafn = gluggi->FileName;
    if (ekkertValid(nafn) || samaSkra(nafn, snid)) {
        SynaSkilabod(QStringLiteral("Vantar nafn á excelskjal til að skrifa skráninguna í"), 0);
        return;
    }
    vistaOgOpna(bok, nafn);
}

} // namespace korvall::buildingtable
