#include "frmleit.h"

#include "activation.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "landlisti.h"
#include "newsearch.h"
#include "leitarbeidnir.h"
#include "maindoors.h"
#include "maskededit.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "registersearch.h"
#include "subwindow.h"
#include "textutils.h"
#include "transactions.h"
#include "windowhelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<frmLeit> frmLeit::s_instance;

namespace {

// The street-name list, loaded when it is not: closing it, in any way, shows the
// search window again.
frmVHeiti *streetNames()
{
    const bool load = !frmVHeiti::loaded();
    frmVHeiti *names = frmVHeiti::instance();
    if (load)
        QObject::connect(names, &frmVHeiti::lokad, names, [] { frmLeit::Birta(); });
    return names;
}

void enableFilterMenu(bool on)
{
    if (QWidget *main = korvall::mainWindow())
        if (auto *siur = main->findChild<QAction *>(QStringLiteral("mnuSiur")))
            siur->setEnabled(on);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmLeit::frmLeit(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLeit"));
    setWindowTitle(QStringLiteral("Leit"));
    setAttribute(Qt::WA_DeleteOnClose);
    korvall::setWindowTag(this, QStringLiteral("g"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(korvall::fromTwips(6135), korvall::fromTwips(3840));

    m_fields.build(this);
    m_butLeita = makeButton(this, "butLeita", QStringLiteral("&Leita"), QStringLiteral("Leita eftir leitarskilyrðum"));
    m_butVinnug0 = makeButton(this, "butVinnug_0", QStringLiteral("&Vinnugögn"),
                              QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    m_butVinnug1 = makeButton(this, "butVinnug_1", QStringLiteral("&Afh.gögn"),
                              QStringLiteral("Lista lóðir sem hafa verið afhentar"));
    m_butHreinsa = makeButton(this, "butHreinsa", QStringLiteral("&Hreinsa"), QStringLiteral("Hreinsa leitarskilyrði"));
    m_butHaetta = makeButton(this, "butHaetta", QStringLiteral("Hæ&tta"), QStringLiteral("Hætta í kerfinu"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_butLeita, m_butVinnug0, m_butVinnug1, m_butHreinsa, m_butHaetta})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fields.topFrame);
    layout->addWidget(m_fields.fieldFrame, 1);
    layout->addLayout(buttons);

    connect(m_butLeita, &QPushButton::clicked, this, &frmLeit::butLeita_Click);
    connect(m_butVinnug0, &QPushButton::clicked, this, [this] { butVinnug_Click(0); });
    connect(m_butVinnug1, &QPushButton::clicked, this, [this] { butVinnug_Click(1); });
    connect(m_butHreinsa, &QPushButton::clicked, this, &frmLeit::butHreinsa_Click);
    connect(m_butHaetta, &QPushButton::clicked, this, &frmLeit::butHaetta_Click);
    for (QWidget *w : {static_cast<QWidget *>(m_fields.txtHeiti), static_cast<QWidget *>(m_fields.txtPStadgr),
                       static_cast<QWidget *>(m_fields.txtPLandnr)})
        w->installEventFilter(this);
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
    s_instance = w;
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmLeitFrame"));
        korvall::setWindowTag(sub, QStringLiteral("g"));
        sub->setWindowTitle(w->windowTitle());
        sub->adjustSize();
        sub->hide();
        korvall::onSubWindowActivation(sub, w, [w] { w->Form_Activate(); });
    }
    StillaGlugga(w);
    return w;
}

void frmLeit::Birta()
{
    frmLeit *w = instance();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        korvall::showSubWindow(sub);
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void frmLeit::Form_Activate()
{
    LokaVgGluggum(this);
}

void frmLeit::Form_Load()
{
    FelaStundaglas(this);
    m_fields.clear();
    m_fields.setToolTips(false);
}

void frmLeit::butLeita_Click()
{
    SetjaStundaglas(this);
    // The lists this window fills start anew, also when the search is then refused.
    nyjarLeitarTeljarar();
    enableFilterMenu(false);
    SkiptaUmGrunn(0);
    setjaMaBreyta(0, MaBreytaShown::Global);
    QString street = m_fields.txtHeiti->text();
    FjarlaegjaSemikommur(street);
    m_fields.txtHeiti->setText(street);

    const SearchChoice choice =
        chooseSearch(street, m_fields.txtPLandnr->unformattedText(), m_fields.txtPStadgr->unformattedText());
    switch (choice.kind) {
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
    case SearchChoice::Refused:
        SynaSkilabod(choice.refusal, 0);
        break;
    }
    FelaStundaglas(this);
}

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
    m_fields.clear();
    m_fields.txtHeiti->setFocus();
}

void frmLeit::butHaetta_Click()
{
    SkrifaLog(QStringLiteral("kallað á kvdHætta"));
    korvall::openDoor(korvall::main::doors().kvdHaetta, QStringLiteral("Hætta"), {});
    SkrifaLog(QStringLiteral("unload frmleit"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    else
        hide();
}

bool frmLeit::Form_KeyDown(int key, QWidget *from)
{
    return m_fields.handleKey(key, from, [this] { butLeita_Click(); });
}

bool frmLeit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        if (Form_KeyDown(static_cast<QKeyEvent *>(event)->key(), static_cast<QWidget *>(watched)))
            return true;
    return QWidget::eventFilter(watched, event);
}

void frmLeit::keyPressEvent(QKeyEvent *event)
{
    if (!Form_KeyDown(event->key(), focusWidget()))
        QWidget::keyPressEvent(event);
}

void frmLeit::closeEvent(QCloseEvent *event)
{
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
