/*
 * Keeps the cancel mark as a dynamic property of the button, paired with an Escape shortcut the
 * button owns as a named child.
 */
#include "commandbuttons.h"

#include <QAbstractButton>
#include <QShortcut>

namespace korvall {

static const char *const kCancel = "cancel";

void setCancelButton(QAbstractButton *button, bool cancel)
{
    if (!button)
        return;
    button->setProperty(kCancel, cancel);
    // Looked up by name, so marking twice adds no second shortcut: two would make Escape
    // ambiguous.
    auto *existing = button->findChild<QShortcut *>(QStringLiteral("cancelShortcut"), Qt::FindDirectChildrenOnly);
    if (cancel && !existing) {
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), button);
        esc->setObjectName(QStringLiteral("cancelShortcut"));
        esc->setContext(Qt::WindowShortcut);
        QObject::connect(esc, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    } else if (!cancel && existing) {
        delete existing;
    }
}

bool isCancelButton(const QWidget *button)
{
    // A button without the property reads as false.
    return button && button->property(kCancel).toBool();
}

} // namespace korvall
