// The controls of frmNyRein2: the building table's design as the register view has it
// (tofluutlit.h), and what only the view has: its marking of the register, and the
// division rules' frames and buttons, which do nothing here.
#include "frmnyrein2.h"

#include "commandbuttons.h"
#include "tofluutlit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace bt = korvall::buildingtable;
using bt::hnappur;
using bt::nytt;

void frmNyRein2::byggja()
{
    setObjectName(QStringLiteral("frmNyRein2"));
    setWindowTitle(QStringLiteral("Byggingahluti"));

    bt::byggjaHaus(this, c, bt::Utgafa::Skra);

    c.cmdSkrifaExcel =
        hnappur(this, QStringLiteral("cmdSkrifaExcel"), QStringLiteral("Skrifa skráningu"), 9600, 120, 1700);
    c.cmdSkrifaExcel->setToolTip(QStringLiteral("Skrifar skráningartöflu í Excel"));
    c.Text14 = nytt<QLineEdit>(this, QStringLiteral("Text14"), 7440, 500, 600, 285);
    c.Text14->hide();

    m_lbLF = bt::merki(this, QStringLiteral("lbLF"), QStringLiteral("Fasteignaskrá - Matsgrunnur"), 5580, 6160, 4200,
                       300);
    m_lbLF->setFont(bt::feitt(12));
    m_lbLF->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    c.Command2 = hnappur(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"), 9990, 6160, 1215);
    c.Command2->setToolTip(QStringLiteral("Loka skjámynd"));
    korvall::setCancelButton(c.Command2);

    bt::byggjaFlipa(this, c, bt::Utgafa::Skra);

    // The division rule, on the shared-ownership tab and the ownership tab; no loader
    // sets the first.
    const auto reglurammi = [this](QWidget *sida, const QString &nafn, std::initializer_list<int> numer) {
        auto *rammi = nytt<QGroupBox>(sida, nafn, 8160, 120, 2900, 1900);
        rammi->setTitle(QStringLiteral("Skiptiregla"));
        const char *textar[] = {"J = Jöfn skipti", "S = Eftir skiptarúmmáli", "P = Handskipt prósenta"};
        int i = 0;
        for (int n : numer) {
            auto *t = nytt<QRadioButton>(rammi, QStringLiteral("optRegla_%1").arg(n), 120, 300 + i * 330, 2650, 300);
            t->setText(QString::fromUtf8(textar[i]));
            c.optRegla[size_t(n)] = t;
            ++i;
        }
        return rammi;
    };
    m_SSFrame2 = reglurammi(c.tabLysing->widget(3), QStringLiteral("SSFrame2"), {5, 4, 3});

    // Tab 5: the part's division rule and two buttons that do nothing here.
    QWidget *eignir = c.tabLysing->widget(5);
    c.SSFrame1 = reglurammi(eignir, QStringLiteral("SSFrame1"), {0, 1, 2});
    c.butSkipta = hnappur(c.SSFrame1, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"), 120, 1350, 1300);
    c.butSkoda = hnappur(eignir, QStringLiteral("butSkoda"), QStringLiteral("Sk&oða"), 8160, 2200, 1200);
    c.butSkoda->setEnabled(false);
    c.butSkoda->hide();

    // At design the outer tab stands on the structures, each inner one on its first.
    c.tabLysing->setCurrentIndex(0);
    c.tabBygg->setCurrentIndex(0);
    c.tabEin->setCurrentIndex(0);
}

QWidget *frmNyRein2::lysingarreitur(const QString &name) const
{
    QWidget *sida = c.tabBygg->widget(1);
    return sida ? sida->findChild<QWidget *>(name) : nullptr;
}
