#include "frmadg.h"
#include "ui_frmadg.h"

#include "debuglog.h"
#include "faerslur.h"
#include "inputstream.h"
#include "login.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "rettindi.h"
#include "twips.h"

#include <QKeyEvent>

frmAdg::frmAdg(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAdg>()), m_userAtLoad(gNotandi)
{
    ui->setupUi(this);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    QFont big = ui->Label3->font();
    big.setPointSizeF(14.25);
    ui->Label3->setFont(big);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(korvall::fromTwips(2265), korvall::fromTwips(3165));
    ui->butAdg_0->hide();
    ui->butAdg_1->hide();
    ui->txtNotandi->installEventFilter(this);
    // Enter moves on from the name to the password, as Tab does.
    korvall::enterMovesOn(ui->txtNotandi);
    ui->txtPasswd->installEventFilter(this);
    connect(ui->butAdg_3, &QPushButton::clicked, this, &frmAdg::logIn);
    connect(ui->butAdg_0, &QPushButton::clicked, this, &frmAdg::switchUser);
    connect(ui->butAdg_2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // A link the server cuts while the window waits on the user is told at once, not
    // after the user has typed the login.
    korvall::setLinkBreakListener([this](int16_t handle) {
        if (handle != gTengi || !isVisible() || m_mode != Mode::Login)
            return;
        // The window closes; its opener tells why and ends, outside the event loop.
        m_linkCut = true;
        done(QDialog::Rejected);
    });
    SkrifaLog(QStringLiteral("load frmAdg"));
}

frmAdg::~frmAdg()
{
    korvall::setLinkBreakListener({});
}

void frmAdg::setMode(Mode mode)
{
    m_mode = mode;
    const bool switching = mode == Mode::Switch;
    ui->butAdg_1->hide();
    ui->butAdg_0->setVisible(switching);
    ui->butAdg_0->setText(switching ? QStringLiteral("&Skipta") : QStringLiteral("Á&fram"));
    ui->Label2->setText(switching ? QStringLiteral("Notandanúmer") : QStringLiteral("Aðgangsorð"));
    ui->butAdg_0->setDefault(switching);
    ui->butAdg_3->setDefault(!switching);
}

void frmAdg::done(int result)
{
    // Leaving the name field named the user already: a switch that did not happen
    // (cancelled, closed or refused) leaves the acting user's own name.
    if (m_mode == Mode::Switch && !m_switched)
        gNotandi = m_userAtLoad;
    SkrifaLog(QStringLiteral("unload frmAdg"));
    QDialog::done(result);
}

bool frmAdg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->txtNotandi) {
        if (event->type() == QEvent::FocusOut) {
            // Left for another field of the window; not the focus going with the
            // window as it closes, which has already put the acting user back.
            const QString name = ui->txtNotandi->text().trimmed();
            if (!name.isEmpty() && isVisible())
                gNotandi = name;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                gNotandi = ui->txtNotandi->text().trimmed();
                ui->txtPasswd->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (watched == ui->txtPasswd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is the switch where that button is offered, else the default
            // button's login.
            if (!ui->butAdg_0->isHidden())
                ui->butAdg_0->click();
            else
                ui->butAdg_3->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmAdg::refuseField(const korvall::Payload &payload, QLineEdit *first, QLineEdit *second)
{
    if (!payload.isRefused())
        return false;
    korvall::tellFieldRefused(payload);
    QLineEdit *bad = payload.refusedField() == 1 ? first : second;
    bad->setFocus();
    bad->selectAll();
    return true;
}

void frmAdg::logIn()
{
    const QString name = ui->txtNotandi->text();
    if (name.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Vantar notandanafn"), 0);
        return;
    }
    if (refuseField(korvall::loginPayload(name, ui->txtPasswd->text()), ui->txtNotandi, ui->txtPasswd))
        return;
    if (SkraInn(name, ui->txtPasswd->text())) {
        gNotandi = name.trimmed();
        if (!SaekjaRettindi()) {
            SynaSkilabod(QStringLiteral("Ekki var hægt að sækja leyfi notanda"), 16, QStringLiteral("HALT"));
            korvall::endProgram();
        }
        gZuzeraduraui = FaNotendahop(QString::number(gAdgangsnr)) == korvall::buildingOfficialGroup() ? -1 : 0;
    } else {
        ui->txtPasswd->setFocus();
        ui->txtPasswd->selectAll();
        korvall::beep();
        gNotandi.clear();
    }
    gNotandanr = gAdgangsnr;
    if (gNotandanr != 0) {
        gNotandi = name;
        emit userNumberShown(gNotandanr);
        gBodSvar = 6;
        done(QDialog::Accepted);
    } else {
        SynaSkilabod(QStringLiteral("Rangt notandanafn eða leyniorð"), 0);
    }
}

void frmAdg::switchUser()
{
    const QString numberText = ui->txtPasswd->text();
    const QString name = ui->txtNotandi->text();
    // The server reads number;name;;current user name; (the number without the
    // blanks before it).
    qsizetype start = 0;
    while (start < numberText.size() && numberText.at(start).isSpace())
        ++start;
    const korvall::Payload who = korvall::Payload()
                                     .key(numberText.mid(start), ui->Label2->text())
                                     .key(name, ui->Label1->text())
                                     .key(QString());
    if (refuseField(who, ui->txtPasswd, ui->txtNotandi))
        return;
    bool whole = false;
    const int number = numberText.trimmed().toShort(&whole);
    if (!whole) {
        SynaSkilabod(QStringLiteral("Notandanúmer verður að vera heil tala"), 48);
        ui->txtPasswd->setFocus();
        ui->txtPasswd->selectAll();
        return;
    }
    const QString shown = FaNotanda(who);
    if (shown != QLatin1String("Fannst ekki")) {
        emit userNameShown(shown);
        m_switched = true;
        gNotandanr = number;
        gNotandi = name;
        emit userNumberShown(gNotandanr);
        SaekjaRettindiStok();
        gZuzeraduraui = FaNotendahop(QString::number(gNotandanr)) == korvall::buildingOfficialGroup() ? -1 : 0;
        emit actingUserSwitched();
    } else {
        // An unknown number changes nothing: the acting user, its name (restored
        // as the window closes), its rights and the panels stay whole.
        SynaSkilabod(QStringLiteral("Notandi fannst ekki"), 48);
    }
    done(QDialog::Accepted);
}
