/*
 * Shows the candidate origins of one property as a list with tick boxes and keeps the choice for
 * the caller to read. The caller sets Fasteign and Landnr after construction, so the list is
 * fetched at the first show event and not in the constructor. Fasteign then doubles as the result:
 * going on leaves it alone, while backing out overwrites it with "0", which haettVid tests. The
 * ticks are read straight from the rows, so the window must still exist when merktar is called.
 */
#include "frmveljauppruna.h"

#include "fasteignabeidnir.h"
#include "fasteignalina.h"
#include "frame.h"
#include "keyeditems.h"
#include "msgbox.h"
#include "textutils.h"
#include "twips.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace fp = korvall::properties;
using korvall::fromTwips;

namespace {
// Columns of lstvFasteignir: the text and sub items 1 to 6.
enum UpprunaDalkur { UFasteign = 0, UMerking, UHeiti, ULandnr, UIst120, UFlokkun, ULandnrInnra };
const QString kUpprunaCaption = QStringLiteral("Velja uppruna fyrir");
} // namespace

frmVeljaUppruna::frmVeljaUppruna(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVeljaUppruna"));
    setWindowTitle(kUpprunaCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_label1 = new QLabel(QStringLiteral("Hakaðu við þær fasteignir sem eiga að vera upprunaeignir"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    m_lstv = new QTreeWidget(this);
    m_lstv->setObjectName(QStringLiteral("lstvFasteignir"));
    m_lstv->setRootIsDecorated(false);
    m_lstv->setHeaderLabels({QStringLiteral("Fasteign"), QStringLiteral("Merking"), QStringLiteral("Heiti"),
                             QStringLiteral("Landnr"), QStringLiteral("ist120"), QStringLiteral("flokkun"),
                             QStringLiteral("landnr")});
    m_chk = new QCheckBox(QStringLiteral("Sækja eigendur af upprunaeignum"), this);
    m_chk->setObjectName(QStringLiteral("chksaekjaeigendur"));
    m_chk->setChecked(true);
    m_cmdAfram = new QPushButton(QStringLiteral("Halda áfram"), this);
    m_cmdAfram->setObjectName(QStringLiteral("cmdAfram"));
    m_cmdAfram->setDefault(true);
    m_cmdtilbaka = new QPushButton(QStringLiteral("Hætta við"), this);
    m_cmdtilbaka->setObjectName(QStringLiteral("cmdtilbaka"));

    auto *hnappar = new QHBoxLayout;
    hnappar->addWidget(m_chk);
    hnappar->addStretch();
    hnappar->addWidget(m_cmdAfram);
    hnappar->addWidget(m_cmdtilbaka);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_lstv);
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(7740), fromTwips(6960));

    // Both buttons only hide the window: the caller reads it afterwards.
    connect(m_cmdAfram, &QPushButton::clicked, this, &QDialog::accept);
    // Ends in the override below, which zeroes Fasteign. accept does not touch it, and that
    // difference is what haettVid reads.
    connect(m_cmdtilbaka, &QPushButton::clicked, this, &frmVeljaUppruna::reject);
}

bool frmVeljaUppruna::haettVid() const
{
    return Fasteign.trimmed().toDouble() == 0;
}

// Collects the tags, which are set from fastanumer when the rows are built, and not the display
// form shown in the first column.
QStringList frmVeljaUppruna::merktar() const
{
    QStringList t;
    for (int i = 0; i < m_lstv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lstv->topLevelItem(i);
        if (row->checkState(UFasteign) == Qt::Checked)
            t << korvall::itemTag(row);
    }
    return t;
}

bool frmVeljaUppruna::saekjaEigendur() const
{
    return m_chk->isChecked();
}

void frmVeljaUppruna::reject()
{
    // Backing out must never read as going on: the caller would register the ticked
    // origins and, with the owner box ticked, replace the owners.
    Fasteign = QStringLiteral("0");
    // The base call comes last: it emits the rejected and finished signals, and a slot that reads
    // Fasteign then already finds "0".
    QDialog::reject();
}

void frmVeljaUppruna::showEvent(QShowEvent *event)
{
    // A window can be shown more than once, and a second load would clear the list and lose the
    // user's ticks. The flag is set before loading, so a show event arriving during the load does
    // not start another.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmVeljaUppruna::Form_Load()
{
    SaekjaUpprunakosti();
    setWindowTitle(kUpprunaCaption + QStringLiteral(" F") + Fasteign);
}

void frmVeljaUppruna::SaekjaUpprunakosti()
{
    m_lstv->clear();
    // On failure the list stays empty, because it was cleared first.
    if (SendaBeidni(LISTA_UPPRUNAKOSTI, fp::upprunakostirTexti(Fasteign, Landnr), 0) != 0)
        return;
    QString line;
    // Ends when no further line can be read, at the end-of-list line, or at a mark that is not a
    // number.
    while (LesaLinu(line, 200) == 0) {
        if (fp::erListaLok(line))
            break;
        const fp::Upprunakostur k = fp::lesaUpprunakost(line);
        bool tala = false;
        const bool merkt = fp::erUppruni(k, &tala);
        if (!tala) {
            // The rows read so far stay. The mark is compared as a number: past a
            // double's range it overflows.
            const double most = std::numeric_limits<double>::max();
            SynaSkilabod(QStringLiteral("Villa við að sækja lista yfir fasteignir ")
                             + korvall::conversionFault(k.uppruni, -most, most).description,
                         48);
            break;
        }
        // The values follow the order of UpprunaDalkur. The key is the property number with a "K"
        // in front, the tag the bare number. When no row is made, the line is skipped and reading
        // goes on.
        QTreeWidgetItem *row = korvall::addKeyedItem(
            m_lstv, QLatin1Char('K') + k.fastanumer,
            {k.birtFastanumer, k.Merking, k.heiti, k.birtLandnr, k.ist120, k.flokkun, k.landnr}, k.fastanumer);
        if (!row)
            continue;
        // Set for unticked rows too: an item that has never been given a check state shows no box.
        row->setCheckState(UFasteign, merkt ? Qt::Checked : Qt::Unchecked);
    }
    if (QTreeWidgetItem *valin = m_lstv->currentItem())
        m_lstv->scrollToItem(valin);
}
