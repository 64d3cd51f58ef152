/*
 * Runs a dialog to its result, in its own event loop or, with a responder installed, by showing it
 * and calling the responder once. runBox() marks the dialog before it shows, and isBoxWindow()
 * reads that mark when Application sorts input.
 */
#include "boxrunner.h"

#include "useraction.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace korvall {

namespace {

BoxResponder &responderSlot()
{
    static BoxResponder r;
    return r;
}

} // namespace

BoxResponder setBoxResponder(BoxResponder responder)
{
    BoxResponder old = std::move(responderSlot());
    responderSlot() = std::move(responder);
    return old;
}

const BoxResponder &boxResponder()
{
    return responderSlot();
}

bool isBoxWindow(const QWidget *window)
{
    // Application passes null for a close that reaches the QWindow first.
    if (!window)
        return false;
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return true;
    if (window->property(kBoxProperty).toBool())
        return true;
    // The last four are matched by class name, which needs none of their headers.
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window)
        || qobject_cast<const QInputDialog *>(window) || qobject_cast<const QProgressDialog *>(window)
        || window->inherits("QColorDialog") || window->inherits("QFontDialog")
        || window->inherits("QAbstractPrintDialog") || window->inherits("QPageSetupDialog");
}

int runBox(QDialog &box)
{
    // Its presses answer the press that raised it (korvall::Application).
    box.setProperty(kBoxProperty, true);
    if (!responderSlot())
        return box.exec();
    // A dialog used before would otherwise keep its old result if the responder merely hides it.
    box.setResult(0);
    box.setModal(true);
    box.show();
    // Keep the responder alive even if it replaces itself while answering.
    const BoxResponder responder = responderSlot();
    {
        const BoxAnswerScope answering;
        responder(box);
    }
    // Left open by the responder, the box ends as rejected: 0 is QDialog::Rejected.
    if (box.isVisible())
        box.done(0);
    return box.result();
}

QString programTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace korvall
