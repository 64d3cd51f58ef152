/*
 * Runs the search window inside the workspace: its buttons turn what the user typed into a filled
 * list in another window, while this window stays loaded. The single instance lives in s_instance,
 * which instance() sets and closeEvent clears, so Birta either shows the existing window or builds
 * a new one. A register search first asks whether the working database may be left, then selects
 * database 0, and only then reads the fields and fills a list. Activation reaches Form_Activate by
 * one of two routes, depending on whether a sub-window frames the widget.
 */
#include "frmleit.h"

#include "databaseowner.h"
#include "activation.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "landlisti.h"
#include "newsearch.h"
#include "leitarbeidnir.h"
#include "maindoors.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "registersearch.h"
#include "subwindow.h"
#include "transactions.h"
#include "windowhelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// A QPointer turns null by itself when the window is destroyed, so loaded() does not return a
// dangling pointer even if no closeEvent came first.
QPointer<frmLeit> frmLeit::s_instance;

namespace {

// The street-name list, loaded when it is not: closing it, in any way, shows the
// search window again.
frmVHeiti *streetNames()
{
    // Asked before instance(), which loads the list. The signal is thus connected once per loaded
    // list; connecting on each search would run Birta several times for one closing.
    const bool load = !frmVHeiti::loaded();
    frmVHeiti *names = frmVHeiti::instance();
    if (load)
        QObject::connect(names, &frmVHeiti::lokad, names, [] { frmLeit::Birta(); });
    return names;
}

} // namespace

frmLeit::frmLeit(QWidget *parent) : QWidget(parent)
{
    // The panel must exist before the buttons are added and before Form_Load, which clears its
    // fields. The callback gives the panel the same search as the button.
    m_panel = new SearchPanel(this, QStringLiteral("frmLeit"), [this] { butLeita_Click(); });
    setAttribute(Qt::WA_DeleteOnClose);
    m_butLeita = m_panel->addButton("butLeita", QStringLiteral("&Leita"), QStringLiteral("Leita eftir leitarskilyrðum"));
    m_butVinnug0 = m_panel->addButton("butVinnug_0", QStringLiteral("&Vinnugögn"),
                                      QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    m_butVinnug1 = m_panel->addButton("butVinnug_1", QStringLiteral("&Afh.gögn"),
                                      QStringLiteral("Lista lóðir sem hafa verið afhentar"));
    m_butHreinsa = m_panel->addButton("butHreinsa", QStringLiteral("&Hreinsa"), QStringLiteral("Hreinsa leitarskilyrði"));
    m_butHaetta = m_panel->addButton("butHaetta", QStringLiteral("Hæ&tta"), QStringLiteral("Hætta í kerfinu"));

    connect(m_butLeita, &QPushButton::clicked, this, &frmLeit::butLeita_Click);
    connect(m_butVinnug0, &QPushButton::clicked, this, [this] { butVinnug_Click(0); });
    connect(m_butVinnug1, &QPushButton::clicked, this, [this] { butVinnug_Click(1); });
    connect(m_butHreinsa, &QPushButton::clicked, this, &frmLeit::butHreinsa_Click);
    connect(m_butHaetta, &QPushButton::clicked, this, &frmLeit::butHaetta_Click);
    Form_Load();
}

frmLeit *frmLeit::loaded()
{
    return s_instance.data();
}

frmLeit *frmLeit::instance()
{
    if (s_instance)
        return s_instance;
    auto *w = new frmLeit;
    // Stored before the framing below, so a nested call of instance() finds this window and does
    // not build a second one.
    s_instance = w;
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmLeitFrame"));
        korvall::setWindowTag(sub, QStringLiteral("g"));
        sub->setWindowTitle(w->windowTitle());
        sub->adjustSize();
        // The frame stays hidden here; showing is left to Birta, so callers may fetch the instance
        // without making it appear.
        sub->hide();
        korvall::onSubWindowActivation(sub, w, [w] { w->Form_Activate(); });
    }
    StillaGlugga(w);
    return w;
}

void frmLeit::Birta()
{
    frmLeit *w = instance();
    korvall::showWindow(w);
}

void frmLeit::Form_Activate()
{
    LokaVgGluggum(this);
}

void frmLeit::Form_Load()
{
    FelaStundaglas(this);
    m_panel->fields().clear();
    m_panel->fields().setToolTips(false);
}

void frmLeit::butLeita_Click()
{
    // The search reads the register: not while a window kept open still works on the
    // working database, whose save would then land on the register.
    if (!korvall::workingDatabase::mayLeave(this))
        return;
    // Comes after the check above, so the early return has nothing to undo; the cases below all
    // break to the matching FelaStundaglas at the end.
    SetjaStundaglas(this);
    // The lists this window fills start anew, also when the search is then refused.
    nyjarLeitarTeljarar();
    enableFilterMenu(false);
    korvall::selectDatabase(0);
    setjaMaBreyta(0, MaBreytaShown::Global);
    QString street;
    const SearchChoice choice = m_panel->readChoice(street);
    switch (choice.kind) {
    // A street name comes back through the reference parameter, while the other kinds carry their
    // value in choice.text. The list is filled before it is shown.
    case SearchChoice::StreetName: {
        frmVHeiti *names = streetNames();
        names->txtHeiti()->setText(street);
        FyllaHeitalista(*names, street, street);
        names->synaGlugga();
        break;
    }
    case SearchChoice::Number:
        leitaILandeignalista(choice.text, LEITA_NUMERI);
        break;
    case SearchChoice::LocationKey:
        leitaILandeignalista(choice.text, LEITA_STADGREINI);
        break;
    // The database was already switched above, so a refused search also ends with database 0
    // selected.
    case SearchChoice::Refused:
        SynaSkilabod(choice.refusal, 0);
        break;
    }
    FelaStundaglas(this);
}

// Index 0 opens the working data and any other index the delivered data, the same split as in the
// butVinnug accessor.
void frmLeit::butVinnug_Click(int index)
{
    SetjaStundaglas(this);
    enableFilterMenu(true);
    frmVLand *list = frmVLand::instance();
    if (index == 0)
        list->opnaVinnugogn();
    else
        list->opnaAfhentGogn();
    FelaStundaglas(this);
    QCoreApplication::processEvents();
}

void frmLeit::butHreinsa_Click()
{
    m_panel->clearFields();
}

void frmLeit::butHaetta_Click()
{
    SkrifaLog(QStringLiteral("kallað á kvdHætta"));
    korvall::openDoor(korvall::main::doors().kvdHaetta, QStringLiteral("Hætta"), {});
    SkrifaLog(QStringLiteral("unload frmleit"));
    // Inside the workspace the parent is the frame, and hiding only the widget would leave an
    // empty frame. Hiding sends no closeEvent, so s_instance stays set and the next Birta shows
    // this same window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    else
        hide();
}

void frmLeit::closeEvent(QCloseEvent *event)
{
    // The base handler goes first so that isAccepted() below gives the final answer; a refused
    // close keeps s_instance.
    QWidget::closeEvent(event);
    // Deleted later: a "close all and search again" must load a fresh window at once.
    if (event->isAccepted() && s_instance == this)
        s_instance = nullptr;
}

bool frmLeit::event(QEvent *event)
{
    // Inside the workspace the sub-window's activation runs it instead.
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()) && korvall::broughtToFront(this, event))
        Form_Activate();
    return QWidget::event(event);
}
