/*
 * Runs a stored query: builds an input control for each of its parameters, sends the values
 * entered and shows the reply in a list. faGildi reads the parameters when the window opens; after
 * that Framkvaemafyrirsp gathers the controls' values, and framkvaema sends them and hands the
 * rows to the model m_listi. The controls are found again by object name and their order is the
 * order of the values sent, so both matter. m_gDalkur, the heading clicked last, links the
 * headings with the right-click menu.
 */
#include "frmfyrirspurnir.h"

#include "contentfit.h"

#include "faerslur.h"
#include "frame.h"
#include "fyrirspurn.h"
#include "fyrirspurnabreytur.h"
#include "fyrirspurnarlisti.h"
#include "msgbox.h"
#include "replyrows.h"
#include "statusline.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"
#include "windowrefs.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace korvall::reports {

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

// The list's corner in twips, shared by its geometry, the minimum window size and, for the height,
// resizeEvent.
constexpr int kListaToppur = 1890;
constexpr int kListaVinstri = 300;

} // namespace

frmFyrirspurnir::frmFyrirspurnir(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself when closed, so the pointer opna returns must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmFyrirspurnir"));
    setWindowTitle(QStringLiteral("Fyrirspurnir"));
    // m_lstvutlistun does not exist yet, but Qt holds the resize event back until the window is
    // shown, so resizeEvent finds it made.
    resize(fromTwips(10080), fromTwips(10425));
    // The list keeps at least 1000 twips each way under and beside its corner.
    setMinimumSize(fromTwips(kListaVinstri + 2000), fromTwips(kListaToppur + 2000));

    const auto hnappur = [this](const char *nafn, const QString &texti, int left) {
        auto *b = new QPushButton(texti, this);
        b->setObjectName(QString::fromLatin1(nafn));
        b->setGeometry(twipsRect(left, 540, 1260, 270));
        return b;
    };
    m_cmdSaekja = hnappur("cmdSaekja", QStringLiteral("Sækja gögn"), 330);
    m_Cmdexcel = hnappur("Cmdexcel", QStringLiteral("Setja í Excel"), 1665);
    m_cmdPrenta = hnappur("cmdPrenta", QStringLiteral("Prenta"), 3030);

    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setLineWidth(3);
    line1->setGeometry(0, fromTwips(840) - 1, fromTwips(18315), 3);

    m_lblysing = new QLabel(this);
    m_lblysing->setObjectName(QStringLiteral("lblysing"));
    m_lblysing->move(fromTwips(165), fromTwips(90));

    // The template of the parameter labels, copied once per parameter.
    auto *snid = new QLabel(this);
    snid->setObjectName(QStringLiteral("lblfyrirsogn_0"));
    snid->setGeometry(twipsRect(330, 1005, 870, 255));
    snid->setEnabled(false);
    snid->hide();

    m_Label13 = new QLabel(QStringLiteral("Niðurstöður"), this);
    m_Label13->setObjectName(QStringLiteral("Label13"));
    m_Label13->setToolTip(QStringLiteral("Smelltu hér til að fela/birta tengiliði"));
    QFont feitt(QStringLiteral("Arial"));
    feitt.setPointSizeF(9.75);
    feitt.setBold(true);
    m_Label13->setFont(feitt);
    m_Label13->setGeometry(twipsRect(270, 1605, 1215, 255));

    m_Gangurinn = new QProgressBar(this);
    m_Gangurinn->setObjectName(QStringLiteral("Gangurinn"));
    m_Gangurinn->setGeometry(twipsRect(3030, 1590, 5265, 240));
    m_Gangurinn->hide();

    m_listi = new FyrirspurnarListi(this);
    m_lstvutlistun = new QTableView(this);
    m_lstvutlistun->setObjectName(QStringLiteral("lstvutlistun"));
    m_lstvutlistun->setToolTip(QStringLiteral("Með því að vinstrismella á dálkafyrirsögn er hægt að hægri jafna þá "
                                              "eða fela þá með því að draga þá saman."));
    m_lstvutlistun->setModel(m_listi);
    m_lstvutlistun->setGeometry(twipsRect(kListaVinstri, kListaToppur, 8655, 5520));
    m_lstvutlistun->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstvutlistun->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstvutlistun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstvutlistun->setShowGrid(false);
    m_lstvutlistun->setWordWrap(false);
    m_lstvutlistun->verticalHeader()->hide();
    m_lstvutlistun->verticalHeader()->setDefaultSectionSize(m_lstvutlistun->fontMetrics().height() + 4);
    QHeaderView *hausar = m_lstvutlistun->horizontalHeader();
    hausar->setSectionsClickable(true);
    hausar->setHighlightSections(false);
    // A column may be pushed together until it is hidden in the workbook.
    hausar->setMinimumSectionSize(1);
    hausar->setDefaultSectionSize(fromTwips(1000));
    hausar->setStretchLastSection(false);
    m_lstvutlistun->viewport()->installEventFilter(this);

    connect(m_cmdSaekja, &QPushButton::clicked, this, [this] { Framkvaemafyrirsp(); });
    connect(m_Cmdexcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(m_cmdPrenta, &QPushButton::clicked, this, [this] { cmdPrenta_Click(); });
    // Qt counts sections from 0, while lstvutlistun_ColumnClick and m_gDalkur count columns from
    // 1.
    connect(hausar, &QHeaderView::sectionClicked, this, [this](int c) { lstvutlistun_ColumnClick(c + 1); });

    // Key preview: the window sees its keys before the control that has the focus.
    qApp->installEventFilter(this);
}

frmFyrirspurnir::~frmFyrirspurnir()
{
    // Taken off first, so that events sent while the child widgets are being destroyed do not come
    // back to a half-destroyed window.
    qApp->removeEventFilter(this);
}

// The window opens even when the parameters could not be read; it then has no parameter controls
// and no description above the buttons.
frmFyrirspurnir *frmFyrirspurnir::opna(const QString &fyrirsp, const QString &lysing, const QString &lysing2)
{
    auto *gluggi = new frmFyrirspurnir(korvall::mainWindow());
    gluggi->faGildi(fyrirsp, lysing, lysing2);
    gluggi->show();
    MidjaGlugga(gluggi);
    return gluggi;
}

void frmFyrirspurnir::faGildi(const QString &fyrirsp, const QString &lysing, const QString &lysing2)
{
    SetjaStundaglas();
    m_fyrirspurnNr = fyrirsp.trimmed().toInt();
    setWindowTitle(lysing);
    korvall::writeStatusProgress(QStringLiteral("Sæki fyrirspurn"));
    if (SendaBeidni(FYRIRSPURN_BREYTUR, korvall::Payload().key(fyrirsp), 0) == 0) {
        QString lina;
        // One line is read ahead, and the loop ends when LesaLinu returns something other than 0.
        // Two lines give controls 1 and 2; no lines give none, and the query is then sent with its
        // number alone.
        bool lesin = LesaLinu(lina, kBreytuLinulengd) == 0;
        m_fyrirspurnHeiti = lysing;
        m_lblysing->setText(lysing2);
        m_lblysing->adjustSize();
        for (int i = 1; lesin; ++i) {
            byggjaBreytu(this, i, lina);
            lesin = LesaLinu(lina, kBreytuLinulengd) == 0;
        }
        fyllaBreytulista(this);
        // "Niðurstöður" stands below the parameters' controls, however tall the font
        // makes them.
        int fotur = 0;
        // QRect::bottom is the last pixel row inside, hence the + 1: a control at y 60 and 20 high
        // has bottom 79 and gives 80.
        for (QWidget *breyta : breytur())
            fotur = std::max(fotur, breyta->geometry().bottom() + 1);
        if (m_Label13->y() < fotur)
            m_Label13->move(m_Label13->x(), fotur);
    }
    FelaStundaglas();
    SkrifaStodulinu(QString());
}

// Finds the parameter controls by a name beginning with "Gil", case included. They come in the
// order of children(), normally that of creation, and Framkvaemafyrirsp sends the values in it;
// calling raise() or lower() on a control would move its parameter.
QList<QWidget *> frmFyrirspurnir::breytur() const
{
    QList<QWidget *> out;
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->objectName().startsWith(QLatin1String("Gil")))
            out << w;
    }
    return out;
}

void frmFyrirspurnir::Framkvaemafyrirsp()
{
    SkrifaStodulinu(QStringLiteral("Keyri fyrirspurn"));
    korvall::Payload texti;
    texti.key(m_fyrirspurnNr);
    for (QWidget *stjornun : breytur()) {
        if (erGatreitur(stjornun)) {
            texti.key(breytugildi(stjornun));
            continue;
        }
        // Drops the first five characters of the name and keeps the number the control shares with
        // its label: a remaining "3" leads to lblfyrirsogn_3. A label that is not found counts as
        // an empty text below.
        const QString numer = stjornun->objectName().mid(5);
        const auto *merki = findChild<QLabel *>(QStringLiteral("lblfyrirsogn_") + numer, Qt::FindDirectChildrenOnly);
        if (!erTom(stjornun)) {
            // A year or a date goes in its form; a ";" or a line end typed into any
            // other value would add or shift the stored query's parameters.
            if (const auto svid = breytusvid(stjornun, merki ? merki->text() : QString()))
                texti.number(breytugildi(stjornun), *svid);
            else
                texti.text(breytugildi(stjornun));
            continue;
        }
        const QString spurning = QStringLiteral("Ekki hefur verið valið fyrir ") + (merki ? merki->text() : QString())
                                 + QStringLiteral(". Á sviðið að vera tómt?");
        // Answer 6 accepts the empty field; another answer puts the focus on it and sends nothing,
        // not even the values gathered so far.
        if (SynaSkilabod(spurning, 4 + 256) != 6) {
            stjornun->setFocus();
            FelaStundaglas();
            return;
        }
        // A single space holds the place of an empty parameter, so the later ones keep their
        // positions.
        texti.key(QStringLiteral(" "));
    }
    SetjaStundaglas();
    if (!framkvaema(texti) && texti.isRefused()) {
        // The refused parameter stays named on the status line.
        FelaStundaglas();
        return;
    }
    SkrifaStodulinu(QString());
    FelaStundaglas();
    if (m_listi->rowCount() == 0)
        SkrifaStodulinu(QStringLiteral("Ekkert fannst"));
}

// Returns false when the request fails, and the list then keeps the rows of the run before.
bool frmFyrirspurnir::framkvaema(const korvall::Payload &texti)
{
    if (const korvall::SendResult r = SendaBeidni(KEYRA_FYRIRSPURN, texti, 0); r != 0) {
        // A refused parameter was named already.
        if (!r.fieldRefused())
            SynaSkilabod(fyrirspurnarvilla(gSvarstada.Villukodi()), 0);
        FelaStundaglas();
        return false;
    }
    // The reply is read at once; the list's rows are views of its text.
    auto svar = std::make_shared<korvall::ReplyRows>();
    svar->readAll(kFyrirspurnLinulengd);
    korvall::writeStatusProgress(QStringLiteral("Sæki gögnin"));
    Nidurstada nidurstada = m_listi->tomNidurstada();
    nidurstada.lesa(std::move(svar));
    // Read before setja, since nidurstada is moved from there.
    const bool nyirHausar = nidurstada.nyirHausar;
    m_listi->setja(std::move(nidurstada));
    // When nyirHausar is not set the widths are left alone, so columns the user has dragged
    // survive a new run.
    if (nyirHausar) {
        QHeaderView *hausar = m_lstvutlistun->horizontalHeader();
        for (int c = 0; c < m_listi->columnCount(); ++c)
            hausar->resizeSection(c, fromTwips(1000));
        // The standard width is where a column starts: the rows just read widen it
        // to their keys and, where the list has room, their names.
        korvall::fitKeyColumns(m_lstvutlistun);
    }
    FelaStundaglas();
    return true;
}

// Takes a column counted from 1 and gives its width in twips; a column pushed fully together still
// has the 1 pixel minimum, not 0.
int frmFyrirspurnir::dalkbreidd(int dalkur) const
{
    return toTwips(m_lstvutlistun->horizontalHeader()->sectionSize(dalkur - 1));
}

QAbstractItemModel *frmFyrirspurnir::lstvutlistun() const
{
    return m_listi;
}

bool frmFyrirspurnir::hasSelectedItem() const
{
    return m_lstvutlistun->selectionModel() && m_lstvutlistun->selectionModel()->hasSelection()
           && m_listi->rowCount() > 0;
}

// A click on a heading flips the column between left and right alignment, except that column 1 is
// not set to the right. The column is remembered in m_gDalkur for the right-click menu.
void frmFyrirspurnir::lstvutlistun_ColumnClick(int dalkur)
{
    m_gDalkur = dalkur;
    const int c = dalkur - 1;
    if (c < 0 || c >= m_listi->hausar().size())
        return;
    if (m_listi->hausar()[c].haegri)
        m_listi->setjaJofnun(c, false);
    else if (dalkur > 1)
        m_listi->setjaJofnun(c, true);
    m_lstvutlistun->viewport()->update();
}

// The menu concerns the column whose heading was clicked last, not the one under the pointer, so
// with m_gDalkur at 0 it does not open. The selected row's cell in that column must also hold a
// number: with m_gDalkur 3 the model's column 2 is tested.
void frmFyrirspurnir::lstvutlistun_MouseDown(const QPoint &stadur)
{
    gFyrirspurnForm = this;
    // The right button selects the row under it, as the left one does.
    const QModelIndex undir = m_lstvutlistun->indexAt(stadur);
    if (undir.isValid())
        m_lstvutlistun->selectRow(undir.row());
    if (!hasSelectedItem() || m_gDalkur == 0)
        return;
    // The menu's commands address the sub-items: columns 2 to n.
    if (m_gDalkur < 2 || m_gDalkur > m_listi->columnCount())
        return;
    const QModelIndexList valdar = m_lstvutlistun->selectionModel()->selectedRows();
    const int rod = valdar.isEmpty() ? m_lstvutlistun->currentIndex().row() : valdar.first().row();
    if (!erIslenskTala(m_listi->texti(rod, m_gDalkur - 1)))
        return;
    QWidget *adal = korvall::mainWindow();
    auto *menu = adal ? adal->findChild<QMenu *>(QStringLiteral("mnusnið")) : nullptr;
    // popup does not wait for a choice; gFyrirspurnForm, set above, is what remains to tell which
    // window was clicked.
    if (menu)
        menu->popup(m_lstvutlistun->viewport()->mapToGlobal(stadur));
}

bool frmFyrirspurnir::lykill(QKeyEvent *event)
{
    // Leaves out the keypad and group-switch flags, which would otherwise make the comparison with
    // Alt alone fail.
    const Qt::KeyboardModifiers takkar =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool baraAlt = takkar == Qt::AltModifier;
    if (baraAlt) {
        switch (event->key()) {
        case Qt::Key_F:
            Framkvaemafyrirsp();
            return true;
        case Qt::Key_P:
            cmdPrenta_Click();
            return true;
        case Qt::Key_E:
            cmdExcel_Click();
            return true;
        default:
            return false;
        }
    }
    // Alt alone has returned above, so Alt+Escape does not close the window. close() leaves the
    // deletion to the event loop, and the method can still return.
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

// Installed both on the application and on the list's viewport. Application filters run first, so
// a right press is consumed there and lstvutlistun_MouseDown runs once; a left press goes on to
// the table.
bool frmFyrirspurnir::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_lstvutlistun->viewport()) {
        auto *mus = static_cast<QMouseEvent *>(event);
        if (mus->button() == Qt::RightButton) {
            lstvutlistun_MouseDown(mus->position().toPoint());
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Key presses of the whole application pass here, and those of other windows go on
        // untouched. Qt sends a key to the QWindow first, where the cast gives null, so it is
        // acted on when it reaches the widget.
        if (w && w->window() == this)
            return lykill(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void frmFyrirspurnir::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // In twips, a window 10425 high leaves 10425 - 2890 = 7535 for the list, and a width of 10080
    // leaves 9080. The other controls are not moved here.
    const int haed = height() - fromTwips(kListaToppur + 1000);
    const int breidd = width() - fromTwips(1000);
    m_lstvutlistun->resize(std::max(breidd, fromTwips(1000)), std::max(haed, fromTwips(1000)));
}

void frmFyrirspurnir::closeEvent(QCloseEvent *event)
{
    FelaStundaglas();
    QWidget::closeEvent(event);
}

} // namespace korvall::reports
