/*
 * Shows the units of one part with their calculated and entered percentages and saves the entered
 * ones row by row under a declaration's document number. Opna chooses the part, Form_Load empties
 * the window, and Saekjamatseiningar reads number, units and documents from a single reply, in
 * that order. Typing sets m_linaBreytt; leaving the cell, changing part and closing then save the
 * row through StadfestaBreyttaLinu, and a refusal keeps the user where they are. m_upptekinn
 * silences the saving on leaving a cell while the window itself loads, saves or shows a message.
 */
#include "frmeignaskipting.h"

#include "commandbuttons.h"
#include "debuglog.h"
#include "desktopopener.h"
#include "eignaskipting.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "keyeditems.h"
#include "linksetup.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

using korvall::CellFormat;
using korvall::SpreadGrid;
namespace ow = korvall::owners;
namespace ec = korvall::owners::EskCol;

namespace {

const QString kEnginnSkjalnr = QStringLiteral("Skjalnúmer hefur ekki verið skráð. Skráið það fyrst.");
constexpr int kAdvorun = 48;
constexpr int kSpurning = 4 + 32;

// A run-time failure of the load, as its message names it.
struct Hlodunarvilla
{
    QString lysing;
};

// Counts the window busy while it loads, saves or shows its own message: the focus the
// message box takes is no move out of a cell.
class Upptekinn
{
public:
    // A counter and not a flag, because the scopes nest: fjoldaadgerd holds one while
    // StadfestaBreyttaLinu takes its own, so it goes from 1 to 2 and back, and the silence lasts
    // until the outermost scope ends. The destructor counts down on an early return or a throw as
    // well.
    explicit Upptekinn(int &teljari) : m_teljari(teljari) { ++m_teljari; }
    ~Upptekinn() { --m_teljari; }
    Upptekinn(const Upptekinn &) = delete;
    Upptekinn &operator=(const Upptekinn &) = delete;

private:
    int &m_teljari;
};

// The number of an entered-percentage cell; an empty cell is 0, any other text that
// is no number a failure.
double innslegin(const QString &texti)
{
    const QString t = texti.trimmed();
    if (t.isEmpty())
        return 0;
    const korvall::FieldNumber n = korvall::fieldNumber(t);
    if (n.kind != korvall::FieldNumber::Number) {
        const double most = std::numeric_limits<double>::max();
        // The throw ends in the catch of Saekjamatseiningar: rows read so far stay in the grid,
        // but the totals are not written and no documents are read.
        throw Hlodunarvilla{korvall::conversionFault(t, -most, most).description};
    }
    return n.value;
}

double innsleginEdaNull(const QString &texti)
{
    // For totals taken while the user works: a cell that is no number counts as 0 here, where
    // innslegin would stop the load.
    const korvall::FieldNumber n = korvall::fieldNumber(texti);
    return n.kind == korvall::FieldNumber::Number ? n.value : 0;
}

// A copied or saved percentage: held and sent with its two decimals.
QString tveirAukastafir(const QString &texti)
{
    // QString::number writes a point whatever the locale, so 12.3456 becomes 12.35 and 5 becomes
    // 5.00. Text that is no number is passed on merely trimmed.
    const korvall::FieldNumber n = korvall::fieldNumber(texti);
    return n.kind == korvall::FieldNumber::Number ? QString::number(n.value, 'f', 2) : texti.trimmed();
}

// Keys with a code above 40 on the keyboard the window was made for: letters,
// digits, punctuation, Insert, Delete, the function keys. Not the arrows, Page Up and
// Down, Home, End, Tab, Enter, Escape, Backspace, the blank or the modifier keys.
bool slaerInn(int key)
{
    // The blank has a character code and would pass the next test, so it is turned away first.
    if (key == Qt::Key_Space)
        return false;
    // Qt gives character keys codes below Key_Escape and the special keys codes from there up, so
    // one comparison covers letters, digits and punctuation. The special keys that count as typing
    // have to be named below.
    if (key > 0 && key < Qt::Key_Escape)
        return true;
    switch (key) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Print:
    case Qt::Key_Menu:
    case Qt::Key_Help:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

QString skjalavefur()
{
    const QString v = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("KORVALL"), QStringLiteral("SKJALAVEFUR"))
                          .trimmed();
    // A value that iniValueKnown does not accept comes back as an empty string, so the caller
    // meets just one form of a missing setting.
    return korvall::iniValueKnown(v) ? v : QString();
}

// The part a window shows: the parcel's land number and the part's number.
QString hlutaLykill(const QString &landnr, const QString &mhlnr)
{
    // The separator keeps different pairs apart: "12" with "3" gives "12;3" and "1" with "23"
    // gives "1;23", where plain joining would make both "123". Opna compares this key to see
    // whether the part asked for is the one already shown.
    return landnr + QLatin1Char(';') + mhlnr;
}

QLabel *skiptingMerki(QWidget *foreldri, const char *nafn, const QString &texti = QString())
{
    auto *m = new QLabel(texti, foreldri);
    m->setObjectName(QLatin1String(nafn));
    return m;
}

} // namespace

QPointer<frmEignaskipting> frmEignaskipting::s_instance;

frmEignaskipting *frmEignaskipting::loaded()
{
    return s_instance;
}

void frmEignaskipting::unloadWindow()
{
    delete s_instance.data();
}

void frmEignaskipting::Opna(const QString &vLandnr, const QString &vbirtLandnr, const QString &vmhlnr,
                            const QString &vheinum)
{
    // Taken before the window is made, since s_instance is no longer null afterwards.
    const bool nyr = s_instance.isNull();
    if (nyr) {
        s_instance = new frmEignaskipting(korvall::mainWindow());
        s_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    frmEignaskipting *w = s_instance;
    // Another part: a row typed on the part shown is saved for that part first, and a
    // refused save keeps the window on it.
    const bool annar = nyr || w->m_fersk.record() != hlutaLykill(vLandnr, vmhlnr);
    if (!nyr && annar && !w->vistaBreyttaLinu()) {
        w->raise();
        w->activateWindow();
        return;
    }
    // Stored only once the old row is saved. After a refusal these members must go on naming the
    // part shown, because fjoldaadgerd reloads by them.
    w->vLandnr = vLandnr;
    w->vbirtLandnr = vbirtLandnr;
    w->vmhlnr = vmhlnr;
    w->vheinum = vheinum;
    // The same part again is not reloaded, so a row typed but not yet saved stays as it is.
    if (annar)
        w->Form_Load();
    // The load has run by now and may have set m_lokaVidVirkjun. The window is shown even so,
    // because lokaVidVirkjun rejects only a visible one.
    w->show();
    w->raise();
    w->activateWindow();
    // Declined at the load: the window goes at its first activation.
    if (w->m_lokaVidVirkjun)
        w->lokaVidVirkjun();
}

frmEignaskipting::frmEignaskipting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEignaskipting"));
    setWindowTitle(QStringLiteral("Prósentur eignaskiptingar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    m_lblLandnr = skiptingMerki(this, "lblLandnr");
    m_lblMhlnr = skiptingMerki(this, "lblMhlnr");
    m_lblheiti = skiptingMerki(this, "lblheiti");
    m_txtskjalnr = new QLineEdit(this);
    m_txtskjalnr->setObjectName(QStringLiteral("txtskjalnr"));
    m_txtskjalnr->setMaxLength(20);
    // The number goes into a ";" record (850): the separator is never part of it.
    m_txtskjalnr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;]*")), m_txtskjalnr));

    m_sprProsentur = new SpreadGrid(this);
    m_sprProsentur->setObjectName(QStringLiteral("sprProsentur"));
    setjaUppToflu();

    m_lblsumMhl = skiptingMerki(this, "lblsumMhl");
    m_lblsumLod = skiptingMerki(this, "lblsumLod");
    m_lblsumhus = skiptingMerki(this, "lblsumhus");
    for (QLabel *l : {m_lblsumMhl, m_lblsumLod, m_lblsumhus}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(80);
    }

    m_cmdsamthykkja = new QPushButton(QStringLiteral("Samþykkja reiknaðar"), this);
    m_cmdsamthykkja->setObjectName(QStringLiteral("cmdsamthykkja"));
    m_cmdsamthykkja->setToolTip(QStringLiteral("Flytjur reiknaðar % yfir í innsleignar"));
    m_cmdskoda = new QPushButton(QStringLiteral("Skoða"), this);
    m_cmdskoda->setObjectName(QStringLiteral("cmdskoda"));
    m_cmdskoda->setToolTip(QStringLiteral("Skoða skannað skjal"));
    m_cmdskoda->hide();
    m_cmdloka = new QPushButton(QStringLiteral("Til baka"), this);
    m_cmdloka->setObjectName(QStringLiteral("cmdloka"));
    korvall::setCancelButton(m_cmdloka);
    // Otherwise Enter in the number field would press one of these buttons, as QDialog does with
    // an auto-default button.
    for (QPushButton *b : {m_cmdsamthykkja, m_cmdskoda, m_cmdloka})
        b->setAutoDefault(false);

    m_mnueskadgerdir = new QMenu(QStringLiteral("EskAðgerðir"), this);
    m_mnueskadgerdir->setObjectName(QStringLiteral("mnueskadgerdir"));
    m_mnuAfritafraLodIhus = m_mnueskadgerdir->addAction(QStringLiteral("Afrita allar innsl. lóðar% yfir í innsl. % heildarhús "));
    m_mnuAfritafraLodIhus->setObjectName(QStringLiteral("mnuAfritafraLodIhus"));
    m_mnuAfritaFraMhlIhus = m_mnueskadgerdir->addAction(QStringLiteral("Afrita allar innsl. mhl% yfir í innsl. % heildarhús"));
    m_mnuAfritaFraMhlIhus->setObjectName(QStringLiteral("mnuAfritaFraMhlIhus"));

    auto *haus = new QGridLayout;
    haus->addWidget(new QLabel(QStringLiteral("Landeignanr."), this), 0, 0);
    haus->addWidget(m_lblLandnr, 0, 1);
    haus->addWidget(new QLabel(QStringLiteral("Mhl:"), this), 0, 2);
    haus->addWidget(m_lblMhlnr, 0, 3);
    haus->addWidget(m_lblheiti, 0, 4);
    haus->addWidget(new QLabel(QStringLiteral("Skjalnúmer eignaskiptaryfirlýsingar:"), this), 1, 0, 1, 3);
    haus->addWidget(m_txtskjalnr, 1, 3, 1, 2);
    haus->setColumnStretch(4, 1);
    auto *samtals = new QHBoxLayout;
    samtals->addStretch();
    samtals->addWidget(new QLabel(QStringLiteral("Samtals:"), this));
    samtals->addWidget(m_lblsumMhl);
    samtals->addWidget(m_lblsumLod);
    samtals->addWidget(m_lblsumhus);
    auto *hnappar = new QHBoxLayout;
    hnappar->addWidget(m_cmdsamthykkja);
    hnappar->addWidget(m_cmdskoda);
    hnappar->addStretch();
    hnappar->addWidget(m_cmdloka);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(haus);
    layout->addWidget(m_sprProsentur, 1);
    layout->addLayout(samtals);
    layout->addLayout(hnappar);
    setFixedSize(1000, 480);

    // Has to come after the widgets above are made, since it takes their pointers.
    m_fersk.keep({m_lblLandnr, m_lblMhlnr, m_lblheiti, m_txtskjalnr, m_lblsumMhl, m_lblsumLod, m_lblsumhus,
                  m_cmdsamthykkja, m_cmdskoda});

    connect(m_txtskjalnr, &QLineEdit::textChanged, this, &frmEignaskipting::txtskjalnr_Change);
    connect(m_cmdsamthykkja, &QPushButton::clicked, this, &frmEignaskipting::cmdsamthykkja_Click);
    connect(m_cmdskoda, &QPushButton::clicked, this, &frmEignaskipting::cmdskoda_Click);
    connect(m_cmdloka, &QPushButton::clicked, this, &frmEignaskipting::reject);
    connect(m_mnuAfritafraLodIhus, &QAction::triggered, this, &frmEignaskipting::mnuAfritafraLodIhus_Click);
    connect(m_mnuAfritaFraMhlIhus, &QAction::triggered, this, &frmEignaskipting::mnuAfritaFraMhlIhus_Click);
    // Whatever the grid reports as a change marks the row as unsaved; Form_Load and fjoldaadgerd
    // put the flag back after their own filling.
    connect(m_sprProsentur, &SpreadGrid::change, this, [this](int, int) { m_linaBreytt = true; });
    connect(m_sprProsentur, &SpreadGrid::leaveCell, this, &frmEignaskipting::sprProsentur_LeaveCell);
    connect(m_sprProsentur, &SpreadGrid::keyDown, this, &frmEignaskipting::sprProsentur_KeyDown);
    connect(m_sprProsentur, &SpreadGrid::rightButtonDown, this, &frmEignaskipting::sprProsentur_RightButtonDown);
}

frmEignaskipting::~frmEignaskipting() = default;

void frmEignaskipting::setjaUppToflu()
{
    SpreadGrid *g = m_sprProsentur;
    g->setMaxCols(ec::Count);
    g->setMaxRows(0);
    g->setRowHeadWidth(0);
    g->setHeadLines(2);
    struct Dalkur
    {
        const char *haus;
        double breidd;
    };
    static const Dalkur dalkar[ec::Count] = {
        {"Fasteignanr.", 12},   {"Matsein.nr.", 12},    {"Epilog", 9},       {"Fepilog", 9},
        {"Reiknuð mhl%", 11},   {"Reiknuð lóðar%", 11}, {"Innsl. mhl%", 10}, {"Innsl. lóðar%", 10},
        {"Innsl. %  heildarhús", 12}, {"Skráð/ staðf. af", 11}, {"Dags", 13}, {"Skjalnr", 24},
    };
    // Columns count from 1 and the array from 0, so column 1 takes dalkar[0]. A column added to
    // EskCol without an entry in the array still compiles, but gets no heading and the width 0.
    for (int d = 1; d <= ec::Count; ++d) {
        g->setHeadText(d, QString::fromUtf8(dalkar[d - 1].haus));
        g->setColWidth(d, dalkar[d - 1].breidd);
    }
    // Shown as every number is (decimal comma); typed with either sign.
    const auto tala = [](int aukastafir, double mork) { return CellFormat::number(aukastafir, -mork, mork); };
    // Four decimals are shown here, while tveirAukastafir keeps two when a share is accepted:
    // 33.3333 is entered as 33.33.
    for (int d : {ec::ReiknMhl, ec::ReiknLod})
        g->setColumnFormat(d, tala(4, 9999999.9999));
    // The entered shares take what 850 sends of them.
    for (const auto &[d, reitur] : {std::pair{ec::InnslMhl, &ow::innslMhlField()},
                                    std::pair{ec::InnslLod, &ow::innslLodField()},
                                    std::pair{ec::InnslHus, &ow::innslHusField()}})
        g->setColumnFormat(d, CellFormat::number(reitur->form.decimals(), reitur->form.minimum(),
                                                 reitur->form.maximum()));
    g->setColumnFormat(ec::Skrad, CellFormat::integer(-99999999, 99999999));
    g->setColumnFormat(ec::Dags, CellFormat::text(11));
    g->setColumnFormat(ec::Skjalnr, CellFormat::text(31));

    const QPalette p = QApplication::palette();
    g->setGridBackColor(p.color(QPalette::Base));
    g->setGridForeColor(p.color(QPalette::Text));
    if (gSkuggalitur.isValid())
        g->setShadowColor(gSkuggalitur);
    // Only the entered percentages are typed; the rest shows in the tooltip's colours.
    for (int d = 1; d <= ec::Count; ++d) {
        // Relies on the entered columns standing side by side in EskCol. A column put in between
        // them would be left open for typing.
        if (d >= ec::InnslMhl && d <= ec::InnslHus)
            continue;
        g->setColumnLocked(d, true);
        g->gridModel()->setColumnBackColor(d, p.color(QPalette::ToolTipBase));
        g->gridModel()->setColumnForeColor(d, p.color(QPalette::ToolTipText));
    }
}

QString frmEignaskipting::VarpaRequest(const QString &pSstr)
{
    return ow::VarpaRequest(pSstr);
}

// ---------------------------------------------------------------- loading

void frmEignaskipting::Form_Load()
{
    // Nothing of the part shown before stays: its labels, totals, declaration, rows and
    // the documents it offered.
    m_fersk.startFor(hlutaLykill(vLandnr, vmhlnr), [this] {
        HreinsaToflu(m_sprProsentur);
        m_sprProsentur->setMaxRows(0);
        coESK.clear();
        m_linaBreytt = false;
        m_lokaVidVirkjun = false;
        m_nuverandiLina = 0;
    });
    m_lblMhlnr->setText(vmhlnr);
    m_lblLandnr->setText(vbirtLandnr);
    // The label shows vbirtLandnr, which need not be the number the requests use, so vLandnr is
    // attached to it as a property.
    m_lblLandnr->setProperty("tag", vLandnr);
    SkrifaLog(QStringLiteral("Eignaskipti  Sækja heiti"));
    m_lblheiti->setText(FaHeiti(vheinum));
    m_lokaVidVirkjun = false;
    SkrifaLog(QStringLiteral("Eignaskipti Sækja matseiningar"));
    Saekjamatseiningar(vLandnr, vmhlnr);
    // Filling the grid is no typing: whatever the load did to the flag, the part starts with
    // nothing to save.
    m_linaBreytt = false;
    // Saekjamatseiningar enables the button when the reply has a second line. Without a document
    // number it is shut again here, until txtskjalnr_Change sees one.
    if (!ow::erSkjalnumer(m_txtskjalnr->text()))
        m_cmdsamthykkja->setEnabled(false);
}

void frmEignaskipting::Saekjamatseiningar(const QString &landnr, const QString &mhlnr)
{
    const Upptekinn upptekinn(m_upptekinn);
    SpreadGrid *g = m_sprProsentur;
    // The hourglass is taken off on each way out, and always before a message or the picker opens.
    // On the picker's road it is taken off twice, there and at the end.
    SetjaStundaglas();
    // Stays hidden until a declaration with skannad above 0 is settled on.
    m_cmdskoda->hide();
    HreinsaToflu(g);
    g->setMaxRows(0);
    coESK.clear();
    m_cmdsamthykkja->setEnabled(false);

    const int32_t nidurstada = SendaBeidni(SAEKJAEIGNASKIPTINGU, ow::eignaskiptingGogn(landnr, mhlnr), gListaflagg);
    SkrifaLog(QStringLiteral("kom úr kalli á SAEKJAEIGNASKIPTINGU ") + QString::number(nidurstada));
    if (nidurstada != 0) {
        FelaStundaglas();
        SynaSkilabod(QStringLiteral("Gat ekki sótt gögn!"), 0, QStringLiteral("Villa"));
        SkrifaLog(QStringLiteral("Saekjamatseiningar lýkur"));
        return;
    }

    QString line;
    // The first line of the reply is the document number alone. When it cannot be read, the field
    // keeps what it had.
    bool lesin = LesaLinu(line, 256) == 0;
    SkrifaLog(QStringLiteral("Fyrsta línan ") + line);
    if (lesin)
        m_txtskjalnr->setText(line.trimmed());
    // The second line is already the first unit, or the line that ends the units, so it is kept in
    // line for the loop below and not used up here.
    lesin = LesaLinu(line, 256) == 0;
    SkrifaLog(QStringLiteral("önnur línan ") + line);
    // Comes after the setText above, whose txtskjalnr_Change may already have enabled the button;
    // this line has the last word.
    m_cmdsamthykkja->setEnabled(lesin);

    try {
        double mhl = 0, lod = 0, hus = 0;
        int rod = 0;
        while (lesin && !ow::endarEiningar(line)) {
            const QStringList svid = ow::einingarsvid(line);
            // The grid grows by one row for each unit, the first being row 1. Every line must give
            // at least ec::Count fields, since at() does not tolerate an index past the end.
            g->setMaxRows(++rod);
            for (int d = 1; d <= ec::Count; ++d)
                g->setText(d, rod, svid.at(d - 1));
            // The totals are added up from the text received, so shares of 33.33, 33.33 and 33.34
            // give 100. They are written to the labels only when all units are read.
            mhl += innslegin(svid.at(ec::InnslMhl - 1));
            lod += innslegin(svid.at(ec::InnslLod - 1));
            hus += innslegin(svid.at(ec::InnslHus - 1));
            lesin = LesaLinu(line, 256) == 0;
            SkrifaLog(QStringLiteral("Næsta lína ") + line);
        }
        const QString merki = gDecSign;
        m_lblsumMhl->setText(ow::samtalaTexti(mhl, merki));
        m_lblsumLod->setText(ow::samtalaTexti(lod, merki));
        m_lblsumhus->setText(ow::samtalaTexti(hus, merki));

        // Nothing is read before this loop: line still holds the one that ended the units, and
        // that same line is tested as the first document. A read put in here would lose a
        // document.
        while (lesin && !ow::endarSkjol(line)) {
            korvall::ConversionFault villa;
            const std::optional<clsSkjolEsk> skjal = ow::lesaSkjal(line, &villa);
            if (!skjal)
                throw Hlodunarvilla{villa.description};
            coESK << *skjal;
            lesin = LesaLinu(line, 256) == 0;
            SkrifaLog(QStringLiteral("Næsta lína 2 ") + line);
        }
        SkrifaLog(QStringLiteral("coESK ekki tómt"));
        // Called while the busy count is held, so the focus the picker takes does not save a row.
        veljaSkjal();
    } catch (const Hlodunarvilla &villa) {
        FelaStundaglas();
        SynaSkilabod(QStringLiteral("Villa sækja prósentur ") + villa.lysing);
        return;
    }
    FelaStundaglas();
    SkrifaLog(QStringLiteral("Saekjamatseiningar lýkur"));
}

void frmEignaskipting::synaSkjal(const QString &skjalnr)
{
    // The first match decides. A number that is not among the documents leaves the button as it
    // was, hidden by Saekjamatseiningar.
    for (const clsSkjolEsk &s : std::as_const(coESK)) {
        if (s.SkjalNr == skjalnr) {
            m_cmdskoda->setVisible(s.skannad > 0);
            return;
        }
    }
}

void frmEignaskipting::veljaSkjal()
{
    // A reload after a batch operation keeps its declaration: no picker.
    if (m_linaBreytt) {
        if (ow::erSkjalnumer(m_txtskjalnr->text())) {
            SkrifaLog(QStringLiteral("skoða coesk"));
            synaSkjal(m_txtskjalnr->text());
        }
        return;
    }
    // With no documents there is nothing to choose, and the number from the reply's first line
    // stands.
    if (coESK.isEmpty())
        return;
    // A single declaration is taken without asking and replaces the number from the reply's first
    // line.
    if (coESK.size() == 1) {
        m_txtskjalnr->setText(coESK.first().SkjalNr);
        m_cmdskoda->setVisible(coESK.first().skannad > 0);
        return;
    }
    korvall::worklists::VeljaListi listi;
    listi.caption = QStringLiteral("Veldu eignaskiptayfirlýsingu");
    listi.headings = {QStringLiteral("Skjalnúmer"), QStringLiteral("Staða")};
    listi.widths = {2000};
    // The list is keyed by the document number: a number given twice is listed once.
    for (const clsSkjolEsk &s : std::as_const(coESK))
        listi.rows << korvall::worklists::VeljaRod{{s.SkjalNr, s.stada}, QStringLiteral("K") + s.SkjalNr, {}};
    FelaStundaglas();
    if (const auto val = korvall::openWindowDoor(korvall::worklists::doors().frmVelja, listi.caption, QString(),
                                                 korvall::mainWindow(), listi))
        m_txtskjalnr->setText(val->texti);
    // A picker closed without a choice leaves the field alone, so a number that came with the
    // reply still counts as chosen. Only when the field holds none is the user asked whether to
    // give up.
    if (ow::erSkjalnumer(m_txtskjalnr->text())) {
        SkrifaLog(QStringLiteral("skoða coESK"));
        synaSkjal(m_txtskjalnr->text());
        return;
    }
    // The answer 6 only marks the window for closing. Form_Load is still running here, and at the
    // first opening the window is not yet visible, so the closing is left to Opna and changeEvent.
    if (SynaSkilabod(QStringLiteral("Ekkert skjal valið, viltu hætta við að opna skráningarmynd"), kSpurning) == 6)
        m_lokaVidVirkjun = true;
}

void frmEignaskipting::txtskjalnr_Change(const QString &texti)
{
    if (texti.contains(QLatin1Char(';'))) {
        // A number set by the server or the picker: its separators are dropped too.
        m_txtskjalnr->setText(QString(texti).remove(QLatin1Char(';')));
        return;
    }
    // Only switches the button on. When the number is removed again the button stays enabled,
    // which is why fjoldaadgerd checks the number itself.
    if (ow::erSkjalnumer(texti))
        m_cmdsamthykkja->setEnabled(true);
}

// ---------------------------------------------------------------- saving

void frmEignaskipting::synaSamtolur()
{
    // Added up from the grid and not from the server, so the row just typed is counted before it
    // is saved.
    double mhl = 0, lod = 0, hus = 0;
    SpreadGrid *g = m_sprProsentur;
    for (int r = 1; r <= g->maxRows(); ++r) {
        mhl += innsleginEdaNull(g->value(ec::InnslMhl, r));
        lod += innsleginEdaNull(g->value(ec::InnslLod, r));
        hus += innsleginEdaNull(g->value(ec::InnslHus, r));
    }
    m_lblsumMhl->setText(ow::samtalaTexti(mhl, gDecSign));
    m_lblsumLod->setText(ow::samtalaTexti(lod, gDecSign));
    m_lblsumhus->setText(ow::samtalaTexti(hus, gDecSign));
}

bool frmEignaskipting::StadfestaBreyttaLinu(int lina)
{
    const Upptekinn upptekinn(m_upptekinn);
    SkrifaLog(QStringLiteral("Staðfesta breytta línu ") + QString::number(lina));
    // Returning false means the row is still unsaved. The leave, page and close roads then stay
    // where they are, while fjoldaadgerd goes on to the next row.
    if (!ow::erSkjalnumer(m_txtskjalnr->text())) {
        SynaSkilabod(QStringLiteral("Skjalnúmer hefur ekki verið skráð"));
        return false;
    }
    // Done before the sending, so the totals agree with the grid even when the server refuses the
    // row.
    synaSamtolur();
    SpreadGrid *g = m_sprProsentur;
    // An empty percentage goes as a number too: the server takes numbers there, with
    // two decimals after a point.
    const auto prosenta = [g, lina](int d) {
        const QString t = g->value(d, lina).trimmed();
        return t.isEmpty() ? QStringLiteral("0.00") : tveirAukastafir(t);
    };
    // All three entered percentages go every time, also when only one was changed, so the record
    // carries the whole row as the grid holds it.
    const korvall::Payload gogn = ow::vistunarGogn(g->text(ec::Matsnr, lina), m_txtskjalnr->text(), prosenta(ec::InnslMhl),
                                          prosenta(ec::InnslLod), prosenta(ec::InnslHus), gNotandanr);
    const int32_t nidurstada = SendaBeidni(SKRAEIGNASKIPTINGU, gogn, gListaflagg);
    SkrifaLog(QStringLiteral("skraeignaskiptingu ") + QString::number(nidurstada));
    if (nidurstada != 0) {
        SynaSkilabod(QStringLiteral("Tókst ekki að vista færslu fyrir ") + g->text(ec::Matsnr, lina));
        return false;
    }
    // The row is not read back after a single save, so who, when and which document are written in
    // here. After a batch operation these columns come with the reload.
    if (m_linaBreytt) {
        g->setText(ec::Skrad, lina, QString::number(gNotandanr));
        g->setText(ec::Dags, lina, ow::vistunardagur(QDate::currentDate()));
        g->setText(ec::Skjalnr, lina, m_txtskjalnr->text());
    }
    // Cleared only after a successful save: a refused row stays marked and is sent again at the
    // next attempt to leave it. It stands below the setText calls so that a change they report is
    // cleared too.
    m_linaBreytt = false;
    return true;
}

bool frmEignaskipting::vistaBreyttaLinu()
{
    SpreadGrid *g = m_sprProsentur;
    // A cell still open for typing is taken in first, as a move out of it would.
    QWidget *ritill = QApplication::focusWidget();
    // The open editor is a child of the viewport, and its text reaches the grid only when
    // committed. That must happen before the flag is tested, or a figure still being typed would
    // be passed over as no change.
    if (ritill && g->viewport()->isAncestorOf(ritill))
        emit g->itemDelegate()->commitData(ritill);
    if (!m_linaBreytt)
        return true;
    const int lina = g->activeRow();
    // No active row means nothing to save and counts as success, so the caller is not held back.
    return lina < 1 || StadfestaBreyttaLinu(lina);
}

void frmEignaskipting::sprProsentur_LeaveCell(int, int row, int newCol, int, bool *cancel)
{
    // Moving to the next cell of the same row saves as well, since the new row is not looked at.
    // The first success clears m_linaBreytt, so further moves send nothing until something is
    // typed again.
    if (m_upptekinn > 0 || !m_linaBreytt || row < 1)
        return;
    // The focus going to another window (a message box, another program) is no move
    // out of the cell; only a control of this window takes it from the row.
    // The focus going to "Til baka" is no move either: its road stores the row itself,
    // once, however the window is closed.
    if (newCol < 0) {
        const QWidget *nyr = QApplication::focusWidget();
        if (!nyr || nyr->window() != this || nyr == m_cmdloka)
            return;
    }
    // cancel is touched only on a refusal, to keep the user on the row that could not be saved.
    if (!StadfestaBreyttaLinu(row))
        *cancel = true;
}

void frmEignaskipting::sprProsentur_KeyDown(int *key, Qt::KeyboardModifiers)
{
    // The key is set to 0 before the step, so the grid does not also act on it. The step may load
    // another part into this same grid.
    if (*key == Qt::Key_PageDown || *key == Qt::Key_PageUp) {
        const int skref = *key == Qt::Key_PageDown ? 1 : -1;
        *key = 0;
        FaraMilliMatshluta(skref);
        return;
    }
    // Keys that only move about pass even without a document number, so the rows can still be
    // looked through.
    if (!slaerInn(*key) || ow::erSkjalnumer(m_txtskjalnr->text()))
        return;
    // Without a document number nothing typed could be saved: the key goes nowhere
    // and the user is sent to the number first.
    *key = 0;
    {
        const Upptekinn upptekinn(m_upptekinn);
        SynaSkilabod(kEnginnSkjalnr, kAdvorun);
    }
    // Comes after the message, when the box no longer holds the focus.
    m_txtskjalnr->setFocus();
}

void frmEignaskipting::sprProsentur_RightButtonDown(int col, int row, const QPoint &pos)
{
    // A click above the first row belongs to no unit.
    if (row < 1)
        return;
    m_nuverandiLina = row;
    // Both menu actions write to this column, so the menu opens only there. They work on all rows,
    // not just the one clicked.
    if (col == ec::InnslHus)
        m_mnueskadgerdir->popup(m_sprProsentur->viewport()->mapToGlobal(pos));
}

// ---------------------------------------------------------------- batch operations

void frmEignaskipting::fjoldaadgerd(Afritun afritun)
{
    // Asked once before the loop. Otherwise StadfestaBreyttaLinu would refuse each row with a
    // message of its own, forty rows giving forty messages.
    if (!ow::erSkjalnumer(m_txtskjalnr->text())) {
        const Upptekinn upptekinn(m_upptekinn);
        SynaSkilabod(kEnginnSkjalnr, kAdvorun);
        return;
    }
    {
        const Upptekinn upptekinn(m_upptekinn);
        SpreadGrid *g = m_sprProsentur;
        // Each row is its unit's own record: a refused one is told and the next still
        // goes; the reload below shows what the server holds.
        korvall::IndependentItems einingar(afritun == Afritun::Reiknadar ? "Samþykkja reiknaðar"
                                           : afritun == Afritun::LodIHus ? "Afrita lóðar% í heildarhús"
                                                                         : "Afrita mhl% í heildarhús");
        // The copied figures are written into the grid first, because StadfestaBreyttaLinu takes
        // what it sends from there.
        for (int r = 1; r <= g->maxRows(); ++r) {
            einingar.nextItem(g->text(ec::Matsnr, r));
            switch (afritun) {
            case Afritun::Reiknadar:
                // Each row is rounded on its own, so the entered total can drift from the
                // calculated one: six units of 16.6667 become 16.67 each, together 100.02.
                g->setText(ec::InnslMhl, r, tveirAukastafir(g->value(ec::ReiknMhl, r)));
                g->setText(ec::InnslLod, r, tveirAukastafir(g->value(ec::ReiknLod, r)));
                break;
            case Afritun::LodIHus:
                g->setText(ec::InnslHus, r, tveirAukastafir(g->value(ec::InnslLod, r)));
                break;
            case Afritun::MhlIHus:
                g->setText(ec::InnslHus, r, tveirAukastafir(g->value(ec::InnslMhl, r)));
                break;
            }
            // The result is not looked at, since a refusal has already been told inside the call.
            StadfestaBreyttaLinu(r);
        }
    }
    // The rows come back from the server as it now holds them, with the declaration
    // kept (no picker).
    m_linaBreytt = true;
    // The flag raised above is a signal to veljaSkjal here and marks no unsaved row. It is lowered
    // right after the reload, or the next move in the grid would save a row nobody had touched.
    Saekjamatseiningar(vLandnr, vmhlnr);
    m_linaBreytt = false;
}

void frmEignaskipting::cmdsamthykkja_Click()
{
    fjoldaadgerd(Afritun::Reiknadar);
}

void frmEignaskipting::mnuAfritafraLodIhus_Click()
{
    fjoldaadgerd(Afritun::LodIHus);
}

void frmEignaskipting::mnuAfritaFraMhlIhus_Click()
{
    fjoldaadgerd(Afritun::MhlIHus);
}

// ---------------------------------------------------------------- the document and the parts

void frmEignaskipting::cmdskoda_Click()
{
    const QString grunnur = skjalavefur();
    const QUrl slod = ow::skjalaslod(grunnur, m_txtskjalnr->text());
    // The address is one of the settings, never a command line: only a web page opens.
    if (slod.isEmpty()) {
        // The message gets the setting's own text, which is empty when none was known.
        korvall::tellDocumentSearchRefused(grunnur);
        return;
    }
    // A true result says only that the address was handed to the desktop; whether the page then
    // loads is not seen here.
    if (!QDesktopServices::openUrl(slod))
        SynaVillu(53, QStringLiteral("Ekki tókst að opna ") + slod.toString());
}

void frmEignaskipting::FaraMilliMatshluta(int skref)
{
    // The typed row belongs to the part shown, so it is saved before anything changes, and a
    // refusal stops the step.
    if (!vistaBreyttaLinu())
        return;
    korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    SpreadGrid *mhl = hub ? hub->sprVMhl() : nullptr;
    // A missing hub or grid gives row 0 and so ends in the same message as running off the list.
    // From row 1 Page Up gives 0 as well; past the last part Page Down meets a row with column 7
    // blank.
    const int lina = mhl ? mhl->activeRow() + skref : 0;
    if (!mhl || lina <= 0 || mhl->text(7, lina).trimmed().isEmpty()) {
        SynaKodaskilabod(107);
        return;
    }
    // Only the part changes; vLandnr stays, so the step is always within the same land number.
    vheinum = mhl->text(8, lina);
    vmhlnr = mhl->text(1, lina);
    // The hub's grid follows along, so that the next step counts from the part now shown.
    mhl->setActiveCell(1, lina);
    Form_Load();
}

void frmEignaskipting::keyPressEvent(QKeyEvent *event)
{
    // The same keys as in sprProsentur_KeyDown, for when another control of the window has the
    // focus.
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        FaraMilliMatshluta(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEignaskipting::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange comes when the window loses activation too, hence the test that it is now
    // the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_lokaVidVirkjun)
        lokaVidVirkjun();
}

void frmEignaskipting::lokaVidVirkjun()
{
    // Out of the event that activated it; once, however many activations come.
    QTimer::singleShot(0, this, [this] {
        // Opna and changeEvent may each queue a call; the first hides the window and the next
        // finds it hidden. Since the window is the timer's context, a call still waiting when it
        // is destroyed is dropped.
        if (isVisible())
            reject();
    });
}

void frmEignaskipting::reject()
{
    // "Til baka", Escape and the close box all come here, and a refused save keeps the window
    // open. A window declined at the load skips the saving: it has no document number, so a save
    // would be refused and it could never close.
    if (!m_lokaVidVirkjun && !vistaBreyttaLinu())
        return;
    QDialog::reject();
}
