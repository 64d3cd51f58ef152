#include "bokarskrif.h"

#include "dateedit.h"
#include "faerslur.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "windowhelpers.h"
#include "workbookwriter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace korvall::buildingtable {

namespace {
constexpr int kStopp = 16;
constexpr int kAdvorun = 48;
} // namespace

bool samaSkra(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

bool skrifaToflu(korvall::WorkbookWriter &bok, const QString &snid, NyReinStjornur &s, Utgafa u)
{
    const bool skra = u == Utgafa::Skra;
    SetjaStundaglas();
    if (const QString ekki = afritaSnidmat(snid, bok); !ekki.isEmpty()) {
        FelaStundaglas();
        SkrifaStodulinu(QString());
        SynaSkilabod(ekki, kStopp);
        return false;
    }
    // Every cell written is kept, to read the workbook back against it.
    QList<Bokarholf> skrifad;
    const auto skrifa = [&bok, &skrifad](const QList<Bokarholf> &holf) {
        skrifaHolf(bok, holf);
        skrifad << holf;
    };

    Forsida forsida;
    forsida.heiti = s.labHeiti->text();
    forsida.birtLandnr = s.labLandnr->text();
    forsida.mhlnr = s.labMhlnr->text();
    forsida.kennitala = kennitalaSkrasetjara();
    forsida.dags = s.datSkranDags->date();
    forsida.dagsTexti = s.datSkranDags->text();
    skrifa(forsidufaerslur(forsida));
    korvall::writeStatusProgress(QStringLiteral("Sendi Matshluta"));
    skrifa(matshlutafaerslur(*s.sprMannv));
    korvall::writeStatusProgress(QStringLiteral("Sendi Hæðir"));
    skrifa(haedafaerslur(*s.sprHaed, skra));
    korvall::writeStatusProgress(QStringLiteral("Sendi Sameign sumra"));
    skrifa(sameignarfaerslur(*s.sprSumir));
    korvall::writeStatusProgress(QStringLiteral("Sendi Athugasemdir"));
    skrifa(athugasemdafaerslur(*s.sprAth));
    korvall::writeStatusProgress(QStringLiteral("Sendi Einingar"));
    std::function<void(int)> eftirRod;
    if (!skra)
        eftirRod = [](int rod) {
            if (gRofiDebug != 0)
                korvall::writeStatusProgress(QStringLiteral("Sendi Einingar (%1)").arg(rod));
        };
    skrifa(einingafaerslur(*s.sprEiningar[0], eftirRod));
    // What the import would read of it is what the register holds, or nothing is written.
    const QString aftur = lesinAftur(bok, skrifad);
    SkrifaStodulinu(QString());
    FelaStundaglas();
    if (!aftur.isEmpty()) {
        SynaSkilabod(QStringLiteral("Í skráningartöfluna %1 var ekkert skrifað: skráningin yrði ekki lesin aftur inn "
                                    "eins og skráin geymir hana. %2")
                         .arg(snid, aftur),
                     kStopp);
        return false;
    }
    return true;
}

void vistaOgOpna(korvall::WorkbookWriter &bok, const QString &nafn)
{
    // Macros only in a file whose name says it holds them; the spreadsheet program
    // refuses an .xlsx that carries any.
    if (!medFjolvum(nafn))
        bok.setMacroProject(QByteArray());
    // A file that cannot be written is said so, with its reason; nothing is opened.
    if (!bok.save(nafn)) {
        SynaSkilabod(QStringLiteral("Skráningin var ekki skrifuð í %1: %2").arg(nafn, bok.errorString()), kStopp);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(nafn).absoluteFilePath())))
        SynaSkilabod(QStringLiteral("Skráningin var skrifuð í %1 en töflureiknir opnaði hana ekki").arg(nafn),
                     kAdvorun);
}

} // namespace korvall::buildingtable
