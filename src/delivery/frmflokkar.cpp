/*
 * Shows a modal tree of categories for the land number in gstLandnr and takes one leaf as the
 * choice. SaekjaFlokka has to fill the tree first, and synaModal then waits for the button, a
 * double click or Esc. With Hamur at 1 the choice is only left for the opener to read through
 * valinnTexti; otherwise skraFlokk also sends an update statement. Closing hides the one shared
 * instance, so its selection can still be read afterwards.
 */
#include "frmflokkar.h"

#include "afhending.h"
#include "flokkatre.h"
#include "frame.h"
#include "msgbox.h"
#include "statusline.h"
#include "twips.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using korvall::fromTwips;

namespace {

// A QPointer goes null by itself when the window is destroyed, for instance along with its parent,
// the main window.
QPointer<frmFlokkar> &flokkarWindow()
{
    static QPointer<frmFlokkar> window;
    return window;
}

bool lettersAndDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

// Compares against ASCII digits directly, as QChar's own digit test also accepts digits of other
// scripts.
bool digitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Gives an empty string when either part is refused, which skraFlokk tests before sending. Code
// "B2" with "1234" ends in bflokkun = 'B2' where landnr = 1234; "B-2" or an empty number gives
// nothing.
QString flokkunSkipun(const QString &kodi, const QString &landnr)
{
    // The request carries a statement: only a plain code and a plain number may go
    // into it, never a quote or anything else that would change what it does.
    if (!lettersAndDigits(kodi) || !digitsOnly(landnr))
        return QString();
    return QStringLiteral("update mat:tlog set bflokkun = '") + kodi + QStringLiteral("' where landnr = ") + landnr;
}

frmFlokkar *frmFlokkar::instance()
{
    if (!flokkarWindow())
        flokkarWindow() = new frmFlokkar;
    return flokkarWindow();
}

frmFlokkar *frmFlokkar::loaded()
{
    return flokkarWindow();
}

void frmFlokkar::unloadWindow()
{
    if (frmFlokkar *w = flokkarWindow()) {
        // Cleared first, so that instance() builds a new window while this one still awaits its
        // deferred deletion.
        flokkarWindow() = nullptr;
        w->hide();
        w->deleteLater();
    }
}

frmFlokkar::frmFlokkar() : QDialog(korvall::mainWindow())
{
    setObjectName(QStringLiteral("frmFlokkar"));
    setWindowTitle(QStringLiteral("Flokkun vinnugrunns aðgerðar"));
    // No close box: the window is left by a choice only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(fromTwips(4725), fromTwips(4245));

    m_tre = new QTreeWidget(this);
    m_tre->setObjectName(QStringLiteral("Flokkview"));
    m_tre->setHeaderHidden(true);
    m_tre->setGeometry(fromTwips(60), fromTwips(60), fromTwips(4440), fromTwips(3555));
    connect(m_tre, &QTreeWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });

    m_afram = new QPushButton(QStringLiteral("Á&fram"), this);
    m_afram->setObjectName(QStringLiteral("OKButton"));
    m_afram->setGeometry(fromTwips(3285), fromTwips(3690), fromTwips(1215), fromTwips(375));
    m_afram->setAutoDefault(false);
    connect(m_afram, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

frmFlokkar::~frmFlokkar()
{
    // A window deleted late must not clear the pointer to its successor.
    if (flokkarWindow() == this)
        flokkarWindow() = nullptr;
}

// On false the window is already set for deletion, so the caller must drop its pointer; the
// deferred delete lets this call return first.
bool frmFlokkar::SaekjaFlokka()
{
    FyllaFlokkatre(m_tre, gstLandnr, allir ? -1 : 0);
    if (m_tre->topLevelItemCount() > 0)
        return true;
    unloadWindow();
    return false;
}

bool frmFlokkar::synaModal()
{
    // An Esc from an earlier showing would otherwise keep valinnTexti empty.
    m_hafnad = false;
    return exec() == QDialog::Accepted;
}

QString frmFlokkar::valinnTexti() const
{
    if (m_hafnad)
        return QString();
    const QTreeWidgetItem *node = m_tre->currentItem();
    return node && node->isSelected() ? node->text(0) : QString();
}

// "B2: Text" gives "B2"; a text without a colon is returned whole, trimmed.
QString frmFlokkar::flokkskodi(const QString &texti)
{
    const qsizetype colon = texti.indexOf(QLatin1Char(':'));
    return (colon < 0 ? texti : texti.left(colon)).trimmed();
}

void frmFlokkar::keyPressEvent(QKeyEvent *event)
{
    // Esc backs out: the window hides with no choice made and nothing written; the
    // tree keeps its selection for a later showing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_hafnad = true;
        done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Turns down a close request from the system, such as Alt+F4; done() hides the dialog without
// coming through here.
void frmFlokkar::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void frmFlokkar::OKButton_Click()
{
    QTreeWidgetItem *node = m_tre->currentItem();
    if (!node || !node->isSelected())
        return;
    if (node->childCount() > 0) {
        SynaSkilabod(QStringLiteral("Það verður að velja undirflokk"), 0);
        return;
    }
    // Hidden, not unloaded: the opener reads the selected node after the modal wait.
    done(QDialog::Accepted);
    if (Hamur == 1)
        return;
    // Runs before synaModal returns, so the opener continues only after the update was attempted.
    skraFlokk(flokkskodi(node->text(0)));
}

void frmFlokkar::skraFlokk(const QString &kodi)
{
    // Stays false through the early return below; only a result of 0 sets it.
    m_skrad = false;
    const QString skipun = flokkunSkipun(kodi, gstLandnr);
    if (skipun.isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, ógildur flokkur eða landnúmer"));
        return;
    }
    const int32_t result = SendaSkipun(FRAMKVAEMA_SQL, skipun);
    m_skrad = result == 0;
    // One held back by an earlier refusal never went out: that refusal was told.
    if (result == 0 || korvall::useraction::lastBlocked())
        return;
    // A nonzero answer code takes precedence; the SQL result is shown only when that code is 0.
    if (const int32_t svar = korvall::delivery::svarkodiAnSqlkoda(); svar != 0)
        SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði ") + QString::number(svar));
    else
        SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, sql-villa ") + QString::number(result));
}
