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
#include "replyrows.h"
#include "statusline.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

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

// The log as one fill read it: the reply lines in one arena, shared by the fill and
// the rows made from it and given up with the last of them.
struct HopurLog
{
    korvall::ReplyRows rows{u';'};
    int rowCount = 0;
    int users = 0;
};

// A row of the list: a line of the fill's log, its columns, key and tag read from it
// when asked for. A log of thousands of rows fills without a string per row or cell;
// the list asks only for the rows it draws. Texts and item data set later are kept
// as any item keeps them.
class HopurItem final : public QTreeWidgetItem
{
public:
    // A refill deletes the window's rows and makes as many again: their room is kept
    // for the next rows instead of going back to the heap one by one.
    static void *operator new(size_t size)
    {
        std::vector<void *> &free = freeRoom();
        if (size != sizeof(HopurItem) || free.empty())
            return ::operator new(size);
        void *p = free.back();
        free.pop_back();
        return p;
    }
    static void operator delete(void *p, size_t size)
    {
        std::vector<void *> &free = freeRoom();
        if (size != sizeof(HopurItem) || free.size() >= kKeptRoom)
            return ::operator delete(p, size);
        free.push_back(p);
    }

    HopurItem(HopurLog *log, int row, bool heild)
        : QTreeWidgetItem(QTreeWidgetItem::UserType), m_log(log), m_row(row), m_heild(heild)
    {
        // A log row is never a parent: the view's layout need not look for children.
        setFlags(flags() | Qt::ItemNeverHasChildren);
        ++m_log->users;
    }
    ~HopurItem() override
    {
        if (--m_log->users == 0)
            delete m_log;
    }

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < HopurCol::Count
            && !(m_ownText & (1u << column))) {
            const QStringView line = m_log->rows.line(m_row);
            HopskraReitir reitir;
            reitir.lesa(line);
            return hopurDalkur(line, reitir, column, m_heild);
        }
        if (column == 0 && role == korvall::ItemKeyRole && !m_ownKey) {
            const QStringView line = m_log->rows.line(m_row);
            HopskraReitir reitir;
            reitir.lesa(line);
            return hopurLykill(line, reitir);
        }
        if (column == 0 && role == korvall::ItemTagRole && !m_ownTag) {
            const QStringView line = m_log->rows.line(m_row);
            HopskraReitir reitir;
            reitir.lesa(line);
            return hopurMerki(line, reitir);
        }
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
    // Room of rows deleted, up to a long log's rows.
    static constexpr size_t kKeptRoom = 8192;
    static std::vector<void *> &freeRoom()
    {
        static std::vector<void *> room;
        return room;
    }

    HopurLog *m_log;
    int m_row;
    bool m_heild;
    bool m_ownKey = false;
    bool m_ownTag = false;
    quint32 m_ownText = 0;
};

// The rows of one fill, built apart from the list and added to it at once. A key
// already given is one row already listed: the list holds one row per key. Keys are
// told apart by a hash of their text, and compared whole only when two hashes meet.
class HopurFill
{
public:
    // The fill's log, read by the filler: rows hold it from their making on.
    explicit HopurFill(bool heild) : m_log(new HopurLog), m_heild(heild) { m_log->users = 1; }
    ~HopurFill()
    {
        // Rows handed to the list keep the log after the fill (a modal window may
        // empty the list and refill it before the filler returns).
        qDeleteAll(m_items);
        if (--m_log->users == 0)
            delete m_log;
    }
    HopurFill(const HopurFill &) = delete;
    HopurFill &operator=(const HopurFill &) = delete;

    korvall::ReplyRows &rows() { return m_log->rows; }
    int &rowCount() { return m_log->rowCount; }

    void add(int r)
    {
        const korvall::ReplyRows &rows = m_log->rows;
        if (m_slots.empty()) {
            size_t n = 16;
            while (n < size_t(m_log->rowCount) * 2)
                n *= 2;
            m_slots.assign(n, -1);
            m_items.reserve(m_log->rowCount);
            m_keys.reserve(size_t(m_log->rowCount));
        }
        if (m_items.size() * 2 >= qsizetype(m_slots.size()))
            grow();
        const size_t hash = keyHash(rows, r);
        const size_t mask = m_slots.size() - 1;
        size_t at = hash & mask;
        for (; m_slots[at] >= 0; at = (at + 1) & mask) {
            const Key &held = m_keys[size_t(m_slots[at])];
            if (held.hash == hash && sameKey(rows, held.row, r))
                return;
        }
        m_slots[at] = int(m_keys.size());
        m_keys.push_back({hash, r});
        m_items.append(new HopurItem(m_log, r, m_heild));
    }
    void into(QTreeWidget *list)
    {
        list->addTopLevelItems(m_items);
        m_items.clear();
    }

private:
    struct Key
    {
        size_t hash;
        int row;
    };
    // The key's fields after its "K" (every key has it), in the key's order.
    static constexpr int kKeyFields[] = {1, 3, 2, 4, 13, 15};

    // A hash of the key's text, whichever field a character comes from: the fields
    // joined, four characters a step (FNV-1a over a short key's text read one by one
    // took a good share of a long fill).
    static size_t keyHash(const korvall::ReplyRows &rows, int r)
    {
        constexpr qsizetype kRoom = 128;
        char16_t text[kRoom + 4];
        qsizetype n = 0;
        for (int field : kKeyFields) {
            const QStringView v = rows.trimmed(r, field);
            if (n + v.size() > kRoom)
                return longKeyHash(rows, r);
            std::copy(v.utf16(), v.utf16() + v.size(), text + n);
            n += v.size();
        }
        std::fill(text + n, text + n + 4, u'\0');
        quint64 h = 14695981039346656037ull ^ quint64(n);
        for (qsizetype i = 0; i < n; i += 4) {
            quint64 w;
            std::memcpy(&w, text + i, sizeof w);
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return size_t(h);
    }
    // FNV-1a over a long key's text.
    static size_t longKeyHash(const korvall::ReplyRows &rows, int r)
    {
        quint64 h = 14695981039346656037ull;
        for (int field : kKeyFields)
            for (QChar c : rows.trimmed(r, field))
                h = (h ^ c.unicode()) * 1099511628211ull;
        return size_t(h);
    }
    // The keys of rows a and b are the same text (the fields joined as the key joins
    // them, so a field's end may fall elsewhere in the other).
    static bool sameKey(const korvall::ReplyRows &rows, int a, int b)
    {
        int fa = 0, fb = 0;
        QStringView va = rows.trimmed(a, kKeyFields[0]), vb = rows.trimmed(b, kKeyFields[0]);
        constexpr int kFields = int(std::size(kKeyFields));
        for (;;) {
            while (va.isEmpty() && ++fa < kFields)
                va = rows.trimmed(a, kKeyFields[fa]);
            while (vb.isEmpty() && ++fb < kFields)
                vb = rows.trimmed(b, kKeyFields[fb]);
            if (va.isEmpty() || vb.isEmpty())
                return va.isEmpty() && vb.isEmpty();
            const qsizetype n = std::min(va.size(), vb.size());
            if (va.first(n) != vb.first(n))
                return false;
            va = va.sliced(n);
            vb = vb.sliced(n);
        }
    }
    void grow()
    {
        std::vector<int> table(m_slots.size() * 2, -1);
        const size_t mask = table.size() - 1;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            size_t at = m_keys[k].hash & mask;
            while (table[at] >= 0)
                at = (at + 1) & mask;
            table[at] = int(k);
        }
        m_slots.swap(table);
    }

    HopurLog *m_log;
    bool m_heild;
    std::vector<int> m_slots; // open addressing: an index in m_keys, -1 free
    std::vector<Key> m_keys;
    QList<QTreeWidgetItem *> m_items;
};

// The list's heading, measured once for its texts, font and style. A plain heading is
// measured again at every layout after its list was emptied, which a refill of a
// long log pays each time; these headings stand as the window made them.
class HopurHeading final : public QHeaderView
{
public:
    explicit HopurHeading(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        if (!m_hint.isValid())
            m_hint = QHeaderView::sizeHint();
        return m_hint;
    }
    void setModel(QAbstractItemModel *model) override
    {
        if (this->model())
            disconnect(this->model(), nullptr, this, nullptr);
        QHeaderView::setModel(model);
        m_hint = QSize();
        if (!model)
            return;
        const auto remeasure = [this] { m_hint = QSize(); };
        connect(model, &QAbstractItemModel::headerDataChanged, this, remeasure);
        connect(model, &QAbstractItemModel::columnsInserted, this, remeasure);
        connect(model, &QAbstractItemModel::columnsRemoved, this, remeasure);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            m_hint = QSize();
        return QHeaderView::event(e);
    }

private:
    mutable QSize m_hint;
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
    {
        // The heading keeps the tree's own heading settings (the tree deletes its own).
        QHeaderView *own = ui->lstvHopur->header();
        auto *heading = new HopurHeading(ui->lstvHopur);
        heading->setSectionsMovable(own->sectionsMovable());
        heading->setSectionsClickable(own->sectionsClickable());
        heading->setStretchLastSection(own->stretchLastSection());
        heading->setDefaultAlignment(own->defaultAlignment());
        heading->setHighlightSections(own->highlightSections());
        heading->setCascadingSectionResizes(own->cascadingSectionResizes());
        heading->setMinimumSectionSize(own->minimumSectionSize());
        heading->setDefaultSectionSize(own->defaultSectionSize());
        ui->lstvHopur->setHeader(heading);
    }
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
    HopurFill fillRows(true);
    const korvall::ReplyRows &rows = fillRows.rows();
    const int32_t result = lesaHopskraRadir(hopskraPayload(landnr, umfang), 350, fillRows.rows(), fillRows.rowCount());
    if (result != HOPSKRA_RADIR)
        return false;
    const int n = fillRows.rowCount();
    for (int r = 1; r <= n; ++r) {
        if (fill)
            fillRows.add(r);
        const QStringView kind = rows.trimmed(r, 12);
        if (kind == QLatin1String("1") || kind == QLatin1String("3"))
            ++undoable;
    }
    const QString hopnr = rows.trimmed(n, 6).toString();
    if (!fill)
        return true;
    fillRows.into(window->lstvHopur());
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
    int others = 0;
    QString hopnr;
    HopurFill fillRows(false);
    const korvall::ReplyRows &rows = fillRows.rows();
    const int32_t result = lesaHopskraRadir(hopskraPayload(parcel, 0), 350, fillRows.rows(), fillRows.rowCount());
    if (result != HOPSKRA_RADIR)
        return false;
    int last = 0;
    for (int r = 1; r <= fillRows.rowCount(); ++r) {
        const QStringView fra = rows.trimmed(r, 1), til = rows.trimmed(r, 3);
        if (fra == til)
            continue;
        const QStringView kind = rows.trimmed(r, 12);
        if (kind == QLatin1String("1") && (fra == landnr || til == landnr)) {
            fillRows.add(r);
            last = r;
        } else if (kind == QLatin1String("5") && til != landnr) {
            ++others;
        }
    }
    const bool listed = last > 0;
    if (listed)
        hopnr = rows.trimmed(last, 6).toString();
    fillRows.into(window->lstvHopur());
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
