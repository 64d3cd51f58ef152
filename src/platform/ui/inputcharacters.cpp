#include "inputcharacters.h"

#include "ansi.h"
#include "inputedit.h"
#include "spreadgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace korvall {

bool refusedInField(char32_t c, FieldRule rule)
{
    if (c > 0xFFFF)
        return true;
    const auto u = char16_t(c);
    if (rule == FieldRule::Strict && (u == u';' || u < 0x20 || u == 0x7F))
        return true;
    return !isAnsiChar(u);
}

namespace {

// Calls take(code point, its length in units) for each character of text, a surrogate
// pair as one; stops when take returns false.
template <class Take> void eachCharacter(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype n = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            n = 2;
        }
        if (!take(c, i, n))
            return;
        i += n;
    }
}

} // namespace

bool holdsRefused(QStringView text, FieldRule rule)
{
    bool refused = false;
    eachCharacter(text, [&](char32_t c, qsizetype, qsizetype) {
        refused = refusedInField(c, rule);
        return !refused;
    });
    return refused;
}

QString withoutRefused(QStringView text, FieldRule rule)
{
    QString kept;
    kept.reserve(text.size());
    eachCharacter(text, [&](char32_t c, qsizetype at, qsizetype n) {
        if (!refusedInField(c, rule))
            kept += text.mid(at, n);
        return true;
    });
    return kept;
}

QString keyInsertion(const QKeyEvent *e)
{
    // As the toolkit's edit controls judge a key: Ctrl alone is a command, Ctrl+Alt
    // is AltGr and types.
    const QString text = e->text();
    if (text.isEmpty())
        return {};
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return text;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return text;
    return {};
}

namespace {

std::function<void()> &beepRoutine()
{
    static std::function<void()> routine;
    return routine;
}

enum class FieldKind { None, Line, Text, Combo, Grid };

struct Field
{
    FieldKind kind = FieldKind::None;
    QWidget *widget = nullptr;
    FieldRule rule = FieldRule::Open;

    // The input library's fields check a paste or drop themselves (a number field
    // keeps the digits of it).
    bool checksInserts() const { return qobject_cast<InputEdit *>(widget) != nullptr; }
};

bool editableText(const QWidget *w)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly() && (plain->textInteractionFlags() & Qt::TextEditable);
    if (auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly() && (rich->textInteractionFlags() & Qt::TextEditable);
    return false;
}

bool isTextEdit(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// The toolkit's own dialogs name files, printers and colours, not register fields.
bool inToolkitDialog(const QWidget *w)
{
    const QWidget *window = w->window();
    return window
           && (window->inherits("QFileDialog") || window->inherits("QColorDialog") || window->inherits("QFontDialog")
               || window->inherits("QPrintDialog") || window->inherits("QPageSetupDialog")
               || window->inherits("QPrintPreviewDialog"));
}

// A grid cell's editor (a combo box's field inside one included).
bool cellEditor(const QWidget *w)
{
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const SpreadGrid *>(p))
            return true;
    return false;
}

Field fieldOf(QObject *o)
{
    if (!o->isWidgetType())
        return {};
    auto *w = static_cast<QWidget *>(o);
    Field f;
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        if (!line->isReadOnly())
            f = {FieldKind::Line, line};
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly())
            f = {FieldKind::Combo, combo};
    } else if (auto *grid = qobject_cast<SpreadGrid *>(w)) {
        f = {FieldKind::Grid, grid, FieldRule::Strict};
    } else {
        // A multi-line text takes its keys itself and its mouse and drops on its
        // viewport.
        QWidget *edit = w;
        if (!isTextEdit(edit) && w->parentWidget() && isTextEdit(w->parentWidget())
            && static_cast<QAbstractScrollArea *>(w->parentWidget())->viewport() == w)
            edit = w->parentWidget();
        if (editableText(edit))
            f = {FieldKind::Text, edit};
    }
    if (f.widget && inToolkitDialog(f.widget))
        return {};
    if (qobject_cast<InputEdit *>(f.widget) || cellEditor(f.widget))
        f.rule = FieldRule::Strict;
    return f;
}

bool refusedMime(const Field &f, const QMimeData *mime)
{
    if (!mime)
        return false;
    if (mime->hasText() && holdsRefused(mime->text(), f.rule))
        return true;
    // A rich text field takes the formatted text when it is offered one.
    if (auto *rich = qobject_cast<QTextEdit *>(f.widget); rich && rich->acceptRichText() && mime->hasHtml())
        return holdsRefused(QTextDocumentFragment::fromHtml(mime->html()).toPlainText(), f.rule);
    return false;
}

bool refusedClipboard(const Field &f, QClipboard::Mode mode)
{
    return refusedMime(f, QGuiApplication::clipboard()->mimeData(mode));
}

// The context menu's Paste goes through the same check as Ctrl+V.
void checkMenuPaste(QMenu *menu, const Field &f)
{
    const QString captions[] = {QCoreApplication::translate("QLineEdit", "&Paste"),
                                QCoreApplication::translate("QWidgetTextControl", "&Paste")};
    for (QAction *paste : menu->actions()) {
        if (paste->objectName() != QLatin1String("edit-paste")
            && !paste->text().startsWith(captions[0]) && !paste->text().startsWith(captions[1]))
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QPointer<QWidget> field = f.widget;
        const Field target = f;
        QObject::connect(paste, &QAction::triggered, f.widget, [field, target] {
            if (!field)
                return;
            if (refusedClipboard(target, QClipboard::Clipboard))
                refuseInput();
            else
                QMetaObject::invokeMethod(field, "paste");
        });
    }
}

QMenu *standardMenu(const Field &f, QObject *receiver, const QContextMenuEvent *e)
{
    if (auto *line = qobject_cast<QLineEdit *>(f.widget))
        return line->createStandardContextMenu();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(f.widget))
        return plain->createStandardContextMenu();
    auto *rich = static_cast<QTextEdit *>(f.widget);
    if (receiver != rich->viewport())
        return rich->createStandardContextMenu();
    // Where the click fell in the document, for a link's own entries.
    const QPoint at = e->pos() + QPoint(rich->horizontalScrollBar()->value(), rich->verticalScrollBar()->value());
    return rich->createStandardContextMenu(at);
}

class InputCharacterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (e == resent_)
            return false;
        const Field f = fieldOf(o);
        if (f.kind == FieldKind::None)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress: return key(f, static_cast<QKeyEvent *>(e));
        case QEvent::InputMethod: return inputMethod(f, o, static_cast<QInputMethodEvent *>(e));
        case QEvent::ContextMenu: return contextMenu(f, o, static_cast<QContextMenuEvent *>(e));
        case QEvent::MouseButtonRelease: return middlePaste(f, static_cast<QMouseEvent *>(e));
        default: return drop(f, static_cast<QDropEvent *>(e));
        }
    }

private:
    bool key(const Field &f, QKeyEvent *e)
    {
        if (f.kind == FieldKind::Grid) {
            // A key on a closed cell opens its editor with the character typed.
            auto *grid = static_cast<SpreadGrid *>(f.widget);
            const QModelIndex at = grid->currentIndex();
            if (!at.isValid() || !(grid->model()->flags(at) & Qt::ItemIsEditable)
                || !(grid->editTriggers() & QAbstractItemView::AnyKeyPressed))
                return false;
        } else if (e->matches(QKeySequence::Paste)) {
            if (f.checksInserts() || !refusedClipboard(f, QClipboard::Clipboard))
                return false;
            refuseInput();
            return true;
        }
        const QString typed = keyInsertion(e);
        if (typed.isEmpty() || !holdsRefused(typed, f.rule))
            return false;
        refuseInput();
        e->accept();
        return true;
    }

    bool inputMethod(const Field &f, QObject *o, QInputMethodEvent *e)
    {
        // What an input method commits is typed: each refused character is left out.
        const QString commit = e->commitString();
        if (!holdsRefused(commit, f.rule))
            return false;
        refuseInput();
        QInputMethodEvent kept(e->preeditString(), e->attributes());
        kept.setCommitString(withoutRefused(commit, f.rule), e->replacementStart(), e->replacementLength());
        // A closed cell opens no editor for nothing.
        if (f.kind == FieldKind::Grid && kept.commitString().isEmpty() && kept.preeditString().isEmpty())
            return true;
        const QEvent *outer = resent_;
        resent_ = &kept;
        QCoreApplication::sendEvent(o, &kept);
        resent_ = outer;
        e->setAccepted(kept.isAccepted());
        return true;
    }

    bool contextMenu(const Field &f, QObject *o, QContextMenuEvent *e)
    {
        if ((f.kind != FieldKind::Line && f.kind != FieldKind::Text) || f.checksInserts()
            || f.widget->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QPointer<QMenu> menu = standardMenu(f, o, e);
        if (!menu)
            return false;
        checkMenuPaste(menu, f);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        e->accept();
        return true;
    }

    static bool middlePaste(const Field &f, QMouseEvent *e)
    {
        if ((f.kind != FieldKind::Line && f.kind != FieldKind::Text) || f.checksInserts()
            || e->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()
            || !refusedClipboard(f, QClipboard::Selection))
            return false;
        refuseInput();
        e->accept();
        return true;
    }

    static bool drop(const Field &f, QDropEvent *e)
    {
        if ((f.kind != FieldKind::Line && f.kind != FieldKind::Text) || f.checksInserts()
            || !refusedMime(f, e->mimeData()))
            return false;
        // Refused whole when let go, as a paste is, and heard as a paste is.
        e->ignore();
        refuseInput();
        return true;
    }

    const QEvent *resent_ = nullptr;
};

} // namespace

void refuseInput()
{
    if (const std::function<void()> &beep = beepRoutine())
        beep();
    else
        QApplication::beep();
}

void installInputCharacterRule(std::function<void()> beep)
{
    beepRoutine() = std::move(beep);
    static QPointer<InputCharacterFilter> filter;
    if (filter || !qApp)
        return;
    filter = new InputCharacterFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace korvall
