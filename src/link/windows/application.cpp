#include "application.h"

#include "boxrunner.h"
#include "useraction.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

namespace korvall {

namespace {

enum class Input { None, Press, Other };

// What the user does: a press begins an action; a release, a move, a wheel turn or a
// drop is handled inside the action it belongs to (a drag runs from a move).
Input inputOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return Input::Press;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
        return Input::Other;
    default:
        return Input::None;
    }
}

// A box (a message, a question, a file or printer choice, a popup list): its presses
// answer the press that raised it. Any other window runs its presses as actions of
// their own.
bool isBox(const QWidget *window)
{
    if (!window)
        return false;
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return true;
    if (window->property(kBoxProperty).toBool())
        return true;
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window)
        || qobject_cast<const QInputDialog *>(window) || qobject_cast<const QProgressDialog *>(window)
        || window->inherits("QColorDialog") || window->inherits("QFontDialog")
        || window->inherits("QAbstractPrintDialog") || window->inherits("QPageSetupDialog");
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const Input input = inputOf(event);
    if (input == Input::None)
        return QApplication::notify(receiver, event);
    const QWidget *window = receiver->isWidgetType() ? static_cast<QWidget *>(receiver)->window() : nullptr;
    const UserInputScope press(input == Input::Press, window, qobject_cast<const QDialog *>(window) != nullptr,
                               isBox(window));
    return QApplication::notify(receiver, event);
}

} // namespace korvall
