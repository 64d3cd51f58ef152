// The list into a new workbook: "Listi" with the rows and the legend, "Samtölur
// notanda" with a row per tally and the sums. Values only; the file gets a new name of
// its own in the user's temporary folder and opens in the desktop's spreadsheet
// program, where the user saves it where they like.
#include "frmafhendingar.h"

#include "afhendingalistimodel.h"
#include "faerslur.h"
#include "messages.h"
#include "msgbox.h"
#include "nyvinnubok.h"
#include "statusline.h"
#include "windowhelpers.h"
#include "workbookwriter.h"

#include <QFile>

using namespace korvall::delivery;

void frmAfhendingar::AfhendingarExcel()
{
    if (m_listi->count() == 0)
        return;
    m_talning.clear();
    korvall::writeStatusProgress(QStringLiteral("Prenta afhendingarlista"));
    SetjaStundaglas();

    korvall::WorkbookWriter bok;
    const int listi = bok.addSheet(QStringLiteral("Listi"));
    const QStringList haus = {QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("sv.nr."),
                              QStringLiteral("Dags"),     QStringLiteral("Lýsing"), QStringLiteral("Flokk"),
                              QStringLiteral("Efj.")};
    for (int c = 0; c < haus.size(); ++c)
        bok.setText(listi, 1, c + 1, haus.at(c));
    int r = 1;
    for (int i = 0; i < m_listi->count(); ++i) {
        const AfhendingarRod rod = m_listi->rod(i);
        ++r;
        bok.setText(listi, r, 1, rod[kLandeign]);
        bok.setText(listi, r, 2, rod[kHeiti]);
        bok.setText(listi, r, 3, rod[kSvfel]);
        bok.setTypedText(listi, r, 4, rod[kDags]);
        bok.setText(listi, r, 5, linubrotIBil(rod[kLysing]));
        bok.setText(listi, r, 6, flokkurMedMerki(rod));
        bok.setTypedText(listi, r, 7, rod[kEfj]);
        m_talning.TeljaFlokk(rod);
    }
    bok.setText(listi, ++r, 1, QStringLiteral("Skýringar:"));
    bok.setText(listi, ++r, 1, QStringLiteral("Flokkun með * eru afhendingar, en staðfestingar án *"));
    bok.setText(listi, ++r, 1, QStringLiteral("Flokkar á þessum lista eru:"));
    for (const QString &kodi : m_talning.FlokkarIlista())
        bok.setText(listi, ++r, 1, skyringarlina(FaFlokkaskyringu(m_Flokkaskyringar, kodi)));

    const int samtolur = bok.addSheet(QStringLiteral("Samtölur notanda"));
    r = 1;
    bok.setText(samtolur, r, 2, QStringLiteral("Flokkur"));
    bok.setText(samtolur, r, 3, QStringLiteral("Fjöldi"));
    bok.setText(samtolur, r, 4, QStringLiteral("Afhent"));
    bok.setText(samtolur, r, 5, QStringLiteral("Staðf."));
    for (const clsTeljari &t : m_talning.Teljarar().items()) {
        ++r;
        bok.setText(samtolur, r, 2, t.key);
        // The count is the program's own whole number: a number the sheet can add.
        bok.setNumber(samtolur, r, 3, double(t.Gildi.trimmed().toLongLong()));
        bok.setText(samtolur, r, erAfhending(t.SubKey) ? 4 : 5, QStringLiteral("X"));
    }
    const AfhendingaTalning::Samtolur s = m_talning.samtolur();
    ++r;
    bok.setText(samtolur, r, 1, QStringLiteral("Samtals:"));
    bok.setNumber(samtolur, r, 3, double(s.allt));
    bok.setNumber(samtolur, r, 4, double(s.afhent));
    bok.setNumber(samtolur, r, 5, double(s.stadfest));
    m_talning.clear();

    // One box for a workbook that cannot be written, and the export stops there.
    const QString slod = korvall::nyVinnubokarslod(windowTitle());
    const auto mistokst = [](const QString &texti) {
        SynaVillu(75, texti);
        SkrifaStodulinu(QString());
        FelaStundaglas();
    };
    if (slod.isEmpty()) {
        mistokst(QStringLiteral("Engin ný skrá fékkst fyrir vinnubókina í bráðabirgðamöppunni"));
        return;
    }
    if (!bok.save(slod)) {
        const QString astaeda = bok.errorString();
        QFile::remove(slod);
        mistokst(QStringLiteral("Vinnubókin var ekki skrifuð í %1: %2").arg(slod, astaeda));
        return;
    }
    FelaStundaglas();
    korvall::opnaIForriti(slod, this);
}
