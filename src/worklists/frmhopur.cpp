#include "frmhopur.h"

#include "activation.h"
#include "ui_frmhopur.h"

#include "faerslur.h"
#include "frame.h"
#include "groupwindowrules.h"
#include "keyeditems.h"
#include "modalwindow.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "opidform.h"
#include "prentalista.h"
#include "statusline.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QMultiHash>
#include <QTreeWidget>

int gHopurAfgreiddur = 0;

namespace {

const QString kHopurCaption = QStringLiteral("Hópvinnsla nr:");
constexpr int kMinTwips = 3000;
constexpr int kYes = 6;

// Where the controls stand, in twips of the window's outer size.
constexpr int kLeft = 120;
constexpr int kLabelTop = 60;
constexpr int kLabelHeight = 600;
constexpr int kListTop = 720;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

QPointer<frmHopur> &theWindow()
{
    static QPointer<frmHopur> window;
    return window;
}

// A row of the list: the log's reply line itself, its columns, key and tag read from
// it when asked for. A log of thousands of rows fills without a string per cell; the
// list asks only for the rows it draws. Texts and item data set later are kept as
// any item keeps them.
class HopurItem : public QTreeWidgetItem
{
public:
    HopurItem(const QString &line, const HopskraReitir &reitir, bool heild)
        : QTreeWidgetItem(QTreeWidgetItem::UserType), m_line(line), m_reitir(reitir), m_heild(heild)
    {
    }

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < HopurCol::Count
            && !(m_ownText & (1u << column)))
            return hopurDalkur(m_line, m_reitir, column, m_heild);
        if (column == 0 && role == korvall::ItemKeyRole && !m_ownKey)
            return hopurLykill(m_line, m_reitir);
        if (column == 0 && role == korvall::ItemTagRole && !m_ownTag)
            return hopurMerki(m_line, m_reitir);
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < HopurCol::Count)
            m_ownText |= 1u << column;
        else if (column == 0 && role == korvall::ItemKeyRole)
            m_ownKey = true;
        else if (column == 0 && role == korvall::ItemTagRole)
            m_ownTag = true;
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    QString m_line;
    HopskraReitir m_reitir;
    bool m_heild;
    quint32 m_ownText = 0;
    bool m_ownKey = false;
    bool m_ownTag = false;
};

// The rows of one fill, built apart from the list and added to it at once. A key
// already given is one row already listed: the list holds one row per key. Keys are
// told apart by a hash of their text, and compared whole only when two hashes meet.
class HopurFill
{
public:
    explicit HopurFill(bool heild) : m_heild(heild) {}
    ~HopurFill() { qDeleteAll(m_items); }

    void add(const QString &line, const HopskraReitir &reitir)
    {
        const size_t hash = keyHash(line, reitir);
        auto *item = new HopurItem(line, reitir, m_heild);
        for (auto it = m_byHash.constFind(hash); it != m_byHash.cend() && it.key() == hash; ++it) {
            if (korvall::itemKey(*it) == korvall::itemKey(item)) {
                delete item;
                return;
            }
        }
        m_byHash.insert(hash, item);
        m_items.append(item);
    }
    void into(QTreeWidget *list)
    {
        list->addTopLevelItems(m_items);
        m_items.clear();
    }

private:
    // FNV-1a over the key's text ("K" left out: every key has it).
    static size_t keyHash(QStringView line, const HopskraReitir &reitir)
    {
        quint64 h = 14695981039346656037ull;
        for (int field : {1, 3, 2, 4, 13, 15})
            for (QChar c : reitir.svid(line, field))
                h = (h ^ c.unicode()) * 1099511628211ull;
        return size_t(h);
    }

    bool m_heild;
    QMultiHash<size_t, QTreeWidgetItem *> m_byHash;
    QList<QTreeWidgetItem *> m_items;
};

// The hourglass over an undo, the normal pointer back on every way out.
struct UndoHourglass
{
    explicit UndoHourglass(QWidget *w) : m_w(w) { SetjaStundaglas(m_w); }
    ~UndoHourglass() { FelaStundaglas(m_w); }
    QWidget *m_w;
};

} // namespace

frmHopur *frmHopur::instance()
{
    if (!theWindow())
        theWindow() = new frmHopur;
    return theWindow();
}

frmHopur *frmHopur::existing()
{
    return theWindow();
}

void frmHopur::unloadWindow()
{
    delete theWindow().data();
}

frmHopur::frmHopur(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::frmHopur>())
{
    ui->setupUi(this);
    // The window's own fore colour (blue), the label in the system highlight colour.
    QPalette own = palette();
    own.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    setPalette(own);
    QPalette label = ui->Label1->palette();
    label.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    ui->Label1->setPalette(label);

    static const int widths[HopurCol::Count] = {1500, 800, 1500, 1500, 800, 900, 1400,
                                                900,  900, 1100, 1100, 1100, 1000, 1000};
    for (int c = 0; c < HopurCol::Count; ++c)
        ui->lstvHopur->setColumnWidth(c, korvall::fromTwips(widths[c]));

    setMinimumSize(korvall::fromTwips(kMinTwips), korvall::fromTwips(kMinTwips));
    resize(korvall::fromTwips(7875), korvall::fromTwips(5415));

    connect(ui->cmdTakaAftur, &QPushButton::clicked, this, &frmHopur::cmdTakaAftur_Click);
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &frmHopur::cmdTilBaka_Click);
    connect(ui->lstvHopur, &QTreeWidget::itemDoubleClicked, this, [this] { lstvHopur_DblClick(); });
    ui->lstvHopur->installEventFilter(this);
    ui->lstvHopur->viewport()->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

frmHopur::~frmHopur() = default;

QTreeWidget *frmHopur::lstvHopur() const
{
    return ui->lstvHopur;
}

QPushButton *frmHopur::cmdTakaAftur() const
{
    return ui->cmdTakaAftur;
}

QPushButton *frmHopur::cmdTilBaka() const
{
    return ui->cmdTilBaka;
}

QLabel *frmHopur::Label1() const
{
    return ui->Label1;
}

void frmHopur::emptyList()
{
    ui->lstvHopur->clear();
}


void frmHopur::showFor(const QString &captionTail, const QString &landnr)
{
    // The window is kept between uses: each showing starts from the bare caption.
    setWindowTitle(kHopurCaption + captionTail);
    Tag = landnr;
    QWidget *owner = QApplication::activeWindow();
    if (!owner || owner == this)
        owner = korvall::mainWindow();
    const QRect area = owner ? owner->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), size()));
    move(area.center() - QPoint(width() / 2, height() / 2));
    korvall::showModal(this);
}

bool frmHopur::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        lstvHopur_Click();
    return QWidget::event(event);
}

bool frmHopur::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lstvHopur && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_P && (key->modifiers() & Qt::ControlModifier)
            && !(key->modifiers() & Qt::AltModifier)) {
            PrentaLista(ui->lstvHopur, QStringLiteral("Áður framkvæmdar aðgerðir : ") + windowTitle());
            return true;
        }
    } else if (watched == ui->lstvHopur && event->type() == QEvent::KeyRelease) {
        lstvHopur_Click();
    } else if (watched == ui->lstvHopur->viewport() && event->type() == QEvent::MouseButtonRelease) {
        lstvHopur_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void frmHopur::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void frmHopur::placeControls()
{
    using korvall::fromTwips;
    using korvall::toTwips;
    // The design counts the outer size, frame and caption included.
    const QSize frame = frameGeometry().size() - size();
    const int w = toTwips(width() + frame.width());
    const int h = toTwips(height() + frame.height());
    ui->Label1->setGeometry(fromTwips(kLeft), fromTwips(kLabelTop), fromTwips(7875 - 390), fromTwips(kLabelHeight));
    ui->lstvHopur->setGeometry(fromTwips(kLeft), fromTwips(kListTop), fromTwips(w - 390), fromTwips(h - 2170));
    ui->cmdTakaAftur->setGeometry(fromTwips(w - 3060), fromTwips(h - 1090), fromTwips(kButtonWidth),
                                  fromTwips(kButtonHeight));
    ui->cmdTilBaka->setGeometry(fromTwips(w - 1515), fromTwips(h - 1090), fromTwips(kButtonWidth),
                                fromTwips(kButtonHeight));
}

QTreeWidgetItem *frmHopur::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = ui->lstvHopur->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

HopurRod frmHopur::rowOf(const QTreeWidgetItem *item) const
{
    HopurRod r;
    for (int c = 0; c < HopurCol::Count; ++c)
        r.dalkar << item->text(c);
    r.merki = korvall::itemTag(item);
    return r;
}

void frmHopur::lstvHopur_Click()
{
    if (const QTreeWidgetItem *item = selectedRow())
        ui->cmdTakaAftur->setEnabled(rowOf(item).afturkallanleg());
}

void frmHopur::lstvHopur_DblClick()
{
    if (const QTreeWidgetItem *item = selectedRow())
        SynaSkilabod(item->text(HopurCol::RadnrTil), 0, QStringLiteral("Athugasemd"));
}

void frmHopur::cmdTakaAftur_Click()
{
    QTreeWidgetItem *item = selectedRow();
    if (!item)
        return;
    const HopurRod r = rowOf(item);
    // Only moves and links are undone here; the button stands disabled on any other
    // row, and a stale state must not send a link undo for a merge.
    if (!r.afturkallanleg())
        return;
    if (r.erFlutningur())
        undoMove(item);
    else
        undoLink(item);
}

bool frmHopur::callerAgrees(bool link)
{
    const bool moves = m_hamur == 1;
    const bool links = link && m_hamur == 2;
    korvall::OpidFormGluggi *caller = korvall::opidFormGluggi();
    if ((!moves && !links) || !caller)
        return true;
    caller->setBreytt(true);
    if (!caller->erBidandi(moves))
        return true;
    if (SynaSkilabod(moves ? ostadfestirFlutningarSpurning() : ostadfestarTengingarSpurning(), 4) == kYes)
        return true;
    caller->setBreytt(false);
    return false;
}

void frmHopur::undoMove(QTreeWidgetItem *item)
{
    const HopurRod r = rowOf(item);
    if (r.milliLandeigna() && Notandarettindi.FLYTJA_MILLI_LODA == 0) {
        SynaSkilabod(QStringLiteral("Þú hefur ekki réttindi til að framkvæma flutning á milli landeigna"), 0);
        return;
    }
    if (SynaSkilabod(flutningsSpurning(r), 4) == kYes) {
        if (!callerAgrees(false))
            return;
        UndoHourglass busy(this);
        // A release takes the whole group back anyway: no question about linked units.
        if (r.milliLandeigna() && !hopurEydaUrVinnugrunni) {
            const QString linked = listaTengslFlutnings(r);
            if (!linked.isEmpty() && SynaSkilabod(tengslSpurning(linked), 260, kTengslTitill) != kYes)
                return;
        }
        const FlutningsSvar svar = flytjaTilBaka(r, gNotandanr, hopurEydaUrVinnugrunni);
        if (svar.result != 0) {
            const QString villa = flutningsVilla(svar);
            SkrifaStodulinu(villa);
            SynaSkilabod(villa, 0);
        } else {
            for (int c = 0; c < HopurCol::Count; ++c)
                item->setForeground(c, QColor(Qt::black));
        }
    }
    reload();
}

void frmHopur::undoLink(QTreeWidgetItem *item)
{
    const HopurRod r = rowOf(item);
    if (SynaSkilabod(tengingarSpurning(r), 4) == kYes) {
        if (!callerAgrees(true))
            return;
        UndoHourglass busy(this);
        const QString message = aftengingarSkilabod(SendaBeidni(FRAMKVAEMA_TENGINGAR, aftengjaPayload(r, gNotandanr), 0));
        if (!message.isEmpty())
            SynaSkilabod(message, 64);
    }
    reload();
}

void frmHopur::reload()
{
    emptyList();
    if (m_hamur == 3)
        BirtaFlutningaIHop(Tag);
    else
        BirtaHopvinnslu(Tag, 1, true, 0);
    if (ui->lstvHopur->topLevelItemCount() > 0) {
        lstvHopur_Click();
        return;
    }
    ui->cmdTakaAftur->setEnabled(false);
    if (hopurEydaUrVinnugrunni)
        gHopurAfgreiddur = -1;
    if (m_hamur == 1)
        if (korvall::OpidFormGluggi *caller = korvall::opidFormGluggi())
            caller->ekkertAdur();
    unload();
}

void frmHopur::cmdTilBaka_Click()
{
    if (hopurEydaUrVinnugrunni) {
        QList<HopurRod> rows;
        for (int i = 0; i < ui->lstvHopur->topLevelItemCount(); ++i)
            rows << rowOf(ui->lstvHopur->topLevelItem(i));
        gHopurAfgreiddur = hopurAfgreiddurVidLokun(rows, m_hamur);
    }
    unload();
}

void frmHopur::unload()
{
    close();
}

bool BirtaHopvinnslu(const QString &landnr, int umfang, bool fill, int release)
{
    gHopurAfgreiddur = 0;
    // The membership test alone makes no window.
    frmHopur *window = fill ? frmHopur::instance() : frmHopur::existing();
    if (window)
        window->emptyList();
    int undoable = 0;
    QString hopnr;
    HopurFill rows(true);
    const int32_t result = lesaHopskraLinur(hopskraPayload(landnr, umfang), 350, [&](const QString &line, const HopskraReitir &reitir) {
        if (fill)
            rows.add(line, reitir);
        const QStringView kind = reitir.svid(line, 12);
        if (kind == QLatin1String("1") || kind == QLatin1String("3"))
            ++undoable;
        hopnr = reitir.svid(line, 6).toString();
    });
    if (result != HOPSKRA_RADIR)
        return false;
    if (!fill)
        return true;
    rows.into(window->lstvHopur());
    if (window->isVisible())
        return true;
    if (release != 0 && undoable == 0)
        return false;
    window->hopurEydaUrVinnugrunni = release != 0;
    window->showFor(hopnr, landnr.trimmed());
    return gHopurAfgreiddur == 0;
}

bool BirtaFlutningaIHop(const QString &parcel)
{
    gHopurAfgreiddur = 0;
    frmHopur *window = frmHopur::instance();
    window->emptyList();
    const QString landnr = parcel.trimmed();
    bool listed = false;
    int others = 0;
    QString hopnr;
    HopurFill rows(false);
    const int32_t result = lesaHopskraLinur(hopskraPayload(parcel, 0), 350, [&](const QString &line, const HopskraReitir &reitir) {
        const QStringView fra = reitir.svid(line, 1), til = reitir.svid(line, 3);
        if (fra == til)
            return;
        const QStringView kind = reitir.svid(line, 12);
        if (kind == QLatin1String("1") && (fra == landnr || til == landnr)) {
            rows.add(line, reitir);
            listed = true;
            hopnr = reitir.svid(line, 6).toString();
        } else if (kind == QLatin1String("5") && til != landnr) {
            ++others;
        }
    });
    if (result != HOPSKRA_RADIR)
        return false;
    rows.into(window->lstvHopur());
    if (others == 0) {
        SynaSkilabod(QStringLiteral("Ekki fleiri nýjar landeignir í þessum hóp, þannig að hópnum verður eytt"), 0);
        return true;
    }
    if (!listed)
        return false;
    if (window->isVisible())
        return true;
    window->hopurEydaUrVinnugrunni = true;
    window->showFor(hopnr + QStringLiteral(" aðeins sýnt það sem tengist ") + landnr, landnr);
    return gHopurAfgreiddur == 0;
}
