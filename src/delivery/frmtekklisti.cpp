/*
 * Shows a parcel's checklist as a tree and sends the ticked items back to the server one by one.
 * synaTekklista builds the window, has it filled, waits in exec() and returns TekkHaettavid, the
 * one result the opener sees. m_hnutar holds the tree's nodes in reply order and drives the
 * confirmation, so it must be kept in step with the tree. Cancel, Esc and the close box lead to
 * the same result, -1.
 */
#include "frmtekklisti.h"

#include "afhending.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "textutils.h"
#include "twips.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using korvall::fromTwips;

// Only builds the record; cmdStadfesta_Click passes fyrsta as true until the server has accepted
// one item.
korvall::Payload hakaVidAtridiFaersla(const QString &landnr, int notandanr, const QString &kodi, bool fyrsta)
{
    return korvall::Payload().key(landnr).key(notandanr).key(kodi).fixed(fyrsta ? QStringLiteral("0")
                                                                                : QStringLiteral("1"));
}

FrmTekklisti::FrmTekklisti(QWidget *parent) : QDialog(parent ? parent : korvall::mainWindow())
{
    setObjectName(QStringLiteral("FrmTekklisti"));
    setWindowTitle(QStringLiteral("Tékklisti"));
    resize(fromTwips(13305), fromTwips(9210));

    m_label = new QLabel(QStringLiteral("Athugið! málinu verður frávísað ef gögn og afhending eru ekki fullnægjandi"),
                         this);
    m_label->setObjectName(QStringLiteral("Label1"));
    QFont f = QApplication::font();
    f.setPointSize(12);
    f.setBold(true);
    m_label->setFont(f);
    m_label->setGeometry(fromTwips(120), fromTwips(60), fromTwips(12930), fromTwips(420));

    m_tre = new QTreeWidget(this);
    m_tre->setObjectName(QStringLiteral("Tekklisti"));
    m_tre->setHeaderHidden(true);
    m_tre->setGeometry(fromTwips(120), fromTwips(540), fromTwips(12930), fromTwips(7890));

    m_stadfesta = new QPushButton(QStringLiteral("Staðfesta"), this);
    m_stadfesta->setObjectName(QStringLiteral("cmdStadfesta"));
    m_stadfesta->setGeometry(fromTwips(10620), fromTwips(8520), fromTwips(1125), fromTwips(405));
    // Neither button is an auto-default, so Return in the tree does not confirm or cancel by
    // accident.
    m_stadfesta->setAutoDefault(false);
    connect(m_stadfesta, &QPushButton::clicked, this, [this] { cmdStadfesta_Click(); });

    m_haettaVid = new QPushButton(QStringLiteral("Hætta við"), this);
    m_haettaVid->setObjectName(QStringLiteral("Command1"));
    // 11925 + 1125 = 13050, the same right edge as the label and the tree (120 + 12930).
    m_haettaVid->setGeometry(fromTwips(11925), fromTwips(8520), fromTwips(1125), fromTwips(405));
    m_haettaVid->setAutoDefault(false);
    connect(m_haettaVid, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

int FrmTekklisti::synaTekklista(const QString &landnr, int kind)
{
    FrmTekklisti gluggi;
    gluggi.SaekjaTekklistann(landnr, kind);
    gluggi.exec();
    // Read before the local window is destroyed at the end of this function.
    return gluggi.TekkHaettavid;
}

bool FrmTekklisti::SaekjaTekklistann(const QString &landnr, int kind)
{
    m_landnr = landnr;
    bool tokst = false;
    if (SendaBeidni(SAEKJA_GATLISTA, korvall::Payload().key(landnr), gListaflagg) != 0) {
        SynaSkilabod(QStringLiteral("Ekki tókst að sækja tékklistann"), 0);
    } else {
        m_tre->clear();
        // clear() deletes the tree's items, so the pointers kept to them must go at the same time.
        m_hnutar.clear();
        QTreeWidgetItem *fyrsti = nullptr;
        QTreeWidgetItem *annar = nullptr;
        QString line;
        while (LesaLinu(line, 300) == 0) {
            const QString tegund = FaSvid(line, 1);
            QTreeWidgetItem *hnutur = nullptr;
            if (tegund == QLatin1String("F")) {
                hnutur = new QTreeWidgetItem(m_tre);
                QFont f = hnutur->font(0);
                f.setBold(true);
                hnutur->setFont(0, f);
                fyrsti = hnutur;
                // Forgetting the last "S" makes an "S1" that follows this "F" directly be skipped,
                // not hung under the section before.
                annar = nullptr;
            } else if (tegund == QLatin1String("S") && fyrsti) {
                hnutur = new QTreeWidgetItem(fyrsti);
                annar = hnutur;
            } else if (tegund == QLatin1String("S1") && annar) {
                hnutur = new QTreeWidgetItem(annar);
            } else {
                // Other kinds, and an item whose section has not come, have no place.
                continue;
            }
            hnutur->setText(0, FaSvid(line, 2));
            // The item code stands behind a "K": code 12 is kept as "K12", and cmdStadfesta_Click
            // cuts the first character off again.
            hnutur->setData(0, Qt::UserRole, QLatin1Char('K') + FaSvid(line, 3));
            // No auto-tristate flag is set, so a tick does not spread to parents or children while
            // the user works.
            hnutur->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            hnutur->setCheckState(0, FaSvid(line, 5) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
            if (tegund != QLatin1String("S1"))
                hnutur->setExpanded(true);
            // Reply order puts each parent before its children, so a ticked section is confirmed
            // ahead of its items.
            m_hnutar.append(hnutur);
        }
        tokst = true;
    }
    // Applied after a failed fetch too, so view mode never offers "Staðfesta".
    if (kind == 1) {
        m_stadfesta->hide();
        m_haettaVid->setText(QStringLiteral("Til baka"));
        m_tre->setEnabled(false);
    }
    return tokst;
}

void FrmTekklisti::cmdStadfesta_Click()
{
    // A ticked item carries its section and the section's top node with it.
    for (QTreeWidgetItem *hnutur : std::as_const(m_hnutar)) {
        QTreeWidgetItem *foreldri = hnutur->parent();
        if (hnutur->checkState(0) != Qt::Checked || hnutur->childCount() > 0 || !foreldri
            || foreldri->checkState(0) == Qt::Checked)
            continue;
        foreldri->setCheckState(0, Qt::Checked);
        if (QTreeWidgetItem *efsti = foreldri->parent())
            efsti->setCheckState(0, Qt::Checked);
    }
    // Three ticked items go out with "0", "1" and "1".
    bool fyrsta = true;
    for (QTreeWidgetItem *hnutur : std::as_const(m_hnutar)) {
        if (hnutur->checkState(0) != Qt::Checked)
            continue;
        const QString kodi = hnutur->data(0, Qt::UserRole).toString().mid(1);
        if (SendaBeidni(HAKA_VID_ATRIDI, hakaVidAtridiFaersla(m_landnr, gNotandanr, kodi, fyrsta), 0) != 0) {
            // An item held back by an earlier refusal never went out: that refusal was told.
            if (!korvall::useraction::lastBlocked())
                korvall::delivery::synaUppfaersluvillu();
            // The window stays open and the items accepted so far are not taken back; a new click
            // starts again from the first ticked item with "0".
            return;
        }
        fyrsta = false;
    }
    done(QDialog::Accepted);
}

void FrmTekklisti::Command1_Click()
{
    TekkHaettavid = -1;
    // done() and not reject(), which is overridden to call this method and would recurse without
    // end.
    done(QDialog::Rejected);
}

void FrmTekklisti::reject()
{
    // Esc: the cancel button.
    Command1_Click();
}

void FrmTekklisti::closeEvent(QCloseEvent *event)
{
    // The close box gives up as "Hætta við" does: the delivery must not go on with
    // its items unchecked.
    TekkHaettavid = -1;
    // The base handler calls the virtual reject() on a visible dialog, which ends exec() by way of
    // Command1_Click.
    QDialog::closeEvent(event);
}
