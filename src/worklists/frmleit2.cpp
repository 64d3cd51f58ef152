#include "frmleit2.h"

#include "activation.h"
#include "commandbuttons.h"
#include "faerslur.h"
#include "frmvheiti2.h"
#include "frmvland2.h"
#include "landlisti.h"
#include "leitarbeidnir.h"
#include "maskededit.h"
#include "modalwindow.h"
#include "msgbox.h"
#include "registersearch.h"
#include "textutils.h"
#include "transactions.h"
#include "windowhelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmLeit2::frmLeit2(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLeit2"));
    setWindowTitle(QStringLiteral("Leit"));
    korvall::setWindowTag(this, QStringLiteral("g"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(korvall::fromTwips(6135), korvall::fromTwips(3840));

    m_fields.build(this);
    m_butLeita = makeButton(this, "butLeita", QStringLiteral("&Leita"), QStringLiteral("Leita eftir leitarskilyrðum"));
    m_butVinnug = makeButton(this, "butVinnug", QStringLiteral("&Vinnugögn"),
                             QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    m_butHreinsa = makeButton(this, "butHreinsa", QStringLiteral("&Hreinsa"), QStringLiteral("Hreinsa leitarskilyrði"));
    m_butTilBaka = makeButton(this, "butTilBaka", QStringLiteral("&Til baka"), QStringLiteral("Hætta í kerfinu"));
    korvall::setCancelButton(m_butTilBaka);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_butLeita, m_butVinnug, m_butHreinsa, m_butTilBaka})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fields.topFrame);
    layout->addWidget(m_fields.fieldFrame, 1);
    layout->addLayout(buttons);

    connect(m_butLeita, &QPushButton::clicked, this, &frmLeit2::butLeita_Click);
    connect(m_butVinnug, &QPushButton::clicked, this, &frmLeit2::butVinnug_Click);
    connect(m_butHreinsa, &QPushButton::clicked, this, &frmLeit2::butHreinsa_Click);
    connect(m_butTilBaka, &QPushButton::clicked, this, &frmLeit2::butTilbaka_Click);
    for (QWidget *w : {static_cast<QWidget *>(m_fields.txtHeiti), static_cast<QWidget *>(m_fields.txtPStadgr),
                       static_cast<QWidget *>(m_fields.txtPLandnr)})
        w->installEventFilter(this);

    // Loading: as the search window.
    StillaGlugga(this);
    FelaStundaglas(this);
    m_fields.clear();
    m_fields.setToolTips(true);
}

void frmLeit2::Syna()
{
    korvall::showModal(this);
    if (VinnugrunnurAdLokum)
        SkiptaUmGrunn(1);
}

void frmLeit2::butLeita_Click()
{
    SetjaStundaglas(this);
    // The picker and the street-name list below are new windows: their page counts
    // start at 0, and the land-parcel list's are left alone.
    setjaMaBreyta(0, MaBreytaShown::Global);
    SkiptaUmGrunn(0);
    // The street text is cleaned here as in the search window: a ";" would shift the
    // fields of the request.
    QString street = m_fields.txtHeiti->text();
    FjarlaegjaSemikommur(street);
    m_fields.txtHeiti->setText(street);

    const SearchChoice choice =
        chooseSearch(street, m_fields.txtPLandnr->unformattedText(), m_fields.txtPStadgr->unformattedText());
    switch (choice.kind) {
    case SearchChoice::StreetName: {
        auto *names = new frmVHeiti2;
        names->txtHeiti()->setText(street);
        FyllaHeitalista(*names, street, street);
        korvall::showModal(names);
        names->deleteLater();
        break;
    }
    case SearchChoice::Number:
    case SearchChoice::LocationKey: {
        auto *picker = new frmVLand2;
        leitaILandgrid(picker->sprLand(), choice.text,
                       choice.kind == SearchChoice::Number ? LEITA_NUMERI : LEITA_STADGREINI);
        picker->butMeira()->setEnabled(false);
        korvall::showModal(picker);
        picker->deleteLater();
        break;
    }
    case SearchChoice::Refused:
        SynaSkilabod(choice.refusal, 0);
        break;
    }
    FelaStundaglas(this);
    close();
}

void frmLeit2::butVinnug_Click()
{
    SetjaStundaglas(this);
    if (QWidget *main = korvall::mainWindow())
        if (auto *siur = main->findChild<QAction *>(QStringLiteral("mnuSiur")))
            siur->setEnabled(true);
    auto *picker = new frmVLand2;
    SaekjaLandeignalista(picker->sprLand(), QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
    picker->labAfhent()->hide();
    picker->labSvfn()->hide();
    FelaStundaglas(this);
    korvall::showModal(picker);
    picker->deleteLater();
    close();
    QCoreApplication::processEvents();
}

void frmLeit2::butHreinsa_Click()
{
    m_fields.clear();
    m_fields.txtHeiti->setFocus();
}

void frmLeit2::butTilbaka_Click()
{
    close();
}

bool frmLeit2::Form_KeyDown(int key, QWidget *from)
{
    return m_fields.handleKey(key, from, [this] { butLeita_Click(); });
}

bool frmLeit2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        if (Form_KeyDown(static_cast<QKeyEvent *>(event)->key(), static_cast<QWidget *>(watched)))
            return true;
    return QWidget::eventFilter(watched, event);
}

void frmLeit2::keyPressEvent(QKeyEvent *event)
{
    if (!Form_KeyDown(event->key(), focusWidget()))
        QWidget::keyPressEvent(event);
}

bool frmLeit2::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        LokaVgGluggum(this);
    return QWidget::event(event);
}
