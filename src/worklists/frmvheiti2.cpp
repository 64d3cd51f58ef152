/*
 * Runs the street-name step of the picker search: a chosen number fills a new parcel picker, which
 * is shown modally, and this list closes after it.
 */
#include "frmvheiti2.h"

#include "activation.h"
#include "frmvland2.h"
#include "landlisti.h"
#include "modalwindow.h"
#include "registersearch.h"
#include "windowhelpers.h"

#include <QEvent>
#include <QPushButton>

frmVHeiti2::frmVHeiti2(QWidget *parent) : StreetNameList(parent)
{
    setObjectName(QStringLiteral("frmVHeiti2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MidjaGlugga(this);
}

void frmVHeiti2::TilBakaCMD_Click()
{
    close();
}

void frmVHeiti2::choose(const QString &number)
{
    auto *picker = new frmVLand2;
    // Filled before it is shown, as showModal() does not return until the picker has closed.
    leitaILandgrid(picker->sprLand(), number, LEITA_NUMERI);
    picker->butMeira()->setEnabled(true);
    korvall::showModal(picker);
    // The picker has no parent to delete it, so it is released here.
    picker->deleteLater();
    close();
}

bool frmVHeiti2::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event)) {
        StillaGlugga(this);
        LokaVgGluggum(this);
    }
    return StreetNameList::event(event);
}
