/*
 * Runs one making of the allocated-number list, either to a printer or as text in a modal preview.
 * The run's data sits in a local record that a file-wide pointer names while the run lasts, which
 * is how the head and origin functions find it. The head comes first, then each listed property
 * followed by its origins, and the result is printed or shown at the end. Printing from the
 * preview starts a second run inside the first, so the pointer is saved and put back.
 */
#include "uthlutun.h"

#include "faerslur.h"
#include "frmprentun.h"
#include "gridprinter.h"
#include "lookups.h"
#include "maindoors.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "statusline.h"
#include "uthlutunargluggi.h"
#include "uthlutunarlisti.h"
#include "uthlutunarsidur.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace korvall::properties {

namespace {

// One making of the list, from PrentaUthlutun until it returns; the preview's
// "&Prenta" makes a printer run while a screen run waits on its preview.
struct Keyrsla
{
    int hamur = UthlutunSkjar;
    QString birtLandnr;
    UthlutunarGluggi *kallari = nullptr;
    std::unique_ptr<QPrinter> prentari;
    // Built with a plain pointer to prentari. Members are destroyed in reverse order, so declaring
    // it after the printer makes it go first.
    std::unique_ptr<Uthlutunarsidur> sidur;
    std::unique_ptr<frmPrentun> forskodun;
    // Gathers the list's text in screen mode; it reaches the preview only when complete.
    QString texti;
};

// Null when no run is under way; the head and origin functions then do nothing.
Keyrsla *s_keyrsla = nullptr;

// Names the current run and restores the one before on every way out. When a printer run B starts
// from the preview of screen run A, the pointer goes A, B and back to A.
class KeyrsluVordur
{
public:
    explicit KeyrsluVordur(Keyrsla *k) : m_fyrri(s_keyrsla) { s_keyrsla = k; }
    ~KeyrsluVordur() { s_keyrsla = m_fyrri; }
    KeyrsluVordur(const KeyrsluVordur &) = delete;
    KeyrsluVordur &operator=(const KeyrsluVordur &) = delete;

private:
    Keyrsla *m_fyrri;
};

QString notandi()
{
    QWidget *adal = korvall::mainWindow();
    // The text is read as a property by name, so the panel may be of any widget class that has
    // one. A missing window or panel gives an empty user.
    QWidget *panel = adal ? adal->findChild<QWidget *>(QStringLiteral("panNot")) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

QString lodarheiti()
{
    korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    return hub && hub->txtPLodNafn() ? hub->txtPLodNafn()->text() : QString();
}

UthlutunarHaus hausgogn(const Keyrsla &k)
{
    UthlutunarHaus h;
    h.dagsetning = uthlutunarDagsetning(QDateTime::currentDateTime());
    h.notandi = notandi();
    h.birtLandnr = k.birtLandnr;
    h.sveitarfelag = k.kallari ? k.kallari->sveitarfelag() : QString();
    h.stadfang = lodarheiti();
    return h;
}

// The program's printer, or the one the settings name when it is installed.
std::unique_ptr<QPrinter> prentari()
{
    std::unique_ptr<QPrinter> p = korvall::systemPrinter();
    // A printer set to write a file keeps its settings, and a name that is not installed is
    // ignored, leaving the printer as systemPrinter gave it.
    if (p && p->outputFormat() == QPrinter::NativeFormat
        && QPrinterInfo::availablePrinterNames().contains(gPrentari))
        p->setPrinterName(gPrentari);
    return p;
}

void prentvilla()
{
    SynaVillu(482, QStringLiteral("Printer error"));
}

// The preview's "&Prenta": the same list on the printer, with the calling window's
// land number and part and the preview's only-new. The unit-linking window lists every
// part: from it no part filter.
void prentaForskodun(const frmPrentun &forskodun)
{
    // The caller is looked up when the button is pressed. The cast gives null if there is no such
    // window or it does not offer the list's data, and nothing is printed.
    auto *kallari = dynamic_cast<UthlutunarGluggi *>(gOpidForm.data());
    if (!kallari)
        return;
    const QString mhl = kallari->gluggaheiti() == QLatin1String("frmTengjaFasteign") ? QString() : kallari->cmhl();
    PrentaUthlutun(kallari->birtLandnr(), mhl, UthlutunPrentari, forskodun.BaraNy != 0);
}

} // namespace

void PrentaUthlutun(const QString &birtLandnr, const QString &mhlSia, int hamur, bool baraNy)
{
    korvall::writeStatusProgress(QStringLiteral("Prenta Úthlutun matseininganúmera"));
    if (!PrentariValinn(korvall::main::doors().frmPrt))
        return;

    Keyrsla k;
    // Any mode other than UthlutunPrentari becomes screen mode, so the later tests need only tell
    // two cases apart.
    k.hamur = hamur == UthlutunPrentari ? UthlutunPrentari : UthlutunSkjar;
    k.birtLandnr = birtLandnr;
    k.kallari = dynamic_cast<UthlutunarGluggi *>(gOpidForm.data());
    // Must stand before the head is made, which finds the run through s_keyrsla. Being declared
    // after k, it is destroyed first, so the pointer never outlives the record.
    KeyrsluVordur vordur(&k);
    if (k.hamur == UthlutunPrentari) {
        k.prentari = prentari();
        if (!k.prentari) {
            prentvilla();
            SkrifaStodulinu(QStringLiteral("Listi ekki prentaður"));
            return;
        }
        k.prentari->setPageOrientation(QPageLayout::Portrait);
        k.prentari->setDocName(QStringLiteral("Úthlutun fasteignanúmera"));
        // Points times 20 are twips, the unit the page positions use: a width of 500 points
        // becomes 10000.
        const QRectF svaedi = k.prentari->pageLayout().paintRect(QPageLayout::Point);
        k.sidur = std::make_unique<Uthlutunarsidur>(svaedi.width() * 20, svaedi.height() * 20, k.prentari.get(),
                                                    gPropfont, gFixfont);
    } else {
        QWidget *eigandi = QApplication::activeModalWidget();
        if (!eigandi)
            eigandi = QApplication::activeWindow();
        k.forskodun = std::make_unique<frmPrentun>(eigandi);
        frmPrentun *forskodun = k.forskodun.get();
        // The captured pointer stays good because k owns the preview and lives until exec has
        // returned.
        forskodun->setPrentun([forskodun] { prentaForskodun(*forskodun); });
    }

    // Needs the pages or the preview made above, and returns without a head if they are absent. In
    // screen mode it assigns the text afresh, so it must come before any property line is
    // appended.
    PrentaHausUthlutunar(k.hamur);
    if (k.hamur == UthlutunPrentari)
        k.sidur->audLina();
    else
        k.forskodun->BaraNy = baraNy ? 1 : 0;

    // Without a calling window the list is empty and only the head comes out.
    const QList<UthlutunarGluggi::Eign> eignir = k.kallari ? k.kallari->fasteignir() : QList<UthlutunarGluggi::Eign>();
    for (const UthlutunarGluggi::Eign &e : eignir) {
        if (!aListann(e, baraNy, mhlSia))
            continue;
        // Takes the property line's position for the origins to follow; in screen mode it stays 0
        // and is not used.
        int y = 0;
        if (k.hamur == UthlutunPrentari)
            y = int(k.sidur->eign(e));
        else
            k.texti += eignarlina(e);
        PrentaUpprunaEignar(y, e.fastanumer, k.hamur);
    }

    if (k.hamur == UthlutunPrentari) {
        if (!k.sidur->prenta(*k.prentari))
            prentvilla();
    } else {
        k.forskodun->setTexti(k.texti);
        k.forskodun->exec();
    }
    SkrifaStodulinu(QStringLiteral("Prentun lokið"));
}

void PrentaHausUthlutunar(int hamur)
{
    Keyrsla *k = s_keyrsla;
    if (!k)
        return;
    UthlutunarHaus h = hausgogn(*k);
    if (hamur == UthlutunPrentari) {
        if (k->sidur)
            k->sidur->haus(h);
        return;
    }
    if (!k->forskodun)
        return;
    k->forskodun->setWindowTitle(QStringLiteral("Prentun fasteignanúmera"));
    k->forskodun->setEfni(QStringLiteral("Úthlutun fasteignanúmera"));
    h.slod = FaSlod(QStringLiteral("Nyfasteign"));
    k->texti = opnunartexti(h);
}

void PrentaUpprunaEignar(int &y, const QString &fastanumer, int hamur)
{
    Keyrsla *k = s_keyrsla;
    if (!k)
        return;
    // Fetched before the modes part, so both show the same origins. A refused request gives an
    // empty list.
    const QList<UpprunaEign> uppruni = SaekjaUpprunaEignir(fastanumer);
    if (hamur != UthlutunPrentari) {
        k->texti += upprunabalkur(uppruni);
        return;
    }
    if (!k->sidur)
        return;
    // The page works in fractions while the caller holds whole twips, so the position passes
    // through a double and its fraction is cut off on return.
    double stada = y;
    k->sidur->uppruni(stada, uppruni);
    y = int(stada);
}

} // namespace korvall::properties
