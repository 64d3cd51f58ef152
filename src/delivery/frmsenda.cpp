#include "frmsenda.h"

#include "afhending.h"
#include "changemark.h"
#include "closing.h"
#include "clslisti.h"
#include "commandbuttons.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "groupcheck.h"
#include "hubafterwork.h"
#include "lodastada.h"
#include "login.h"
#include "matsgrunnur.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "numberedit.h"
#include "senda.h"
#include "statusline.h"
#include "subwindow.h"
#include "transactions.h"
#include "twips.h"
#include "useraction.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

using korvall::fromTwips;
namespace dl = korvall::delivery;

namespace {

QPointer<frmSenda> &sendaWindow()
{
    static QPointer<frmSenda> window;
    return window;
}

void placeSenda(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

QString sendaPanelText(const char *name)
{
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *sendaField(QWidget *parent, const char *name, const QString &tip)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(tip);
    return e;
}

// A user number: a whole number of the wire's 16 bits.
QLineEdit *userNumberField(QWidget *parent, const char *name, const QString &tip,
                           const korvall::RecordField &field)
{
    auto *e = new korvall::NumberEdit(parent);
    e->setForm(field.form);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(tip);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip = QString())
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---------------------------------------------------------------- loading

frmSenda *frmSenda::opna(const QString &landnr, const QString &heiti, const QString &birtLandnr,
                         const QString &fyrriVidtakandi)
{
    // A window of another parcel must not keep its baselines: each opening starts anew.
    // What the user typed in the open one is asked about first, and kept on No.
    if (frmSenda *opinn = loaded(); opinn && !korvall::mayFillAgain(opinn)) {
        // Kept by the user's No: the window as it was, with what was typed, in front
        // where the user sees it (and in the window list), hidden or not before.
        opinn->synaGlugga();
        return opinn;
    }
    unloadWindow();
    auto *w = new frmSenda;
    sendaWindow() = w;
    QMdiSubWindow *sub = korvall::addFixedSubWindow(w, QStringLiteral("frmSendaFrame"), [w] { w->Form_Activate(); });
    w->Form_Load();

    w->m_txtPLandnr->setText(birtLandnr);
    w->m_txtPLandnr->setProperty("tag", landnr);
    w->m_txtPHeiti->setText(heiti);
    if (fyrriVidtakandi.isEmpty()) {
        w->m_txtINotId->setText(sendaPanelText("panVer").trimmed());
        w->m_txtPNafnNot->setText(sendaPanelText("panNot"));
    } else {
        w->m_txtINotId->setText(fyrriVidtakandi);
        w->m_txtPNafnNot->setText(FaNotanda(fyrriVidtakandi));
    }
    w->m_fpAth->setPlainText(dl::SaekjaSkyringartexta(landnr));

    w->synaGlugga();
    // Without a workspace nothing reports the activation.
    if (!sub && w->isVisible())
        w->Form_Activate();
    w->m_txtINyrNot->setFocus(Qt::OtherFocusReason);
    return w;
}

frmSenda *frmSenda::loaded()
{
    return sendaWindow();
}

void frmSenda::unloadWindow()
{
    if (frmSenda *w = sendaWindow()) {
        sendaWindow() = nullptr;
        korvall::deleteWithFrame(w);
    }
}

frmSenda::frmSenda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSenda"));
    setWindowTitle(QStringLiteral("Senda gögn áfram"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setFixedSize(fromTwips(7035), fromTwips(4680));

    m_Label1 = label(this, "Label1", QStringLiteral("Landeign"));
    placeSenda(m_Label1, 120, 180, 1215, 255);
    m_txtPLandnr = sendaField(this, "txtPLandnr", QStringLiteral("Landnúmer lóðar"));
    m_txtPLandnr->setReadOnly(true);
    m_txtPLandnr->setFocusPolicy(Qt::NoFocus);
    placeSenda(m_txtPLandnr, 1440, 120, 1155, 345);
    m_txtPHeiti = sendaField(this, "txtPHeiti", QStringLiteral("Heiti lóðar"));
    m_txtPHeiti->setReadOnly(true);
    m_txtPHeiti->setFocusPolicy(Qt::NoFocus);
    placeSenda(m_txtPHeiti, 2700, 120, 4095, 345);

    m_lbUppruni = label(this, "lbUppruni", QStringLiteral("Uppruni"));
    placeSenda(m_lbUppruni, 120, 600, 1215, 255);
    m_lbUppruni->hide();
    m_txtIUppruni = userNumberField(this, "txtIUppruni", QStringLiteral("Notandanúmer sendanda"), dl::upprunaField());
    m_txtIUppruni->setEnabled(false);
    placeSenda(m_txtIUppruni, 1440, 540, 1155, 345);
    m_txtPNafnUpp = label(this, "txtPNafnUpp", QString());
    placeSenda(m_txtPNafnUpp, 2700, 600, 3600, 255);
    m_txtPNafnUpp->hide();
    m_ButUnot = button(this, "ButUnot", QStringLiteral("..."));
    placeSenda(m_ButUnot, 6420, 540, 375, 345);
    m_ButUnot->hide();

    m_Label2 = label(this, "Label2", QStringLiteral("Notandi"));
    placeSenda(m_Label2, 120, 1020, 1215, 255);
    // The sender is the holder the opener names: shown, never typed.
    m_txtINotId = sendaField(this, "txtINotId", QStringLiteral("Notandanúmer sendanda"));
    m_txtINotId->setReadOnly(true);
    m_txtINotId->setFocusPolicy(Qt::NoFocus);
    placeSenda(m_txtINotId, 1440, 960, 1155, 345);
    m_txtPNafnNot = label(this, "txtPNafnNot", QString());
    placeSenda(m_txtPNafnNot, 2700, 1020, 3600, 255);

    m_Label3 = label(this, "Label3", QStringLiteral("Senda til"));
    placeSenda(m_Label3, 120, 1440, 1215, 255);
    m_txtINyrNot = userNumberField(this, "txtINyrNot", QStringLiteral("Notandanúmer móttakanda"),
                                   dl::mottakandaField());
    placeSenda(m_txtINyrNot, 1440, 1380, 1155, 345);
    m_txtPNafnMott = label(this, "txtPNafnMott", QString());
    placeSenda(m_txtPNafnMott, 2700, 1440, 3600, 255);
    m_butLNot = button(this, "butLNot", QStringLiteral("..."));
    placeSenda(m_butLNot, 6420, 1380, 375, 345);

    m_Label4 = label(this, "Label4", QStringLiteral("Skýringar / Athugasemdir"));
    placeSenda(m_Label4, 120, 1860, 4000, 255);
    m_fpAth = new QPlainTextEdit(this);
    m_fpAth->setObjectName(QStringLiteral("fpAth"));
    placeSenda(m_fpAth, 120, 2100, 6675, 1395);

    m_chkuppruni = new QCheckBox(QStringLiteral("Breyta uppruna á öllum færslum notanda"), this);
    m_chkuppruni->setObjectName(QStringLiteral("chkuppruni"));
    m_chkuppruni->setToolTip(QStringLiteral("Færa allt sem er í vinnugrunni þessa notanda og breyta uppruna færslna "
                                            "sem viðkomandi á í vinnugrunni"));
    placeSenda(m_chkuppruni, 120, 3600, 6675, 300);
    m_chkuppruni->hide();

    m_butStadfesta = button(this, "butStadfesta", QStringLiteral("&Staðfesta"), QStringLiteral("Senda lóð"));
    placeSenda(m_butStadfesta, 4320, 4080, 1200, 435);
    m_butTilbaka = button(this, "butTilbaka", QStringLiteral("Til &baka"), QStringLiteral("Loka glugga"));
    placeSenda(m_butTilbaka, 5595, 4080, 1200, 435);
    korvall::setCancelButton(m_butTilbaka);

    // Over the comment while a user is being chosen.
    m_lstNot = new QListWidget(this);
    m_lstNot->setObjectName(QStringLiteral("lstNot"));
    placeSenda(m_lstNot, 1440, 1740, 5355, 1755);
    m_lstNot->hide();

    connect(m_txtIUppruni, &QLineEdit::textChanged, this, [this] { txtIUppruni_Change(); });
    connect(m_txtINyrNot, &QLineEdit::textChanged, this, [this] { txtINyrNot_Change(); });
    m_txtIUppruni->installEventFilter(this);
    m_txtINyrNot->installEventFilter(this);
    connect(m_butLNot, &QPushButton::clicked, this, [this] {
        FaNotList(landnr(), QStringLiteral("2"));
        m_lstNot->show();
        m_lstNot->raise();
    });
    connect(m_ButUnot, &QPushButton::clicked, this, [this] {
        FaNotList(landnr(), QStringLiteral("1"));
        m_lstNot->show();
        m_lstNot->raise();
    });
    connect(m_lstNot, &QListWidget::itemDoubleClicked, this, [this] { lstNot_DblClick(); });
    connect(m_chkuppruni, &QCheckBox::clicked, this, [this] { chkuppruni_Click(); });
    connect(m_butStadfesta, &QPushButton::clicked, this, [this] { butStadfesta_Click(); });
    connect(m_butTilbaka, &QPushButton::clicked, this, [this] { loka(); });
    // "Til baka" lets what was typed go, the user's own choice; the hub's "Senda á&fram"
    // opening the window again is not, so what was typed is asked about then.
    korvall::setClosingStep(this, [this] {
        if (!korvall::fillingAgain() || !korvall::userChanged(this))
            return true;
        return SynaSkilabod(QStringLiteral("Hætta við breytingar ?"), 4) == 6;
    });
}

void frmSenda::closeEvent(QCloseEvent *event)
{
    if (sendaWindow() == this)
        sendaWindow() = nullptr;
    QWidget::closeEvent(event);
}

frmSenda::~frmSenda()
{
    if (sendaWindow() == this)
        sendaWindow() = nullptr;
}

void frmSenda::Form_Load()
{
    m_sendaNotenda = dl::hefurRett(QStringLiteral("SENDA_NOTENDA"));
    if (m_sendaNotenda) {
        m_ButUnot->show();
        m_txtIUppruni->setEnabled(true);
        m_lbUppruni->show();
        m_txtPNafnUpp->show();
        if (dl::hefurRett(QStringLiteral("BREYTAUPPRUNA")))
            m_chkuppruni->show();
    }
    MidjaGlugga(this);
    m_butStadfesta->setEnabled(false);
}

void frmSenda::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();
    raise();
}

QString frmSenda::landnr() const
{
    return m_txtPLandnr->property("tag").toString();
}

// The baselines are taken once, when the window first becomes active: taken again at
// every activation they would reset an origin the user typed and count a recipient
// typed meanwhile as unchanged, so that "&Staðfesta" sent nothing.
void frmSenda::Form_Activate()
{
    StillaGlugga(this);
    if (m_virkjadur)
        return;
    m_virkjadur = true;
    // The origin option: the state cases answer the origin of the holder's data.
    const std::optional<int> uppruni = AthugaStoduLodar(landnr(), 0, false);
    UpphafsUppruni = QString::number(uppruni.value_or(0));
    if (!uppruni) {
        // Without the server's origin there is no baseline to change it from.
        m_txtIUppruni->setEnabled(false);
        m_ButUnot->setEnabled(false);
    }
    UpphafsMottakandi = m_txtINyrNot->text();
    {
        const QSignalBlocker hlje(m_txtIUppruni);
        m_txtIUppruni->setText(UpphafsUppruni);
    }
    txtIUppruni_Change();
}

// ---------------------------------------------------------------- the user fields

void frmSenda::breyting(QLineEdit *svid, QLabel *nafn)
{
    const int numer = dl::notandanumer(svid->text());
    if (numer >= 100) {
        m_butStadfesta->setEnabled(true);
        nafn->setText(FaNotanda(QString::number(numer)));
    } else {
        m_butStadfesta->setEnabled(false);
    }
}

void frmSenda::txtIUppruni_Change()
{
    breyting(m_txtIUppruni, m_txtPNafnUpp);
}

void frmSenda::txtINyrNot_Change()
{
    SkrifaLog(QStringLiteral("txtINyrNot_change"));
    breyting(m_txtINyrNot, m_txtPNafnMott);
    SkrifaLog(QStringLiteral("txtINyrNot_change líkur"));
}

bool frmSenda::lykill(QLineEdit *svid, QLabel *nafn, int key)
{
    const bool mottakandi = svid == m_txtINyrNot;
    const auto skra = [mottakandi](const char *texti) {
        if (mottakandi)
            SkrifaLog(QString::fromUtf8(texti));
    };
    bool tekinn = true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        skra("txtINyrNot_KeyDown-Return");
        nafn->setText(FaNotanda(QString::number(dl::notandanumer(svid->text()))));
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const bool upp = key == Qt::Key_PageUp;
        skra(upp ? "txtINyrNot_KeyDown-PgUp" : "txtINyrNot_KeyDown-PgDn");
        const int numer = dl::takmarkaNotandanumer(qint64(dl::notandanumer(svid->text())) + (upp ? -1 : 1));
        svid->setText(QString::number(numer));
        nafn->setText(FaNotanda(QString::number(numer)));
        break;
    }
    default:
        tekinn = false;
        break;
    }
    skra("txtINyrNot_KeyDown líkur");
    return tekinn;
}

bool frmSenda::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_txtINyrNot || watched == m_txtIUppruni)) {
        auto *svid = static_cast<QLineEdit *>(watched);
        if (svid->isEnabled() && !svid->isReadOnly()
            && lykill(svid, svid == m_txtINyrNot ? m_txtPNafnMott : m_txtPNafnUpp,
                      static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the user list

void frmSenda::FaNotList(const QString &strlnr, const QString &strRofi)
{
    ListaTil = strRofi;
    m_lstNot->clear();
    m_lstNot->addItems(dl::FaMottakendur(strlnr));
}

void frmSenda::lstNot_DblClick()
{
    const QListWidgetItem *item = m_lstNot->currentItem();
    if (!item)
        return;
    QLineEdit *svid = ListaTil == QLatin1String("2") ? m_txtINyrNot : m_txtIUppruni;
    svid->setText(dl::numerUrLista(item->text()));
    korvall::markPicked(svid);
    m_lstNot->hide();
    svid->setFocus(Qt::OtherFocusReason);
}

void frmSenda::chkuppruni_Click()
{
    if (m_chkuppruni->isChecked() && dl::notandanumer(m_txtINyrNot->text()) == 0)
        m_txtINyrNot->setText(m_txtIUppruni->text());
}

// ---------------------------------------------------------------- confirming

void frmSenda::butStadfesta_Click()
{
    const QString land = landnr();
    const int mottakandi = dl::notandanumer(m_txtINyrNot->text());
    const int notandi = mottakandi != 0 ? mottakandi : dl::notandanumer(m_txtIUppruni->text());
    if (!dl::hefurVinnugrunnsrett(notandi, land)) {
        SynaSkilabod(QStringLiteral("Notandi ") + FaNotanda(QString::number(notandi))
                     + QStringLiteral(" ekki með vinnugrunnsréttindi fyrir landeignina"));
        return;
    }
    // Without the group window nothing tells whether the whole group goes: nothing is sent.
    if (!korvall::worklists::doors().BirtaHopvinnslu) {
        korvall::windowNotYetAvailable(QStringLiteral("Hópvinnsla"));
        return;
    }
    if (korvall::worklists::doors().BirtaHopvinnslu(land, 0, false, 0)) {
        int takaInn = 0;
        ListaSafn medlimir;
        if (AthugaHop(land, 1, false, takaInn, medlimir))
            return; // Cancel
    }

    const bool upprunaBreytt = m_txtIUppruni->text() != UpphafsUppruni;
    const bool mottakandaBreytt = m_txtINyrNot->text() != UpphafsMottakandi;
    const bool allt = m_chkuppruni->isChecked();
    const bool flytja = m_sendaNotenda && upprunaBreytt && allt;
    const bool uppruni = m_sendaNotenda && upprunaBreytt && !allt;
    const bool senda = mottakandaBreytt && !allt;
    const korvall::Payload flutningur =
        dl::flutningstexti(gNotandanr, UpphafsUppruni, m_txtIUppruni->text(), m_txtINyrNot->text());
    const korvall::Payload upprunabeidni = dl::upprunatexti(UpphafsUppruni, m_txtIUppruni->text(), land);
    const korvall::Payload sending =
        dl::sendingartexti(m_txtINotId->text(), land, m_txtINyrNot->text(), m_fpAth->toPlainText());
    // Every request the confirmation will send is checked before the first goes out:
    // an origin is never changed for a send its recipient or comment would refuse.
    korvall::WholeAction heild;
    if (flytja)
        heild.check(flutningur);
    if (uppruni)
        heild.check(upprunabeidni);
    if (senda)
        heild.check(sending);
    // The work goes with its working data as they stand on the server: the windows that
    // show them store or ask first, once, just before the first request; one kept open
    // keeps the work back.
    bool spurt = false;
    const auto gluggarSpurdir = [&] {
        if (!spurt)
            spurt = korvall::worklists::closeWorkingDataWindowsBeforeWork(this);
        return spurt;
    };
    if (m_sendaNotenda) {
        if (!upprunaBreytt && allt) {
            SynaSkilabod(QStringLiteral("Hakað við að breyta uppruna en uppruna hefur ekki verið breytt"), 48);
            m_txtIUppruni->setFocus(Qt::OtherFocusReason);
            return;
        }
        bool breytt = false;
        if (flytja) {
            const QString spurning = QStringLiteral("Færa allt sem er í vinnugrunni og upprunnið hjá ") + UpphafsUppruni
                + QStringLiteral(" í vinnugrunn hjá ") + m_txtINyrNot->text() + QStringLiteral(" og í uppruna hjá ")
                + m_txtIUppruni->text();
            if (SynaSkilabod(spurning, 4, QStringLiteral("Breyta uppruna og setja í vinnugrunn annars")) != 6)
                return;
        }
        if (!heild.passes())
            return;
        if ((flytja || uppruni) && !gluggarSpurdir())
            return;
        if (flytja) {
            breytt = heild.send(dl::FLYTJA_VINNUGOGN_NOTANDA, flutningur, 0) == 0;
        } else if (uppruni) {
            breytt = heild.send(dl::UPPFAERA_UPPRUNA, upprunabeidni, 0) == 0;
        }
        if (heild.failed()) {
            // Nothing is sent on after a refused origin change: the work does not go to
            // another user's working database with an origin the register would not
            // take, from where the sender could no longer mend it. Where a send was
            // asked for, the line says it did not go and why.
            if (senda && !korvall::useraction::lastBlocked())
                SkrifaStodulinu(QStringLiteral("Uppruna var ekki breytt (svarkóði %1 við beiðni %2): gögnin voru ekki "
                                               "send áfram til %3")
                                    .arg(int32_t(heild.result()))
                                    .arg(heild.failedRequest())
                                    .arg(m_txtINyrNot->text()));
            else
                dl::synaEkkiSentBod();
            return;
        }
        if (breytt) {
            // The origin stands changed on the server: a send that fails after it is
            // tried again without changing it twice.
            UpphafsUppruni = m_txtIUppruni->text();
            SynaSkilabod(QStringLiteral("Búið að breyta uppruna"));
            if (!mottakandaBreytt) {
                ljuka();
                return;
            }
        }
    }
    if (!senda)
        return;
    if (!heild.passes())
        return;
    if (!gluggarSpurdir())
        return;
    if (heild.send(dl::SENDA_VINNUGOGN, sending, 0) != 0) {
        dl::synaEkkiSentBod();
        return;
    }
    SynaSkilabod(QStringLiteral("Búið að flytja gögn"));
    ljuka();
}

void frmSenda::ljuka()
{
    // Only a hub that shows the sent parcel showed its working data. One moved meanwhile
    // to another parcel taken into the working database shows that parcel's, which stay,
    // and the link with them; one on another parcel's register view is left as it is.
    const QString land = landnr();
    // The register is selected on the server too, as after a delivery: the hub reloads
    // in its register view and must not read the working database.
    if (!dl::annarHubTekinn(land))
        SkiptaIMatsgrunn();
    // The parcel's working data went with the work: so go the windows that showed
    // them, but the hub, which shows the register next.
    korvall::worklists::closeWorkingDataWindowsButHub(this);
    dl::birtaEiginHub(land, QString(), [](korvall::worklists::HubWindow &hub) {
        hub.butSkra()->setEnabled(false);
        hub.butBreyta()->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(hub.butHenda()), static_cast<QWidget *>(hub.butSaman()),
                           static_cast<QWidget *>(hub.cmdFravisa()), static_cast<QWidget *>(hub.butSenda(0)),
                           static_cast<QWidget *>(hub.butSenda(1))})
            w->hide();
        hub.butEtengi()->setEnabled(false);
        hub.butVelja()->setEnabled(true);
        hub.butMUppgj()->setEnabled(true);
        hub.butVinnug()->setEnabled(true);
        hub.butVinnug()->show();
    });
    loka();
}

void frmSenda::loka()
{
    if (sendaWindow() == this)
        sendaWindow() = nullptr;
    korvall::closeWithFrame(this);
}
