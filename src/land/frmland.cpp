/*
 * Shows a parcel's register record, locked against editing, in a single MDI window, and decides
 * for each request whether that view or the edit form opens. SkodaLandeign checks the parcel's
 * state, reads and parses the record line, then fills, locks and shows the window from
 * frmLand::instance(). The tab handler later relies on what was left behind: the parcel number in
 * a field's tag, the name in gLandeignHeiti and the mode in gAdgerdKodi. An event filter on the
 * child widgets gives the Enter key its own walk through the fields.
 */
#include "frmland.h"
#include "subwindow.h"
#include "ui_frmland.h"

#include "cellformat.h"
#include "eigendur.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frame.h"
#include "kodalisti.h"
#include "landdoors.h"
#include "landeignarfaersla.h"
#include "lodastada.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "numberedit.h"
#include "qz.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>

using korvall::SpreadGrid;

namespace {

constexpr int kLandLineLength = 220;

// Page positions in tabLand. They are compared with currentIndex(), so they have to follow the
// order of the pages in the form.
enum Flipi { Stofn = 0, Dud = 1, Eigendur = 2 };

// The window's tab order as the Enter key walks it (labels take the missing numbers).
struct Rod
{
    int index;
    // The widget's objectName in the form. A name that matches no widget makes atTabIndex return
    // null, and the walk passes over it.
    const char *name;
};
constexpr Rod kRod[] = {
    {0, "txtPStadgr"}, {1, "txtPLandnr"}, {2, "txtPHeinum"}, {3, "txtINotk"}, {4, "txtHTexti"},
    {5, "txtIFlk1"}, {6, "txtIFlk2"}, {7, "cmbGerd"}, {8, "cmbLmork"}, {9, "txtFFlmal"}, {10, "optM2"},
    {11, "optHa"}, {12, "cmbEigul"}, {13, "cmbEigul2"}, {14, "cmbEiguj"}, {15, "cmbEiguj2"},
    {16, "txtIHeimild"}, {17, "txtISkjal"}, {18, "datMdags"}, {19, "cmbTegmat"}, {20, "txtIMheim"},
    {21, "txtIMmadur"}, {22, "txtFLmat"}, {23, "txtFLproc"}, {24, "Command5"}, {25, "tabLand"},
    {26, "fraHaus"}, {27, "txtPHeiti"}, {28, "datSdags"}, {33, "txtPGata"}, {48, "txtPBreytt"},
    {55, "sprEigendur"}, {57, "butLHeiti"}, {58, "butLNotk"},
};
// Highest number in kRod and the upper bound of the walk in Form_KeyPress; an entry with a higher
// number would not be reached until this is raised.
constexpr int kSidasti = 58;
constexpr int kTabLand = 25;

QPointer<frmLand> &landWindow()
{
    // A QPointer turns null when the window is destroyed, so instance() then builds a new one and
    // loaded() reports none.
    static QPointer<frmLand> w;
    return w;
}

void stoppaFlipa(QWidget *w, bool on)
{
    w->setEnabled(on);
    // Switching back on gives StrongFocus, whatever policy the form had set. Form_KeyPress tests
    // both the policy and the enabled state, so a widget switched off here drops out of the Enter
    // walk.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// "!@@@@-@@ &&&&&&&&": four characters, "-", two, a blank and the rest, from the left.
QString greinitala(const QString &s)
{
    // "12345678901234" becomes "1234-56 78901234". Short input is padded so that the separators
    // keep their places: "12" gives "12", two blanks, "-" and three blanks. Characters after the
    // fourteenth are dropped.
    return s.left(4).leftJustified(4) + QLatin1Char('-') + s.mid(4, 2).leftJustified(2) + QLatin1Char(' ')
        + s.mid(6, 8);
}

} // namespace

// ------------------------------------------------------------------ the one window

frmLand::frmLand()
    : ui(std::make_unique<Ui::frmLand>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    korvall::makeFigure(ui->txtFFlmal, korvall::Figure::Measure);
    korvall::makeFigure(ui->txtFLmat, korvall::Figure::Sum);
    korvall::makeFigure(ui->txtFLproc, korvall::Figure::Sum);
    korvall::setWindowTag(this, QStringLiteral("g"));
    ui->optM2->setProperty("tag", QStringLiteral("m²"));
    ui->optHa->setProperty("tag", QStringLiteral("ha"));
    // These two fields are still filled by BirtaLandeignarfaerslu; being hidden, they are skipped
    // by the Enter walk.
    ui->txtIFlk1->hide();
    ui->txtIFlk2->hide();
    ui->labIFlk->hide();
    connect(ui->tabLand, &QTabWidget::currentChanged, this, [this] { tabLand_Click(); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Key preview: Enter is the window's before any field sees it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

frmLand::~frmLand()
{
    // The list's mode is the view's own: it tells the parcel form only while the view
    // is up, and a parcel form opened after the view closed asks before it drops changes.
    if (gAdgerdKodi == SKODA_UR_LISTA)
        gAdgerdKodi = 0;
}

frmLand *frmLand::instance()
{
    if (landWindow())
        return landWindow();
    auto *w = new frmLand;
    // Stored before Form_Load runs, so a call to instance() during loading finds this window and
    // does not build a second one.
    landWindow() = w;
    w->m_sub = korvall::addFixedSubWindow(w, QStringLiteral("frmLandFrame"), [w] { w->Form_Activate(); },
                                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    w->Form_Load();
    return w;
}

frmLand *frmLand::loaded()
{
    // Never creates the window, unlike instance(), so it can be used to ask whether a view exists.
    return landWindow();
}

void frmLand::unloadWindow()
{
    if (frmLand *w = landWindow())
        w->Command5_Click();
}

void frmLand::Form_Load()
{
    MidjaGlugga(this);
    const auto fylla = [](QComboBox *combo, const QString &table, int textField, const char *villa) {
        combo->clear();
        const korvall::CodeList list = korvall::readCodeList(table, textField, false);
        for (const CodeListItem &item : list.items)
            combo->addItem(item.text, item.data);
        // A table without rows is reported in the same way as a failed request.
        if (list.requestFailed || list.rowsRead == 0)
            SynaSkilabod(QString::fromUtf8(villa), 16);
    };
    fylla(ui->cmbTegmat, Kodatafla::TEGLANDMAT, 2, "Tókst ekki að sækja gerð mats");
    fylla(ui->cmbGerd, Kodatafla::GERDLODAR, 0, "Tókst ekki að sækja gerð landeignar");
    const auto fast = [](QComboBox *combo, std::initializer_list<const char *> items) {
        combo->clear();
        for (const char *t : items)
            combo->addItem(QString::fromUtf8(t));
        // A QComboBox selects its first item when items are added to an empty list; this leaves
        // the combo blank until a record chooses.
        combo->setCurrentIndex(-1);
    };
    fast(ui->cmbLmork, {"1: Óumdeild", "2: Óviss", "3: Ósamræmd", "4: Umdeild", "5: Í athugun", "6: Ómæld",
                        "7: Áætlað"});
    fast(ui->cmbEigul, {"1: Einstaklingur", "2: Félög,sjóðir,stofnanir", "3: Sveitarfélög", "4: Stofn.sveitarf",
                        "5: Ríkissjóður", "6: Ríkisstofnanir", "7: Ýmsir eigendur", "8: Óviss eignarréttur"});
    fast(ui->cmbEigul2, {"1: Leigjandi einstakl.", "2: Leigjandi fél.,sj.,st", "3: Leigjandi sveitarfél.",
                         "4: Leigjandi st.sveitarf.", "5: Leigjandi ríkissjóður", "6: Leigjandi ríkiststofn.",
                         "7: Leigjandi ýmsir umráðendur", "8: Leigjandi umdeildur,óviss", "9: Eigandi"});
    // The leading digit is not the row number: "0" stands last, in row 9, so the position cannot
    // serve as the code.
    fast(ui->cmbEiguj, {"1: Óðalsjörð", "2: Í einkaeign", "3: Þjóðarjörð", "4: Jarðeignasj.ríkisins",
                        "5: Landnámssjóður", "6: Landgræðsla ríkisins", "7: Kirkjujörð", "8: Eign sýslu/sveitarf",
                        "9: Eign stofana/sjóða", "0: Önnur eignarheimild"});
    fast(ui->cmbEiguj2, {"1: Eiganda", "2: Eiganda ofl.", "3: Erfðaábúð", "4: Öðrum innan hrepps",
                         "5: Öðrum utan hrepps", "6: Bæði 5 og 6"});
    // Has to follow the filling above, which leaves the first row selected in these two combos.
    ui->cmbGerd->setCurrentIndex(-1);
    ui->cmbTegmat->setCurrentIndex(-1);
    ui->txtPStadgr->setReadOnly(true);
    // Without a focus policy the field is also passed over by the Enter walk, although kRod lists
    // it.
    ui->txtPStadgr->setFocusPolicy(Qt::NoFocus);

    SpreadGrid *eig = ui->sprEigendur;
    eig->setGridBackColor(palette().color(QPalette::Base));
    eig->setGridForeColor(palette().color(QPalette::Text));
    eig->setShadowColor(gSkuggalitur);
    eig->setRowHeadWidth(0);
    eig->setMaxCols(korvall::land::EigDalkur::Fjoldi);
    eig->setMaxRows(1);
    korvall::CellFormat date = korvall::CellFormat::date();
    date.dateSign = u'/';
    // Headings in the order of the EigDalkur columns. Columns count from 1 and the array from 0,
    // so column 1 takes heads[0]; a new column needs a new heading here, or the loop reads past
    // the end.
    const char *heads[] = {"Eignr.", "Kennitala", "Nafn", "Eignahlf.", "Heim", "Tilv.", "Skattahlf", "Heim.",
                           "Kaupdags.", "Flutn.dags.", "Skrán.dags."};
    for (int col = 1; col <= korvall::land::EigDalkur::Fjoldi; ++col)
        eig->setHeadText(col, QString::fromUtf8(heads[col - 1]));
    for (int col : {korvall::land::EigDalkur::Kaupdags, korvall::land::EigDalkur::Flutndags,
                    korvall::land::EigDalkur::Skrandags})
        eig->setColumnFormat(col, date);
}

void frmLand::Form_Activate()
{
    StillaGlugga(this);
    LokaVgGluggum(this);
}

void frmLand::synaGlugga()
{
    if (m_sub) {
        m_sub->show();
        m_sub->raise();
        if (QMdiArea *area = m_sub->mdiArea())
            area->setActiveSubWindow(m_sub);
    }
    show();
    // Focus goes to a widget on the page in view, since fields on the other pages are hidden; the
    // owners' page uses the button.
    switch (ui->tabLand->currentIndex()) {
    case Stofn:
        ui->txtINotk->setFocus();
        break;
    case Dud:
        ui->datMdags->setFocus();
        break;
    default:
        ui->Command5->setFocus();
    }
}

// ------------------------------------------------------------------ painting

void frmLand::BirtaLandeignarfaerslu(const Landeignarfaersla &r)
{
    // greinitala cuts by position, four, two and eight characters, so the first two parts need
    // their full widths; a shorter one would pull the next part to the left.
    ui->txtPStadgr->setText(greinitala(r.Sveitarfelag + r.Byggd + r.Lodarnr));
    ui->txtPHeiti->setText(gLandeignHeiti);
    setWindowTitle(QStringLiteral("Lóð/jörð - stofn - ") + gLandeignHeiti);
    ui->txtPBreytt->setText(r.Breytt);
    ui->datSdags->setText(r.Skrad);
    // The tag keeps the number as the record has it while the text shows the display form.
    // tabLand_Click reads the tag when it fetches the owners.
    ui->txtPLandnr->setProperty("tag", r.Landnr);
    ui->txtPLandnr->setText(r.BirtLandnr);
    ui->txtPHeinum->setText(r.Heinum);
    ui->txtHTexti->setText(r.Notkunartexti);
    ui->txtINotk->setText(birta(r.Notkun));
    ui->txtIFlk1->setText(birta(r.Flokkur1));
    ui->txtIFlk2->setText(birta(r.Flokkur2));
    VeljaILista(ui->cmbGerd, r.Gerd);
    VeljaILista(ui->cmbLmork, r.Landmork);
    // Only a unit that begins with "ha" selects hectares; anything else, an empty unit included,
    // shows as m².
    const bool ha = r.Eining.left(2) == QLatin1String("ha");
    ui->optHa->setChecked(ha);
    ui->optM2->setChecked(!ha);
    ui->txtFFlmal->setText(BreytaPunktiIKommu(r.Flatarmal));
    SynaEignarflokka(r.Gerd, r);
    ui->txtISkjal->setText(birta(r.Skjal));
    ui->txtIHeimild->setText(birta(r.Heimild));
    ui->txtPGata->setText(gLandeignHeiti);
    VeljaILista(ui->cmbTegmat, r.Tegmat);
    ui->datMdags->setText(r.Matsdags);
    ui->txtIMheim->setText(birta(r.Mheim));
    ui->txtIMmadur->setText(birta(r.Mmadur));
    ui->txtFLmat->setText(BreytaPunktiIKommu(r.Landmat));
    ui->txtFLproc->setText(BreytaPunktiIKommu(r.Lproc));
}

void frmLand::SynaEignarflokka(const QString &gerd, const Landeignarfaersla &r)
{
    const QString t = gerd.trimmed();
    // A blank type or "L" uses the cmbEigul pair; other types use the cmbEiguj pair. Only the pair
    // in view is set below, so the hidden one keeps its choice from an earlier record.
    const bool lod = t.isEmpty() || gerd == QLatin1String("L");
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbEigul), static_cast<QWidget *>(ui->cmbEigul2),
                       static_cast<QWidget *>(ui->labEigul), static_cast<QWidget *>(ui->labEigul2)})
        w->setVisible(lod);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbEiguj), static_cast<QWidget *>(ui->cmbEiguj2),
                       static_cast<QWidget *>(ui->labEiguj), static_cast<QWidget *>(ui->labEiguj2)})
        w->setVisible(!lod);
    if (lod) {
        ui->labEigul->setText(QStringLiteral("Landeigandi"));
        ui->labEigul2->setText(QStringLiteral("Umráðandi"));
        // One character for each combo: with Eigul "29", "2" goes to cmbEigul and "9" to
        // cmbEigul2. A missing character is passed as an empty text.
        VeljaILista(ui->cmbEigul, r.Eigul.mid(0, 1));
        VeljaILista(ui->cmbEigul2, r.Eigul.mid(1, 1));
    } else {
        ui->labEiguj->setText(QStringLiteral("Eignaréttur"));
        ui->labEiguj2->setText(QStringLiteral("Nýtt af"));
        VeljaILista(ui->cmbEiguj, r.Eiguj.mid(0, 1));
        VeljaILista(ui->cmbEiguj2, r.Eiguj.mid(1, 1));
    }
}

// ------------------------------------------------------------------ locking

void frmLand::StillaLandeignarsvid(bool enabled, int mode)
{
    // The two parameters work separately: mode 1 makes the line edits read-only, while enabled
    // governs the button, txtHTexti, the combos and the radio buttons. Read-only edits stay
    // enabled, so they can still take the focus.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ui->txtINotk, ui->txtIFlk1, ui->txtIFlk2, ui->txtFFlmal,
                                                            ui->txtIHeimild, ui->txtISkjal, ui->datMdags, ui->txtIMheim,
                                                            ui->txtIMmadur, ui->txtFLmat, ui->txtFLproc})
        e->setReadOnly(mode == 1);
    ui->butLNotk->setEnabled(enabled);
    stoppaFlipa(ui->txtHTexti, enabled);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmbGerd), static_cast<QWidget *>(ui->cmbLmork),
                       static_cast<QWidget *>(ui->cmbEigul), static_cast<QWidget *>(ui->cmbEigul2),
                       static_cast<QWidget *>(ui->cmbEiguj), static_cast<QWidget *>(ui->cmbEiguj2),
                       static_cast<QWidget *>(ui->cmbTegmat), static_cast<QWidget *>(ui->optM2),
                       static_cast<QWidget *>(ui->optHa)})
        stoppaFlipa(w, enabled);
}

void frmLand::StillaMatssvid(bool enabled, int mode)
{
    // These fields and cmbTegmat are also set by StillaLandeignarsvid, so whichever of the two
    // methods is called last decides their state.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ui->datMdags, ui->txtIMheim, ui->txtIMmadur, ui->txtFLmat,
                                                            ui->txtFLproc})
        e->setReadOnly(mode == 1);
    stoppaFlipa(ui->cmbTegmat, enabled);
}

void frmLand::StillaEigendatoflu(int mode)
{
    // The number is cast unchecked, so callers have to pass a value that OperationMode has.
    ui->sprEigendur->setOperationMode(static_cast<SpreadGrid::OperationMode>(mode));
}

// ------------------------------------------------------------------ events

void frmLand::tabLand_Click()
{
    switch (ui->tabLand->currentIndex()) {
    case Stofn:
        setWindowTitle(QStringLiteral("Landeign - stofn - ") + gLandeignHeiti);
        // The focus moves only if the field accepts the Tab key; otherwise it stays where the page
        // change left it.
        if (ui->txtPHeinum->focusPolicy() & Qt::TabFocus)
            ui->txtPHeinum->setFocus();
        break;
    case Dud:
        setWindowTitle(QStringLiteral("Landeign - mat - ") + gLandeignHeiti);
        if (ui->datMdags->focusPolicy() & Qt::TabFocus)
            ui->datMdags->setFocus();
        break;
    case Eigendur:
        setWindowTitle(QStringLiteral("Landeign - eigendur - ") + gLandeignHeiti);
        // The register's owners, read anew on every visit.
        SaekjaEigendalista(ui->txtPLandnr->property("tag").toString(), LISTA_EIGENDUR_SKRAR, this);
        if (gAdgerdKodi == SKODA_UR_LISTA)
            ui->Command5->setFocus();
        else
            ui->sprEigendur->setFocus();
        break;
    }
}

void frmLand::Command5_Click()
{
    if (m_sub)
        m_sub->close();
    else
        close();
}

int frmLand::tabIndex(const QWidget *w) const
{
    // The tab bar inside the QTabWidget is what holds the focus, and it is not in kRod under its
    // own name, so it is given the number of tabLand.
    if (w == ui->tabLand->tabBar())
        return kTabLand;
    for (const Rod &r : kRod)
        if (w->objectName() == QLatin1String(r.name))
            return r.index;
    // A widget outside the table gives -1, so the walk's "next" number for it is 0, the start of
    // the table.
    return -1;
}

QWidget *frmLand::atTabIndex(int n) const
{
    for (const Rod &r : kRod)
        if (r.index == n)
            return findChild<QWidget *>(QLatin1String(r.name));
    // Numbers that kRod leaves out, such as 29 to 32, end here, and the walk goes on to the next
    // one.
    return nullptr;
}

bool frmLand::Form_KeyPress(QWidget *active)
{
    const int flipi = ui->tabLand->currentIndex();
    // Returning false lets the key go on to the widget, so on the owners' page the grid or the
    // button handles Enter itself.
    if (flipi == Eigendur || !active)
        return false;
    const int virkur = tabIndex(active);
    if (virkur == kTabLand) {
        (flipi == Stofn ? static_cast<QWidget *>(ui->txtPHeinum) : ui->datMdags)->setFocus();
        return false;
    }
    int n = 0;
    // The first page is a ring: after txtISkjal (17) the walk restarts at 1, not at 0. The branch
    // below does the same for the valuation page, from txtFLproc (23) back to datMdags (18).
    // Without these jumps the walk would run on into numbers that belong to the other page.
    if (flipi == Stofn)
        n = (virkur == kSidasti || active == ui->txtISkjal) ? 1 : virkur + 1;
    else
        n = (virkur == kSidasti || active == ui->txtFLproc) ? tabIndex(ui->datMdags) : virkur + 1;
    // Starts at the computed number and takes the first widget that can be entered. From cmbLmork
    // (8) that is txtFFlmal (9). The loop does not wrap; with nothing left up to kSidasti, the key
    // goes on to the widget.
    for (; n <= kSidasti; ++n) {
        QWidget *w = atTabIndex(n);
        if (!w || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        // The two unit buttons count as one stop: from txtFFlmal the walk passes an unchecked
        // optM2 (10) and lands on a checked optHa (11).
        if (auto *opt = qobject_cast<QRadioButton *>(w); opt && !opt->isChecked())
            continue;
        w->setFocus();
        return true;
    }
    return false;
}

bool frmLand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Qt passes a key press that a widget ignores on to its parent, and the containers carry
        // this filter too. The comparison with the focus widget keeps one press from being handled
        // again on the way up.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == QApplication::focusWidget())
            return Form_KeyPress(static_cast<QWidget *>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ the door

void SkodaLandeign(const QString &landnr, int mode)
{
    // Three outcomes matter below: no value when the request failed, 0 for a free parcel, and
    // otherwise a number that is compared with the user's own.
    std::optional<int> stada = AthugaStoduLodar(landnr, 0);
    // A parcel the working database does not hold (SQL code 100) is free.
    if (!stada && leadingNumber(gSvarstada.Villukodi()) == 100)
        stada = 0;
    // The list's mode lives as long as the view it opens; no view, no mode.
    const int adur = gAdgerdKodi;
    // Set before the view is filled and shown, because tabLand_Click reads it to choose where the
    // focus goes.
    gAdgerdKodi = mode;
    // Runs at every return. If the list asked and no window exists, the earlier mode comes back,
    // or 0 when that was the list's mode too. A mode that has been changed in the meantime is left
    // alone.
    const auto modeWithView = qScopeGuard([adur, mode] {
        if (mode == SKODA_UR_LISTA && !frmLand::loaded() && gAdgerdKodi == SKODA_UR_LISTA)
            gAdgerdKodi = adur == SKODA_UR_LISTA ? 0 : adur;
    });
    // From the list the view opens whatever the state is, even when the state request failed. A
    // merger needs a state of 0; an empty optional does not equal 0, so a failed request does not
    // pass.
    if (mode == SKODA_UR_LISTA || (mode == SKODA_UR_SAMRUNA && stada == 0)) {
        QString line;
        if (SendaBeidni(SAEKJA_LANDEIGN, korvall::Payload().key(landnr), 1) != 0) {
            // Code 100 gets its own message: the register has no such record, and the parcel
            // exists only in the working database. Other codes are shown as a link failure.
            if (leadingNumber(gSvarstada.Villukodi()) == 100) {
                SynaSkilabod(QStringLiteral("Færsla aðeins til í vinnugrunni"), 0);
            } else {
                gVilluBod = korvall::linkFailureText();
                SynaSkilabod(gVilluBod, 16);
            }
        } else if (LesaLinu(line, kLandLineLength) != 0) {
            frmLand::instance()->update();
        } else {
            const Landeignarfaersla r = LesaLandeignarfaerslu(line);
            frmLand *w = frmLand::instance();
            w->BirtaLandeignarfaerslu(r);
            // Locked before synaGlugga shows the window, so the record does not appear in editable
            // fields first.
            w->StillaLandeignarsvid(false, 1);
            w->StillaMatssvid(false, 1);
            w->StillaEigendatoflu(1);
            w->synaGlugga();
            w->update();
        }
        // Reads the reply to its end after each of the branches above, so that none of its lines
        // is left for the next reader.
        while (LesaLinu(line, kLandLineLength) == 0) {
        }
        return;
    }
    // Any other failure of the state request has shown its message; nothing opens.
    if (!stada)
        return;
    // A state equal to the user's own number opens the edit form.
    if (*stada == gNotandanr) {
        QWidget *form = korvall::openWindowDoor(korvall::land::doors().SaekjaStofnhluta,
                                                QStringLiteral("Breyta landeign"), QString(), landnr, gLandeignHeiti);
        // The door may return no window, and the fees are fetched only for a form that opened.
        if (form)
            SaekjaGjaldtoku(form, korvall::Payload().key(landnr).key(QStringLiteral("00")));
        return;
    }
    // Reached with a state that is neither the user's own number nor covered by the view above,
    // for example 0 in another mode. The state is asked for again with -1 in place of 0, the
    // result is not used, and no form is opened here.
    AthugaStoduLodar(landnr, -1);
}
