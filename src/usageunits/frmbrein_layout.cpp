// The controls of frmBRein and their design (places in twips), and the load that lays
// the grids out by the building part's method and the user's rights.
#include "frmbrein.h"

#include "databaseowner.h"
#include "breinstjornur.h"

#include "cellformat.h"
#include "colors.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "gridhelpers.h"
#include "imagebox.h"
#include "maskededit.h"
#include "notaeiningalinur.h"
#include "numberedit.h"
#include "panel3d.h"
#include "spreadgrid.h"
#include "twips.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using korvall::CellFormat;
using korvall::SpreadGrid;
using korvall::fromTwips;

namespace {

// The fixed size of the window in twips, which the places in byggja() have to fit: tabRein ends at
// 13860 across and at 2160 + 5430 = 7590 down, just inside 13995 by 7755.
constexpr int kBreidd = 13995;
constexpr int kHaed = 7755;

// Makes a control as a child of foreldri, which then owns and deletes it. The place counts from
// the parent's corner, so a control moved to another parent needs new numbers. T needs a
// constructor that takes just the parent.
template <typename T>
T *nytt(QWidget *foreldri, const QString &nafn, int vinstri, int efst, int breidd, int haed)
{
    auto *w = new T(foreldri);
    w->setObjectName(nafn);
    w->setGeometry(fromTwips(vinstri), fromTwips(efst), fromTwips(breidd), fromTwips(haed));
    return w;
}

// Starts from the application's font, so the family follows the user's setting and just size and
// weight are fixed here. The size goes in as a fraction of points because 8.25 would be lost in a
// whole number.
QFont letur(double stig, bool feitt)
{
    QFont f = QApplication::font();
    f.setPointSizeF(stig);
    f.setBold(feitt);
    return f;
}

// A sign setting may be empty, and at(0) on an empty string is not allowed; annars stands in then.
// Of a longer setting the first character counts.
QChar fyrsti(const QString &t, QChar annars)
{
    return t.isEmpty() ? annars : t.at(0);
}

// The cell kinds of the grids, with the user's signs.
CellFormat tala(int aukastafir, double lagmark, double hamark)
{
    CellFormat f = CellFormat::number(aukastafir, lagmark, hamark);
    // The user's signs are copied into the format when the column is laid out. A later change of
    // gDecSign or gDecSep reaches the cells when the layout runs again.
    f.decimalSign = fyrsti(gDecSign, u',');
    f.thousandsSign = fyrsti(gDecSep, u'.');
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

// The caller gives the horizontal alignment alone; the vertical centring is joined to it here. The
// user's decimal and thousands signs are not applied, unlike in tala().
CellFormat heiltala(double lagmark, double hamark, Qt::Alignment jofnun = Qt::AlignRight)
{
    CellFormat f = CellFormat::integer(lagmark, hamark);
    f.align = jofnun | Qt::AlignVCenter;
    return f;
}

CellFormat texti(Qt::Alignment jofnun, bool stafirOgTolur = false)
{
    CellFormat f = CellFormat::text();
    f.align = jofnun | Qt::AlignVCenter;
    f.alphanumericOnly = stafirOgTolur;
    return f;
}

CellFormat mynd(const QString &maski)
{
    CellFormat f = CellFormat::masked(maski);
    f.align = Qt::AlignLeft | Qt::AlignVCenter;
    return f;
}

// A null merki means the user's own date sign, or a dot when that setting is empty. The inspection
// grid passes a slash, which then wins over the setting. The upper bound is the same for all date
// columns, while the lower one can be given.
CellFormat dags(const QString &fyrst = QStringLiteral("01001900"), QChar merki = QChar())
{
    CellFormat f = CellFormat::date();
    f.dateSign = merki.isNull() ? fyrsti(gDateSign, u'.') : merki;
    f.minDate = fyrst;
    f.maxDate = QStringLiteral("12312100");
    return f;
}

// One column of a grid's layout. Its number is its place in the list, counted from 1, so moving an
// entry moves the column away from the VN_ and BM_ constants and from the record field looked up
// by the same number.
struct Dalkur
{
    const char *haus;  // words, broken into lines at blanks only
    double breidd;
    CellFormat snid;
    int jofnun = -1;   // head alignment
};

// A number column takes the form of the record's field it feeds: its kind, decimals and
// range, so that the cell takes what the register takes.
CellFormat medForm(const CellFormat &snid, const korvall::RecordField *reitur)
{
    // A column that feeds no field of the record keeps the form written in the layout list.
    if (!reitur)
        return snid;
    const korvall::FieldForm &form = reitur->form;
    CellFormat f = snid;
    // The field's range replaces the one in the list, so the list's limits count where there is no
    // field or the field is of another kind. Text, mask and date forms pass through unchanged when
    // the field is neither Whole nor Number.
    if (form.kind() == korvall::FieldForm::Kind::Whole)
        f = heiltala(form.minimum(), form.maximum());
    else if (form.kind() == korvall::FieldForm::Kind::Number)
        f = tala(form.decimals(), form.minimum(), form.maximum());
    // heiltala() and tala() align to the right, so the list's own alignment is put back: "Eign" in
    // sprVNot stays centred although its number form has been rebuilt.
    f.align = snid.align;
    return f;
}

using Reitur = std::function<const korvall::RecordField *(int)>;

// Lays out a whole grid from its list: the column count is the list's length, and the scale widens
// each column in proportion. Without a reitur function the formats are used as listed, as sprHaed
// does.
void setjaDalka(SpreadGrid *g, int linur, const std::vector<Dalkur> &dalkar, double skali = 1.3,
                const Reitur &reitur = {})
{
    // The grids write in the plain font; a width counts characters as wide as digits,
    // wider than the font's average, with room for the cell's margins. The head's
    // lines come first: a column is fitted to its head's words as those lines break
    // them, not to the head on one line.
    g->setFont(letur(8.25, false));
    g->setHeadLines(linur);
    g->setMaxCols(int(dalkar.size()));
    for (int d = 1; d <= int(dalkar.size()); ++d) {
        // Columns count from 1 and the vector from 0. The width becomes breidd * skali + 1, so a
        // column listed as 5 at scale 1.3 gets 5 * 1.3 + 1 = 7.5, and one listed as 9 at scale 1.0
        // gets 10.
        const Dalkur &k = dalkar[size_t(d - 1)];
        g->setColumnFormat(d, reitur ? medForm(k.snid, reitur(d)) : k.snid);
        SetjaDalkhaus(g, QString::fromUtf8(k.haus), d, k.breidd * skali + 1, k.jofnun);
    }
}

} // namespace

// Creates the controls and puts them in c, which must exist already. The grids get no columns
// here; Form_Load() lays them out and endurstilla() does so again, so this has to run before
// either of them.
void frmBRein::byggja()
{
    BReinStjornur &s = *c;
    setObjectName(QStringLiteral("frmBRein"));
    setWindowTitle(QStringLiteral("Notaeiningar"));
    // Children inherit the bold font unless they set their own, which is why the description
    // fields, the grids and the buttons of Frame6 each ask for the plain one.
    setFont(letur(8.25, true));
    setFixedSize(fromTwips(kBreidd), fromTwips(kHaed));

    s.Panel3D1 = nytt<korvall::Panel3D>(this, QStringLiteral("Panel3D1"), 0, 0, 7845, 570);
    s.txtPStadgr = nytt<korvall::MaskedEdit>(s.Panel3D1, QStringLiteral("txtPStadgr"), 60, 60, 3135, 420);
    s.txtPStadgr->setMask(QStringLiteral("XXXX-XX XXXXXXXX-XX"));
    // The field shows its text and takes no input, and without a focus policy the Tab key and the
    // mouse pass it by.
    s.txtPStadgr->setControlType(korvall::InputEdit::DisplayOnly);
    s.txtPStadgr->setFocusPolicy(Qt::NoFocus);
    s.txtHeiti = nytt<QLabel>(s.Panel3D1, QStringLiteral("txtHeiti"), 2950, 60, 4850, 390);
    s.txtHeiti->setAlignment(Qt::AlignCenter);
    s.txtHeiti->setFont(letur(12, true));

    s.Frame4 = nytt<QGroupBox>(this, QStringLiteral("Frame4"), 0, 480, 7845, 1575);
    const struct
    {
        const char *merki;
        int x, y;
    } merki[] = {{"Matsaðferð", 120, 210}, {"Byggingastig", 120, 540}, {"Útveggir", 120, 870},
                 {"Afstaða", 120, 1170},   {"Fermetrar", 3000, 210},   {"Rúmmetrar", 3000, 540},
                 {"EST", 3000, 870},       {"AEST", 3000, 1200},      {"Hæðir", 5400, 480},
                 {"Byggingaár", 5400, 810}};
    // The count must match both the merki list and the size of Label1; a new label means changing
    // all three. The index is also part of the object name.
    for (int i = 0; i < 10; ++i) {
        s.Label1[size_t(i)] = nytt<QLabel>(s.Frame4, QStringLiteral("Label1_%1").arg(i), merki[i].x, merki[i].y, 1100, 240);
        s.Label1[size_t(i)]->setText(QString::fromUtf8(merki[i].merki));
    }
    // The descriptions start past the widest label of their column ("Byggingastig").
    auto lysing = [&](const QString &nafn, int y, int h) {
        auto *e = nytt<QLineEdit>(s.Frame4, nafn, 1380, y, 1485, h);
        e->setFont(letur(8.25, false));
        // The field takes the button colours for its ground and text, so it looks like part of the
        // frame and not like a box to type in. Its events pass through this window's event filter
        // first.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        p.setColor(QPalette::Text, p.color(QPalette::ButtonText));
        e->setPalette(p);
        e->installEventFilter(this);
        return e;
    };
    s.txtPTegmat = lysing(QStringLiteral("txtPTegmat"), 180, 300);
    s.txtPBstig = lysing(QStringLiteral("txtPBstig"), 510, 300);
    s.txtPEfnu = lysing(QStringLiteral("txtPEfnu"), 840, 285);
    s.txtPAfst = lysing(QStringLiteral("txtPAfst"), 1140, 285);
    // The number of decimals chooses the kind: 1 makes the areas and volumes Double, 0 makes EST
    // and AEST Integer. Null is allowed, so an empty field can be told from a zero.
    auto talnareitur = [&](const QString &nafn, int y, int aukastafir) {
        auto *e = nytt<korvall::NumberEdit>(s.Frame4, nafn, 4080, y, 1215, 315);
        e->setKind(aukastafir > 0 ? korvall::NumberEdit::Double : korvall::NumberEdit::Integer);
        e->setDecimals(aukastafir);
        e->setRange(-9000000000.0, 9000000000.0);
        e->setDecimalSign(fyrsti(gDecSign, u','));
        e->setAllowNull(true);
        return e;
    };
    s.txtFBrm2 = talnareitur(QStringLiteral("txtFBrm2"), 180, 1);
    s.txtFBrm3 = talnareitur(QStringLiteral("txtFBrm3"), 510, 1);
    s.txtFEst = talnareitur(QStringLiteral("txtFEst"), 840, 0);
    s.txtFAest = talnareitur(QStringLiteral("txtFAest"), 1170, 0);
    // The floors and the year stand past their labels' text ("Byggingaár") in the
    // window's bold font.
    s.txtPFjHaed = nytt<korvall::MaskedEdit>(s.Frame4, QStringLiteral("txtPFjHaed"), 6600, 450, 795, 315);
    s.txtPFjHaed->setMask(QStringLiteral("99"));
    s.txtPByggar = nytt<korvall::MaskedEdit>(s.Frame4, QStringLiteral("txtPByggar"), 6600, 780, 795, 315);
    s.txtPByggar->setMask(QStringLiteral("9999"));

    s.Frame5 = nytt<QGroupBox>(this, QStringLiteral("Frame5"), 7905, 0, 4155, 2115);
    s.Frame5->setTitle(QStringLiteral("Hæðir"));
    s.sprHaed = nytt<SpreadGrid>(s.Frame5, QStringLiteral("sprHaed"), 120, 240, 3945, 1740);
    s.sprHaed->setProperty("tag", QStringLiteral("Hæðir"));

    s.tabRein = nytt<QTabWidget>(this, QStringLiteral("tabRein"), 0, 2160, 13860, 5430);
    // The tab bar is a widget of its own that receives the clicks on the tabs, so a filter on the
    // tab widget alone would not see them.
    s.tabRein->installEventFilter(this);
    s.tabRein->tabBar()->installEventFilter(this);
    const char *flipar[] = {"&Stærðir", "&Lýsing", "S&koðun", "&Aðgerðir"};
    QWidget *sidur[4];
    for (int i = 0; i < 4; ++i) {
        // The page is made without a parent because addTab() gives it to the tab widget, which
        // owns it from then on.
        sidur[i] = new QWidget;
        sidur[i]->setObjectName(QStringLiteral("tabReinSida_%1").arg(i));
        s.tabRein->addTab(sidur[i], QString::fromUtf8(flipar[i]));
    }
    // Places on a tab count from the tab control's corner; the page starts below the
    // strip.
    const int strip = 360;
    // With the strip taken off, the grid starts at 450 - 360 = 90 on the page and ends at 90 +
    // 4470 = 4560, which leaves a small gap above the scroll bar at 5010 - 360 = 4650.
    s.sprVNot = nytt<SpreadGrid>(sidur[0], QStringLiteral("sprVNot"), 180, 450 - strip, 12675, 4470);
    s.HScroll1 = nytt<QScrollBar>(sidur[0], QStringLiteral("HScroll1"), 165, 5010 - strip, 12675, 255);
    s.HScroll1->setOrientation(Qt::Horizontal);
    // The bar has two positions, 0 and 1; endurstilla() puts it back to 0.
    s.HScroll1->setRange(0, 1);
    s.butNyhaed = nytt<QPushButton>(sidur[0], QStringLiteral("butNyhaed"), 13020, 480 - strip, 600, 825);
    s.butNyhaed->setText(QStringLiteral("Ný nr"));
    // Both buttons for new rows start hidden. stillaVNot() and endurstilla() switch whether they
    // are enabled, which does not make them visible.
    s.butNyhaed->hide();
    s.butNylina = nytt<QPushButton>(sidur[0], QStringLiteral("butNylina"), 13020, 1290 - strip, 600, 765);
    s.butNylina->setText(QStringLiteral("Ný lína"));
    s.butNylina->hide();
    s.Image1 = nytt<korvall::ImageBox>(sidur[0], QStringLiteral("Image1"), 13080, 3720 - strip, 435, 690);
    s.Image1->setStretch(true);
    s.Image1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(64, 64));
    s.sprBMat = nytt<SpreadGrid>(sidur[1], QStringLiteral("sprBMat"), 225, 465 - strip, 13395, 4755);
    s.sprBSkod = nytt<SpreadGrid>(sidur[2], QStringLiteral("sprBSkod"), 600, 480 - strip, 10005, 4725);
    // Hidden from the start, and hidden again by endurstilla(). stillaBSkod() sets the columns
    // without showing the grid.
    s.sprBSkod->hide();
    s.Frame6 = nytt<QGroupBox>(sidur[3], QStringLiteral("Frame6"), 10845, 420 - strip, 2715, 3795);
    const struct
    {
        const char *texti;
        int y, h;
    } hnappar[] = {{"&Reikna hæðir", 360, 660}, {"V&illuleit", 1245, 645}, {"&Vélmat", 2160, 645},
                   {"Til &baka", 3015, 660}};
    // The index is the number butAdg_Click() switches on: 0 sums the floors, 1 checks the totals,
    // 2 starts the valuation, 3 closes. Reordering the hnappar list would leave captions on the
    // wrong actions.
    for (int i = 0; i < 4; ++i) {
        auto *b = nytt<QPushButton>(s.Frame6, QStringLiteral("butAdg_%1").arg(i), 420, hnappar[i].y, 2145, hnappar[i].h);
        b->setText(QString::fromUtf8(hnappar[i].texti));
        b->setFont(letur(8.25, false));
        s.butAdg[size_t(i)] = b;
    }
    // The button is hidden but keeps its place in the array, so the numbers of the other three
    // hold.
    s.butAdg[0]->hide();
    korvall::setCancelButton(s.butAdg[3]);

    for (QWidget *w : {static_cast<QWidget *>(s.txtPStadgr), static_cast<QWidget *>(s.txtHeiti),
                       static_cast<QWidget *>(s.Panel3D1)}) {
        // Without a valid shadow colour the three controls keep the palette they were made with.
        if (!gSkuggalitur.isValid())
            break;
        // A child widget does not paint its Window colour unless it fills its own background. Base
        // is set as well because edit fields paint their ground with that role.
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, gSkuggalitur);
        p.setColor(QPalette::Base, gSkuggalitur);
        w->setPalette(p);
    }
}

// Lays out the floor sums, which setjaHaedir() fills. The layout does not depend on the building
// part, so Form_Load() and endurstilla() call it apart from stillaFyrirHluta().
void frmBRein::stillaHaed()
{
    SpreadGrid *g = c->sprHaed;
    g->setShadowColor(gSkuggalitur);
    // The starting height, which setjaHaedir() also keeps as its minimum. With 25 floors it grows
    // to 26 rows, the last for the total, and this call brings it back to 20 for the next part.
    g->setMaxRows(20);
    CellFormat haed = mynd(QStringLiteral("XX"));
    setjaDalka(g, 1, {{"H", 3, haed, 0},
                      {"Flatarmál", 9, tala(1, -1e15, 1e15), 2},
                      {"Rúmmál", 9, tala(1, -1e15, 1e15), 2},
                      {"Útv.flatarmál", 9, tala(1, -1e15, 1e15), 2}},
               1.0);
    g->setRowHeadWidth(2);
    g->setGridForeColor(korvall::standardColor(1));
    // The lock covers the rows that exist now; setjaHaedir() sets it again after it has changed
    // their number.
    g->setBlockLocked(1, 1, H_DALKAR, g->maxRows(), true);
    g->setOperationMode(SpreadGrid::ReadOnly);
}

// Lays out the usage-unit rows, which the floor sums and the unit-total check read. m_breytanlegt
// must be set first, since it decides the locks.
void frmBRein::stillaVNot()
{
    SpreadGrid *g = c->sprVNot;
    g->setShadowColor(gSkuggalitur);
    g->setGridForeColor(korvall::standardColor(1));
    g->setMaxRows(200);
    const Qt::Alignment h = Qt::AlignRight;
    // The order here gives the column numbers, which must agree with the VN_ constants and with
    // notaeiningarreitur(), asked with the same number.
    setjaDalka(g, 4, {{"Rými hæð röð", 5, mynd(QStringLiteral("X9-99")), 2},
                      {"Eign", 2, heiltala(0, 3, Qt::AlignHCenter), 2},
                      {"Eign/teng.", 5, mynd(QStringLiteral("X9-99")), 2},
                      {"Notkun", 4, heiltala(0, 999, h), 2},
                      {"Notkun texti", 18, texti(Qt::AlignLeft), 2},
                      {"Ibflatarmál", 3, heiltala(0, 600, h), 2},
                      {"Botnfl.", 2, texti(Qt::AlignHCenter), 2},
                      {"Flatarmál m2", 6, tala(1, 0.0, 999999.9), 2},
                      {"M.s.h m", 5, tala(1, 0.0, 99.9), 2},
                      {"Rúmmál m3", 6, tala(1, 0.0, 99999.9), 2},
                      {"Aths", 10, texti(Qt::AlignLeft), 2},
                      {"Flatarmál útveggja", 6, tala(1, 0.0, 999999.9), 2},
                      {"Svala ferm", 4, tala(1, 0.0, 999.9), 2},
                      {"Vægi", 5, tala(2, 0.0, 9.99), 2},
                      {"Jarðvegsstuð.", 5, tala(2, 0.0, 9.99), 2},
                      {"Hæðarstuð.", 7, tala(4, 0.0, 9.9999), 2},
                      {"Efj", 3, heiltala(0, 999, h), 2},
                      {"Skipti.ein", 6, tala(1, 0.0, 999999.9), 2}},
               1.3, korvall::usageunits::notaeiningarreitur);
    // The column is hidden and not left out, so the numbers of the columns after it stay the same.
    g->setColHidden(VN_BOTNFL, true);
    if (m_breytanlegt) {
        g->setOperationMode(SpreadGrid::Normal);
        // These two columns stay locked even when the rest may be edited, and the pale ground
        // shows it. The colour is not set in the read-only branch, so endurstilla() has to clear
        // it between parts.
        for (int d : {int(VN_EFJ), int(VN_SKIPTI)}) {
            g->gridModel()->setColumnBackColor(d, QColor(0xff, 0xff, 0xe1));
            g->setColumnLocked(d, true);
        }
    } else {
        for (int d = 1; d <= VN_DALKAR; ++d)
            g->setColumnLocked(d, true);
        // The buttons are disabled here but not enabled in the other branch; endurstilla() enables
        // them before a new layout.
        c->butNylina->setEnabled(false);
        c->butNyhaed->setEnabled(false);
        g->setOperationMode(SpreadGrid::ReadOnly);
    }
    g->setActiveCell(1, 1);
}

// Lays out the assessment rows, with field forms from matsreitur(). Like stillaVNot() it needs
// m_breytanlegt, and it also asks adferd() for the method letter.
void frmBRein::stillaBMat()
{
    SpreadGrid *g = c->sprBMat;
    g->setShadowColor(gSkuggalitur);
    g->setGridForeColor(korvall::standardColor(1));
    g->setMaxRows(200);
    const Qt::Alignment h = Qt::AlignRight;
    std::vector<Dalkur> dalkar = {
        {"Rými hæð röð", 5, mynd(QStringLiteral("X9-99")), 2},
        {"Eign", 2, heiltala(0, 9, h), 2},
        {"Eign/teng.", 5, mynd(QStringLiteral("X9-99")), 2},
        {"Notkun", 3, heiltala(0, 999, h), 2},
        {"Notkun texti", 15, texti(Qt::AlignLeft), 2},
        {"Samþ", 2, texti(Qt::AlignRight), 2},
        {"Msti", 2, texti(Qt::AlignLeft, true), 2},
        {"Dagsetning mstigs", 10, dags(), 2},
        {"Bsti", 2, texti(Qt::AlignLeft, true), 2},
        {"Dagsetning bstigs", 10, dags(), 2},
        {"BSag", 2, heiltala(0, 9, h), 2},
        {"Fjhæð", 3, heiltala(0, 99, h), 2},
        {"Stof.", 2, heiltala(0, 9, h), 2},
        {"Herb", 3, heiltala(0, 99, h), 2},
        {"Eldh", 2, heiltala(0, 9, h), 2},
        {"Geym", 2, heiltala(0, 9, h), 2},
        {"Þvott", 2, heiltala(0, 9, h), 2},
        {"Sérst", 2, heiltala(0, 9, h), 2},
        {"Guf.b", 2, heiltala(0, 9, h), 2},
        {"Dagsetning skoðunnar", 10, dags(), 2},
        {"Afsk", 2, texti(Qt::AlignRight), 2},
        {"Afsk ár", 5, mynd(QStringLiteral("9999")), -1},
        {"Matsleiðrétting", 7, tala(4, 0.0, 9.9999), 2},
        {"EST", 8, heiltala(0, 99999999, h), 2},
        {"AEST", 8, heiltala(0, 99999999, h), 2},
    };
    setjaDalka(g, 4, dalkar, 1.3, korvall::usageunits::matsreitur);
    if (m_breytanlegt) {
        g->setOperationMode(SpreadGrid::Normal);
        // In an editable window the first five columns, which carry the same heads as in sprVNot,
        // stay locked, as do BM_MSTI and BM_MSTIDAGS.
        for (int d : {1, 2, 3, 4, 5, int(BM_MSTI), int(BM_MSTIDAGS)})
            g->setColumnLocked(d, true);
    } else {
        for (int d = 1; d <= BM_DALKAR; ++d)
            g->setColumnLocked(d, true);
        g->setOperationMode(SpreadGrid::ReadOnly);
    }
    // The inspection date shows here for method H, the method for which stillaBSkod() leaves the
    // inspection grid without columns. The call sets the state both ways, so a change of part
    // brings the column back or hides it.
    g->setColHidden(BM_SKODDAGS, adferd() != u'H');
}

// Chooses among three layouts by the method letter: none for H, one for B, and the last for any
// other letter, an empty one included.
void frmBRein::stillaBSkod(QChar bokstafur)
{
    SpreadGrid *g = c->sprBSkod;
    g->setShadowColor(gSkuggalitur);
    if (bokstafur == u'H') {
        g->hide();
        // Dropping the columns clears away the layout of an earlier part; the return skips the
        // locks, which have nothing to apply to.
        g->setMaxCols(0);
        return;
    }
    g->setMaxRows(200);
    g->setGridForeColor(korvall::standardColor(1));
    const QChar skastrik = u'/';
    if (bokstafur == u'B') {
        // Left edge and width are set in both layouts because the grid may still stand as the
        // other one placed it. y() and height() are already in pixels and so do not go through
        // fromTwips().
        g->setGeometry(fromTwips(1330), g->y(), fromTwips(9030), g->height());
        setjaDalka(g, 4, {{"Rými hæð röð", 5, mynd(QStringLiteral("X9-99"))},
                          {"Eign", 2, heiltala(0, 9)},
                          {"Eign/teng.", 5, mynd(QStringLiteral("X9-99"))},
                          {"Notkun", 3, heiltala(0, 999)},
                          {"Notkun texti", 15, texti(Qt::AlignLeft)},
                          {"Byggingaár", 5, mynd(QStringLiteral("9999"))},
                          {"Dagsetning skoðunnar", 10, dags(QStringLiteral("01001900"), skastrik)},
                          {"Flokkur", 4, heiltala(0, 999)},
                          {"Vegg", 2, mynd(QStringLiteral("9"))},
                          {"Veitur HRV", 4, mynd(QStringLiteral("999"))},
                          {"Opna", 2, mynd(QStringLiteral("9"))},
                          {"Glugg", 2, mynd(QStringLiteral("9"))},
                          {"Inv F", 2, mynd(QStringLiteral("9"))},
                          {"Golf G", 2, mynd(QStringLiteral("X"))},
                          {"Bílhurðir FG", 3, mynd(QStringLiteral("9X"))},
                          {"Útihurðir FG", 3, mynd(QStringLiteral("9X"))},
                          {"Ein A", 2, mynd(QStringLiteral("U"))}},
                   1.3, [](int d) { return korvall::usageunits::skodunarreitur(d, true); });
    } else {
        g->setGeometry(fromTwips(420), g->y(), fromTwips(10010), g->height());
        setjaDalka(g, 4, {{"Rými hæð röð", 5, mynd(QStringLiteral("X9-99"))},
                          {"Eign", 2, heiltala(0, 999)},
                          {"Eign/teng.", 5, mynd(QStringLiteral("X9-99"))},
                          {"Notkun", 3, texti(Qt::AlignRight)},
                          {"Notkun texti", 15, texti(Qt::AlignLeft)},
                          {"Dagsetning skoðunar", 10, dags(QStringLiteral("01001700"), skastrik)},
                          {"Flk nr", 3, heiltala(0, 999)},
                          {"Gluggar GÁ", 3, mynd(QStringLiteral("XU"))},
                          {"Útihurðir FGÁ", 4, mynd(QStringLiteral("9XU"))},
                          {"Bílskú.hurð FGÁ", 4, mynd(QStringLiteral("9XU"))},
                          {"Vegg G", 2, mynd(QStringLiteral("X"))},
                          {"Fr.gólf GÁ", 3, mynd(QStringLiteral("XU"))},
                          {"Loft G", 2, mynd(QStringLiteral("X"))},
                          {"Fastar innrétt LmGÁ", 5, mynd(QStringLiteral("99XU"))},
                          {"Innihurðir FjGÁ", 5, mynd(QStringLiteral("99XU"))},
                          {"Hreinlætistæki BSKGÁ", 6, mynd(QStringLiteral("999XU"))},
                          {"Raf G", 2, mynd(QStringLiteral("X"))}},
                   1.3, [](int d) { return korvall::usageunits::skodunarreitur(d, false); });
    }
    if (m_breytanlegt) {
        g->setOperationMode(SpreadGrid::Normal);
        // The first six columns are locked in both layouts, but the sixth differs: it is
        // "Byggingaár" for B and the inspection date otherwise.
        for (int d = 1; d <= 6; ++d)
            g->setColumnLocked(d, true);
    } else {
        for (int d = 1; d <= kSkodDalkar; ++d)
            g->setColumnLocked(d, true);
        g->setOperationMode(SpreadGrid::ReadOnly);
    }
}

// Runs once the controls exist. The order matters: the columns and locks are laid out before
// tengjaLinur() is called.
void frmBRein::Form_Load()
{
    MidjaGlugga(this);
    // velmatLokid() sets this to -1 after a finished valuation; clearing it here keeps an earlier
    // run from being taken for one made in this window.
    gVelmatKeyrt = 0;
    stillaHaed();
    stillaFyrirHluta();
    tengjaLinur();
}

// The part of the load that depends on the building part, shared by Form_Load() and endurstilla().
void frmBRein::stillaFyrirHluta()
{
    m_grunnur = korvall::sendingDatabase();
    korvall::setWindowDatabase(this, m_grunnur);
    // Needs m_grunnur from the lines above, and the three layouts below read the result. Any
    // nonzero values will do here, while velmat() goes on only when both are exactly 1.
    m_breytanlegt = gMaBreyta != 0 && m_grunnur != 0;
    // The method letter comes from the building part's window while it is open.
    c->txtPTegmat->setText(korvall::usageunits::byggingarMatsadferd().left(20));
    stillaVNot();
    stillaBMat();
    stillaBSkod(adferd());
    // The first three buttons follow the right to edit. The fourth closes the window and stays
    // enabled, so a read-only window can be left by it too.
    for (int i = 0; i < 3; ++i)
        c->butAdg[size_t(i)]->setEnabled(m_breytanlegt);
    c->tabRein->setCurrentIndex(0);
}

// Makes the window ready for another building part without building its controls again. It undoes
// what the last layout left behind and then runs the same layouts as the load.
void frmBRein::endurstilla()
{
    BReinStjornur &s = *c;
    // The layouts below lock and colour; what the other part's mode and lines locked
    // goes first.
    for (SpreadGrid *g : {s.sprHaed, s.sprVNot, s.sprBMat, s.sprBSkod}) {
        HreinsaToflu(g);
        // The editable layouts lock a few columns and unlock none, so after a read-only part the
        // whole grid would stay locked without this.
        g->setColumnLocked(-1, false);
    }
    for (int d : {int(VN_EFJ), int(VN_SKIPTI)})
        s.sprVNot->gridModel()->setColumnBackColor(d, QColor());
    s.butNylina->setEnabled(true);
    s.butNyhaed->setEnabled(true);
    s.HScroll1->setValue(0);
    s.sprBSkod->hide();
    // AthugaEiningasummur() falls back on these figures when the building part's window is gone;
    // left in place, they would measure the new part's units against the former part's totals.
    m_brutto = {};
    stillaHaed();
    stillaFyrirHluta();
}
