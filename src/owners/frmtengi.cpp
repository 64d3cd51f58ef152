#include "frmtengi.h"

#include "closing.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "deliverydoors.h"
#include "eigendaflipi.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "leitfaste.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "replygrid.h"
#include "replyrows.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "textutils.h"
#include "twips.h"
#include "upphafsstada.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <vector>

using korvall::fromTwips;

namespace {

QPointer<frmTengi> s_gluggi;

constexpr int32_t LISTA_TENGIFAERSLUR = 516;
constexpr int32_t LISTA_NOTAEININGAR_TENGI = 519;
constexpr int32_t kListi = 40;
constexpr int kTengiLinulengd = 80;
constexpr int kMinBreidd = 16290;
constexpr int kMinHaed = 7185;

template <typename W>
W *nyr(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
    return w;
}

QPushButton *hnappur(QWidget *parent, const char *name, const QString &texti, const QString &abending, int left,
                     int top, int width = 1215)
{
    auto *b = nyr<QPushButton>(parent, name, left, top, width, 375);
    b->setText(texti);
    b->setToolTip(abending);
    return b;
}

QLabel *tengiMerki(QWidget *parent, const char *name, const QString &texti, int left, int top, int width)
{
    auto *l = nyr<QLabel>(parent, name, left, top, width, 255);
    l->setText(texti);
    return l;
}

int twips(int pixels)
{
    return korvall::toTwips(pixels);
}

// Reads the reply lines into the grid as pasted values: a line is one row of
// tab-separated cells (the first `dalkar` of them), stored as they stand; afterwards
// the rows read and one empty row. The reply is read once and its rows put in at once
// (a parcel may have thousands of lines). A list of as many rows as the grid had is
// written over the rows before: the cursor, the chosen cells and the scroll stay where
// they were, so that the next move to another row is a row change (a grid of another
// size is laid out anew, and has no cursor).
void lesaLinurIToflu(korvall::SpreadGrid *grid, int dalkar)
{
    const int adur = grid->maxRows();
    const int dalkur = grid->activeCol();
    const int rod = grid->activeRow();
    const int efst = grid->topRow();
    const int vinstri = grid->leftCol();
    // The chosen blocks as rows and columns (the grid's indexes go with its rows).
    struct Bil
    {
        int efst, vinstri, nedst, haegri;
    };
    std::vector<Bil> bil;
    if (const QItemSelectionModel *val = grid->selectionModel()) {
        for (const QItemSelectionRange &b : val->selection())
            bil.push_back({b.top(), b.left(), b.bottom(), b.right()});
    }

    korvall::ReplyRows linur(u'\t');
    const int n = linur.readAll(kTengiLinulengd);
    korvall::fillGridFromReply(
        grid, linur,
        [&](int r, QString *holf, korvall::ReplyRowLook &) {
            const int m = std::min(dalkar, linur.fieldCount(r));
            for (int d = 1; d <= m; ++d)
                holf[d - 1] = korvall::replyCell(linur.field(r, d));
        },
        1, n, 1);

    QItemSelectionModel *val = grid->selectionModel();
    if (!val || adur != n + 1)
        return;
    const QAbstractItemModel *likan = grid->model();
    QItemSelection nyVal;
    for (const Bil &b : bil)
        nyVal.select(likan->index(b.efst, b.vinstri), likan->index(b.nedst, b.haegri));
    if (!nyVal.isEmpty())
        val->select(nyVal, QItemSelectionModel::ClearAndSelect);
    if (rod > 0)
        val->setCurrentIndex(likan->index(rod - 1, dalkur - 1), QItemSelectionModel::NoUpdate);
    if (vinstri > 0 && grid->leftCol() != vinstri)
        grid->setLeftCol(vinstri);
    if (efst > 0 && grid->topRow() != efst)
        grid->setTopRow(efst);
}

} // namespace

frmTengi::frmTengi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTengi"));
    setWindowTitle(QStringLiteral("Tengifærslur"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    resize(fromTwips(kMinBreidd), fromTwips(kMinHaed + 1500));

    // Header.
    labHeiti = nyr<QLabel>(this, "labHeiti", 120, 60, 6000, 375);
    labHeiti->setText(QStringLiteral("Fannst ekki"));
    labHeiti->setToolTip(QStringLiteral("Heiti lóðar"));
    labHeiti->setWordWrap(true);
    {
        QFont f = labHeiti->font();
        f.setBold(true);
        f.setPointSizeF(12);
        labHeiti->setFont(f);
    }
    Label4 = tengiMerki(this, "Label4", QStringLiteral("Landeignanúmer:"), 6300, 120, 1700);
    labLandnr = tengiMerki(this, "labLandnr", QString(), 8050, 120, 1200);
    labLandnr->setToolTip(QStringLiteral("Landeignanúmer lóðar"));
    labLandnr->setProperty("Tag", QString());
    Label3 = tengiMerki(this, "Label3", QStringLiteral("Heitinúmer"), 9350, 120, 1000);
    labHeinum = tengiMerki(this, "labHeinum", QStringLiteral("0"), 10400, 120, 1000);
    labHeinum->setToolTip(QStringLiteral("Númer heitis"));
    labSveit = tengiMerki(this, "labSveit", QString(), 11500, 120, 3000);
    {
        QFont f = labSveit->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        labSveit->setFont(f);
    }

    tabLod = nyr<QTabWidget>(this, "tabLod", 100, 500, kMinBreidd - 200, 5800);
    auto *flipi0 = new QWidget;
    flipi0->setObjectName(QStringLiteral("flipi0"));
    auto *flipi1 = new QWidget;
    flipi1->setObjectName(QStringLiteral("flipi1"));
    auto *flipi2 = new QWidget;
    flipi2->setObjectName(QStringLiteral("flipi2"));
    tabLod->addTab(flipi0, QStringLiteral("&Tengifærslur"));
    tabLod->addTab(flipi1, QStringLiteral("&Matseiningar"));
    tabLod->addTab(flipi2, QStringLiteral("&Eigendur"));

    // Tab 0: the link records and the usage units of the chosen one.
    sprStengi = nyr<SpreadGrid>(flipi0, "sprStengi", 100, 100, 8200, 2600);
    sprStengi->setToolTip(QStringLiteral("Eignir"));
    sprStengi->setMaxCols(6);
    sprStengi->setMaxRows(500);
    sprBrein = nyr<SpreadGrid>(flipi0, "sprBrein", 100, 2900, 8200, 1900);
    sprBrein->setToolTip(QStringLiteral("Notaeiningar eignar"));
    sprBrein->setMaxCols(8);
    sprBrein->setMaxRows(500);
    butTengja = hnappur(flipi0, "butTengja", QStringLiteral("Teng&ja"), QStringLiteral("Tengja einingu milli matshluta"),
                        100, 5000);
    byggjaTengipanel();

    // Tab 1: the valuation units.
    sprFaste = nyr<SpreadGrid>(flipi1, "sprFaste", 100, 100, 15000, 4400);
    butBreyta = hnappur(flipi1, "butBreyta", QStringLiteral("&Breyta"), QString(), 100, 4900);
    butSum = hnappur(flipi1, "butSum", QStringLiteral("&Summa"), QString(), 1450, 4900);
    cmdSkodaSkjol = hnappur(flipi1, "cmdSkodaSkjol", QStringLiteral("Skoða s&kjöl"), QString(), 2800, 4900);
    cmdFasteign = hnappur(flipi1, "cmdFasteign", QStringLiteral("Fasteignir"), QString(), 4150, 4900);

    // Tab 2: the properties and their owners.
    FastSpread = nyr<SpreadGrid>(flipi2, "FastSpread", 100, 100, 15000, 4400);
    butESkra = hnappur(flipi2, "butESkra", QStringLiteral("S&krá"), QString(), 100, 4900);
    butEBreyta = hnappur(flipi2, "butEBreyta", QStringLiteral("Bre&yta"), QString(), 1450, 4900);
    butEEyda = hnappur(flipi2, "butEEyda", QStringLiteral("Ey&ða"), QString(), 2800, 4900);
    Command4 = hnappur(flipi2, "Command4", QStringLiteral("Teng&ja"), QString(), 4150, 4900);
    cmdEndursaekja = hnappur(flipi2, "cmdEndursaekja", QStringLiteral("Endursækja"), QString(), 5500, 4900);
    cmdthinglyst = hnappur(flipi2, "cmdthinglyst", QStringLiteral("Þinglýst skjöl"), QString(), 6850, 4900, 1500);

    // Outside the tabs.
    Command1 = hnappur(this, "Command1", QStringLiteral("Til &baka"), QStringLiteral("Loka glugga"), 100, 6500);
    korvall::setCancelButton(Command1);
    butStadfesting = hnappur(this, "butStadfesting", QString(), QStringLiteral("Staðfesta skráningu yfir í matsgrunn"),
                             1450, 6500, 495);
    butStadfesting->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    frmSummur = nyr<QFrame>(this, "frmSummur", 3000, 6400, 9000, 600);
    frmSummur->hide();
    tengiMerki(frmSummur, "lblFasteignamat", QStringLiteral("Fasteignamat"), 0, 0, 1200);
    fSumTxt1 = tengiMerki(frmSummur, "fSumTxt1", QString(), 1250, 0, 1200);
    fSumTxt1->setToolTip(QStringLiteral("Heildar fasteignamat"));
    tengiMerki(frmSummur, "lblFermetrar", QStringLiteral("Fermetrar"), 2500, 0, 1000);
    fSumTxt2 = tengiMerki(frmSummur, "fSumTxt2", QString(), 3550, 0, 1000);
    fSumTxt2->setToolTip(QStringLiteral("Heildar fermetrar"));
    tengiMerki(frmSummur, "lblFjEigna", QStringLiteral("Fj.eigna"), 4600, 0, 900);
    FjFastTxt = tengiMerki(frmSummur, "FjFastTxt", QString(), 5550, 0, 700);
    FjFastTxt->setToolTip(QStringLiteral("Fjöldi eigna"));
    tengiMerki(frmSummur, "lblBrmat", QStringLiteral("Br.mat."), 6300, 0, 800);
    labSBruni = tengiMerki(frmSummur, "labSBruni", QString(), 7150, 0, 1500);
    labSBruni->setToolTip(QStringLiteral("Heildar brunabótamat"));
    txtist120 = nyr<QLineEdit>(this, "txtist120", 0, 0, 500, 285);
    txtist120->hide();

    byggjaEigendaflipa();

    // The frame.
    connect(tabLod, &QTabWidget::currentChanged, this, &frmTengi::tabLod_Click);
    connect(sprStengi, &SpreadGrid::leaveRow, this, [this](int, int nyRod, bool *) { sprStengi_RodSkipti(nyRod); });
    connect(sprStengi, &SpreadGrid::dblClick, this, [this](int dalkur, int rod) {
        if (rod == 0 && (dalkur == 1 || dalkur == 6))
            rada(dalkur);
        else if (rod > 0)
            sprStengi_DblClick(dalkur, rod);
    });
    connect(butStadfesting, &QPushButton::clicked, this, &frmTengi::butStadfesting_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTengi::Command1_Click);
    // Linking.
    connect(butTengja, &QPushButton::clicked, this, &frmTengi::butTengja_Click);
    connect(sprSaman, &SpreadGrid::dblClick, this, &frmTengi::sprSaman_DblClick);
    connect(Command3, &QPushButton::clicked, this, &frmTengi::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTengi::Command2_Click);
    // The valuation units.
    connect(sprFaste, &SpreadGrid::dblClick, this, &frmTengi::sprFaste_DblClick);
    // The menu follows the button going down, at the viewport position it gives.
    connect(sprFaste, &SpreadGrid::rightButtonDown, this, &frmTengi::sprFaste_HaegriSmellur);
    connect(butBreyta, &QPushButton::clicked, this, &frmTengi::butBreyta_Click);
    connect(butSum, &QPushButton::clicked, this, &frmTengi::butSum_Click);
    connect(cmdSkodaSkjol, &QPushButton::clicked, this, &frmTengi::cmdSkodaSkjol_Click);
    connect(cmdFasteign, &QPushButton::clicked, this, &frmTengi::cmdFasteign_Click);
    // The owners (the grid's own mouse and keys: byggjaEigendaflipa).
    connect(butESkra, &QPushButton::clicked, this, &frmTengi::butESkra_Click);
    connect(butEBreyta, &QPushButton::clicked, this, &frmTengi::butEBreyta_Click);
    connect(butEEyda, &QPushButton::clicked, this, &frmTengi::butEEyda_Click);
    connect(Command4, &QPushButton::clicked, this, &frmTengi::Command4_Click);
    connect(cmdEndursaekja, &QPushButton::clicked, this, &frmTengi::cmdEndursaekja_Click);
    connect(cmdthinglyst, &QPushButton::clicked, this, &frmTengi::cmdthinglyst_Click);

    // "Til baka" with the linking panel open closes the panel only, and so does every
    // road out of the window.
    korvall::setClosingStep(this, [this] {
        if (!panTengi->isVisible())
            return true;
        Command2_Click();
        return false;
    });
}

frmTengi::~frmTengi() = default;

frmTengi *frmTengi::instance()
{
    if (!s_gluggi) {
        auto *w = new frmTengi;
        s_gluggi = w;
        korvall::addFixedSubWindow(w, QStringLiteral("frmTengiFrame"));
        w->Form_Load();
    }
    return s_gluggi;
}

frmTengi *frmTengi::existing()
{
    return s_gluggi;
}

void frmTengi::Form_Load()
{
    cmdFasteign->show();
    m_merktir = 0;
    StillaGlugga(this);

    const QPalette p = palette();
    const QChar tugabrot = gDecSign.isEmpty() ? QLatin1Char(',') : gDecSign.at(0);
    const QChar thusund = gDecSep.isEmpty() ? QLatin1Char('.') : gDecSep.at(0);
    for (SpreadGrid *g : {sprStengi, sprBrein, sprSaman}) {
        g->setGridBackColor(p.color(QPalette::Window));
        g->setGridForeColor(p.color(QPalette::WindowText));
        g->setShadowColor(gSkuggalitur);
    }
    auto tala = [&](int aukastafir, double haest) {
        korvall::CellFormat f = korvall::CellFormat::number(aukastafir, 0, haest);
        f.decimalSign = tugabrot;
        f.thousandsSign = thusund;
        return f;
    };
    const QStringList stengiHaus{QStringLiteral("Mhl-eign."), QStringLiteral("Teg."),    QStringLiteral("Notkun"),
                                 QStringLiteral("Birt m²"),   QStringLiteral("Flmpro"), QStringLiteral("Matseininganr.")};
    sprStengi->setColumnFormat(1, korvall::CellFormat::text(8));
    sprStengi->setColumnFormat(2, korvall::CellFormat::text(1));
    sprStengi->setColumnFormat(3, korvall::CellFormat::text(25));
    sprStengi->setColumnFormat(4, tala(2, 999999));
    sprStengi->setColumnFormat(5, tala(2, 1e15));
    sprStengi->setColumnFormat(6, korvall::CellFormat::integer(0, 9999999));
    const double stengiBreidd[] = {9, 5, 25, 10, 8, 13};
    for (int d = 1; d <= 6; ++d) {
        sprStengi->setHeadText(d, stengiHaus.at(d - 1));
        sprStengi->setColWidth(d, stengiBreidd[d - 1]);
    }

    const QStringList breinHaus{QStringLiteral("Lok."),  QStringLiteral("Mhl.- ein."), QStringLiteral("Eignarh."),
                                QStringLiteral("Notk."), QStringLiteral("Texti"),      QStringLiteral("Birt m²"),
                                QStringLiteral("Br.m²"), QStringLiteral("Br.m³")};
    sprBrein->setColumnFormat(1, korvall::CellFormat::text(1));
    sprBrein->setColumnFormat(2, korvall::CellFormat::text(8));
    sprBrein->setColumnFormat(3, korvall::CellFormat::text(6));
    sprBrein->setColumnFormat(4, korvall::CellFormat::integer(0, 999));
    sprBrein->setColumnFormat(5, korvall::CellFormat::text(25));
    for (int d = 6; d <= 8; ++d)
        sprBrein->setColumnFormat(d, tala(2, 1e15));
    const double breinBreidd[] = {4, 9, 8, 6, 25, 9, 9, 9};
    for (int d = 1; d <= 8; ++d) {
        sprBrein->setHeadText(d, breinHaus.at(d - 1));
        sprBrein->setColWidth(d, breinBreidd[d - 1]);
    }

    sprFaste->setBlockLocked(1, 1, sprFaste->maxCols(), sprFaste->maxRows(), true);
    sprFaste->setGridBackColor(p.color(QPalette::Window));
    sprFaste->setGridForeColor(p.color(QPalette::WindowText));

    // The owners grid: eight columns of shown text under their headings (the sizes,
    // valuations and dates right-aligned), the rest kept hidden.
    korvall::owners::setUpOverviewGrid(FastSpread);
    const double eigBreidd[] = {11, 21, 8, 20, 10, 5, 10, 10};
    for (int d = 1; d <= 8; ++d) {
        korvall::CellFormat f = korvall::CellFormat::staticText();
        if (d == 5 || d == 7 || d == 8)
            f.align = Qt::AlignRight | Qt::AlignVCenter;
        FastSpread->setColumnFormat(d, f);
        FastSpread->setColWidth(d, eigBreidd[d - 1]);
    }
    // A heading row high enough for the two-part headings.
    FastSpread->setHeadLines(2);
    for (int d = 9; d <= 18; ++d)
        FastSpread->setColHidden(d, true);

    butTengja->setEnabled(gMaBreytaGognum != 0);
    butTengja->setVisible(Notandarettindi.TENGING_EIGNA != 0);
}

void frmTengi::endurstilla()
{
    // The first tab first: its switch writes the header from the members.
    tabLod->setCurrentIndex(0);
    labHeiti->setText(QStringLiteral("Fannst ekki"));
    labLandnr->setText(QString());
    labLandnr->setProperty("Tag", QString());
    labHeinum->setText(QStringLiteral("0"));
    labSveit->setText(QString());
    prLandnr.clear();
    prHeinum.clear();
    prHeiti.clear();

    // No row, lock, colour or chosen row of the other parcel; the unit grid is laid out
    // again when its tab is next chosen.
    const struct
    {
        SpreadGrid *grid;
        int rows;
    } toflur[] = {{sprStengi, 500}, {sprBrein, 500}, {sprSaman, 1}, {FastSpread, 0}};
    for (const auto &t : toflur) {
        t.grid->setMaxRows(0);
        t.grid->setMaxRows(t.rows);
        t.grid->setColumnLocked(-1, false);
        t.grid->setOperationMode(SpreadGrid::Normal);
    }
    sprFaste->setMaxRows(0);
    sprFaste->setMaxCols(0);
    sprFaste->setOperationMode(SpreadGrid::Normal);
    sprStengi->setHeadText(1, QStringLiteral("Mhl-eign."));
    sprStengi->setHeadText(6, QStringLiteral("Matseininganr."));

    // The linking panel closed and empty, no method chosen.
    panTengi->hide();
    txtSameign->clear();
    for (QRadioButton *o : {optAdferd_0, optAdferd_1}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    frmSummur->hide();
    for (QLabel *l : {fSumTxt1, fSumTxt2, FjFastTxt, labSBruni})
        l->setText(QString());
    txtist120->clear();
    cmdEndursaekja->show();
    butEEyda->setText(korvall::owners::eydaTexti(0));

    // What the view-only setting closed opens again; the load and the loader set the
    // rest by this parcel's rights.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QLineEdit *>(w))
            w->setEnabled(true);
    }
    butESkra->setEnabled(false);
    Form_Load();
}

void frmTengi::SaekjaTengifaerslur(const QString &heiti, const QString &landnr, const QString &birtLandnr)
{
    // Loaded before for another parcel, the window starts as a new one; the same parcel
    // (after a link, the hub's button again) is loaded over what it shows.
    const QString fyrri = labLandnr->property("Tag").toString();
    // Another parcel's records go over what the user has in hand only as its close
    // lets it go: an open linking panel closes first, and the window stays as it is,
    // brought to the front.
    if (!fyrri.isEmpty() && fyrri != landnr && !korvall::mayFillAgain(this)) {
        synaGlugga();
        return;
    }
    if (!fyrri.isEmpty() && fyrri != landnr)
        endurstilla();
    // Filled again while open, it works on the database of the road that fills it now:
    // the hub's register view, or its working data once taken.
    if (!fyrri.isEmpty())
        korvall::windowFilledAgain(this, landnr);

    // The loader's word stands through the requests that follow it (the units, the
    // rights check); it is written again last, after the rights check.
    QString stada;
    if (SendaBeidni(LISTA_TENGIFAERSLUR, korvall::Payload().key(landnr), kListi) != 0) {
        stada = QStringLiteral("Fann ekki lóð");
        SkrifaStodulinu(stada);
        labLandnr->setText(landnr);
    } else {
        QString lina;
        LesaLinu(lina, kTengiLinulengd);
        sprStengi->setRedraw(false);

        labHeiti->setText(FaSvid(lina, 1));
        labLandnr->setText(birtLandnr);
        labLandnr->setProperty("Tag", landnr);
        labHeinum->setText(FaSvid(lina, 2));
        labSveit->setText(FaSvid(lina, 3));
        labSveit->adjustSize();
        prLandnr = birtLandnr;
        prHeinum = FaSvid(lina, 2);
        prHeiti = heiti;

        const QString fjoldi = FaSvid(lina, 4);
        if (korvall::fieldValue(fjoldi) != 0) {
            // No records: the reply's number stands for the row count.
            stada = QStringLiteral("Fann engin tengi");
            SkrifaStodulinu(stada);
            HreinsaToflu(sprStengi);
            sprStengi->setMaxRows(qMax(0, int(korvall::fieldValue(fjoldi))));
        } else {
            // The records are written over the rows before.
            lesaLinurIToflu(sprStengi, 6);
        }
        sprStengi->setRedraw(true);

        HreinsaToflu(sprBrein);
        if (!sprStengi->text(6, 1).trimmed().isEmpty())
            SaekjaNotaeiningar(sprStengi->value(6, 1), landnr, sprStengi->text(1, 1).left(2));
        sprStengi->setBlockLocked(1, 1, sprStengi->maxCols(), sprStengi->maxRows(), true);
        // The usage units shown are row 1's: it is the row chosen, and the next one
        // chosen (a click, an arrow) reads its own. A reload over as many rows keeps
        // the cursor where it was.
        if (sprStengi->maxRows() > 0 && sprStengi->activeRow() == 0)
            sprStengi->setActiveCell(1, 1);
        if (tabLod->currentIndex() != 0)
            tabLod->setCurrentIndex(0); // the tab switch runs by its signal
    }

    gMaBreyta = HefurRettindi(int16_t(gNotandanr), QStringLiteral("STADFESTA_MANNVIRKI"), ATHUGA_RETTINDI, landnr);
    butStadfesting->setVisible(gMaBreyta != 0);
    if (!stada.isEmpty())
        SkrifaStodulinu(stada);
    setWindowTitle(QStringLiteral("Yfirlit - tengifærslur,") + labHeiti->text());
    if (gMaBreytaGognum == 0)
        LaesaGlugga(this);
    synaGlugga();
    MidjaGlugga(this);
}

void frmTengi::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();
}

void frmTengi::SaekjaNotaeiningar(const QString &matseininganr, const QString &landnr, const QString &mhl)
{
    HreinsaToflu(sprBrein);
    const korvall::Payload beidni = korvall::Payload()
                                        .key(matseininganr, QStringLiteral("Matseininganr."))
                                        .key(landnr)
                                        .key(mhl, QStringLiteral("Mhl-eign."));
    if (SendaBeidni(LISTA_NOTAEININGAR_TENGI, beidni, kListi) != 0)
        return;
    sprBrein->setRedraw(false);
    lesaLinurIToflu(sprBrein, 8);
    sprBrein->setRedraw(true);
}

void frmTengi::sprStengi_RodSkipti(int nyRod)
{
    // leaveRow is raised only when the row changes; a move out of the grid has no row.
    if (nyRod < 1)
        return;
    const QString matseining = sprStengi->value(6, nyRod);
    if (matseining.trimmed().isEmpty())
        return;
    SaekjaNotaeiningar(matseining, labLandnr->property("Tag").toString(), sprStengi->text(1, nyRod).left(2));
}

void frmTengi::rada(int dalkur)
{
    for (int d : {1, 6}) {
        QString h = sprStengi->headText(d);
        if (h.endsWith(QLatin1Char('*')))
            h.chop(1);
        sprStengi->setHeadText(d, h);
    }
    sprStengi->setHeadText(dalkur, sprStengi->headText(dalkur) + QLatin1Char('*'));
    // The empty row below the records stays below them.
    int sidasta = sprStengi->maxRows();
    while (sidasta > 0 && sprStengi->clipText(1, sidasta, 6, sidasta).trimmed().isEmpty())
        --sidasta;
    if (sidasta > 1)
        sprStengi->sortRows(1, sidasta, {{dalkur, true}, {5, false}, {4, false}});
}

void frmTengi::tabLod_Click(int tab)
{
    butTengja->setEnabled(gMaBreytaGognum != 0);
    labHeinum->setText(prHeinum);
    labHeiti->setText(prHeiti);
    if (tab == 0) {
        setWindowTitle(QStringLiteral("Yfirlit - tengifærslur,") + prHeiti + QStringLiteral(", ") + prLandnr);
        frmSummur->hide();
    } else if (tab == 1) {
        SaekjaFasteignayfirlit(labLandnr->property("Tag").toString());
        butSum->setEnabled(gMaBreytaGognum != 0);
        butBreyta->setEnabled(true);
        frmSummur->hide();
        sprFaste->setFocus();
        setWindowTitle(QStringLiteral("Yfirlit - matseiningar, ") + prHeiti + QStringLiteral(", ") + prLandnr);
    } else if (tab == 2) {
        setWindowTitle(QStringLiteral("Yfirlit - eignir og eigendur, ") + prHeiti + QStringLiteral(", ") + prLandnr);
        hladaEigendaflipa();
    }
    butTengja->setVisible(Notandarettindi.TENGING_EIGNA != 0);
}

void frmTengi::butStadfesting_Click()
{
    if (Notandarettindi.STADFESTA_MANNVIRKI != 0 && korvall::databaseOf(this) == 1) {
        // The error check reads the current parcel's municipality from here.
        gSveitarfelagsnafn = labSveit->text();
        korvall::openDoor(korvall::delivery::doors().KeyraVilluleit, QStringLiteral("Villuleit"), QString(),
                          labLandnr->property("Tag").toString(), labLandnr->text());
        return;
    }
    SynaSkilabod(QStringLiteral("Ekki næg réttindi"), 0, QString());
}

void frmTengi::Command1_Click()
{
    // The road of the frame's close box: the closing step closes an open linking panel
    // and keeps the window; else the window goes (deleted once the button's and the
    // key's handling have returned).
    if (korvall::closeAsked(this))
        s_gluggi = nullptr;
}

void frmTengi::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Command1_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmTengi::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void frmTengi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmTengi::Form_Resize()
{
    if (isMinimized() || !tabLod)
        return;
    QWidget *ramma = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    if (twips(width()) < kMinBreidd || twips(height()) <= kMinHaed) {
        const int b = qMax(width(), fromTwips(kMinBreidd));
        const int h = twips(height()) <= kMinHaed ? fromTwips(kMinHaed) : height();
        if (ramma == this) {
            resize(b, h);
            return; // the resize comes back here
        }
        ramma->resize(ramma->width() + b - width(), ramma->height() + h - height());
        return;
    }
    const int innriHaed = twips(height());
    const int innriBreidd = twips(width());
    const int c1Top = innriHaed - (twips(Command1->height()) + 100);
    Command1->move(Command1->x(), fromTwips(c1Top));
    butStadfesting->move(butStadfesting->x(), fromTwips(c1Top));
    frmSummur->move(frmSummur->x(), fromTwips(c1Top));
    tabLod->resize(fromTwips(innriBreidd - 200), fromTwips(c1Top - (twips(tabLod->y()) + 50)));

    QWidget *flipi = tabLod->widget(0);
    const int fh = twips(qMax(tabLod->currentWidget()->height(), 1));
    const int fb = twips(tabLod->currentWidget()->width());
    (void)flipi;
    // Owners.
    const int c4Top = fh - 855;
    for (QPushButton *b : {Command4, butEEyda, butESkra, butEBreyta, cmdEndursaekja, cmdthinglyst})
        b->move(b->x(), fromTwips(c4Top));
    FastSpread->resize(fromTwips(fb - 400), fromTwips(fh - 1140));
    // Valuation units.
    const int brTop = fh - 915;
    for (QPushButton *b : {butBreyta, butSum, cmdSkodaSkjol, cmdFasteign})
        b->move(b->x(), fromTwips(brTop));
    sprFaste->resize(fromTwips(fb - 200), fromTwips(fh - 1200));
    // Link records.
    butTengja->move(butTengja->x(), fromTwips(fh - 795));
    sprStengi->resize(sprStengi->width(), fromTwips(fh * 0.49));
    sprBrein->resize(sprBrein->width(), fromTwips(fh * 0.354));
    sprBrein->move(sprBrein->x(), fromTwips(twips(sprStengi->y()) + twips(sprStengi->height()) + 180));
    if (panTengi) {
        const int ph = twips(sprStengi->height()) + twips(sprBrein->height()) + 180;
        panTengi->resize(panTengi->width(), fromTwips(ph));
        Command3->move(Command3->x(), fromTwips(ph - 495));
        Command2->move(Command2->x(), fromTwips(ph - 495));
        frmUppgjor->move(frmUppgjor->x(), fromTwips(ph - 1515));
        sprSaman->resize(sprSaman->width(),
                         qMax(0, fromTwips(twips(frmUppgjor->y()) - (twips(sprSaman->y()) + 100))));
    }
}
