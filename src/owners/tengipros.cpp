/*
 * Lets the user edit two percentages for one unit, sends them and, when they are accepted, copies
 * them into the table row the dialog was opened from. The opener sets the unit globals, builds the
 * dialog, fills the fields and runs it. Enter leads from the first field to the second and on to
 * the button, whose click sends the values. Closing in any other way, or losing the activation to
 * another window, leaves the row as it was.
 */
#include "tengipros.h"

#include "commandbuttons.h"
#include "deferredmove.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "inputstream.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "uppgjorstafla.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lc = korvall::owners::LodCol;

// The unit is copied from the globals here, so a later change to them can't redirect the send. The
// table is only pointed to, not owned, and must outlive the dialog.
tengiPros::tengiPros(korvall::SpreadGrid *tafla, int lina, const QString &landnr, QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), m_tafla(tafla), m_lina(lina), m_landnr(landnr),
      m_mhl(gTengiMhl), m_haed(gTengiHaed), m_ein(gTengiEin), m_fastanr(gFastanumer)
{
    setObjectName(QStringLiteral("tengiPros"));
    setWindowTitle(QStringLiteral("Breyta prósentum"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_fnumText = new QLabel(this);
    m_fnumText->setObjectName(QStringLiteral("fnumText"));
    m_mheinText = new QLabel(this);
    m_mheinText->setObjectName(QStringLiteral("mheinText"));
    const QChar merki = gDecSign.isEmpty() ? QChar(u',') : gDecSign.at(0);
    const auto prosenta = [this, merki](const char *nafn, const korvall::RecordField &svid) {
        auto *reitur = new korvall::NumberEdit(korvall::NumberEdit::Double, this);
        reitur->setObjectName(QLatin1String(nafn));
        reitur->setForm(svid.form);
        reitur->setDecimalSign(merki);
        reitur->installEventFilter(this);
        // Enter moves on from the share, as Tab does.
        korvall::enterMovesOn(reitur);
        return reitur;
    };
    m_Mapros = prosenta("Mapros", korvall::owners::matsprosentaField());
    m_FlPros = prosenta("FlPros", korvall::owners::flatarmalsprosentaField());
    m_BreytaCMD = new QPushButton(QStringLiteral("B&reyta"), this);
    m_BreytaCMD->setObjectName(QStringLiteral("BreytaCMD"));
    m_HaettaCMD = new QPushButton(QStringLiteral("Til &baka"), this);
    m_HaettaCMD->setObjectName(QStringLiteral("HaettaCMD"));
    // Keeps Enter from picking this button as the dialog's default, which a QPushButton in a
    // QDialog otherwise may become.
    m_HaettaCMD->setAutoDefault(false);
    korvall::setCancelButton(m_HaettaCMD);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Matsnúmer:"), m_fnumText);
    form->addRow(QStringLiteral("Mhl Hæð Ein:"), m_mheinText);
    form->addRow(QStringLiteral("Matsprósenta"), m_Mapros);
    form->addRow(QStringLiteral("Flatarmálsprósenta"), m_FlPros);
    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_BreytaCMD);
    hnappar->addWidget(m_HaettaCMD);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(hnappar);
    setFixedSize(300, 170);

    connect(m_BreytaCMD, &QPushButton::clicked, this, &tengiPros::BreytaCMD_Click);
    connect(m_HaettaCMD, &QPushButton::clicked, this, &QDialog::reject);
}

void tengiPros::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MidjaGlugga(this);
    m_Mapros->setFocus();
}

// m_varVirkur makes sure that only a dialog that has once been active can be closed by losing the
// activation; changes that come before that are passed over.
void tengiPros::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        m_varVirkur = true;
        StillaGlugga(this);
    } else if (m_varVirkur && isVisible()) {
        // A box of its own over it (a refusal, a failed link) leaves the dialog open with
        // what was typed; another window or program taking the activation ends the edit
        // of this row. Judged once the activation has moved: the box is shown first and
        // becomes the modal window after.
        QTimer::singleShot(0, this, [this] {
            // If the active modal window is another than this dialog, a box lies over it and the
            // edit goes on. If it is this dialog or none, the activation went elsewhere and the
            // edit is dropped unsent. With this as the timer's context, the call lapses if the
            // dialog is destroyed first.
            const QWidget *ofan = QApplication::activeModalWidget();
            if (!isVisible() || isActiveWindow() || (ofan && ofan != this))
                return;
            reject();
        });
    }
}

bool tengiPros::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits until the focus change is over, because a mouse press that gives the
    // focus also places the cursor and would undo a selection made at once.
    if (watched == m_Mapros && event->type() == QEvent::FocusIn)
        korvall::deferMove(m_Mapros, [e = m_Mapros] { e->selectAll(); });
    // Returning true keeps Enter from QDialog, which would otherwise click the default button and
    // could send before the second share had been looked at.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_Mapros) {
                m_FlPros->setFocus();
                return true;
            }
            if (watched == m_FlPros) {
                m_BreytaCMD->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The texts go out as they stand in the fields. When the send fails the dialog stays open with
// them, so the user can correct and try again.
void tengiPros::BreytaCMD_Click()
{
    const QString ma = m_Mapros->text();
    const QString fl = m_FlPros->text();
    if (!BreytaTengiprosentum(m_landnr, m_mhl, m_haed, m_ein, m_fastanr, ma, fl))
        return;
    // The row shows what the server now holds; nothing is fetched again.
    if (m_tafla && m_lina >= 1) {
        // Without a table, or with a row below 1, only this write-back is skipped; the change has
        // been sent all the same.
        m_tafla->setText(lc::Dud, m_lina, BreytaPunktiIKommu(ma));
        m_tafla->setText(lc::Skipt, m_lina, QStringLiteral("  H"));
        m_tafla->setText(lc::Flmal, m_lina, BreytaPunktiIKommu(fl));
    }
    accept();
}
