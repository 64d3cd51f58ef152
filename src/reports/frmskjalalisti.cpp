/*
 * Lists the documents the server holds for one number and kind, and opens the scanned ones.
 * saekjaskjol drives it: fylla sends the request and turns the reply into rows, then synaGlugga
 * shows the window, modally for kind "F". The selected row decides whether the view button shows,
 * through the text in its Skannad column. A single window is kept in a guarded pointer; done()
 * lets go of it, so a later instance() builds a new one.
 */
#include "frmskjalalisti.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "skjalalisti.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include <exception>

using korvall::fromTwips;
namespace rp = korvall::reports;

namespace {

QPointer<frmskjalalisti> &skjalalistiWindow()
{
    // A QPointer turns null by itself when the window is deleted along with its owner, so
    // instance() does not return a dead window.
    static QPointer<frmskjalalisti> gluggi;
    return gluggi;
}

constexpr int kSkjalalistiLinulengd = 500;

} // namespace

frmskjalalisti *frmskjalalisti::instance()
{
    // Built without a parent; synaGlugga gives the window its owner when it is shown.
    if (!skjalalistiWindow())
        skjalalistiWindow() = new frmskjalalisti;
    return skjalalistiWindow();
}

frmskjalalisti *frmskjalalisti::loaded()
{
    return skjalalistiWindow();
}

QString frmskjalalisti::VarpaRequest(const QString &texti)
{
    return rp::VarpaRequest(texti);
}

frmskjalalisti::frmskjalalisti(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmskjalalisti"));
    setWindowTitle(QStringLiteral("Þinglýst skjöl"));
    resize(fromTwips(10560), fromTwips(5265));

    m_listi = new QTreeWidget(this);
    m_listi->setObjectName(QStringLiteral("lstListi"));
    m_listi->setRootIsDecorated(false);
    m_listi->setUniformRowHeights(true);
    m_listi->setAllColumnsShowFocus(true);
    m_listi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listi->setHeaderLabels({QStringLiteral("Skjalnr"), QStringLiteral("Staða"), QStringLiteral("Teg"),
                              QStringLiteral("Fasteign"), QStringLiteral("Skannað"), QStringLiteral("skjalid")});
    // Widths in twips in the order of the Dalkur enum. A new column needs its place here and in
    // the header labels above.
    const int breiddir[FjoldiDalka] = {2000, 1500, 2200, 1500, 900, 1200};
    for (int i = 0; i < FjoldiDalka; ++i)
        m_listi->setColumnWidth(i, fromTwips(breiddir[i]));
    m_listi->header()->setSectionsClickable(true);

    m_skoda = new QPushButton(QStringLiteral("Skoða skjal"), this);
    m_skoda->setObjectName(QStringLiteral("cmdSkoda"));
    // Push buttons in a QDialog are auto-default, so Enter pressed in the list could otherwise
    // press one of them.
    m_skoda->setAutoDefault(false);
    m_skoda->hide();
    m_tilbaka = new QPushButton(QStringLiteral("Til baka"), this);
    m_tilbaka->setObjectName(QStringLiteral("cmdTilbaka"));
    m_tilbaka->setAutoDefault(false);

    m_fersk.keep({m_listi, m_skoda});
    connect(m_listi, &QTreeWidget::itemSelectionChanged, this, &frmskjalalisti::stillaHnapp);
    // A click on the row already selected changes no selection, so the button is also set from the
    // click itself.
    connect(m_listi, &QTreeWidget::itemClicked, this, &frmskjalalisti::stillaHnapp);
    // The button is brought up to date first, and its being shown then tells whether the row can
    // be opened.
    connect(m_listi, &QTreeWidget::itemDoubleClicked, this, [this] {
        stillaHnapp();
        if (!m_skoda->isHidden())
            cmdSkoda_Click();
    });
    connect(m_listi->header(), &QHeaderView::sectionClicked, this, &frmskjalalisti::lstListi_ColumnClick);
    connect(m_skoda, &QPushButton::clicked, this, &frmskjalalisti::cmdSkoda_Click);
    connect(m_tilbaka, &QPushButton::clicked, this, &QDialog::reject);

    // Decoded documents of an earlier session are not left lying about.
    rp::hreinsaVinnumoppu(rp::FaNidurhalsmoppu());
}

void frmskjalalisti::done(int r)
{
    QDialog::done(r);
    // Closing unloads: the next caller loads a fresh window.
    if (skjalalistiWindow() == this)
        skjalalistiWindow() = nullptr;
    rp::hreinsaVinnumoppu(rp::FaNidurhalsmoppu());
    // Deletion waits for the event loop because done() can run inside exec() or a signal of this
    // very window. A QPointer clears only on the real deletion, hence the explicit null above;
    // without it instance() could hand out the closing window.
    deleteLater();
}

void frmskjalalisti::saekjaskjol(const QString &numer, const QString &tegund, QWidget *eigandi)
{
    try {
        // An exception leaves fylla before its own FelaStundaglas, so the handler takes the
        // hourglass off. It then rejects the dialog, which unloads it without showing a half-made
        // list.
        fylla(numer, tegund);
    } catch (const std::exception &villa) {
        FelaStundaglas();
        SynaSkilabod(QStringLiteral("Villa sækja skönnuð skjöl ") + QString::fromLocal8Bit(villa.what()));
        reject();
        return;
    }
    synaGlugga(tegund, eigandi);
}

void frmskjalalisti::fylla(const QString &numer, const QString &tegund)
{
    SetjaStundaglas();
    // Every call lists its own number only, in the server's order (no sort mark), with
    // the column the kind needs.
    m_fersk.startAnew(tegund + numer, [this] { m_rodun = Qt::DescendingOrder; });
    // Emptied before the request, so a refusal does not leave the previous number's rows standing.
    m_listi->clear();
    // The window may last have listed kind "L", which hides this column, so it is shown again
    // first.
    m_listi->setColumnHidden(Fasteign, false);
    const int32_t svar = SendaBeidni(LISTA_THINGLYST_SKJOL, rp::skjalalistaBeidni(numer, tegund), gListaflagg);
    if (svar != 0) {
        FelaStundaglas();
        // 100: the server found no documents, which is an empty list, not a failure.
        if (svar != 100)
            SynaSkilabod(QStringLiteral("Gat ekki sótt gögn!"), 0, QStringLiteral("Villa"));
        // The early return makes the same column choice as a filled list, so an empty "L" list
        // looks alike.
        if (tegund == u"L")
            m_listi->setColumnHidden(Fasteign, true);
        return;
    }
    QString lina;
    int lesid = LesaLinu(lina, kSkjalalistiLinulengd);
    if (tegund == u"L")
        m_listi->setColumnHidden(Fasteign, true);
    QSet<QString> lyklar;
    QList<QTreeWidgetItem *> radir;
    // Reading ends at the closing line or when LesaLinu returns other than 0. The next line is
    // read at the bottom for repeated numbers too, so the loop moves on. Lines with keys A, B, A
    // give two rows, and A keeps the details of its first line.
    while (lesid == 0 && !rp::erSkjalalistaLok(lina)) {
        const rp::Skjalalina s = rp::lesaSkjalalinu(lina);
        // The first line of a document number is its row.
        if (!lyklar.contains(s.lykill())) {
            lyklar.insert(s.lykill());
            // The words "já" and "nei" are also data: stillaHnapp and cmdSkoda_Click compare the
            // cell with "já", so the wording must change in all three places.
            auto *rod = new QTreeWidgetItem(QStringList{s.skjalnr, s.stada, s.tegund, s.fasteign,
                                                        s.skannad ? QStringLiteral("já") : QStringLiteral("nei"),
                                                        s.skjalid});
            rod->setData(Skjalnr, Qt::UserRole, s.lykill());
            radir << rod;
        }
        lesid = LesaLinu(lina, kSkjalalistiLinulengd);
    }
    m_listi->addTopLevelItems(radir);
    FelaStundaglas();
}

void frmskjalalisti::synaGlugga(const QString &tegund, QWidget *eigandi)
{
    QWidget *eigandaGluggi = eigandi ? eigandi->window() : nullptr;
    // An owner that lies inside this window would make the dialog its own parent, so it counts as
    // no owner.
    if (eigandaGluggi == this)
        eigandaGluggi = nullptr;
    const bool modal = tegund == u"F";
    if (parentWidget() != eigandaGluggi || (modal && isVisible() && !isModal())) {
        hide();
        // Qt::Dialog keeps it a window of its own under the new parent; without a window flag it
        // would be embedded there as a child.
        setParent(eigandaGluggi, windowFlags() | Qt::Dialog);
    }
    if (modal) {
        // Qt applies a change of modality when a window is next shown, so it is hidden first.
        hide();
        setWindowModality(Qt::ApplicationModal);
        // Placed before exec(), which returns only after the dialog has closed.
        MidjaGlugga(this);
        exec();
        return;
    }
    setWindowModality(Qt::NonModal);
    show();
    MidjaGlugga(this);
    raise();
    activateWindow();
}

void frmskjalalisti::stillaHnapp()
{
    const QList<QTreeWidgetItem *> valdar = m_listi->selectedItems();
    // The list allows a single selection, so the first item is the selected one. No selection
    // hides the button.
    const bool skannad = !valdar.isEmpty() && valdar.first()->text(Skannad) == u"já";
    m_skoda->setVisible(skannad);
}

void frmskjalalisti::cmdSkoda_Click()
{
    const QList<QTreeWidgetItem *> valdar = m_listi->selectedItems();
    if (valdar.isEmpty() || valdar.first()->text(Skannad) != u"já")
        return;
    // Takes the number shown in the cell, not the row key stored under Qt::UserRole.
    const QString skjalnr = valdar.first()->text(Skjalnr);
    if (gZuzeraduraui != 0)
        rp::birtaSkannadSkjal(skjalnr);
    else
        rp::opnaSkjalaleit(skjalnr);
}

void frmskjalalisti::lstListi_ColumnClick(int dalkur)
{
    // The direction is shared by the columns: a first click on Skjalnr sorts ascending, and a
    // following click on Teg sorts descending.
    m_rodun = m_rodun == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The cells are texts and sort as such, so "10" comes before "9".
    m_listi->sortItems(dalkur, m_rodun);
    m_listi->header()->setSortIndicatorShown(true);
    m_listi->header()->setSortIndicator(dalkur, m_rodun);
}

// The list fills the window less 300 twips across and 600 down; the buttons stand in
// the band under it.
void frmskjalalisti::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    const int w = width() * korvall::kTwipsPerPixel;
    const int h = height() * korvall::kTwipsPerPixel;
    const int efst = 120;
    // Worked in twips: a height of 5265 gives a list 4545 high that ends at 4665. The buttons then
    // start at 4777, centred in the 600 below. The max calls keep a very small window from giving
    // negative sizes.
    m_listi->setGeometry(fromTwips(150), fromTwips(efst), fromTwips(std::max(0, w - 300)),
                         fromTwips(std::max(0, h - 600 - efst)));
    const int takkiH = 375, takkiB = 1500;
    const int takkiY = std::max(0, h - 600 + (600 - takkiH) / 2);
    m_skoda->setGeometry(fromTwips(150), fromTwips(takkiY), fromTwips(takkiB), fromTwips(takkiH));
    m_tilbaka->setGeometry(fromTwips(std::max(0, w - 150 - takkiB)), fromTwips(takkiY), fromTwips(takkiB),
                           fromTwips(takkiH));
}
