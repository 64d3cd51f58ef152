/*
 * Runs the same search as a modal dialog: a successful choice fills a new street-name list or
 * parcel picker, shows it modally, and closes the dialog afterwards. VinnugrunnurAdLokum decides
 * where the database link ends up. When it is set, Syna selects database 1 again after the dialog
 * closes; when it is not, a search leaves database 0 selected and must therefore ask mayLeave
 * first.
 */
#include "frmleit2.h"

#include "activation.h"
#include "commandbuttons.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frmvheiti2.h"
#include "frmvland2.h"
#include "landlisti.h"
#include "leitarbeidnir.h"
#include "modalwindow.h"
#include "msgbox.h"
#include "registersearch.h"
#include "transactions.h"
#include "windowhelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Unlike frmLeit, the constructor sets no WA_DeleteOnClose, so closing does not destroy the object
// by that route.
frmLeit2::frmLeit2(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    m_panel = new SearchPanel(this, QStringLiteral("frmLeit2"), [this] { butLeita_Click(); });
    m_butLeita = m_panel->addButton("butLeita", QStringLiteral("&Leita"), QStringLiteral("Leita eftir leitarskilyrðum"));
    m_butVinnug = m_panel->addButton("butVinnug", QStringLiteral("&Vinnugögn"),
                                     QStringLiteral("Lista lóðir í vinnugrunni notanda"));
    m_butHreinsa = m_panel->addButton("butHreinsa", QStringLiteral("&Hreinsa"), QStringLiteral("Hreinsa leitarskilyrði"));
    m_butTilBaka = m_panel->addButton("butTilBaka", QStringLiteral("&Til baka"), QStringLiteral("Hætta í kerfinu"));
    korvall::setCancelButton(m_butTilBaka);

    connect(m_butLeita, &QPushButton::clicked, this, &frmLeit2::butLeita_Click);
    connect(m_butVinnug, &QPushButton::clicked, this, &frmLeit2::butVinnug_Click);
    connect(m_butHreinsa, &QPushButton::clicked, this, &frmLeit2::butHreinsa_Click);
    connect(m_butTilBaka, &QPushButton::clicked, this, &frmLeit2::butTilbaka_Click);

    // Loading: as the search window.
    StillaGlugga(this);
    FelaStundaglas(this);
    m_panel->fields().clear();
    m_panel->fields().setToolTips(true);
}

// The reselection waits for showModal to return and does not depend on how the dialog was closed.
// With VinnugrunnurAdLokum set, a search goes to database 0, the dialog closes, and database 1 is
// selected here.
void frmLeit2::Syna()
{
    korvall::showModal(this);
    if (VinnugrunnurAdLokum)
        korvall::selectDatabase(1);
}

void frmLeit2::butLeita_Click()
{
    // A search that leaves the link on the register when it ends waits for the windows
    // that still work on the working database; one that goes back to it is only a look.
    if (!VinnugrunnurAdLokum && !korvall::workingDatabase::mayLeave(this))
        return;
    SetjaStundaglas(this);
    // The picker and the street-name list below are new windows: their page counts
    // start at 0, and the land-parcel list's are left alone.
    setjaMaBreyta(0, MaBreytaShown::Global);
    korvall::selectDatabase(0);
    QString street;
    const SearchChoice choice = m_panel->readChoice(street);
    switch (choice.kind) {
    case SearchChoice::StreetName: {
        auto *names = new frmVHeiti2;
        names->txtHeiti()->setText(street);
        FyllaHeitalista(*names, street, street);
        korvall::showModal(names);
        // showModal has returned, so the list is closed; deleteLater puts off its destruction
        // until control is back in the event loop, after handlers still running have finished.
        names->deleteLater();
        break;
    }
    case SearchChoice::Number:
    case SearchChoice::LocationKey: {
        auto *picker = new frmVLand2;
        leitaILandgrid(picker->sprLand(), choice.text,
                       choice.kind == SearchChoice::Number ? LEITA_NUMERI : LEITA_STADGREINI);
        // Only the register search disables this button; butVinnug_Click leaves it as the picker
        // made it.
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
    // Reached from all the cases, so the dialog also closes after a refusal message; only the
    // early return at the top keeps it open.
    close();
}

void frmLeit2::butVinnug_Click()
{
    SetjaStundaglas(this);
    enableFilterMenu(true);
    auto *picker = new frmVLand2;
    SaekjaLandeignalista(picker->sprLand(), QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
    picker->labAfhent()->hide();
    picker->labSvfn()->hide();
    // Must come before showModal, which does not return until the user has closed the picker.
    FelaStundaglas(this);
    korvall::showModal(picker);
    picker->deleteLater();
    close();
    QCoreApplication::processEvents();
}

void frmLeit2::butHreinsa_Click()
{
    m_panel->clearFields();
}

void frmLeit2::butTilbaka_Click()
{
    close();
}

// This window is a dialog of its own, so it needs no test for a sub-window frame as in frmLeit.
// The event still goes on to QWidget whatever the check found.
bool frmLeit2::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        LokaVgGluggum(this);
    return QWidget::event(event);
}
