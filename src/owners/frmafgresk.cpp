/*
 * Shows the declarations in progress for one land number as a list to tick, and sends the ticked
 * ones to the server one by one. SaekjaESK fills the list and, the first time, stays in exec until
 * the window closes. The confirm button works inside that exec: it sends its marks and calls
 * SaekjaESK again, which then only refills the list, or closes the window when nothing is left.
 * m_stadfest tells the two uses apart, and m_fyllir keeps the filling from passing for the user's
 * own ticks.
 */
#include "frmafgresk.h"

#include "commandbuttons.h"
#include "eskivinnslu.h"
#include "faerslur.h"
#include "frame.h"
#include "keyeditems.h"
#include "messages.h"
#include "msgbox.h"
#include "statusline.h"
#include "twips.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <algorithm>

using korvall::fromTwips;
namespace ow = korvall::owners;

QPointer<frmAfgrESK> frmAfgrESK::s_instance;

frmAfgrESK *frmAfgrESK::instance()
{
    if (!s_instance) {
        // s_instance turns null by itself when the window is deleted, so the next call builds a
        // new one, with m_stadfest false again.
        s_instance = new frmAfgrESK(korvall::mainWindow());
        s_instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return s_instance;
}

frmAfgrESK *frmAfgrESK::loaded()
{
    return s_instance;
}

void frmAfgrESK::unloadWindow()
{
    // Deleting a null pointer does nothing, so this may be called with no window loaded.
    delete s_instance.data();
}

frmAfgrESK::frmAfgrESK(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAfgrESK"));
    setWindowTitle(QStringLiteral("Eignaskiptayfirlýsingar sem verið er að vinna"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_label = new QLabel(QStringLiteral("Hakið við .þær sem verið er að afgreiða"), this);
    m_LstEsk = new QTreeWidget(this);
    m_LstEsk->setObjectName(QStringLiteral("LstEsk"));
    m_LstEsk->setRootIsDecorated(false);
    m_LstEsk->setHeaderLabels({QStringLiteral("Skjalnúmer"), QStringLiteral("Skráður fj.")});
    m_LstEsk->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cmdstadfesta = new QPushButton(QStringLiteral("Staðfesta"), this);
    m_cmdstadfesta->setObjectName(QStringLiteral("cmdstadfesta"));
    m_cmdstadfesta->setToolTip(
        QStringLiteral("Staðfestir þá ákvörðun að taka út þær tilkynningar sem hafa verið afhakaðar"));
    m_cmdstadfesta->setEnabled(false);
    m_cmdTilBaka = new QPushButton(QStringLiteral("Til baka"), this);
    m_cmdTilBaka->setObjectName(QStringLiteral("cmdTilBaka"));
    m_cmdTilBaka->setToolTip(QStringLiteral("Lokar myndinni"));
    for (QPushButton *b : {m_cmdstadfesta, m_cmdTilBaka})
        b->setAutoDefault(false);

    m_label->move(fromTwips(240), fromTwips(120));
    m_label->adjustSize();
    m_LstEsk->move(fromTwips(240), fromTwips(480));
    resize(fromTwips(5400), fromTwips(4200));

    // Setting the check states while filling raises itemChanged too; m_fyllir holds those back, so
    // only a change in the tick column made afterwards enables the button.
    connect(m_LstEsk, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int dalkur) {
        if (!m_fyllir && dalkur == 0)
            m_cmdstadfesta->setEnabled(true);
    });
    connect(m_cmdstadfesta, &QPushButton::clicked, this, &frmAfgrESK::cmdstadfesta_Click);
    connect(m_cmdTilBaka, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAfgrESK::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int h = height();
    const int w = width();
    const int hnappur = m_cmdstadfesta->sizeHint().height();
    for (QPushButton *b : {m_cmdstadfesta, m_cmdTilBaka})
        b->resize(b->sizeHint().width(), hnappur);
    // Made smaller than the list's top and the button area, the list keeps no height.
    m_LstEsk->resize(std::max(0, w - fromTwips(500)),
                     std::max(0, h - (m_LstEsk->y() + hnappur + fromTwips(800))));
    // The buttons start 200 twips below the list: its bottom lies a button height plus 800 twips
    // above the window's edge, their top a button height plus 600. "Til baka" is moved first,
    // because the other button is placed from its x.
    const int efst = h - (hnappur + fromTwips(600));
    m_cmdTilBaka->move(w - (m_cmdTilBaka->width() + fromTwips(500)), efst);
    m_cmdstadfesta->move(m_cmdTilBaka->x() - (m_cmdstadfesta->width() + fromTwips(100)), efst);
}

void frmAfgrESK::SaekjaESK(const QString &cvalinlod)
{
    m_fyllir = true;
    m_LstEsk->clear();
    valinlod = cvalinlod;
    QTreeWidgetItem *valin = nullptr;
    const int32_t nidurstada = SendaBeidni(SAEKJA_ESK_I_VINNSLU, ow::eskListaGogn(valinlod), gListaflagg);
    if (nidurstada == 100) {
        // Nothing in progress is no failure: the line keeps nothing of it.
        SkrifaStodulinu(QString());
    } else if (nidurstada != 0) {
        SynaKodaskilabod(105);
    } else {
        QString line;
        while (LesaLinu(line, 256) == 0 && !ow::endarEskLista(line)) {
            const ow::EskIVinnslu esk = ow::EskIVinnslu::lesa(line);
            // Keyed by the document number: one given twice is listed once.
            QTreeWidgetItem *lina =
                korvall::addKeyedItem(m_LstEsk, QStringLiteral("K") + esk.skjalnr, {esk.skjalnr, esk.fjoldi});
            if (!lina)
                continue;
            lina->setFlags(lina->flags() | Qt::ItemIsUserCheckable);
            lina->setCheckState(0, Qt::Unchecked);
            // Only the first row for which skradur() holds is kept as the one to select.
            if (!valin && esk.skradur())
                valin = lina;
        }
    }
    m_fyllir = false;

    if (m_LstEsk->topLevelItemCount() == 0) {
        // Nothing left after a confirmation: the window goes, and the delivery with it.
        if (m_stadfest)
            done(Rejected);
        return;
    }
    // After a confirmation the window is already open in the exec of the first call, and a second
    // one must not start inside it.
    if (m_stadfest)
        return;
    if (valin) {
        m_LstEsk->setCurrentItem(valin);
        valin->setSelected(true);
    }
    // With WA_DeleteOnClose set, exec deletes the window before it returns, so no member may be
    // touched after this line.
    exec();
}

void frmAfgrESK::cmdstadfesta_Click()
{
    // The numbers are copied out as text first, since the new reading clears the list and its
    // items.
    QStringList merktar;
    for (int i = 0; i < m_LstEsk->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *lina = m_LstEsk->topLevelItem(i);
        if (lina->checkState(0) == Qt::Checked)
            merktar << lina->text(0);
    }
    // Each ticked declaration is marked on its own: a refused one is told and the next
    // still goes; the list read again shows which were marked.
    korvall::IndependentItems yfirlysingar("Staðfesta eignaskiptayfirlýsingar í vinnslu");
    for (const QString &skjalnr : std::as_const(merktar)) {
        yfirlysingar.nextItem(skjalnr);
        if (SendaBeidni(MERKJA_ESK_AFGREIDDA, ow::eskMerkjaGogn(valinlod, skjalnr), gListaflagg) != 0)
            SynaSkilabod(QStringLiteral("Tókst ekki að merkja færslu"));
    }
    // Set before the list is read again, because SaekjaESK decides by it whether to open the
    // window or just refill it.
    m_stadfest = true;
    if (!merktar.isEmpty())
        SaekjaESK(valinlod);
}

namespace korvall::owners {

void SaekjaESK(const QString &landnr)
{
    frmAfgrESK::instance()->SaekjaESK(landnr);
}

} // namespace korvall::owners
