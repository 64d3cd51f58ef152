/*
 * Shows the deliveries of one user over a chosen period in a sortable list that can be printed or
 * sent to Excel. One window exists at a time: a shared guarded pointer holds it, and the static
 * functions create, find or unload it through that pointer. Creation builds the widgets and then
 * loads the category explanations; a fetch empties the model, asks the server for the period and
 * appends the reply. Clicks on the column heads sort inside the model without a new request. Each
 * resize lays the window out again from its own size, so the positions given at construction are
 * only a start.
 */
#include "frmafhendingar.h"

#include "afhendingalisti.h"
#include "afhendingalistimodel.h"
#include "commandbuttons.h"
#include "dateedit.h"
#include "dagatal.h"
#include "faerslur.h"
#include "subwindow.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

using korvall::fromTwips;
using namespace korvall::delivery;

namespace {

QPointer<frmAfhendingar> &afhendingarWindow()
{
    // A guarded pointer turns null by itself when the window is destroyed, so a window deleted
    // along with its frame leaves no dangling address behind.
    static QPointer<frmAfhendingar> window;
    return window;
}

const QString kAfhendingarCaption = QStringLiteral("Afhendingar notanda");
constexpr int kMinnst = 5000; // twips, either way

// The position is relative to the widget's parent: what lies in the period frame is measured from
// that frame's corner, not from the window's.
void placeAfhendingar(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

int iTwips(int pixels)
{
    return korvall::toTwips(pixels);
}

} // namespace

frmAfhendingar *frmAfhendingar::instance()
{
    if (afhendingarWindow())
        return afhendingarWindow();
    auto *w = new frmAfhendingar;
    // Registered before Form_Load runs, so a call to instance() or loaded() during the loading
    // finds this window and does not build a second one.
    afhendingarWindow() = w;
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow);
        // Inside an MDI area the subwindow owns the widget, so deletion on close is set on the
        // frame and takes the content with it. Without an area the window carries the attribute
        // itself.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmAfhendingarFrame"));
        sub->hide();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    MidjaGlugga(w);
    w->Form_Load();
    return w;
}

frmAfhendingar *frmAfhendingar::loaded()
{
    // Null when no window is open; unlike instance() this never creates one.
    return afhendingarWindow();
}

void frmAfhendingar::unloadWindow()
{
    if (frmAfhendingar *w = afhendingarWindow())
        korvall::deleteWithFrame(w);
}

frmAfhendingar::frmAfhendingar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAfhendingar"));
    setWindowTitle(kAfhendingarCaption);

    m_label3 = new QLabel(QStringLiteral("Smellið á dálkaheiti til að raða listanum eftir þeim dálk"), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    placeAfhendingar(m_label3, 195, 45, 5025, 195);

    m_listi = new AfhendingaListiModel(this);
    m_lvw = new QTableView(this);
    m_lvw->setObjectName(QStringLiteral("LvwAfhendingar"));
    // A report list: no row heads, no grid, one line a row.
    m_lvw->verticalHeader()->hide();
    m_lvw->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lvw->verticalHeader()->setDefaultSectionSize(m_lvw->fontMetrics().height() + 4);
    m_lvw->setShowGrid(false);
    m_lvw->setWordWrap(false);
    m_lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvw->setModel(m_listi);
    m_lvw->horizontalHeader()->setStretchLastSection(false);
    m_lvw->horizontalHeader()->setSectionsClickable(true);
    m_lvw->horizontalHeader()->setSortIndicatorShown(false);
    // The widths can only be set after setModel: until the header has the model's columns there
    // are no sections to resize.
    for (int c = 0; c < kDalkafjoldi; ++c)
        m_lvw->horizontalHeader()->resizeSection(c, fromTwips(AfhendingaListiModel::dalkabreidd(c)));
    connect(m_lvw->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmAfhendingar::dalkurSmelltur);
    placeAfhendingar(m_lvw, 120, 240, 7935, 3375);

    m_frame1 = new QGroupBox(QStringLiteral("Tímabil"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    placeAfhendingar(m_frame1, 120, 3600, 7935, 975);
    auto *label1 = new QLabel(QStringLiteral("Frá:"), m_frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    placeAfhendingar(label1, 600, 360, 450, 255);
    m_fpDagFra = new korvall::DateEdit(m_frame1);
    m_fpDagFra->setObjectName(QStringLiteral("fpDagFra"));
    placeAfhendingar(m_fpDagFra, 1080, 360, 1335, 255);
    auto *label2 = new QLabel(QStringLiteral("Til:"), m_frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    placeAfhendingar(label2, 2880, 360, 450, 255);
    m_fpDagTil = new korvall::DateEdit(m_frame1);
    m_fpDagTil->setObjectName(QStringLiteral("fpDagTil"));
    m_fpDagTil->setToolTip(QStringLiteral("Veldu til hvaða dagsetningar á að leita"));
    placeAfhendingar(m_fpDagTil, 3360, 360, 1335, 255);
    // Day, month, four-digit year; the texts go to the server as they stand.
    const QDate idag = QDate::currentDate();
    for (korvall::DateEdit *d : {m_fpDagFra, m_fpDagTil}) {
        // Both fields take their separator from the third character of the "from" field's pattern,
        // so that pattern must have at least three characters.
        d->setDateSign(korvall::delivery::timabilFraField().form.pattern().at(2));
        korvall::setjaIslenskDagatal(d);
    }
    // The period starts as the current year to date: opened on 14 March 2025, it runs from 1
    // January 2025 to 14 March 2025.
    m_fpDagFra->setDate(QDate(idag.year(), 1, 1));
    m_fpDagTil->setDate(idag);

    m_cmdSaekja = new QPushButton(QStringLiteral("&Sækja"), m_frame1);
    m_cmdSaekja->setObjectName(QStringLiteral("CmdSaekja"));
    m_cmdSaekja->setToolTip(QStringLiteral("Sækja afhendingar samkvæmt dagsetningum"));
    placeAfhendingar(m_cmdSaekja, 5040, 360, 1155, 345);
    m_cmdPrenta = new QPushButton(QStringLiteral("&Prenta"), m_frame1);
    m_cmdPrenta->setObjectName(QStringLiteral("cmdPrenta"));
    placeAfhendingar(m_cmdPrenta, 6600, 360, 1155, 345);
    m_chkexcel = new QCheckBox(QStringLiteral("Excel"), m_frame1);
    m_chkexcel->setObjectName(QStringLiteral("chkexcel"));
    placeAfhendingar(m_chkexcel, 6615, 720, 1155, 210);

    m_cmdHaetta = new QPushButton(QStringLiteral("&Til baka"), this);
    m_cmdHaetta->setObjectName(QStringLiteral("cmdHaetta"));
    placeAfhendingar(m_cmdHaetta, 6480, 4800, 1215, 375);
    korvall::setCancelButton(m_cmdHaetta);

    for (QPushButton *b : {m_cmdSaekja, m_cmdPrenta, m_cmdHaetta})
        b->setAutoDefault(false);
    connect(m_cmdSaekja, &QPushButton::clicked, this, &frmAfhendingar::CmdSaekja_Click);
    connect(m_cmdPrenta, &QPushButton::clicked, this, &frmAfhendingar::cmdPrenta_Click);
    connect(m_cmdHaetta, &QPushButton::clicked, this, [this] { korvall::closeWithFrame(this); });

    resize(fromTwips(8355), fromTwips(5385));
}

frmAfhendingar::~frmAfhendingar()
{
    // The comparison keeps the destructor from clearing the pointer if it already refers to
    // another window.
    if (afhendingarWindow() == this)
        afhendingarWindow() = nullptr;
}

void frmAfhendingar::Form_Load()
{
    // The number in the title is read once, at loading; a fetch reads the acting user anew.
    setWindowTitle(kAfhendingarCaption + u' ' + QString::number(gNotandanr));
    // A failed request leaves the texts empty: every code then reads as unknown.
    SaekjaFlokkaskyringar(m_Flokkaskyringar);
}

void frmAfhendingar::synaGlugga()
{
    korvall::showWindow(this);
}

void frmAfhendingar::CmdSaekja_Click()
{
    // The rows stand in reply order until the next click on a head.
    m_listi->clear();
    m_lvw->horizontalHeader()->setSortIndicatorShown(false);
    SetjaStundaglas(this);
    FaAfhendingarNotanda(m_fpDagFra->text(), m_fpDagTil->text());
    FelaStundaglas(this);
}

void frmAfhendingar::FaAfhendingarNotanda(const QString &fra, const QString &til)
{
    // The acting user as the main window's user-number panel shows it now.
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QStringLiteral("panVer")) : nullptr;
    // The global number is used only when the main window or its panel is not found; an empty
    // panel text is passed on as it is.
    const QString notandi = panel ? panel->property("text").toString() : QString::number(gNotandanr);
    QList<SottAfhending> rows;
    AfhendingaTextar textar;
    // Zero means success. The rows and their texts are moved into the model together, so neither
    // local may be used afterwards.
    if (SaekjaAfhendingar(notandi, fra, til, rows, textar) == 0)
        m_listi->append(std::move(rows), std::move(textar));
    FelaStundaglas();
}

void frmAfhendingar::dalkurSmelltur(int column)
{
    // One direction serves all columns and flips at every click, also when the column changes:
    // after an ascending sort on one head, a click on another sorts descending.
    m_att = m_att == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_lvw->horizontalHeader()->setSortIndicator(column, m_att);
    m_lvw->horizontalHeader()->setSortIndicatorShown(true);
    m_listi->rada(column, m_att);
}

void frmAfhendingar::cmdPrenta_Click()
{
    if (m_chkexcel->isChecked())
        AfhendingarExcel();
    else
        PrentaAfhendingarlista();
}

void frmAfhendingar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    stilla();
}

// In twips, as designed: a window smaller than 5000 either way springs back to
// 5000 × 5000; the list and the period frame take the width less 400, the list the
// height less 2300; "Lýsing" takes what the other columns leave of the list's width.
void frmAfhendingar::stilla()
{
    int w = iTwips(width());
    int h = iTwips(height());
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Compared in pixels: 5000 twips come back from the pixels as 4995, which would
    // spring back a window already at its least size whenever it is resized.
    const bool ofLitill = width() < fromTwips(kMinnst) || height() < fromTwips(kMinnst);
    // A minimized or shaded subwindow is small by nature and must not be forced back to the least
    // size.
    if (ofLitill && !(sub && (sub->isMinimized() || sub->isShaded()))) {
        // What the frame adds around the content, its borders and title bar. It is added to the
        // least size so that the content itself reaches 5000; without a subwindow the value is not
        // used.
        const QSize aukalega = sub ? sub->size() - size() : QSize();
        const QSize naudsyn(fromTwips(kMinnst), fromTwips(kMinnst));
        if (sub)
            sub->resize(naudsyn + aukalega);
        // Resizing the subwindow normally resizes the content too, and may run this function again
        // from within; that inner run finds the size sufficient and does not spring back. The
        // direct resize covers a window without a frame, or content that did not follow.
        if (size() != naudsyn)
            resize(naudsyn);
        // Measured again, since the layout below would otherwise use the size from before the
        // spring back.
        w = iTwips(width());
        h = iTwips(height());
    }
    // At the starting size of 8355 × 5385 the list gets 7955 × 3085, pixel rounding aside, and the
    // period frame's top lands at 240 + 3085 = 3325. The floor of zero matters for a minimized
    // window, which can be smaller than the margins taken off.
    const int listBreidd = std::max(0, w - 400);
    const int listHaed = std::max(0, h - 2300);
    placeAfhendingar(m_lvw, 120, 240, listBreidd, listHaed);
    m_frame1->move(fromTwips(120), fromTwips(240 + listHaed));
    m_frame1->resize(fromTwips(listBreidd), m_frame1->height());
    m_cmdHaetta->move(fromTwips(w - 1995), fromTwips(h - 1000));

    int adrir = 0;
    for (int c = 0; c < kDalkafjoldi; ++c)
        if (c != kLysing)
            adrir += iTwips(m_lvw->horizontalHeader()->sectionSize(c));
    // With a list 7955 wide and the other columns taking 6000, this column gets 1955. When the
    // others already fill the list it keeps its width. Columns dragged by the user count from the
    // next resize of the window.
    if (listBreidd > adrir)
        m_lvw->horizontalHeader()->resizeSection(kLysing, fromTwips(listBreidd - adrir));
}
