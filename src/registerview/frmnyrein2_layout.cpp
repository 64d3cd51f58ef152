// The controls of frmNyRein2 as designed: places in twips, captions, tooltips and the
// register's grid layouts. The columns are named as the building table names them.
#include "frmnyrein2.h"

#include "cellformat.h"
#include "commandbuttons.h"
#include "dateedit.h"
#include "inputedit.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "tofludalkar.h"
#include "twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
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

QPushButton *hnappur(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd,
                     int haed = 375)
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

const QColor kGult202(255, 255, 202);

SpreadGrid *grind(QWidget *foreldri, const QString &nafn, int dalkar, int rodir, int haus)
{
    auto *g = new SpreadGrid(foreldri);
    g->setObjectName(nafn);
    g->setFont(QFont(QStringLiteral("MS Sans Serif")));
    g->setMaxCols(dalkar);
    g->setMaxRows(rodir);
    g->setRowHeadWidth(0);
    g->setHeadLines(haus >= 40 ? 3 : 2);
    return g;
}

// A width of 0 hides the column with its data; a negative one keeps the standard.
void dalkur(SpreadGrid *g, int d, const QString &haus, double breidd, const CellFormat &snid,
            const QColor &bakgrunnur = QColor())
{
    g->setHeadText(d, haus);
    if (breidd == 0)
        g->setColHidden(d, true);
    else if (breidd > 0)
        g->setColWidth(d, breidd);
    g->setColumnFormat(d, snid);
    if (bakgrunnur.isValid())
        g->gridModel()->setColumnBackColor(d, bakgrunnur);
}

CellFormat texti(int lengd)
{
    CellFormat f = CellFormat::text(lengd);
    f.align = Qt::AlignLeft | Qt::AlignVCenter;
    return f;
}

// Decimals with places; "." as decimal sign and "," as thousands separator when
// punktur, else the other way round.
CellFormat tala(int aukastafir, bool neikvaett = false, bool punktur = false)
{
    const double hamark = 1e9 - 1;
    CellFormat f = CellFormat::number(aukastafir, neikvaett ? -hamark : 0, hamark, true);
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    f.decimalSign = punktur ? u'.' : u',';
    f.thousandsSign = punktur ? u',' : u'.';
    return f;
}

CellFormat heiltala(double mest)
{
    CellFormat f = CellFormat::integer(0, mest);
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

CellFormat grima(const QString &m)
{
    CellFormat f = CellFormat::masked(m);
    f.align = Qt::AlignCenter;
    return f;
}

const double kSjalfgefid = -1;

void einingadalkar(SpreadGrid *g, bool samantekt)
{
    const char *hausar[] = {"Lokun", "Rými", "Notkun", "Fl.", "Eign", "Botnflötur", "Milliflötur", "Stigar", "Op",
                            "Brúttóflötur", "Flötur sh<1,8", "Salarh. min", "Salarh. max", "Br. rúmmál",
                            "Nettóflötur", "Birt flatarmál", "Reiknitala skiptarrúmm.", "Skipta- rúmmál"};
    const double breidd1[] = {5.25, 3.87, 9.5, 2.37, 4.5, 6.62, 6.62, 7, 6.62, 6.75, 6.62, 5.25, 5.12, 6.87, 6.87,
                              6.62, kSjalfgefid, kSjalfgefid};
    const double breidd0[] = {5.25, 4.25, 9.5, 4.87, 4.5, 6.62, 6.62, 7, 6.62, 7.12, 6.62, 5.25, 5.12, 6.87, 6.87,
                              6.62, kSjalfgefid, kSjalfgefid};
    for (int d = 1; d <= bt::EinCol::Count; ++d) {
        CellFormat f;
        QColor litur;
        if (d == 12 || d == 13 || d == 17)
            f = tala(2);
        else if (d == 18)
            f = tala(3);
        else if (d >= 6)
            f = tala(1);
        else if (samantekt)
            f = texti(d == 3 ? 256 : (d == 1 || d == 4) ? 1 : 5);
        else if (d == 1)
            f = CellFormat::combo({"A", "B", "C", "E", "S", " "});
        else if (d == 4)
            f = CellFormat::combo(QStringLiteral("N U T B F V S I L H G").split(u' ') << QStringLiteral(" "));
        else
            f = texti(d == 3 ? 20 : 5);
        if (!samantekt) {
            if (d == 10)
                litur = QColor(255, 255, 198);
            else if (d == 16)
                litur = QColor(255, 255, 196);
            else if (d == 18)
                litur = QColor(255, 255, 191);
        }
        dalkur(g, d, QString::fromUtf8(hausar[d - 1]), samantekt ? breidd1[d - 1] : breidd0[d - 1], f, litur);
    }
}

} // namespace

void frmNyRein2::byggja()
{
    setObjectName(QStringLiteral("frmNyRein2"));
    setWindowTitle(QStringLiteral("Byggingahluti"));

    // --- The header.
    m_Frame2 = nytt<QGroupBox>(this, QStringLiteral("Frame2"), 120, 0, 7200, 960);
    m_labHeiti = merki(m_Frame2, QStringLiteral("labHeiti"), QString(), 120, 150, 3500, 330);
    m_labHeiti->setFont(feitt(13.5));
    m_labHeiti->setToolTip(QStringLiteral("Heiti lóðar"));
    m_labSveit = merki(m_Frame2, QStringLiteral("labSveit"), QString(), 5060, 520, 2100, 300);
    m_labSveit->setFont(feitt(12));
    m_labSveit->setToolTip(QStringLiteral("Sveitarfélag"));
    merki(m_Frame2, QStringLiteral("Label4"), QStringLiteral("Landeignanr:"), 120, 560, 1200);
    m_labLandnr = merki(m_Frame2, QStringLiteral("labLandnr"), QString(), 1340, 520, 1500, 300);
    m_labLandnr->setFont(feitt(12));
    m_labLandnr->setToolTip(QStringLiteral("Landnúmer lóðar"));
    merki(m_Frame2, QStringLiteral("Label5"), QStringLiteral("Mhl. númer:"), 3000, 560, 1100);
    m_labMhlnr = merki(m_Frame2, QStringLiteral("labMhlnr"), QString(), 4120, 520, 600, 300);
    m_labMhlnr->setFont(feitt(12));
    m_labMhlnr->setToolTip(QStringLiteral("Númer matshluta"));
    merki(m_Frame2, QStringLiteral("Label2"), QStringLiteral("Dags. skráningartöflu"), 3700, 150, 2140);
    m_datSkranDags = nytt<korvall::DateEdit>(m_Frame2, QStringLiteral("datSkranDags"), 5880, 120, 1260, 285);
    m_labHeinum = merki(m_Frame2, QStringLiteral("labHeinum"), QString(), 120, 760, 900);
    m_labHeinum2 = merki(m_Frame2, QStringLiteral("labHeinum2"), QString(), 1100, 760, 900);
    m_labHeinum->hide();
    m_labHeinum2->hide();

    m_cmdSkrifaExcel =
        hnappur(this, QStringLiteral("cmdSkrifaExcel"), QStringLiteral("Skrifa skráningu"), 9600, 120, 1700);
    m_cmdSkrifaExcel->setToolTip(QStringLiteral("Skrifar skráningartöflu í Excel"));
    auto *text14 = nytt<QLineEdit>(this, QStringLiteral("Text14"), 7440, 500, 600, 285);
    text14->hide();

    m_lbLF = merki(this, QStringLiteral("lbLF"), QStringLiteral("Fasteignaskrá - Matsgrunnur"), 5580, 6160, 4200, 300);
    m_lbLF->setFont(feitt(12));
    m_lbLF->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_Command2 = hnappur(this, QStringLiteral("Command2"), QStringLiteral("Til &baka"), 9990, 6160, 1215);
    m_Command2->setToolTip(QStringLiteral("Loka skjámynd"));
    korvall::setCancelButton(m_Command2);

    // --- The outer tabs.
    m_tabLysing = nytt<QTabWidget>(this, QStringLiteral("tabLysing"), 120, 1000, 11315, 5110);
    m_tabLysing->setToolTip(QStringLiteral("Einingastærðir"));
    const char *flipar[] = {"&Matshluti", "&Hæðir", "Rými", "Same&ign sumra", "S&amantekt", "&Eignarhlutar"};
    QWidget *sidur[6];
    for (int i = 0; i < 6; ++i) {
        sidur[i] = new QWidget;
        sidur[i]->setObjectName(QStringLiteral("tabLysingSida_%1").arg(i));
        m_tabLysing->addTab(sidur[i], QString::fromUtf8(flipar[i]));
    }

    // Tab 0: the structures with the settlement overview, and the description.
    m_tabBygg = nytt<QTabWidget>(sidur[0], QStringLiteral("tabBygg"), 60, 60, 11095, 4510);
    auto *mannvirki = new QWidget;
    mannvirki->setObjectName(QStringLiteral("tabByggSida_0"));
    auto *lysing = new QWidget;
    lysing->setObjectName(QStringLiteral("tabByggSida_1"));
    m_tabBygg->addTab(mannvirki, QStringLiteral("Mann&virki"));
    m_tabBygg->addTab(lysing, QStringLiteral("&Lýsing"));

    m_sprMannv = grind(mannvirki, QStringLiteral("sprMannv"), bt::MannvCol::Count, 2, 40);
    m_sprMannv->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(1260));
    m_sprMannv->setToolTip(QStringLiteral("Stærðir matshluta"));
    {
        SpreadGrid *g = m_sprMannv;
        dalkur(g, 1, QStringLiteral("Texti"), 10.25, texti(21), kGult202);
        const char *hausar[] = {"Botnplata m³", "Botnplata m²", "Útveggir m²", "Gluggar og dyraop m²", "Þak m²",
                                "Þakgluggar og op m²", "Áætlað", "Innslegið", "Áætlað", "Innslegið", "Áætlað",
                                "Innslegið", "Áætlað", "Innslegið", "Brúttó", "Skipti"};
        const double breiddir[] = {7.87, 7.87, 7.87, 8, 7.87, 7.87, kSjalfgefid, 8.75, 7.87, kSjalfgefid,
                                   kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid, kSjalfgefid};
        for (int d = 2; d <= bt::MannvCol::Count; ++d) {
            const QColor litur = (d == 8 || d == 10 || d == 12 || d == 14 || d == 16 || d == 17) ? kGult202 : QColor();
            dalkur(g, d, QString::fromUtf8(hausar[d - 2]), breiddir[d - 2],
                   tala(d == 17 ? 3 : 1, d >= 14 && d <= 16, d >= 12), litur);
        }
        // The heads' two levels: a group over its columns, then the column's own.
        g->setHeadGroup(2, 3, QStringLiteral("Botnplata"));
        g->setHeadGroup(4, 7, QStringLiteral("Hjúpfletir"));
        g->setHeadGroup(8, 9, QStringLiteral("Plötur á fyllingu m²"));
        g->setHeadGroup(10, 11, QStringLiteral("Berandi plötur m²"));
        g->setHeadGroup(12, 13, QStringLiteral("Kaldar plötur m²"));
        g->setHeadGroup(14, 15, QStringLiteral("Ummál"));
        g->setHeadGroup(16, 17, QStringLiteral("Rúmmál m³"));
    }
    m_sprYfirlit = grind(mannvirki, QStringLiteral("sprYfirlit"), bt::YfirlitCol::Count, 500, 21);
    m_sprYfirlit->setGeometry(fromTwips(60), fromTwips(1440), fromTwips(10875), fromTwips(2600));
    {
        SpreadGrid *g = m_sprYfirlit;
        dalkur(g, 1, QStringLiteral("Yfirlit"), 11.12, texti(30), kGult202);
        const char *hausar[] = {"Innan hæða  A", "Utan hæða A", "             B", "             C",
                                "             Alls"};
        for (int d = 2; d <= bt::YfirlitCol::Count; ++d)
            dalkur(g, d, QString::fromUtf8(hausar[d - 2]), kSjalfgefid, tala(3, true, true),
                   d == 6 ? kGult202 : QColor());
    }

    // The description, left column then right column.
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
        {"Hæðir", "txtIFjhaed", "Fjöldi hæða í matshluta"},
        {"Kjallarahæðir", "txtIFjkjal", "Fjöldi hæða í kjallara matshluta"},
        {"Fj.séreigna", "txtIFjser", "Fjöldi séreigna í matshluta"},
        {"Fj.íbúða", "txtIFjib", "Fjöldi íbúða í matshluta"},
        {"Byggingarstig", "cmbBstig", "Núverandi byggingarstig matshluta"},
        {"Dags.  byggingarstigs", "datBdags", "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Matsstig", "cmbmBstig", "Núverandi byggingarstig matshluta"},
        {"Dags. matsstigs", "datmbdags", "Samþykktardagsetning núgildandi byggingarstigs"},
        {"Byggingarár", "txtPByggar", "Fokheldisár matshluta"},
        {"Lyftur", "txtILyftur", "Fjöldi lyfta í matshluta"},
    };
    for (int i = 0; i < 20; ++i) {
        const bool vinstra = i < 10;
        const int efst = 120 + (vinstra ? i : i - 10) * 330;
        const int x = vinstra ? 120 : 5400;
        const QString skyring = QString::fromUtf8(reitir[i].skyring);
        QLabel *l = merki(lysing, QStringLiteral("Label1_%1").arg(i), QString::fromUtf8(reitir[i].merki), x,
                          efst + 30, 2000);
        l->setToolTip(skyring);
        m_Label1[size_t(i)] = l;
        const QString nafn = QString::fromLatin1(reitir[i].nafn);
        QWidget *w = nullptr;
        if (nafn.startsWith(QLatin1String("cmb")))
            w = nytt<QComboBox>(lysing, nafn, x + 2100, efst, 2700, 300);
        else if (nafn.startsWith(QLatin1String("dat")))
            w = nytt<korvall::DateEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
        else if (nafn == QLatin1String("txtPByggar"))
            w = nytt<korvall::MaskedEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
        else
            w = nytt<korvall::InputEdit>(lysing, nafn, x + 2100, efst, 1300, 300);
        w->setToolTip(skyring);
    }
    m_Label1[18]->setToolTip(QStringLiteral("Fokheldisár"));
    m_Label1[19]->setToolTip(QString());
    lysing->findChild<QComboBox *>(QStringLiteral("cmbmBstig"))->setEnabled(false);
    lysing->findChild<korvall::MaskedEdit *>(QStringLiteral("txtPByggar"))->setMask(QStringLiteral("9999"));
    m_cmbAfst = lysing->findChild<QComboBox *>(QStringLiteral("cmbAfst"));

    // Tab 1: the floors.
    m_sprHaed = grind(sidur[1], QStringLiteral("sprHaed"), bt::HaedCol::Count, 500, 21);
    m_sprHaed->setGeometry(fromTwips(120), fromTwips(120), fromTwips(5400), fromTwips(4200));
    dalkur(m_sprHaed, 1, QStringLiteral("Hæð"), 3.75, grima(QStringLiteral("X9")), QColor(255, 255, 176));
    dalkur(m_sprHaed, 2, QStringLiteral("Heiti"), 11.83, texti(20), QColor(255, 255, 187));
    dalkur(m_sprHaed, 3, QStringLiteral("Botn flötur m2"), 8.5, tala(1));
    dalkur(m_sprHaed, 4, QStringLiteral("Brúttó rúmmál m3"), 8.83, tala(1));

    // Tab 2: the spaces: sizes, comments, descriptions.
    m_tabEin = nytt<QTabWidget>(sidur[2], QStringLiteral("tabEin"), 60, 60, 11095, 4510);
    m_tabEin->setToolTip(QStringLiteral("Athugasemdir með skráningartöflu"));
    QWidget *einSidur[3];
    const char *einFlipar[] = {"S&tærðir", "A&thugasemdir", "L&ýsing"};
    for (int i = 0; i < 3; ++i) {
        einSidur[i] = new QWidget;
        einSidur[i]->setObjectName(QStringLiteral("tabEinSida_%1").arg(i));
        m_tabEin->addTab(einSidur[i], QString::fromUtf8(einFlipar[i]));
    }
    m_sprEiningar[0] = grind(einSidur[0], QStringLiteral("sprEiningar_0"), bt::EinCol::Count, 500, 20);
    m_sprEiningar[0]->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    einingadalkar(m_sprEiningar[0], false);

    m_sprAth = grind(einSidur[1], QStringLiteral("sprAth"), bt::AthCol::Count, 500, 20);
    m_sprAth->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    dalkur(m_sprAth, 1, QStringLiteral("Athugasemdir"), 91.87, texti(255));
    dalkur(m_sprAth, 2, QString(), 0, heiltala(64000));

    m_sprRlys = grind(einSidur[2], QStringLiteral("sprRlys"), bt::RlysCol::Count, 200, 20);
    m_sprRlys->setGeometry(fromTwips(60), fromTwips(60), fromTwips(10875), fromTwips(3910));
    m_sprRlys->setToolTip(QStringLiteral("Lýsing á einingum"));
    {
        SpreadGrid *g = m_sprRlys;
        dalkur(g, 1, QStringLiteral("Rými"), 4.5, grima(QStringLiteral("XX999")), kGult202);
        dalkur(g, 2, QStringLiteral("Notk."), 3.75, heiltala(999), kGult202);
        dalkur(g, 3, QStringLiteral("Texti"), 10.58, texti(60), kGult202);
        dalkur(g, 4, QStringLiteral("Mstig"), 4, texti(1), kGult202);
        dalkur(g, 5, QStringLiteral("Mstig dags"), 8.33, CellFormat::date(), kGult202);
        dalkur(g, 6, QStringLiteral("Bstig"), 3.75, texti(60));
        dalkur(g, 7, QStringLiteral("Bstig dags"), kSjalfgefid, CellFormat::date());
        const char *hausar[] = {"Stofur", "Herb.", "Eldhús.", "Geymsl.", "Þv.hús.", "Baðhrb..", "Baðkar", "Sturta",
                                "Klósett", "Vaskar"};
        const double breiddir[] = {4.25, 3.87, 5, 5.12, 4.87, 5, 5.25, 4.62, 4.87, 5.5};
        for (int d = 8; d <= 17; ++d)
            dalkur(g, d, QString::fromUtf8(hausar[d - 8]), breiddir[d - 8], heiltala(999));
        dalkur(g, 18, QStringLiteral("Ubstig"), 0, texti(1));
    }

    // Tab 3: shared ownership of some, with a rule frame no loader sets.
    m_sprSumir = grind(sidur[3], QStringLiteral("sprSumir"), 7, 500, 21);
    m_sprSumir->setGeometry(fromTwips(120), fromTwips(120), fromTwips(7900), fromTwips(3910));
    m_sprSumir->setToolTip(QStringLiteral("Eignaraðild á sameign sumra"));
    {
        SpreadGrid *g = m_sprSumir;
        const QColor gult(255, 255, 196);
        dalkur(g, 1, QStringLiteral("Mhlnr"), 0, texti(2), gult);
        dalkur(g, 2, QStringLiteral("Rýmisnr. eignar"), 6.62, texti(5), gult);
        dalkur(g, 3, QStringLiteral("Notkun"), 13.37, texti(22), gult);
        dalkur(g, 4, QStringLiteral("Sam- eign"), 6.12, grima(QStringLiteral("X9999")), gult);
        dalkur(g, 5, QStringLiteral("Notkun"), 11.87, texti(22));
        dalkur(g, 6, QStringLiteral("Skipti regla"), 4.62, grima(QStringLiteral("U")));
        dalkur(g, 7, QStringLiteral("Eignar hlutur"), 7.5, tala(4));
    }
    const auto reglurammi = [](QWidget *sida, const QString &nafn, std::initializer_list<int> numer,
                               std::array<QRadioButton *, 6> &takkar) {
        auto *rammi = nytt<QGroupBox>(sida, nafn, 8160, 120, 2900, 1900);
        rammi->setTitle(QStringLiteral("Skiptiregla"));
        const char *textar[] = {"J = Jöfn skipti", "S = Eftir skiptarúmmáli", "P = Handskipt prósenta"};
        int i = 0;
        for (int n : numer) {
            auto *t = nytt<QRadioButton>(rammi, QStringLiteral("optRegla_%1").arg(n), 120, 300 + i * 330, 2650, 300);
            t->setText(QString::fromUtf8(textar[i]));
            takkar[size_t(n)] = t;
            ++i;
        }
        return rammi;
    };
    m_SSFrame2 = reglurammi(sidur[3], QStringLiteral("SSFrame2"), {5, 4, 3}, m_optRegla);

    // Tab 4: the summary.
    m_sprEiningar[1] = grind(sidur[4], QStringLiteral("sprEiningar_1"), bt::EinCol::Count, 500, 20);
    m_sprEiningar[1]->setGeometry(fromTwips(120), fromTwips(120), fromTwips(11095), fromTwips(3710));
    m_sprEiningar[1]->setToolTip(QStringLiteral("Samantekt, mynduð í reikningi."));
    einingadalkar(m_sprEiningar[1], true);

    // Tab 5: the ownership parts, the division rule of the part and two buttons that
    // do nothing here.
    m_sprEignir = grind(sidur[5], QStringLiteral("sprEignir"), 15, 500, 21);
    m_sprEignir->setGeometry(fromTwips(120), fromTwips(120), fromTwips(7900), fromTwips(3710));
    {
        SpreadGrid *g = m_sprEignir;
        const QColor gult(255, 255, 183);
        dalkur(g, 1, QStringLiteral("Matsnúmer"), 7.25, heiltala(9999999), gult);
        dalkur(g, 2, QStringLiteral("Mhl"), 3.37, grima(QStringLiteral("99")));
        dalkur(g, 3, QStringLiteral("Eign"), 4.37, texti(5));
        dalkur(g, 4, QStringLiteral("Heitis númer"), 6.5, heiltala(9999999));
        dalkur(g, 5, QStringLiteral("Heiti"), 10, texti(35));
        dalkur(g, 6, QStringLiteral("Notk."), 3.87, heiltala(999));
        dalkur(g, 7, QStringLiteral("Texti"), 11.08, texti(20));
        dalkur(g, 8, QStringLiteral("Epilog"), 5, texti(8));
        dalkur(g, 9, QStringLiteral("Fasteigna númer"), 7.12, texti(10), gult);
        dalkur(g, 10, QStringLiteral("Sfl."), 2.75, grima(QStringLiteral("X")));
        dalkur(g, 11, QStringLiteral("Gfl"), 2.5, grima(QStringLiteral("9")));
        dalkur(g, 12, QStringLiteral("Birt flatarmál m²"), 7.87, tala(1));
        dalkur(g, 13, QStringLiteral("Eining"), 4, CellFormat::combo({QStringLiteral("m²"), "ha", "%"}));
        dalkur(g, 14, QStringLiteral("Brúttó rúmmál m³"), 7, tala(1));
        dalkur(g, 15, QStringLiteral("Skipta hlutfall"), 6.25, tala(4));
    }
    m_SSFrame1 = reglurammi(sidur[5], QStringLiteral("SSFrame1"), {0, 1, 2}, m_optRegla);
    m_butSkipta = hnappur(m_SSFrame1, QStringLiteral("butSkipta"), QStringLiteral("&Sk&ipta"), 120, 1350, 1300);
    m_butSkoda = hnappur(sidur[5], QStringLiteral("butSkoda"), QStringLiteral("Sk&oða"), 8160, 2200, 1200);
    m_butSkoda->setEnabled(false);
    m_butSkoda->hide();

    // At design the outer tab stands on the structures, each inner one on its first.
    m_tabLysing->setCurrentIndex(0);
    m_tabBygg->setCurrentIndex(0);
    m_tabEin->setCurrentIndex(0);
}

QWidget *frmNyRein2::lysingarreitur(const QString &name) const
{
    QWidget *sida = m_tabBygg->widget(1);
    return sida ? sida->findChild<QWidget *>(name) : nullptr;
}
