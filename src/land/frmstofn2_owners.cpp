// The owners tab of the parcel window: its grid's editing (eigendur.h) hangs on the
// window, loads with the tab and takes the recall key.
#include "frmstofn2.h"
#include "ui_frmstofn2.h"

#include "eigendur.h"
#include "landnumber.h"

void frmStofn2::setUpOwners()
{
    m_eigendur = new korvall::land::EigendaTafla(this, ui->sprEigendur, ui->butHenda,
                                                 [this] { return landnrLykill(); });
}

void frmStofn2::loadOwners()
{
    m_eigendur->hlada();
    // The owners read: the form's fill is done.
    m_reitBreytt = 0;
}

void frmStofn2::recallOwner()
{
    m_eigendur->rifjaUpp(gSidastiEigandi);
}
