/*
 * Keeps one street-name list as a child window of the workspace and sends a chosen number to the
 * parcel list as a number search. instance() creates it hidden and synaGlugga() shows it. An
 * accepted close forgets the instance and then emits lokad.
 */
#include "frmvheiti.h"

#include "activation.h"
#include "landbeidnir.h"
#include "registersearch.h"
#include "subwindow.h"
#include "windowhelpers.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

QPointer<frmVHeiti> frmVHeiti::s_instance;

frmVHeiti::frmVHeiti(QWidget *parent) : StreetNameList(parent)
{
    setObjectName(QStringLiteral("frmVHeiti"));
    setAttribute(Qt::WA_DeleteOnClose);
}

frmVHeiti *frmVHeiti::loaded()
{
    return s_instance.data();
}

frmVHeiti *frmVHeiti::instance()
{
    if (s_instance)
        return s_instance;
    auto *w = new frmVHeiti;
    s_instance = w;
    // Without a workspace the window stays a top-level one, and event() takes over the activation
    // step that is connected here.
    if (QMdiArea *area = korvall::mdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setObjectName(QStringLiteral("frmVHeitiFrame"));
        korvall::setWindowTag(sub, QStringLiteral("g"));
        sub->hide();
        korvall::onSubWindowActivation(sub, w, [w] { w->Form_Activate(); });
    }
    MidjaGlugga(w);
    return w;
}

void frmVHeiti::synaGlugga()
{
    korvall::showWindow(this);
}

void frmVHeiti::Form_Activate()
{
    // Placed again, and the working-data windows closed.
    StillaGlugga(this);
    LokaVgGluggum(this);
}

void frmVHeiti::TilBakaCMD_Click()
{
    korvall::closeWithFrame(this);
}

void frmVHeiti::choose(const QString &number)
{
    // The choice has no length test: the server's own number comes back.
    leitaILandeignalista(number, LEITA_NUMERI);
}

void frmVHeiti::closeEvent(QCloseEvent *event)
{
    StreetNameList::closeEvent(event);
    // A refused close leaves the window loaded, so neither the instance nor lokad may be touched.
    if (!event->isAccepted())
        return;
    // Deletion on close comes later, from the event loop. Cleared before lokad, the pointer keeps
    // a receiver that calls instance() from getting the closing window back.
    if (s_instance == this)
        s_instance = nullptr;
    emit lokad();
}

bool frmVHeiti::event(QEvent *event)
{
    // Inside the workspace the sub-window's activation runs it instead.
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()) && korvall::broughtToFront(this, event))
        Form_Activate();
    return StreetNameList::event(event);
}
