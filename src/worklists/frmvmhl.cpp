#include "frmvmhl.h"
#include "hubcase.h"
#include "ui_frmvmhl.h"

#include "cellformat.h"
#include "databaseowner.h"
#include "closing.h"
#include "colors.h"
#include "commandbuttons.h"
#include "deliverydoors.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frame.h"
#include "fravisun.h"
#include "gridhelpers.h"
#include "groupsdoors.h"
#include "hubdivision.h"
#include "hubopen.h"
#include "hubrelease.h"
#include "hubrows.h"
#include "hubsettle.h"
#include "hubtake.h"
#include "imagebox.h"
#include "landdoors.h"
#include "lodastada.h"
#include "lookups.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "mathead.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "oracle.h"
#include "ownersdoors.h"
#include "parcelmenuraiser.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "valinlandeign.h"
#include "valuationdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

using korvall::SpreadGrid;
namespace HubCol = korvall::worklists::HubCol;

QPointer<frmVMhl> frmVMhl::s_instance;

namespace {

// The title of the boxes of the windows the hub cannot open yet.
const QString kVmhlCaption = QStringLiteral("Matshlutar");


template <typename T> T *hubMainChild(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

int16_t rettindi(const QString &right, const QString &lastField)
{
    return HefurRettindi(int16_t(gNotandanr), right, ATHUGA_RETTINDI, lastField);
}

void setTag(QWidget *w, const QString &tag)
{
    w->setProperty("tag", tag);
}

// The design widths were measured in the original's font; in the grid's own font a
// heading or a full date may need more room. Such a column grows until its heading
// and the sample text fit whole as the grid draws them: a heading inside two pixels
// each side, a cell's text inside the style's margins and the grid line, measured
// to the fraction of a pixel the text needs.
void widenToFit(SpreadGrid *grid, int col, const QString &sample = QString())
{
    const auto advance = [](const QFont &font, const QString &text) {
        return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    };
    const int head = advance(grid->horizontalHeader()->font(), grid->headText(col)) + 6;
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int cell = sample.isEmpty() ? 0 : advance(grid->font(), sample) + 2 * margin + 2;
    const int need = std::max(head, cell);
    if (grid->columnWidth(col - 1) >= need)
        return;
    const double perChar = std::max(1, grid->fontMetrics().averageCharWidth());
    grid->setColWidth(col, std::ceil((need - 4) / perChar * 100.0) / 100.0);
}

QString tagOf(const QWidget *w)
{
    return w->property("tag").toString();
}

} // namespace

// ---------------------------------------------------------------- the one window

frmVMhl *frmVMhl::instance()
{
    if (s_instance)
        return s_instance;
    auto *w = new frmVMhl;
    s_instance = w;
    if (QMdiArea *area = korvall::mdiArea()) {
        // A fixed frame with a close button only.
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint
                                                       | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmVMhlFrame"));
        sub->hide();
        korvall::onSubWindowActivation(sub, w, [w] { w->Form_Activate(); });
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->Form_Load();
    return w;
}

frmVMhl *frmVMhl::loaded()
{
    return s_instance;
}

void frmVMhl::unloadWindow()
{
    frmVMhl *w = s_instance;
    if (!w)
        return;
    // The unload steps run first, outside any event of the window: a failed switch
    // back to the register database ends the program from here.
    w->Form_Unload();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        w->hide();
        w->deleteLater();
    }
}

frmVMhl::frmVMhl(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmVMhl>())
{
    ui->setupUi(this);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    // It shows the register's view as well: it holds the working database only in its
    // working mode (birta).
    setProperty(korvall::kHoldsByItself, true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    QFont nafn = f;
    nafn.setPointSize(12);
    ui->txtPLodNafn->setFont(nafn);
    ui->txtPStadgr->setControlType(korvall::InputEdit::DisplayOnly);
    ui->txtPLandnr->setControlType(korvall::InputEdit::DisplayOnly);
    setTag(ui->txtPLandnr, QString());
    setTag(ui->butSenda_0, QString());
    ui->imFjoleign->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    ui->imFjoleign->setCursor(Qt::PointingHandCursor);
    ui->imFjoleign->installEventFilter(this);
    korvall::setCancelButton(ui->butTilbaka);
    // The controls the modes show and hide keep their place: the window's size is
    // fixed.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->imFjoleign, ui->lblthinglyst, ui->framLod, ui->butHenda,
                                                       ui->butSaman, ui->cmdFravisa, ui->butSenda_0, ui->butSenda_1}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    m_fersk.keep({ui->lblthinglyst});

    SpreadGrid *grid = ui->sprVMhl;
    connect(grid, &SpreadGrid::change, this, &frmVMhl::sprVMhl_Change);
    connect(grid, &SpreadGrid::leaveCell, this,
            [this](int col, int row, int newCol, int newRow, bool *) { sprVMhl_LeaveCell(col, row, newCol, newRow); });
    connect(grid, &SpreadGrid::dblClick, this, &frmVMhl::sprVMhl_DblClick);
    connect(grid, &SpreadGrid::rightClick, this, &frmVMhl::sprVMhl_RightClick);

    const auto on = [this](QPushButton *b, void (frmVMhl::*handler)()) {
        connect(b, &QPushButton::clicked, this, handler);
    };
    on(ui->butTilbaka, &frmVMhl::butTilbaka_Click);
    // Every road that closes the hub leaves it as "Til baka" does.
    korvall::setClosingStep(this, [this] { return maLoka(); });
    on(ui->butVinnug, &frmVMhl::butVinnug_Click);
    on(ui->butHenda, &frmVMhl::butHenda_Click);
    on(ui->butSkra, &frmVMhl::butSkra_Click);
    on(ui->butBreyta, &frmVMhl::butBreyta_Click);
    on(ui->butStofnhl, &frmVMhl::butStofnhl_Click);
    on(ui->butSMat, &frmVMhl::butSMat_Click);
    on(ui->cmdFravisa, &frmVMhl::cmdFravisa_Click);
    on(ui->butSaman, &frmVMhl::butSaman_Click);
    on(ui->butEtengi, &frmVMhl::butEtengi_Click);
    on(ui->butMUppgj, &frmVMhl::butMUppgj_Click);
    on(ui->Command1, &frmVMhl::Command1_Click);
    on(ui->butVelja, &frmVMhl::butVelja_Click);
    connect(ui->butSenda_0, &QPushButton::clicked, this, [this] { butSenda_Click(0); });
    connect(ui->butSenda_1, &QPushButton::clicked, this, [this] { butSenda_Click(1); });
}

frmVMhl::~frmVMhl()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// ---------------------------------------------------------------- controls

SpreadGrid *frmVMhl::sprVMhl() const { return ui->sprVMhl; }
korvall::MaskedEdit *frmVMhl::txtPStadgr() const { return ui->txtPStadgr; }
korvall::MaskedEdit *frmVMhl::txtPLandnr() const { return ui->txtPLandnr; }
QLabel *frmVMhl::txtPLodNafn() const { return ui->txtPLodNafn; }
korvall::ImageBox *frmVMhl::imFjoleign() const { return ui->imFjoleign; }
QLabel *frmVMhl::lblthinglyst() const { return ui->lblthinglyst; }
QGroupBox *frmVMhl::framLod() const { return ui->framLod; }
QRadioButton *frmVMhl::optTeg(int index) const
{
    return index == 0 ? ui->optTeg_0 : index == 1 ? ui->optTeg_1 : nullptr;
}
QPushButton *frmVMhl::butSenda(int index) const
{
    return index == 0 ? ui->butSenda_0 : index == 1 ? ui->butSenda_1 : nullptr;
}
QPushButton *frmVMhl::butBreyta() const { return ui->butBreyta; }
QPushButton *frmVMhl::butMUppgj() const { return ui->butMUppgj; }
QPushButton *frmVMhl::butSkra() const { return ui->butSkra; }
QPushButton *frmVMhl::butVelja() const { return ui->butVelja; }
QPushButton *frmVMhl::butEtengi() const { return ui->butEtengi; }
QPushButton *frmVMhl::Command1() const { return ui->Command1; }
QPushButton *frmVMhl::butSMat() const { return ui->butSMat; }
QPushButton *frmVMhl::butStofnhl() const { return ui->butStofnhl; }
QPushButton *frmVMhl::butVinnug() const { return ui->butVinnug; }
QPushButton *frmVMhl::butTilbaka() const { return ui->butTilbaka; }
QPushButton *frmVMhl::butHenda() const { return ui->butHenda; }
QPushButton *frmVMhl::butSaman() const { return ui->butSaman; }
QPushButton *frmVMhl::cmdFravisa() const { return ui->cmdFravisa; }

QString frmVMhl::landnr() const
{
    return tagOf(ui->txtPLandnr);
}

QString frmVMhl::heiti() const
{
    return ui->txtPLodNafn->text();
}

QString frmVMhl::birtLandnr() const
{
    return ui->txtPLandnr->text();
}

QString frmVMhl::sveitarfelag() const
{
    return ui->txtPStadgr->text().left(4);
}

QString frmVMhl::byggd() const
{
    return ui->txtPStadgr->text().mid(5, 2);
}

// ---------------------------------------------------------------- load, activation, unload

void frmVMhl::Form_Load()
{
    // The link's database is its owner's (databaseowner.h): a hub opened while another
    // window holds the working database reads the register by its own mode.
    Stadfest = false;
    setUpGrid();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The grid's width follows its columns (setUpGrid); the window is not shown yet,
        // so its layouts keep their first measure until told to measure again.
        ui->frMatshlutar->updateGeometry();
        for (QLayout *l : findChildren<QLayout *>())
            l->invalidate();
        sub->adjustSize();
        sub->setFixedSize(sub->size());
    }
    MidjaGlugga(this);
    ui->butSkra->setEnabled(gMaBreyta == 1);
    ui->butVinnug->setEnabled(gMaBreyta == 1);
    ui->butVinnug->show();
    ui->framLod->hide();
}

void frmVMhl::setUpGrid()
{
    SpreadGrid *grid = ui->sprVMhl;
    grid->setRedraw(false);
    grid->setMaxCols(HubCol::Count);
    grid->setMaxRows(100);
    grid->setRowHeadWidth(0);
    struct Column
    {
        const char *head;
        double width; // < 0: the grid's default
    };
    static const Column columns[HubCol::Count] = {
        {"Mhlnr", 4.5},  {"Notkun/heiti", 18.87}, {"Efj", 4.5},        {"Uh.", -1},
        {"T", 3.62},     {"Dags.", 8.75},         {"Landnr.", -1},     {"Heinum.", -1},
        {"Br.m³", -1},   {"Skiptitala", -1},      {"% í landeign", -1}, {"Aðf.", 3.25},
    };
    for (int c = 1; c <= HubCol::Count; ++c) {
        grid->setHeadText(c, QString::fromUtf8(columns[c - 1].head));
        if (columns[c - 1].width >= 0)
            grid->setColWidth(c, columns[c - 1].width);
    }
    for (int c : {int(HubCol::Notkun), int(HubCol::Landnr), int(HubCol::Heinum)})
        grid->setColHidden(c, true);
    korvall::CellFormat dags = korvall::CellFormat::date();
    if (!gDateSign.isEmpty())
        dags.dateSign = gDateSign.at(0);
    int shown = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c <= HubCol::Count; ++c) {
        if (grid->isColHidden(c))
            continue;
        widenToFit(grid, c, c == HubCol::Dags ? QStringList{"00", "00", "0000"}.join(dags.dateSign) : QString());
        shown += grid->columnWidth(c - 1);
    }
    // Every column in view, without a scroll bar across.
    grid->setMinimumWidth(std::max(grid->minimumWidth(), shown));
    grid->setColumnFormat(HubCol::Dags, dags);
    grid->setColumnFormat(HubCol::Landnr, korvall::CellFormat::integer(-2147483647.0, 2147483647.0));
    grid->setColumnFormat(HubCol::Heinum, korvall::CellFormat::integer(-2147483647.0, 2147483647.0));
    // Decimal comma and thousands point, whatever the user's own settings.
    const auto tala = [](int decimals, double minimum, double maximum) {
        korvall::CellFormat f = korvall::CellFormat::number(decimals, minimum, maximum, true);
        f.decimalSign = u',';
        f.thousandsSign = u'.';
        f.align = Qt::AlignRight | Qt::AlignVCenter;
        return f;
    };
    grid->setColumnFormat(HubCol::Rummal, tala(1, -999999, 999999.9));
    grid->setColumnFormat(HubCol::Skiptitala, tala(0, 0, 999999));
    grid->setColumnFormat(HubCol::Hlutfall, tala(4, 0, 999.9999));
    grid->setShadowColor(gSkuggalitur);
    grid->setOperationMode(SpreadGrid::Normal);
    grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), true);
    grid->setRedraw(true);
}

void frmVMhl::Form_Activate()
{
    StillaGlugga(this);
}

void frmVMhl::changeEvent(QEvent *event)
{
    // Without a workspace the window is a top-level one: its own activation counts.
    if (event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(parentWidget())
        && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void frmVMhl::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmVMhl::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (s_instance == this)
        s_instance = nullptr;
    // The hub's parcel's case ends with the hub; another parcel's is left to its road.
    if (korvall::malsnrLandeignar(m_eign.landnr) != 0)
        korvall::worklists::HubCase::write(0, m_eign.landnr);
    // The working database the hub took goes back to the register unless another
    // window still holds it; that one switches back as it closes.
    korvall::workingDatabase::release(this, QStringLiteral(" loka vinnugrunni, loka forriti"));
    gMaBreytaGognum = 1;
}

// ---------------------------------------------------------------- the loader

void BirtaMatshluta(const QString &landnr, int mode, bool notTaken)
{
    frmVMhl::instance()->birta(landnr, mode, notTaken);
}

void LitaRod(SpreadGrid *grid, int row, int colourIndex)
{
    if (!grid)
        return;
    const QColor c = korvall::standardColor(colourIndex);
    for (int col = 1; col <= grid->maxCols(); ++col)
        grid->setForeColor(col, row, c);
}

void frmVMhl::stillaHnappa(int mode, bool breyta, const QString &landnr, bool notTaken)
{
    const auto virkja = [](std::initializer_list<QWidget *> ws, bool on) {
        for (QWidget *w : ws)
            w->setEnabled(on);
    };
    const auto syna = [](std::initializer_list<QWidget *> ws, bool on) {
        for (QWidget *w : ws)
            w->setVisible(on);
    };
    if (mode != 1) {
        // The register view: the parts are seen; the parcel may be taken.
        virkja({ui->butBreyta, ui->butSkra, ui->butVelja, ui->butEtengi, ui->butMUppgj, ui->butStofnhl}, false);
        syna({ui->butHenda, ui->butSaman, ui->cmdFravisa, ui->framLod, ui->butSenda_0, ui->butSenda_1,
              ui->butStofnhl},
             false);
        const int16_t right = rettindi(QStringLiteral("BREYTA_MANNVIRKI"), landnr);
        if (right != 0) {
            ui->butVinnug->show();
            ui->butVinnug->setEnabled(!notTaken);
        } else {
            ui->butVinnug->setEnabled(false);
        }
        gMaBreyta = right;
    } else if (breyta) {
        // Working mode: everything.
        virkja({ui->butBreyta, ui->butSkra, ui->butVelja, ui->butEtengi, ui->butMUppgj, ui->butHenda, ui->butSaman,
                ui->cmdFravisa, ui->butStofnhl},
               true);
        syna({ui->butHenda, ui->framLod, ui->butSenda_0, ui->butSenda_1, ui->butStofnhl, ui->butVinnug}, true);
        ui->butVinnug->setEnabled(false);
    } else {
        // The working view: open and view only.
        const std::initializer_list<QWidget *> opna = {ui->butBreyta, ui->butSkra,    ui->butVelja,
                                                        ui->butStofnhl, ui->butSMat, ui->Command1,
                                                        ui->butTilbaka};
        virkja(opna, true);
        syna(opna, true);
        ui->framLod->show();
    }
}

void frmVMhl::birta(const QString &landnr, int mode, bool notTaken)
{
    hlada(landnr, mode, notTaken, mode == 1 && gMaBreytaGognum != 0);
}

bool frmVMhl::endurhlada(const QString &landnr)
{
    frmVMhl *hub = s_instance;
    if (!hub || hub->m_unloaded || landnr.trimmed().isEmpty()
        || landnr.trimmed() != hub->m_eign.landnr.trimmed())
        return false;
    hub->endurhlada();
    return true;
}

void frmVMhl::endurhlada()
{
    hlada(m_eign.landnr, m_eign.hamur, m_eign.ekkiBodid, m_eign.breyta);
}

void frmVMhl::takaVidMali(int malsnr)
{
    if (m_eign.malsnr == 0)
        m_eign.malsnr = malsnr;
}

void frmVMhl::malLokid()
{
    if (korvall::malsnrLandeignar(m_eign.landnr) != 0)
        korvall::worklists::HubCase::write(0, m_eign.landnr);
    m_eign.malsnr = 0;
}

void frmVMhl::hlada(const QString &landnr, int mode, bool notTaken, bool breyta)
{
    // A load another window asks for (its close reloading the hub) is the hub's own
    // step: the row in hand is stored, and the parts read, on the hub's database.
    const korvall::WindowStep step(this);
    // A number the user typed and took in, not saved yet, is saved before the rows it
    // was typed over are filled again, as leaving its row saves it: the reload shows
    // what the register then holds, and the typing is not lost.
    if (m_breyttRod != 0)
        sprVMhl_LeaveCell(m_breyttDalkur, m_breyttRod, m_breyttDalkur, 0);
    m_fyllist = true;
    gAdferdVantar = 0;
    if (landnr.trimmed() != m_eign.landnr.trimmed()) {
        // Loaded for another parcel: its head as the list's selection gives it, when the
        // selection is that parcel; its case the current one when it is loaded straight
        // into its working data, else none until its take.
        m_eign = Eign{};
        m_eign.landnr = landnr;
        if (landnr.trimmed() == gLandnr.trimmed())
            m_eign = {landnr, gBirtLandnr, gSvfnByggd, gLodarnr, gLandeignHeiti};
        else
            m_eign.birtLandnr = landnr;
        m_eign.malsnr = mode == 1 ? korvall::malsnrLandeignar(landnr) : 0;
    } else {
        // The parcel form writes a new name of the parcel into the head as it saves it.
        m_eign.heiti = ui->txtPLodNafn->text();
    }
    m_eign.hamur = mode;
    m_eign.breyta = breyta;
    m_eign.ekkiBodid = notTaken;
    m_vinnuhamur = mode == 1;
    // The hub works on the database of its mode: the register's view of the parcel, or
    // its working data.
    korvall::setWindowDatabase(this, m_vinnuhamur ? 1 : 0);
    // In working mode on the working database (taken, or another user's data viewed)
    // the hub holds it: its unload lets go.
    if (m_vinnuhamur && gGagnagrunnur == 1)
        korvall::workingDatabase::adopt(this);
    m_fersk.startFor(landnr);
    stillaHnappa(mode, breyta, landnr, notTaken);
    SpreadGrid *grid = ui->sprVMhl;
    gFjoldiMhl = 0;
    HreinsaToflu(grid);
    // The image belongs to the parcel loaded last: a parcel without a farm record
    // must not show the previous one's.
    ui->imFjoleign->hide();

    const int32_t result = SendaBeidni(korvall::worklists::LISTA_MATSHLUTA,
                                       korvall::worklists::matshlutaGogn(mode, landnr), gListaflagg);
    const QString sql = QString::fromLatin1(gSvarstada.Villukodi()).trimmed();
    if (result != 0 && result != 100) {
        m_fyllist = false;
        SynaSkilabod(FaInformixTexta(sql), 16);
        korvall::beep();
        unloadWindow();
        return;
    }
    if (result == 100)
        SkrifaStodulinu(FaInformixTexta(sql));
    else
        lesaMatshluta();

    grid->setRedraw(false);
    grid->setMaxRows(gFjoldiMhl + 1);
    // A part is always the chosen one, the first until the user moves: the buttons act
    // on the active row.
    if (grid->activeRow() < 1)
        grid->setActiveCell(HubCol::Mhlnr, 1);
    grid->setBlockLocked(1, 1, grid->maxCols(), grid->maxRows(), true);
    if (mode == 1 && breyta)
        grid->setBlockLocked(HubCol::Skiptitala, 1, HubCol::Skiptitala, grid->maxRows(), false);
    grid->setRedraw(true);

    skrifaHaus();
    const bool raud = korvall::worklists::jordAnFastanumers(grid->text(HubCol::Mhlnr, 1), grid->text(HubCol::Landnr, 1));
    LitaRod(grid, 1, raud ? 12 : 0);

    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->setWindowTitle(windowTitle());
        korvall::showSubWindow(sub);
    } else {
        show();
        activateWindow();
    }
    m_fyllist = false;
}

void frmVMhl::lesaMatshluta()
{
    using namespace korvall::worklists;
    SpreadGrid *grid = ui->sprVMhl;
    grid->setRedraw(false);
    QString line;
    int length = 512;
    while (LesaLinu(line, length) == 0) {
        length = 256;
        ++gFjoldiMhl;
        if (gFjoldiMhl >= grid->maxRows())
            grid->setMaxRows(gFjoldiMhl + 1);
        const int row = gFjoldiMhl;
        const MatshlutaRod rod = lesaMatshlutaLinu(line);
        for (int c = 1; c <= HubCol::Count; ++c) {
            const korvall::CellKind kind = grid->format(c, row).kind;
            if (kind == korvall::CellKind::Text)
                grid->setText(c, row, rod.dalkur(c));
            else
                grid->setValue(c, row, rod.dalkur(c));
        }
        if (rod.fjoleign)
            ui->imFjoleign->setVisible(*rod.fjoleign);
        if (rod.adferdVantar)
            gAdferdVantar = -1;
        (rod.skiptitala ? ui->optTeg_1 : ui->optTeg_0)->setChecked(true);
    }
}

void frmVMhl::skrifaHaus()
{
    // The head of the parcel the hub holds, as it was given when the hub was loaded for
    // it: a reload after the selection moved on keeps it.
    ui->txtPStadgr->setText(m_eign.svfnByggd.left(4) + QLatin1Char('-') + m_eign.svfnByggd.mid(4, 2)
                            + QLatin1Char(' ') + m_eign.lodarnr);
    ui->txtPLodNafn->setText(m_eign.heiti);
    ui->txtPLandnr->setText(m_eign.birtLandnr);
    setTag(ui->txtPLandnr, m_eign.landnr);
    setWindowTitle(QStringLiteral("Matshlutar - ") + m_eign.heiti);
}

// ---------------------------------------------------------------- the grid

void frmVMhl::sprVMhl_Change(int col, int row)
{
    if (m_fyllist)
        return;
    m_breyttRod = row;
    m_breyttDalkur = col;
}

void frmVMhl::sprVMhl_LeaveCell(int col, int leftRow, int, int newRow)
{
    // Saved is the row the user typed in, should the cursor have been moved by code.
    const int row = m_breyttRod;
    if (row == 0)
        return;
    SpreadGrid *grid = ui->sprVMhl;
    if (leftRow == row && col == m_breyttDalkur)
        grid->setForeColor(col, row, korvall::standardColor(12));
    if (newRow == row)
        return;
    m_breyttRod = 0;
    const QString mhlnr = grid->text(HubCol::Mhlnr, row);
    // A row without a part is never saved.
    if (mhlnr.trimmed().isEmpty())
        return;
    const std::optional<QString> skipun
        = korvall::worklists::skiptitoluSkipun(grid->value(HubCol::Skiptitala, row), landnr(), mhlnr);
    if (!skipun) {
        korvall::beep();
        SkrifaStodulinu(korvall::worklists::skiptitalaOvistanleg());
        return;
    }
    // Only a saved number gets the saved look; a refused one stays red under the
    // frame's own message.
    if (SendaSkipun(FRAMKVAEMA_SQL, *skipun) == 0)
        LitaRod(grid, row, 1);
}

void frmVMhl::sprVMhl_DblClick(int, int row)
{
    if (!m_vinnuhamur || row < 1)
        return;
    ui->sprVMhl->setActiveCell(HubCol::Mhlnr, row);
    butSkra_Click();
}

void frmVMhl::sprVMhl_RightClick(int, int row, const QPoint &globalPos)
{
    if (row < 1 || rettindi(QStringLiteral("SKJOL"), QStringLiteral("0")) == 0)
        return;
    SpreadGrid *grid = ui->sprVMhl;
    grid->setActiveCell(HubCol::Mhlnr, row);
    gValmyndListi = 2;
    if (rettindi(QStringLiteral("STADFESTA_MANNVIRKI"), QStringLiteral("0")) != 0)
        if (auto *esk = hubMainChild<QAction>("mnuskraesk"))
            esk->setVisible(m_vinnuhamur);
    if (auto *menu = hubMainChild<QMenu>("mnuVidhengi")) {
        korvall::main::raiseParcelMenuFrom(grid);
        menu->popup(globalPos);
    }
}

bool frmVMhl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->imFjoleign && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        imFjoleign_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmVMhl::imFjoleign_Click()
{
    SynaSkilabod(QStringLiteral("Ath jörð með mörg fastanúmer."), 48);
}

// ---------------------------------------------------------------- taking the parcel

void frmVMhl::butVinnug_Click()
{
    using namespace korvall::worklists;
    Stadfest = false;
    setTag(ui->butSenda_0, QString());
    TokuKrokar krokar;
    krokar.vinnuskodun = [this] {
        LaesaGlugga(this);
        SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur, skoða"));
        BirtaMatshluta(landnr(), 1, false);
    };
    krokar.tekin = [this](const QString &) {
        for (QWidget *w : {ui->butHenda, ui->butSaman, ui->butSenda_0, ui->butSenda_1})
            w->show();
        ui->cmdFravisa->setVisible(gZuzeraduraui == 0);
        SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur"));
        ui->butVinnug->setEnabled(false);
        BirtaMatshluta(landnr(), 1, false);
        ui->butVelja->setEnabled(true);
        ui->butMUppgj->setEnabled(true);
        ui->framLod->show();
    };
    krokar.saekjaMalsnumer = [](const QString &landnr) { return korvall::land::SaekjaMalsnumer(landnr); };
    krokar.gluggi = this;
    const TokuNidurstada r = TakaIVinnugrunn(landnr(), krokar);
    // The parcel taken, its case is the hub's work's: the take found it in the parcel's
    // state or tied its linked parcels into one.
    if (r.utkoma == TokuUtkoma::Vinnuhamur && s_instance == this)
        m_eign.malsnr = korvall::malsnrLandeignar(landnr());
    if (r.utkoma == TokuUtkoma::Vinnuhamur)
        ui->lblthinglyst->setVisible(r.othinglyst);
    if (r.bjodaSendingu) {
        ui->butSenda_0->show();
        ui->butSenda_0->setEnabled(true);
        setTag(ui->butSenda_0, r.sendaTag);
    }
}

// ---------------------------------------------------------------- releasing it

void frmVMhl::butHenda_Click()
{
    haettaVidSkraningu();
}

void frmVMhl::haettaVidSkraningu()
{
    korvall::worklists::LausnarKrokar krokar;
    krokar.gluggi = this;
    krokar.skraningHaett = [this] {
        for (QWidget *w : {ui->butSkra, ui->butBreyta, ui->butEtengi, ui->butVelja, ui->butMUppgj})
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{ui->butHenda, ui->butSaman, ui->cmdFravisa, ui->butSenda_1,
                                                            ui->butSenda_0, ui->framLod})
            w->hide();
        ui->butVinnug->setEnabled(true);
        ui->butVinnug->show();
        // Released, the parcel is the register's again: what the take learned of it goes.
        m_fersk.forget();
        BirtaMatshluta(landnr(), 0, false);
    };
    // The location key's head without its hyphen: municipality and settlement.
    const QString svfnByggd = sveitarfelag() + byggd();
    // Another parcel's windows go only as the user closes them: one kept open keeps
    // the release from starting.
    QStringList slepptar;
    krokar.adrirGluggar = [this, &slepptar](const QStringList &parcels) {
        slepptar = parcels;
        return korvall::closeOtherParcelsWindowsAsked(parcels, this);
    };
    // The release ends the hub's own case, whatever case another road made current.
    int malsnr = m_eign.malsnr;
    const bool lokid = korvall::worklists::HaettaVidSkraningu(landnr(), birtLandnr(), svfnByggd, malsnr, krokar);
    m_eign.malsnr = malsnr;
    // The released parcels' working data are gone: so are the windows that showed
    // them, or the workspace would hand one of them back to the front, stale and in the
    // register's mode.
    if (lokid)
        korvall::closeParcelWindows(slepptar, this);
}

// ---------------------------------------------------------------- the editing windows

void frmVMhl::butSkra_Click()
{
    skraHluta(true);
}

void frmVMhl::setjaMaBreyta()
{
    gMaBreyta = gMaBreytaGognum != 0 ? rettindi(QStringLiteral("BREYTA_MANNVIRKI"), landnr()) : 0;
}

void frmVMhl::skraHluta(bool rettur)
{
    SetjaStundaglas(this);
    SpreadGrid *grid = ui->sprVMhl;
    const int row = grid->activeRow();
    const QString mhlnr = row >= 1 ? grid->text(HubCol::Mhlnr, row) : QString();
    if (mhlnr.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Veldu matshluta"));
    } else {
        gValidHeitinr = grid->text(HubCol::Heinum, row);
        // The part windows take gMaBreyta for this right; the link-record, deletion and
        // delivery windows leave their own rights in it.
        if (rettur)
            setjaMaBreyta();
        if (mhlnr != QLatin1String("00"))
            korvall::worklists::OpnaEftirTegund(grid->text(HubCol::Teg, row), grid->text(HubCol::Landnr, row),
                                                mhlnr, 0, grid->text(HubCol::Adferd, row));
        else
            opnaJord(row);
    }
    FelaStundaglas(this);
}

void frmVMhl::opnaJord(int row)
{
    SpreadGrid *grid = ui->sprVMhl;
    const QString fastanr = grid->text(HubCol::Landnr, row);
    const korvall::valuation::ValuationDoors &mat = korvall::valuation::doors();
    if (QString::compare(fastanr, QStringLiteral("0")) > 0) {
        // The farm record's existing unit is only shown here, in every mode.
        QWidget *eining = korvall::openWindowDoor(mat.LesaMatseiningu, QStringLiteral("Matseining"), kVmhlCaption,
                                                  landnr(), QStringLiteral("00"), QString(), QString(), 0, true,
                                                  fastanr, QStringLiteral("Matshlutar"));
        if (eining)
            LaesaGlugga(eining);
        return;
    }
    // A new unit: nothing is looked up for a window that is not there.
    if (!mat.OpnaNyjaMatseiningu) {
        korvall::windowNotYetAvailable(QStringLiteral("Matseining"), kVmhlCaption);
        return;
    }
    QWidget *eining = mat.OpnaNyjaMatseiningu(korvall::worklists::nyMatseining(
        grid->text(HubCol::Notkun, row), grid->text(HubCol::Heiti, row), grid->text(HubCol::Mhlnr, row),
        grid->text(HubCol::Heinum, row), gBirtLandnr, landnr()));
    if (eining && gMaBreytaGognum == 0)
        LaesaGlugga(eining);
}

void frmVMhl::butBreyta_Click()
{
    SetjaStundaglas(this);
    SpreadGrid *grid = ui->sprVMhl;
    const int row = grid->activeRow();
    const QString land = landnr();
    if (land.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin lína valin"));
        FelaStundaglas(this);
        return;
    }
    const QString mhlnr = row >= 1 ? grid->text(HubCol::Mhlnr, row) : QString();
    gEigendaLandnr = land;
    gValidHeitinr = row >= 1 ? grid->text(HubCol::Heinum, row) : QString();
    setjaMaBreyta();
    if (mhlnr != QLatin1String("00")) {
        // The empty row after the parts opens a new part.
        QWidget *stofn = korvall::openWindowDoor(korvall::valuation::doors().OpnaMatshluta,
                                                 QStringLiteral("Matshluti"), kVmhlCaption, land, mhlnr, -1);
        if (stofn && gMaBreytaGognum == 0)
            LaesaGlugga(stofn);
    } else {
        skraHluta(false);
    }
    FelaStundaglas(this);
}

void frmVMhl::butStofnhl_Click()
{
    if (gAdgerdKodi == 665)
        gAdgerdKodi = 0;
    const QString land = landnr();
    QWidget *form = korvall::openWindowDoor(korvall::land::doors().SaekjaStofnhluta, QStringLiteral("Breyta landeign"),
                                            kVmhlCaption, land, heiti());
    if (form) {
        SaekjaGjaldtoku(form, korvall::Payload().key(land).key(QStringLiteral("00")));
        // The form's member: its fee decision is already registered.
        form->setProperty("BuidAdVista", true);
    }
}

void frmVMhl::butSMat_Click()
{
    const QString land = landnr();
    if (land.trimmed().isEmpty())
        return;
    SetjaStundaglas(this);
    korvall::openDoor(korvall::owners::doors().SaekjaTengifaerslur, QStringLiteral("Tengifærslur"), kVmhlCaption, heiti(),
                      land, birtLandnr());
    FelaStundaglas(this);
}

// ---------------------------------------------------------------- settlements

void frmVMhl::butEtengi_Click()
{
    uppgjorLandeignar();
}

void frmVMhl::butMUppgj_Click()
{
    uppgjorMatshluta();
}

void frmVMhl::Command1_Click()
{
    skodaUppgjorLandeignar();
}

void frmVMhl::butVelja_Click()
{
    skodaUppgjorMatshluta();
}

namespace {

korvall::worklists::UppgjorsKrokar uppgjorsKrokar(frmVMhl *hub)
{
    korvall::worklists::UppgjorsKrokar k;
    k.endurhlada = [landnr = hub->landnr()] { frmVMhl::endurhlada(landnr); };
    k.hourglass = [hub](bool on) {
        if (on)
            SetjaStundaglas(hub);
        else
            FelaStundaglas(hub);
    };
    return k;
}

} // namespace

void frmVMhl::uppgjorLandeignar()
{
    using namespace korvall::worklists;
    LandeignUppgjor inn;
    inn.landnr = landnr();
    inn.heiti = heiti();
    inn.stadgreinir = ui->txtPStadgr->text();
    inn.grunnur = ui->optTeg_0->isChecked()   ? SkiptiGrunnur::Bruttorum
                  : ui->optTeg_1->isChecked() ? SkiptiGrunnur::Skiptitala
                                              : SkiptiGrunnur::Ekkert;
    UppgjorLandeignar(inn, uppgjorsKrokar(this));
}

void frmVMhl::uppgjorMatshluta()
{
    using namespace korvall::worklists;
    SpreadGrid *grid = ui->sprVMhl;
    const int row = grid->activeRow();
    MatshlutiUppgjor inn;
    if (row >= 1) {
        inn.mhlnr = grid->text(HubCol::Mhlnr, row);
        inn.tegund = grid->text(HubCol::Teg, row);
        inn.mhlLandnr = grid->text(HubCol::Landnr, row);
        inn.heinum = grid->text(HubCol::Heinum, row);
        inn.adferd = grid->text(HubCol::Adferd, row);
    }
    inn.landnr = landnr();
    inn.stadgreinir = ui->txtPStadgr->text();
    UppgjorMatshluta(inn, uppgjorsKrokar(this));
}

void frmVMhl::skodaUppgjorLandeignar()
{
    korvall::worklists::SkodaUppgjorLandeignar(landnr(), heiti(), ui->txtPStadgr->text(), uppgjorsKrokar(this));
}

void frmVMhl::skodaUppgjorMatshluta()
{
    SpreadGrid *grid = ui->sprVMhl;
    const int row = grid->activeRow();
    const auto cell = [&](int col) { return row >= 1 ? grid->text(col, row) : QString(); };
    korvall::worklists::SkodaUppgjorMatshluta(cell(HubCol::Landnr), cell(HubCol::Mhlnr), cell(HubCol::Heinum),
                                              ui->txtPStadgr->text(), uppgjorsKrokar(this));
}

// ---------------------------------------------------------------- delivery, rejection, moves, leaving

void frmVMhl::butSenda_Click(int index)
{
    korvall::openDoor(korvall::delivery::doors().AfhendaEdaSenda,
                      index == 1 ? QStringLiteral("Afhenda") : QStringLiteral("Senda áfram"), kVmhlCaption,
                      sveitarfelag(), byggd(), landnr(), heiti(), index, birtLandnr(), tagOf(ui->butSenda_0));
}

void frmVMhl::cmdFravisa_Click()
{
    const QString land = landnr();
    if (!FravisaTilUpprunaadila(land, [&] {
            korvall::openDoor(korvall::delivery::doors().UndirbuaAfhendingu,
                              QStringLiteral("Frávísa til upprunaaðila"), kVmhlCaption, land, heiti(),
                              FaSveitarfelag(sveitarfelag() + byggd(), QStringLiteral("S")), 4, birtLandnr());
        }))
        return;
    if (const auto &list = korvall::worklists::doors().UppfaeraLandeignalista)
        list(land);
    // The rejection switched the link back to the register as it ended.
    // The rejected work went back to its origin: the windows that showed its working
    // data go with the hub.
    korvall::closeWorkingDataWindows(this);
    unloadWindow();
}

void frmVMhl::butSaman_Click()
{
    SpreadGrid *grid = ui->sprVMhl;
    grid->setActiveCell(HubCol::Mhlnr, std::max(1, grid->activeRow()));
    const QString vistad = gValinSvfn;
    gValinSvfn = sveitarfelag() + byggd() + QLatin1Char('*');
    korvall::openDoor(korvall::groups::doors().OpnaFlutningsglugga, QStringLiteral("Flytja matshluta"), kVmhlCaption,
                      landnr());
    gValinSvfn = vistad;
    gFjoldiMhl = 0;
    endurhlada(landnr());
}

void frmVMhl::butTilbaka_Click()
{
    korvall::closeAsked(this);
}

bool frmVMhl::maLoka()
{
    // A division number in hand is saved as the focus leaving the grid for "Til baka"
    // saves it: in the working database, before the switch back.
    korvall::takeFocusAsClicked(ui->butTilbaka);
    const QString land = landnr();
    unloadWindow();
    if (const auto &list = korvall::worklists::doors().UppfaeraLandeignalista)
        list(land);
    if (korvall::malsnrLandeignar(land) != 0)
        korvall::worklists::HubCase::write(0, land);
    // Unloaded here: the close that asked has nothing left to do.
    return false;
}
