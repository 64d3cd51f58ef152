// The controls of frmNyRein: the table's design (tofluutlit.h) and what only the working
// table has, its buttons. The window's resize rules move them from here on.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "commandbuttons.h"
#include "tofluutlit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace bt = korvall::buildingtable;
using bt::hnappur;
using bt::nytt;

// Builds the window's controls once and stores their pointers in the shared control set, through
// which the loaders and event code reach them later. The header comes first, then the window's own
// command buttons, then the tabs, and last the controls that sit on tab pages, since those pages
// must exist before they can be parents. Qt's default Tab order follows creation order, so moving
// a block can also change how the keyboard walks the window.
void frmNyRein::byggja()
{
    Stjornur &s = *c;
    setObjectName(QStringLiteral("frmNyRein"));
    setWindowTitle(QStringLiteral("Byggingahluti"));

    bt::byggjaHaus(this, s, bt::Utgafa::Tafla);

    // The numbers are left, top and width: this button ends at 7440 + 1300 = 8740, and the next
    // starts at 8820.
    s.Command1[0] = hnappur(this, QStringLiteral("Command1_0"), QStringLiteral("&Opna Excel"), 7440, 60, 1300);
    s.Command1[0]->setToolTip(QStringLiteral("Opna skráningartöflu í Excel"));
    s.Command1[1] = hnappur(this, QStringLiteral("Command1_1"), QStringLiteral("E&xcel gögn"), 8820, 60, 1300);
    s.Command1[1]->setToolTip(QStringLiteral("Sækja skráningartölfu í Excel"));
    s.Command3 = hnappur(this, QStringLiteral("Command3"), QStringLiteral("&Reikna"), 10200, 60, 1100);
    s.Command3->setToolTip(QStringLiteral("Reikna summur, mynda samantekt og eignir"));
    s.cmdSkrifaExcel = hnappur(this, QStringLiteral("cmdSkrifaExcel"), QStringLiteral("Skrifa skráningu"), 7440, 500,
                               1700);
    s.cmdSkrifaExcel->setToolTip(QStringLiteral("Skrifar skráningartöflu í Excel"));
    s.cmdSkrifaExcel->hide();
    s.Text14 = nytt<QLineEdit>(this, QStringLiteral("Text14"), 9300, 500, 600, 285);
    s.Text14->hide();

    s.skraningILF = hnappur(this, QStringLiteral("skraningILF"), QStringLiteral("Skoða í Fasteignaskrá"), 7890, 6160,
                            2050);
    s.Command2 = hnappur(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"), 9990, 6160, 1215);
    korvall::setCancelButton(s.Command2);

    bt::byggjaFlipa(this, s, bt::Utgafa::Tafla);

    // The description's confirmation.
    s.butMannv = hnappur(s.tabBygg->widget(1), QStringLiteral("butMannv"), QStringLiteral("Stað&festa"), 5000, 3480,
                         1300);
    s.butMannv->setToolTip(QStringLiteral("Staðfesta breytingar"));

    // Tab 3: the division rule of shared ownership.
    QWidget *sameign = s.tabLysing->widget(3);
    s.SSFrame1 = nytt<QGroupBox>(sameign, QStringLiteral("SSFrame1"), 8160, 120, 2900, 2300);
    s.SSFrame1->setTitle(QStringLiteral("Skiptiregla"));
    // The order is a contract: FaSamSum uses the index it gets from skiptiregla to pick the button
    // to check, so a text moved here would show the wrong rule.
    const char *reglur[] = {"J = Jöfn skipti", "S = Eftir skiptarúmmáli", "P = Handskipt prósenta", "H = Hesthús"};
    // Tops run 300, 630, 960 and 1290; the last button ends at 1590, above butSkipta at 1700.
    for (int i = 0; i < 4; ++i) {
        // Sharing SSFrame1 as parent makes the radio buttons exclusive in Qt, so checking one
        // clears the others.
        s.optRegla[size_t(i)] =
            nytt<QRadioButton>(s.SSFrame1, QStringLiteral("optRegla_%1").arg(i), 120, 300 + i * 330, 2650, 300);
        s.optRegla[size_t(i)]->setText(QString::fromUtf8(reglur[i]));
    }
    s.butSkipta = hnappur(s.SSFrame1, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"), 120, 1700, 1300);

    // Tab 5: the ownership parts' buttons.
    QWidget *eignir = s.tabLysing->widget(5);
    s.butMatsnr = hnappur(eignir, QStringLiteral("butMatsnr"), QStringLiteral("&Nýtt matsnr."), 9700, 4130, 1500);
    s.butUppgj = hnappur(eignir, QStringLiteral("butUppgj"), QStringLiteral("&Uppgjör"), 8400, 4130, 1200);
    s.butSkoda = hnappur(eignir, QStringLiteral("butSkoda"), QStringLiteral("Sk&oða"), 7100, 4130, 1200);
    s.buttVott = hnappur(eignir, QStringLiteral("buttVott"), QStringLiteral("Fasteignir"), 5800, 4130, 1200);
    for (QPushButton *b : {s.butSkoda, s.butUppgj, s.butMatsnr}) {
        // Disabled as well as hidden, so showing one of these is not enough: it must also be
        // enabled before it takes a click.
        b->setEnabled(false);
        b->hide();
    }
    // Only hidden, not disabled, so showing it is enough to make it usable.
    s.buttVott->hide();

    // The third tab, and the first of each inner tab, are selected at design; the
    // structures' inner tab stands on the description.
    s.tabLysing->setCurrentIndex(2);
    // Page 1 also holds butMannv, and spyrjaUmBreytingu returns to this index before asking about
    // unsaved changes.
    s.tabBygg->setCurrentIndex(1);
    s.tabEin->setCurrentIndex(0);
}
