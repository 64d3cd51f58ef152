#include "deferredmove.h"
#include "inputcharacters.h"
#include "inputedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace korvall {

InputEdit::InputEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void InputEdit::setControlType(ControlType t)
{
    type_ = t;
    setReadOnly(t == DisplayOnly);
}

void InputEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a real move of the focus to another control is checked: a window losing
    // activation, a popup or a second check while the focus is being given back is not.
    if (refocusing_ || type_ == DisplayOnly || e->reason() == Qt::ActiveWindowFocusReason
        || e->reason() == Qt::PopupFocusReason) {
        if (!refocusing_)
            leftField();
        return;
    }
    bool keep = false;
    const bool acceptable = isAcceptable();
    if (acceptable)
        emit validate(&keep);
    if (acceptable && !keep) {
        leftField();
        return;
    }
    if (!acceptable)
        emit invalidData();
    refocusing_ = true;
    korvall::deferMove(this, [this] {
        setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
    });
}

std::optional<QString> InputEdit::acceptInsert(const QString &text) const
{
    if (holdsRefused(text))
        return std::nullopt;
    return text;
}

void InputEdit::refuseInsert(const QString &text) const
{
    refuseInput(this, firstRefused(text));
}

// A pasted or dropped text as a one-line field takes it: composed, and without the line
// end that one copied cell of a spreadsheet brings after its value.
static QString composedText(const QString &text)
{
    QString t = text;
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t.normalized(QString::NormalizationForm_C);
}

void InputEdit::pasteChecked(bool selection)
{
    if (isReadOnly())
        return;
    const QString clip = composedText(
        QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
    const std::optional<QString> accepted = acceptInsert(clip);
    if (!accepted) {
        refuseInsert(clip);
        return;
    }
    if (selection)
        deselect();
    insert(*accepted);
}

void InputEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        pasteChecked();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void InputEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's paste goes through the same check as Ctrl+V.
    for (QAction *paste : menu->actions()) {
        if (!paste->text().startsWith(QLineEdit::tr("&Paste")))
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteChecked(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void InputEdit::dropEvent(QDropEvent *e)
{
    const QMimeData *mime = e->mimeData();
    if (!mime || !mime->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString text = composedText(mime->text());
    const std::optional<QString> accepted = acceptInsert(text);
    if (!accepted) {
        e->ignore();
        refuseInsert(text);
        return;
    }
    if (*accepted == mime->text() && text == mime->text()) {
        QLineEdit::dropEvent(e);
        return;
    }
    QMimeData filtered;
    filtered.setText(*accepted);
    QDropEvent copy(e->position(), e->possibleActions(), &filtered, e->buttons(), e->modifiers(), e->type());
    copy.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&copy);
    e->setAccepted(copy.isAccepted());
    if (copy.isAccepted())
        e->setDropAction(copy.dropAction());
}

void InputEdit::inputMethodEvent(QInputMethodEvent *e)
{
    // A commit is typed: what typing would not let in is left out (a number field's
    // letters) and told as typing tells it, the refused characters already by the
    // program's rule.
    const QString commit = e->commitString();
    const std::optional<QString> kept = commit.isEmpty() ? commit : acceptInsert(commit);
    if (kept && *kept == commit) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    if (!kept && e->preeditString().isEmpty() && e->replacementLength() == 0 && typableAsKeys(commit)) {
        for (const TypedKey &k : keysTyping(commit)) {
            QKeyEvent key(QEvent::KeyPress, k.key, k.modifiers, k.text);
            keyPressEvent(&key);
        }
        e->accept();
        return;
    }
    QInputMethodEvent typed(e->preeditString(), e->attributes());
    typed.setCommitString(kept.value_or(QString()), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&typed);
    e->setAccepted(typed.isAccepted());
}

void InputEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            pasteChecked(true);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace korvall
