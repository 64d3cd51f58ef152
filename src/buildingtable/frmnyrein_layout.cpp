// The controls of frmNyRein and their design: places in twips, captions, tooltips and
// the grids' columns. The window's resize rules move them from here on.
#include "frmnyrein.h"
#include "frmnyreinstjornur.h"

#include "cellformat.h"
#include "commandbuttons.h"
#include "dateedit.h"
#include "faerslur.h"
#include "inputedit.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "twips.h"
#include "upphafsstada.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

using korvall::CellFormat;
using korvall::SpreadGrid;
using korvall::fromTwips;
namespace bt = korvall::buildingtable;

namespace {

template <typename T>
T *nytt(QWidget *foreldri, const QString &nafn, int vinstri, int efst, int breidd, int haed)
{
    auto *w = new T(foreldri);
    w->setObjectName(nafn);
    w->setGeometry(fromTwips(vinstri), fromTwips(efst), fromTwips(breidd), fromTwips(haed));
    return w;
}

QLabel *merki(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd,
              int haed = 240)
{
    auto *l = nytt<QLabel>(foreldri, nafn, vinstri, efst, breidd, haed);
    l->setText(texti);
    return l;
}

QPushButton *hnappur(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst,
                     int breidd, int haed = 375)
{
    auto *b = nytt<QPushButton>(foreldri, nafn, vinstri, efst, breidd, haed);
    b->setText(texti);
    return b;
}

QFont feitt(double stig)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(stig);
    f.setBold(true);
    return f;
}

const QColor kLjosgult(255, 255, 192);

// A grid of the design: its columns' heads, widths and kinds, and its rows.
SpreadGrid *grind(QWidget *foreldri, const QString &nafn, int dalkar, int rodir)
{
    auto *g = new SpreadGrid(foreldri);
    g->setObjectName(nafn);
    g->setMaxCols(dalkar);
    g->setMaxRows(rodir);
    g->setRowHeadWidth(0);
    return g;
}

void dalkur(SpreadGrid *g, int d, const QString &haus, double breidd, const CellFormat &snid)
{
    g->setHeadText(d, haus);
    g->setColWidth(d, breidd);
    g->setColumnFormat(d, snid);
}

CellFormat texti(int lengd, Qt::Alignment jofnun = Qt::AlignLeft, bool hastafir = false)
{
    CellFormat f = CellFormat::text(lengd);
    f.align = jofnun | Qt::AlignVCenter;
    f.upperCase = hastafir;
    return f;
}

CellFormat tala(int heil, int aukastafir, bool thusund = false)
{
    double hamark = 1;
    for (int i = 0; i < heil; ++i)
        hamark *= 10;
    hamark -= 1.0 / (aukastafir > 0 ? std::pow(10.0, aukastafir) : 1.0);
    CellFormat f = CellFormat::number(aukastafir, -hamark, hamark, thusund);
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

CellFormat heiltala(double minnst, double mest, Qt::Alignment jofnun = Qt::AlignRight)
{
    CellFormat f = CellFormat::integer(minnst, mest);
    f.align = jofnun | Qt::AlignVCenter;
    return f;
}

CellFormat grima(const QString &m)
{
    CellFormat f = CellFormat::masked(m);
    f.align = Qt::AlignCenter;
    return f;
}

CellFormat listi(const QStringList &atridi)
{
    return CellFormat::combo(atridi);
}

// The heads and kinds of the two space grids (the units and the summary).
void einingadalkar(SpreadGrid *g, bool samantekt)
{
    using namespace bt::EinCol;
    const char *hausar[] = {"Lokun", "Rými", "Notkun", "Fl.", "Eign", "Botnflötur", "Milliflötur", "Stigar", "Op",
                            "Brúttóflötur", "Flötur sh<1,8", "Salarh. min", "Salarh. max", "Br. rúmmál",
                            "Nettóflötur", "Birt flatarmál", "Reiknitala skiptarrúmm.", "Skipta- rúmmál"};
    const double breiddir[] = {6, 6, 16, 4, 6, 11, 11, 8, 7, 12, 10, 8, 8, 10, 11, 10, 12, 10};
    for (int d = 1; d <= Count; ++d) {
        CellFormat f;
        if (samantekt) {
            const int lengdir[] = {1, 5, 256, 1, 5};
            if (d <= Eign)
                f = texti(lengdir[d - 1]);
            else if (d == 12 || d == 13 || d == 17)
                f = tala(3, 2);
            else if (d == 18)
                f = tala(6, 3);
            else
                f = tala(6, 1);
        } else if (d == Lokun) {
            f = listi({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                       QStringLiteral(" ")});
        } else if (d == Rymi) {
            f = texti(5, Qt::AlignHCenter);
        } else if (d == Notkun) {
            f = texti(20);
        } else if (d == Fl) {
            f = listi(QStringLiteral("N U T B F V S I L H G").split(u' ') << QStringLiteral(" "));
        } else if (d == Eign) {
            f = texti(5, Qt::AlignHCenter, true);
        } else if (d == 12 || d == 13 || d == 17) {
            f = tala(5, 2);
        } else if (d == 18) {
            f = tala(6, 3, true);
        } else {
            f = tala(7, 1);
        }
        dalkur(g, d, QString::fromUtf8(hausar[d - 1]), breiddir[d - 1], f);
    }
    if (!samantekt)
        for (int d = Lokun; d <= Eign; ++d)
            g->gridModel()->setColumnBackColor(d, kLjosgult);
    g->setHeadLines(2);
}

} // namespace

void frmNyRein::byggja()
{
    Stjornur &s = *c;
    setObjectName(QStringLiteral("frmNyRein"));
    setWindowTitle(QStringLiteral("Byggingahluti"));

    // --- The header.
    s.fraHaus = nytt<QGroupBox>(this, QStringLiteral("fraHaus"), 120, 0, 7200, 960);
    s.labHeiti = merki(s.fraHaus, QStringLiteral("labHeiti"), QString(), 120, 150, 4000, 330);
    s.labHeiti->setFont(feitt(13.5));
    s.labHeiti->setToolTip(QStringLiteral("Heiti lóðar"));
    s.Label4 = merki(s.fraHaus, QStringLiteral("Label4"), QStringLiteral("Landeignanúmer:"), 120, 520, 1560);
    s.Label4->setToolTip(QStringLiteral("Landeignanúmer lóðar"));
    s.labLandnr = merki(s.fraHaus, QStringLiteral("labLandnr"), QString(), 1720, 490, 1500, 300);
    s.labLandnr->setFont(feitt(12));
    s.labLandnr->setToolTip(QStringLiteral("Landeignanúmer lóðar"));
    s.Label5 = merki(s.fraHaus, QStringLiteral("Label5"), QStringLiteral("Mhl. númer:"), 3300, 520, 1200);
    s.Label5->setToolTip(QStringLiteral("Númer matshluta"));
    s.labMhlnr = merki(s.fraHaus, QStringLiteral("labMhlnr"), QString(), 4520, 490, 500, 300);
    s.labMhlnr->setFont(feitt(12));
    s.labMhlnr->setToolTip(QStringLiteral("Númer matshluta"));
    s.labSveit = merki(s.fraHaus, QStringLiteral("labSveit"), QString(), 5060, 490, 2100, 300);
    s.labSveit->setFont(feitt(12));
    s.labSveit->setToolTip(QStringLiteral("Sveitarfélag"));
    s.Label2 = merki(s.fraHaus, QStringLiteral("Label2"), QStringLiteral("Dags. skráningartöflu"), 3700, 190, 2140);
    s.datSkranDags = nytt<korvall::DateEdit>(s.fraHaus, QStringLiteral("datSkranDags"), 5880, 130, 1260, 285);
    s.labHeinum = merki(s.fraHaus, QStringLiteral("labHeinum"), QString(), 120, 760, 900);
    s.labHeinum2 = merki(s.fraHaus, QStringLiteral("labHeinum2"), QString(), 1100, 760, 900);
    s.labHeinum->hide();
    s.labHeinum2->hide();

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

    // --- The outer tabs.
    s.tabLysing = nytt<QTabWidget>(this, QStringLiteral("tabLysing"), 120, 1000, 11315, 5110);
    s.tabLysing->setToolTip(QStringLiteral("Einingastærðir"));
    const char *flipar[] = {"&Matshluti", "&Hæðir", "Rými", "Same&ign sumra", "S&amantekt", "&Eignarhlutar"};
    QWidget *sidur[6];
    for (int i = 0; i < 6; ++i) {
        sidur[i] = new QWidget;
        sidur[i]->setObjectName(QStringLiteral("tabLysingSida_%1").arg(i));
        s.tabLysing->addTab(sidur[i], QString::fromUtf8(flipar[i]));
    }

    // Tab 0: the structures with the settlement overview, and the description.
    s.tabBygg = nytt<QTabWidget>(sidur[0], QStringLiteral("tabBygg"), 60, 60, 11095, 4510);
    auto *mannvirki = new QWidget;
    mannvirki->setObjectName(QStringLiteral("tabByggSida_0"));
    auto *lysing = new QWidget;
    lysing->setObjectName(QStringLiteral("tabByggSida_1"));
    s.tabBygg->addTab(mannvirki, QStringLiteral("Mann&virki"));
    s.tabBygg->addTab(lysing, QStringLiteral("&Lýsing"));

    s.sprMannv = grind(mannvirki, QStringLiteral("sprMannv"), bt::MannvCol::Count, 2);
    s.sprMannv->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(1260));
    {
        SpreadGrid *g = s.sprMannv;
        dalkur(g, 1, QStringLiteral("Texti"), 14, texti(21, Qt::AlignHCenter));
        const char *hausar[] = {"m³", "m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²", "Þakgluggar og op m²",
                                "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað",
                                "Innslegið", "Brúttó", "Skipti"};
        for (int d = 2; d <= bt::MannvCol::Count; ++d)
            dalkur(g, d, QString::fromUtf8(hausar[d - 2]), 8, tala(6, 1, true));
        g->setHeadGroup(2, 3, QStringLiteral("Botnplata"));
        g->setHeadGroup(4, 7, QStringLiteral("Hjúpfletir"));
        g->setHeadGroup(8, 9, QStringLiteral("Plötur á fyllingu m²"));
        g->setHeadGroup(10, 11, QStringLiteral("Berandi plötur m²"));
        g->setHeadGroup(12, 13, QStringLiteral("Kaldar plötur m²"));
        g->setHeadGroup(14, 15, QStringLiteral("Ummál"));
        g->setHeadGroup(16, 17, QStringLiteral("Rúmmál m³"));
        g->setHeadLines(2);
    }
    s.sprYfirlit = grind(mannvirki, QStringLiteral("sprYfirlit"), bt::YfirlitCol::Count, 500);
    s.sprYfirlit->setGeometry(fromTwips(60), fromTwips(1440), fromTwips(10875), fromTwips(2600));
    {
        SpreadGrid *g = s.sprYfirlit;
        dalkur(g, 1, QStringLiteral("Yfirlit"), 30, texti(30));
        const char *hausar[] = {"Innan hæða  A", "Utan hæða A", "B", "C", "Alls"};
        for (int d = 2; d <= bt::YfirlitCol::Count; ++d)
            dalkur(g, d, QString::fromUtf8(hausar[d - 2]), 12, tala(9, 3));
    }

    // The description: each label beside its field, in the order of the keyboard path.
    struct Reitur
    {
        const char *merki;
        const char *nafn;
        const char *skyring;
    };
    const Reitur reitir[] = {
        {"Afstaða", "cmbAfst", "Afstaða húss"},
        {"Undirstöður", "cmbUndir", "Undirstöður húss"},
        {"Botnplata", "cmbBotn", "Byggingarefni botnplötu"},
        {"Milliplötur", "cmbMilli", "Gerð milliplötu"},
        {"Þakvirki", "cmbThak", "Byggingarefni þakvirkis"},
        {"Útveggir", "cmbEfnu", "Byggingarefni útveggja"},
        {"Burðargrind", "cmbEfnb", "Byggingarefni burðargrindar"},
        {"Upph.veita", "cmbUpph_v", "Gerð upphitunarveitu"},
        {"Upph.kerfi", "cmbUpph_k", "Gerð upphitunarkerfis"},
        {"Fráveita", "cmbFrav", "Gerð fráveitu"},
        {"Heildarfjöldi hæða", "txtIFjhaed", "Fjöldi hæða í matshluta"},
        {"Þar af fjöldi kjallarahæða", "txtIFjkjal", "Fjöldi hæða í kjallara matshluta"},
        {"Fj.séreigna", "txtIFjser", "Fjöldi séreigna í matshluta"},
        {"Fj.íbúða", "txtIFjib", "Fjöldi íbúða í matshluta"},
        {"Byggingarstig", "cmbBstig", "Núgildandi byggingarstig matshluta"},
        {"Dags.  byggingarstigs", "datBdags", "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Byggingarár", "txtPByggar", "Fokheldisár matshluta"},
        {"Lyftur", "txtILyftur", "Fjöldi lyfta í matshluta"},
        {"Dags. matsstigs", "datmbdags", "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Matsstig", "cmbmBstig", "Núgildandi byggingarstig matshluta"},
    };
    for (int i = 0; i < 20; ++i) {
        const bool vinstra = i < 10;
        const int efst = 120 + (vinstra ? i : i - 10) * 330;
        const int x = vinstra ? 120 : 5000;
        s.Label1[size_t(i)] = merki(lysing, QStringLiteral("Label1_%1").arg(i), QString::fromUtf8(reitir[i].merki), x,
                                    efst + 30, 2000);
        const QString nafn = QString::fromLatin1(reitir[i].nafn);
        QWidget *w = nullptr;
        const bool langur = nafn.startsWith(QLatin1String("cmb"));
        const int breidd = langur ? 2700 : 1300;
        if (langur) {
            auto *cmb = nytt<QComboBox>(lysing, nafn, x + 2100, efst, breidd, 300);
            w = cmb;
        } else if (nafn.startsWith(QLatin1String("dat"))) {
            w = nytt<korvall::DateEdit>(lysing, nafn, x + 2100, efst, breidd, 300);
        } else if (nafn == QLatin1String("txtPByggar")) {
            w = nytt<korvall::MaskedEdit>(lysing, nafn, x + 2100, efst, breidd, 300);
        } else {
            w = nytt<korvall::InputEdit>(lysing, nafn, x + 2100, efst, breidd, 300);
        }
        w->setToolTip(QString::fromUtf8(reitir[i].skyring));
    }
    s.Label1[16]->setToolTip(QStringLiteral("Fokheldisár"));
    const auto lista = [lysing](const char *nafn) { return lysing->findChild<QComboBox *>(QLatin1String(nafn)); };
    const auto reit = [lysing](const char *nafn) {
        return lysing->findChild<korvall::InputEdit *>(QLatin1String(nafn));
    };
    s.cmbAfst = lista("cmbAfst");
    s.cmbUndir = lista("cmbUndir");
    s.cmbBotn = lista("cmbBotn");
    s.cmbMilli = lista("cmbMilli");
    s.cmbThak = lista("cmbThak");
    s.cmbEfnu = lista("cmbEfnu");
    s.cmbEfnb = lista("cmbEfnb");
    s.cmbUpph_v = lista("cmbUpph_v");
    s.cmbUpph_k = lista("cmbUpph_k");
    s.cmbFrav = lista("cmbFrav");
    s.cmbBstig = lista("cmbBstig");
    s.cmbmBstig = lista("cmbmBstig");
    s.cmbmBstig->setEnabled(false);
    s.txtIFjhaed = reit("txtIFjhaed");
    s.txtIFjkjal = reit("txtIFjkjal");
    s.txtIFjser = reit("txtIFjser");
    s.txtIFjib = reit("txtIFjib");
    s.txtILyftur = reit("txtILyftur");
    s.txtPByggar = lysing->findChild<korvall::MaskedEdit *>(QStringLiteral("txtPByggar"));
    s.txtPByggar->setMask(QStringLiteral("9999"));
    s.datBdags = lysing->findChild<korvall::DateEdit *>(QStringLiteral("datBdags"));
    s.datmbdags = lysing->findChild<korvall::DateEdit *>(QStringLiteral("datmbdags"));
    s.butMannv = hnappur(lysing, QStringLiteral("butMannv"), QStringLiteral("Stað&festa"), 5000, 3480, 1300);
    s.butMannv->setToolTip(QStringLiteral("Staðfesta breytingar"));

    // Tab 1: the floors.
    s.sprHaed = grind(sidur[1], QStringLiteral("sprHaed"), bt::HaedCol::Count, 500);
    s.sprHaed->setGeometry(fromTwips(120), fromTwips(120), fromTwips(5400), fromTwips(4200));
    {
        SpreadGrid *g = s.sprHaed;
        dalkur(g, bt::HaedCol::Haed, QStringLiteral("Hæð"), 3.75, grima(QStringLiteral("X9")));
        dalkur(g, bt::HaedCol::Heiti, QStringLiteral("Heiti"), 11.83, texti(20));
        dalkur(g, bt::HaedCol::Flotur, QStringLiteral("Botn flötur m2"), 8.5, tala(6, 1));
        dalkur(g, bt::HaedCol::Rummal, QStringLiteral("Brúttó rúmmál m3"), 8.83, tala(6, 1));
        g->gridModel()->setColumnBackColor(bt::HaedCol::Haed, kLjosgult);
        g->setHeadLines(2);
    }

    // Tab 2: the spaces: sizes, comments, descriptions.
    s.tabEin = nytt<QTabWidget>(sidur[2], QStringLiteral("tabEin"), 60, 60, 11095, 4510);
    s.tabEin->setToolTip(QStringLiteral("Athugasemdir með skráningartöflu"));
    QWidget *einSidur[3];
    const char *einFlipar[] = {"S&tærðir", "A&thugasemdir", "L&ýsing"};
    for (int i = 0; i < 3; ++i) {
        einSidur[i] = new QWidget;
        einSidur[i]->setObjectName(QStringLiteral("tabEinSida_%1").arg(i));
        s.tabEin->addTab(einSidur[i], QString::fromUtf8(einFlipar[i]));
    }
    s.sprEiningar[0] = grind(einSidur[0], QStringLiteral("sprEiningar_0"), bt::EinCol::Count, 500);
    s.sprEiningar[0]->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    einingadalkar(s.sprEiningar[0], false);

    s.sprAth = grind(einSidur[1], QStringLiteral("sprAth"), bt::AthCol::Count, 500);
    s.sprAth->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    dalkur(s.sprAth, bt::AthCol::Texti, QStringLiteral("Athugasemdir"), 91.87, texti(255));
    dalkur(s.sprAth, bt::AthCol::Numer, QString(), 0, heiltala(0, 64000));
    s.sprAth->setColumnLocked(bt::AthCol::Numer, true);

    s.sprRlys = grind(einSidur[2], QStringLiteral("sprRlys"), bt::RlysCol::Count, 200);
    s.sprRlys->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    {
        SpreadGrid *g = s.sprRlys;
        using namespace bt::RlysCol;
        dalkur(g, Rymi, QStringLiteral("Rými"), 6, grima(QStringLiteral("XX999")));
        dalkur(g, Ibflm, QStringLiteral("Íbflm"), 6, heiltala(0, 600));
        dalkur(g, Texti, QStringLiteral("Texti"), 16, texti(0));
        dalkur(g, Mstig, QStringLiteral("Mstig"), 5, texti(1, Qt::AlignHCenter, true));
        dalkur(g, MstigDags, QStringLiteral("Mstig dags"), 10, CellFormat::date());
        dalkur(g, Bstig, QStringLiteral("Bstig"), 5, texti(0, Qt::AlignHCenter));
        dalkur(g, BstigDags, QStringLiteral("Bstig dags"), 10, CellFormat::date());
        const char *hausar[] = {"Stofur", "Herb.", "Eldhús.", "Geymsl.", "Þv.hús.", "Baðhrb..", "Baðkar", "Sturta",
                                "Klósett", "Vaskar"};
        for (int d = 8; d <= 17; ++d)
            dalkur(g, d, QString::fromUtf8(hausar[d - 8]), 6, heiltala(0, 999));
        dalkur(g, Ubstig, QStringLiteral("Ubstig"), 0, texti(1, Qt::AlignLeft, true));
        g->setColHidden(Ubstig, true);
        g->setHeadLines(2);
    }

    // Tab 3: shared ownership of some and its division rule.
    s.sprSumir = grind(sidur[3], QStringLiteral("sprSumir"), bt::SumCol::Count, 500);
    s.sprSumir->setGeometry(fromTwips(120), fromTwips(120), fromTwips(7900), fromTwips(3910));
    s.sprSumir->setToolTip(QStringLiteral("Eignaraðild á sameign sumra"));
    {
        SpreadGrid *g = s.sprSumir;
        using namespace bt::SumCol;
        dalkur(g, Mhlnr, QStringLiteral("Mhlnr"), 4, texti(2));
        dalkur(g, Rymisnr, QStringLiteral("Rýmisnr. eignar"), 8, texti(5, Qt::AlignHCenter));
        dalkur(g, Notkun, QStringLiteral("Notkun"), 16, texti(22));
        dalkur(g, Sameign, QStringLiteral("Sam- eign"), 7, grima(QStringLiteral("X9999")));
        dalkur(g, SameignNotkun, QStringLiteral("Notkun"), 16, texti(22));
        dalkur(g, Regla, QStringLiteral("Skipti regla"), 6, grima(QStringLiteral("U")));
        dalkur(g, Hlutur, QStringLiteral("Eignar hlutur"), 9, tala(3, 4, true));
        dalkur(g, Hestar, QStringLiteral("Fj. hesta"), 6, texti(0));
        dalkur(g, Merki, QString(), 0, texti(0));
        g->setColHidden(Mhlnr, true);
        g->setColHidden(Merki, true);
        g->setColumnLocked(Merki, true);
        for (int d = Mhlnr; d <= Sameign; ++d)
            g->gridModel()->setColumnBackColor(d, kLjosgult);
        g->setHeadLines(2);
    }
    s.SSFrame1 = nytt<QGroupBox>(sidur[3], QStringLiteral("SSFrame1"), 8160, 120, 2900, 2300);
    s.SSFrame1->setTitle(QStringLiteral("Skiptiregla"));
    const char *reglur[] = {"J = Jöfn skipti", "S = Eftir skiptarúmmáli", "P = Handskipt prósenta", "H = Hesthús"};
    for (int i = 0; i < 4; ++i) {
        s.optRegla[size_t(i)] =
            nytt<QRadioButton>(s.SSFrame1, QStringLiteral("optRegla_%1").arg(i), 120, 300 + i * 330, 2650, 300);
        s.optRegla[size_t(i)]->setText(QString::fromUtf8(reglur[i]));
    }
    s.butSkipta = hnappur(s.SSFrame1, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"), 120, 1700, 1300);

    // Tab 4: the summary the computation forms.
    s.sprEiningar[1] = grind(sidur[4], QStringLiteral("sprEiningar_1"), bt::EinCol::Count, 500);
    s.sprEiningar[1]->setGeometry(fromTwips(120), fromTwips(120), fromTwips(11095), fromTwips(3710));
    s.sprEiningar[1]->setToolTip(QStringLiteral("Samantekt, mynduð í reikningi."));
    einingadalkar(s.sprEiningar[1], true);

    // Tab 5: the ownership parts and their buttons.
    s.sprEignir = grind(sidur[5], QStringLiteral("sprEignir"), bt::EignCol::Count, 500);
    s.sprEignir->setGeometry(fromTwips(120), fromTwips(120), fromTwips(11095), fromTwips(3710));
    {
        SpreadGrid *g = s.sprEignir;
        using namespace bt::EignCol;
        dalkur(g, Matsnumer, QStringLiteral("Matsnúmer"), 9, heiltala(0, 9999999, Qt::AlignHCenter));
        dalkur(g, Mhl, QStringLiteral("Mhl"), 4, grima(QStringLiteral("99")));
        dalkur(g, Eign, QStringLiteral("Eign"), 6, texti(5, Qt::AlignHCenter));
        dalkur(g, Heinum, QStringLiteral("Heitis númer"), 9, heiltala(0, 9999999, Qt::AlignHCenter));
        dalkur(g, Heiti, QStringLiteral("Heiti"), 20, texti(35));
        dalkur(g, Notk, QStringLiteral("Notk."), 5, heiltala(0, 999));
        dalkur(g, Texti, QStringLiteral("Texti"), 14, texti(20));
        dalkur(g, Epilog, QStringLiteral("Epilog"), 7, texti(8));
        dalkur(g, Fastanumer, QStringLiteral("Fasteigna númer"), 9, texti(10, Qt::AlignHCenter));
        dalkur(g, Sfl, QStringLiteral("Sfl."), 4, grima(QStringLiteral("X")));
        dalkur(g, Gfl, QStringLiteral("Gfl"), 4, grima(QStringLiteral("9")));
        dalkur(g, Flatarmal, QStringLiteral("Birt flatarmál m²"), 9, tala(8, 1));
        dalkur(g, Eining, QStringLiteral("Eining"), 6, listi({QStringLiteral("m²"), QStringLiteral("ha"),
                                                               QStringLiteral("%")}));
        dalkur(g, Rummal, QStringLiteral("Brúttó rúmmál m³"), 9, tala(8, 1));
        dalkur(g, Hlutfall, QStringLiteral("Skipta hlutfall"), 9, tala(7, 4));
        dalkur(g, Radnum, QStringLiteral("radnum"), 0, texti(0));
        g->setColHidden(Radnum, true);
        for (int d : {Matsnumer, Heinum, Heiti, Fastanumer, Sfl, Radnum})
            g->setColumnLocked(d, true);
        g->setHeadLines(2);
    }
    s.butMatsnr = hnappur(sidur[5], QStringLiteral("butMatsnr"), QStringLiteral("&Nýtt matsnr."), 9700, 4130, 1500);
    s.butUppgj = hnappur(sidur[5], QStringLiteral("butUppgj"), QStringLiteral("&Uppgjör"), 8400, 4130, 1200);
    s.butSkoda = hnappur(sidur[5], QStringLiteral("butSkoda"), QStringLiteral("Sk&oða"), 7100, 4130, 1200);
    s.buttVott = hnappur(sidur[5], QStringLiteral("buttVott"), QStringLiteral("Fasteignir"), 5800, 4130, 1200);
    for (QPushButton *b : {s.butSkoda, s.butUppgj, s.butMatsnr}) {
        b->setEnabled(false);
        b->hide();
    }
    s.buttVott->hide();

    // The third tab, and the first of each inner tab, are selected at design; the
    // structures' inner tab stands on the description.
    s.tabLysing->setCurrentIndex(2);
    s.tabBygg->setCurrentIndex(1);
    s.tabEin->setCurrentIndex(0);
}
