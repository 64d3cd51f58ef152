#include "inputcharacters.h"

#include "ansi.h"
#include "inputedit.h"
#include "spreadgrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace korvall {

bool refusedInField(char32_t c, FieldRule rule)
{
    if (c > 0xFFFF)
        return true;
    const auto u = char16_t(c);
    if (rule == FieldRule::Strict && (u == u';' || isControlChar(u)))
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

// Calls take(character) for each character of text as the user sees one: a letter
// with its marks, a surrogate pair, a CR LF pair.
template <class Take> void eachWholeCharacter(QStringView text, Take take)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = finder.toNextBoundary();
        if (to <= from)
            to = text.size();
        take(text.mid(from, to - from));
        from = to;
    }
}

qsizetype firstWholeCharacterEnd(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    const qsizetype to = finder.toNextBoundary();
    return to <= 0 ? text.size() : to;
}

bool startsWithMark(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char32_t c = text.size() > 1 && text[0].isHighSurrogate() ? QChar::surrogateToUcs4(text[0], text[1])
                                                                    : char32_t(text[0].unicode());
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// A refused character as it is named: a control character has no face.
RefusedCharacter named(QStringView character)
{
    RefusedCharacter r;
    r.refused = true;
    for (const QChar c : character)
        if (isControlChar(c.unicode()))
            return r;
    r.character = wholeCharacterAt(character, 0);
    return r;
}

QString composed(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C);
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

RefusedCharacter firstRefused(QStringView text, FieldRule rule)
{
    // A text with nothing refused has nothing that composes into a refused character:
    // what composes into one (U+037E into ";") lies outside the code page and is
    // refused itself. Composed, the first refused character is named as it goes out.
    if (!holdsRefused(text, rule))
        return {};
    RefusedCharacter first;
    const QString whole = composed(text);
    eachWholeCharacter(whole, [&](QStringView c) {
        if (!first.refused && holdsRefused(c, rule))
            first = named(c);
    });
    return first;
}

TypedInput keepTyped(QStringView before, QStringView typed, FieldRule rule)
{
    TypedInput in;
    QString text = composed(typed);
    if (!before.isEmpty() && startsWithMark(text)) {
        // The mark belongs to the letter before the cursor: together they may be a
        // letter the code page holds.
        const QString joined = composed(before.toString() + text);
        const qsizetype end = firstWholeCharacterEnd(joined);
        if (!holdsRefused(QStringView(joined).left(end), rule)) {
            text = joined;
            in.replaces = before.size();
        } else {
            in.refused = named(QStringView(joined).left(end));
            text.remove(0, firstWholeCharacterEnd(text));
        }
    }
    if (!holdsRefused(text, rule)) {
        in.text = text;
        return in;
    }
    eachWholeCharacter(text, [&](QStringView c) {
        if (!holdsRefused(c, rule))
            in.text += c;
        else if (!in.refused.refused)
            in.refused = named(c);
    });
    return in;
}

QList<TypedKey> keysTyping(QStringView text)
{
    QList<TypedKey> keys;
    eachWholeCharacter(text, [&keys](QStringView c) {
        TypedKey k;
        k.text = c.toString();
        const QChar first = c.front();
        if (first.isSurrogate()) {
            k.key = Qt::Key_unknown;
        } else {
            k.key = first.toUpper().unicode();
            if (first.isUpper())
                k.modifiers = Qt::ShiftModifier;
        }
        keys.append(k);
    });
    return keys;
}

bool typableAsKeys(QStringView text)
{
    const QList<TypedKey> keys = keysTyping(text);
    return !keys.isEmpty() && std::all_of(keys.cbegin(), keys.cend(), [](const TypedKey &k) {
        const QKeyEvent key(QEvent::KeyPress, k.key, k.modifiers, k.text);
        return !keyInsertion(&key).isEmpty();
    });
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

std::function<void(const RefusedInput &)> &tellRoutine()
{
    static std::function<void(const RefusedInput &)> routine;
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
    // The one-line edit that holds the text (a combo box's own).
    QLineEdit *line() const
    {
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            return combo->lineEdit();
        return qobject_cast<QLineEdit *>(widget);
    }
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

// The grid a cell's editor (a combo box's field inside one included) belongs to.
const SpreadGrid *gridOfEditor(const QWidget *w)
{
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (auto *grid = qobject_cast<const SpreadGrid *>(p))
            return grid;
    return nullptr;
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
    if (qobject_cast<InputEdit *>(f.widget) || gridOfEditor(f.widget))
        f.rule = FieldRule::Strict;
    return f;
}

// The character before the cursor, whole, that a mark typed next would join; empty
// when there is none or a selection is to be replaced.
QString characterBeforeCursor(const Field &f)
{
    QString text;
    qsizetype at = 0;
    if (QLineEdit *line = f.line()) {
        if (line->hasSelectedText())
            return {};
        // A hidden field shows dots where its letters are: the mark joins the letter.
        text = line->echoMode() == QLineEdit::Normal ? line->displayText() : line->text();
        at = line->cursorPosition();
    } else if (f.kind == FieldKind::Text) {
        QTextCursor cursor = qobject_cast<QPlainTextEdit *>(f.widget)
            ? static_cast<QPlainTextEdit *>(f.widget)->textCursor()
            : static_cast<QTextEdit *>(f.widget)->textCursor();
        if (cursor.hasSelection())
            return {};
        text = cursor.block().text();
        at = cursor.positionInBlock();
    }
    if (at <= 0 || at > text.size())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    finder.setPosition(at);
    const qsizetype from = std::max<qsizetype>(0, finder.toPreviousBoundary());
    return text.mid(from, at - from);
}

// What a paste or drop of mime would put into the field.
QString insertedText(const Field &f, const QMimeData *mime)
{
    if (!mime)
        return {};
    // A rich text field takes the formatted text when it is offered one.
    if (auto *rich = qobject_cast<QTextEdit *>(f.widget); rich && rich->acceptRichText() && mime->hasHtml())
        return QTextDocumentFragment::fromHtml(mime->html()).toPlainText();
    return mime->hasText() ? mime->text() : QString();
}

RefusedCharacter refusedIn(const Field &f, const QMimeData *mime)
{
    if (!mime)
        return {};
    if (mime->hasText())
        if (const RefusedCharacter r = firstRefused(mime->text(), f.rule); r.refused)
            return r;
    return firstRefused(insertedText(f, mime), f.rule);
}

// Puts text in at the cursor (or where at points, in the receiver's coordinates).
void insertAt(const Field &f, const QString &text, const QPoint *at)
{
    if (QLineEdit *line = f.line()) {
        if (at)
            line->setCursorPosition(line->cursorPositionAt(*at));
        line->insert(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(f.widget)) {
        if (at)
            plain->setTextCursor(plain->cursorForPosition(*at));
        plain->insertPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(f.widget)) {
        if (at)
            rich->setTextCursor(rich->cursorForPosition(*at));
        rich->insertPlainText(text);
    }
}

// A paste from the clipboard (or the selection): refused whole when it holds a
// refused character, put in composed when its letters come apart from their marks;
// false when the field pastes it as it stands.
bool checkedPaste(const Field &f, QClipboard::Mode mode, const QPoint *at = nullptr)
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData(mode);
    if (const RefusedCharacter r = refusedIn(f, mime); r.refused) {
        // One cell copied from a spreadsheet brings a line end after its value: a
        // one-line field that takes none (a grid's cell among them) takes the value
        // alone, as InputEdit takes it (which judges its own pastes).
        QString t = mime->hasText() && f.line() && !f.checksInserts() ? mime->text() : QString();
        const qsizetype linuskil = t.endsWith(QLatin1String("\r\n")) ? 2 : (t.endsWith(u'\n') || t.endsWith(u'\r')) ? 1 : 0;
        t.chop(linuskil);
        if (linuskil > 0 && !t.isEmpty() && !firstRefused(t, f.rule).refused) {
            insertAt(f, composed(t), at);
            return true;
        }
        refuseInput(f.widget, r);
        return true;
    }
    const QString text = insertedText(f, mime);
    const QString whole = composed(text);
    if (whole == text)
        return false;
    insertAt(f, whole, at);
    return true;
}

// The context menu's Paste goes through the same check as Ctrl+V.
void checkMenuPaste(QMenu *menu, const Field &f)
{
    const QString captions[] = {QCoreApplication::translate("QLineEdit", "&Paste"),
                                QCoreApplication::translate("QWidgetTextControl", "&Paste")};
    QWidget *receiver = f.line() ? static_cast<QWidget *>(f.line()) : f.widget;
    for (QAction *paste : menu->actions()) {
        if (paste->objectName() != QLatin1String("edit-paste")
            && !paste->text().startsWith(captions[0]) && !paste->text().startsWith(captions[1]))
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QPointer<QWidget> field = f.widget;
        QPointer<QWidget> pasting = receiver;
        const Field target = f;
        QObject::connect(paste, &QAction::triggered, receiver, [field, pasting, target] {
            if (!field || !pasting)
                return;
            if (!checkedPaste(target, QClipboard::Clipboard))
                QMetaObject::invokeMethod(pasting, "paste");
        });
    }
}

QMenu *standardMenu(const Field &f, QObject *receiver, const QContextMenuEvent *e)
{
    if (QLineEdit *line = f.line())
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
        case QEvent::KeyPress: return key(f, o, static_cast<QKeyEvent *>(e));
        case QEvent::InputMethod: return inputMethod(f, o, static_cast<QInputMethodEvent *>(e));
        case QEvent::ContextMenu: return contextMenu(f, o, static_cast<QContextMenuEvent *>(e));
        case QEvent::MouseButtonRelease: return middlePaste(f, static_cast<QMouseEvent *>(e));
        default: return drop(f, o, static_cast<QDropEvent *>(e));
        }
    }

private:
    void resend(QObject *o, QEvent *e)
    {
        const QEvent *outer = resent_;
        resent_ = e;
        QCoreApplication::sendEvent(o, e);
        resent_ = outer;
    }

    bool key(const Field &f, QObject *o, QKeyEvent *e)
    {
        if (f.kind == FieldKind::Grid) {
            // A key on a closed cell opens its editor with the character typed.
            auto *grid = static_cast<SpreadGrid *>(f.widget);
            const QModelIndex at = grid->currentIndex();
            if (!at.isValid() || !(grid->model()->flags(at) & Qt::ItemIsEditable)
                || !(grid->editTriggers() & QAbstractItemView::AnyKeyPressed))
                return false;
        } else if (e->matches(QKeySequence::Paste)) {
            if (f.checksInserts() || !checkedPaste(f, QClipboard::Clipboard))
                return false;
            e->accept();
            return true;
        }
        const QString typed = keyInsertion(e);
        if (typed.isEmpty())
            return false;
        // A closed cell's editor opens empty: nothing stands before the cursor.
        const bool joins = f.kind != FieldKind::Grid && startsWithMark(typed);
        const TypedInput in = keepTyped(joins ? characterBeforeCursor(f) : QString(), typed, f.rule);
        if (!in.refused.refused && in.replaces == 0 && in.text == typed)
            return false;
        if (in.refused.refused)
            refuseInput(f.widget, in.refused);
        e->accept();
        if (in.text.isEmpty())
            return true;
        // What is left goes on as the key, typing what the field takes; where it takes
        // the place of the letter a mark joins, as an input method's commit, which can.
        if (in.replaces == 0) {
            QKeyEvent kept(QEvent::KeyPress, e->key(), e->modifiers(), in.text, e->isAutoRepeat(), ushort(e->count()));
            kept.setTimestamp(e->timestamp());
            resend(o, &kept);
            return true;
        }
        QInputMethodEvent commit;
        commit.setCommitString(in.text, -in.replaces, in.replaces);
        resend(o, &commit);
        return true;
    }

    bool inputMethod(const Field &f, QObject *o, QInputMethodEvent *e)
    {
        // What an input method commits is typed: each refused character is left out.
        const QString commit = e->commitString();
        if (commit.isEmpty())
            return false;
        const bool joins = e->replacementStart() == 0 && e->replacementLength() == 0 && f.kind != FieldKind::Grid
            && startsWithMark(composed(commit));
        const TypedInput in = keepTyped(joins ? characterBeforeCursor(f) : QString(), commit, f.rule);
        if (!in.refused.refused && in.replaces == 0 && in.text == commit)
            return false;
        if (in.refused.refused)
            refuseInput(f.widget, in.refused);
        QInputMethodEvent kept(e->preeditString(), e->attributes());
        kept.setCommitString(in.text, e->replacementStart() - in.replaces, e->replacementLength() + in.replaces);
        // A closed cell opens no editor for nothing.
        if (f.kind == FieldKind::Grid && kept.commitString().isEmpty() && kept.preeditString().isEmpty())
            return true;
        resend(o, &kept);
        e->setAccepted(kept.isAccepted());
        return true;
    }

    static bool contextMenu(const Field &f, QObject *o, QContextMenuEvent *e)
    {
        // An editable combo box shows its field's menu itself, past this filter.
        if ((f.kind != FieldKind::Line && f.kind != FieldKind::Text && f.kind != FieldKind::Combo)
            || f.checksInserts() || f.widget->contextMenuPolicy() != Qt::DefaultContextMenu)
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
            || e->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QPoint at = e->position().toPoint();
        if (!checkedPaste(f, QClipboard::Selection, &at))
            return false;
        e->accept();
        return true;
    }

    bool drop(const Field &f, QObject *o, QDropEvent *e)
    {
        if ((f.kind != FieldKind::Line && f.kind != FieldKind::Text) || f.checksInserts())
            return false;
        const QMimeData *mime = e->mimeData();
        if (const RefusedCharacter r = refusedIn(f, mime); r.refused) {
            // Refused whole when let go, as a paste is, and told as a paste is.
            e->ignore();
            refuseInput(f.widget, r);
            return true;
        }
        const QString text = insertedText(f, mime);
        const QString whole = composed(text);
        if (whole == text)
            return false;
        QMimeData kept;
        kept.setText(whole);
        QDropEvent copy(e->position(), e->possibleActions(), &kept, e->buttons(), e->modifiers(), e->type());
        copy.setDropAction(e->dropAction());
        resend(o, &copy);
        e->setAccepted(copy.isAccepted());
        if (copy.isAccepted())
            e->setDropAction(copy.dropAction());
        return true;
    }

    const QEvent *resent_ = nullptr;
};

// A label's words as a field's name: without its shortcut mark and a closing colon.
QString captionWords(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QChar(0x01), u'&');
    text = text.simplified();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The label just left of the field on its line, or else just above it, with nothing
// between them.
QString labelBesideOrAbove(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return {};
    const QRect field = w->geometry();
    const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    const auto clear = [&](const QRect &gap, const QWidget *label) {
        for (const QWidget *s : siblings)
            if (s != w && s != label && !s->isHidden() && s->geometry().intersects(gap))
                return false;
        return true;
    };
    const QLabel *left = nullptr, *above = nullptr;
    int leftGap = 0, aboveGap = 0;
    for (QWidget *s : siblings) {
        auto *label = qobject_cast<QLabel *>(s);
        if (!label || label->isHidden() || captionWords(label).isEmpty())
            continue;
        const QRect r = label->geometry();
        if (r.right() <= field.left() + 2 && r.top() < field.bottom() && r.bottom() > field.top()) {
            const int gap = field.left() - r.right();
            const QRect between(QPoint(r.right() + 1, field.top()), QPoint(field.left() - 1, field.bottom()));
            if ((!left || gap < leftGap) && (gap <= 1 || clear(between, label))) {
                left = label;
                leftGap = gap;
            }
        } else if (r.bottom() <= field.top() + 2 && r.left() < field.right() && r.right() > field.left()) {
            const int gap = field.top() - r.bottom();
            const QRect between(QPoint(field.left(), r.bottom() + 1), QPoint(field.right(), field.top() - 1));
            if ((!above || gap < aboveGap) && (gap <= 1 || clear(between, label))) {
                above = label;
                aboveGap = gap;
            }
        }
    }
    if (left)
        return captionWords(left);
    return above ? captionWords(above) : QString();
}

} // namespace

QString fieldCaption(const QWidget *field)
{
    const QWidget *w = field;
    if (!w)
        return {};
    // A combo box's or a spin box's own line edit is known by the box.
    if (const QWidget *p = w->parentWidget()) {
        if (auto *combo = qobject_cast<const QComboBox *>(p); combo && combo->lineEdit() == w)
            w = p;
        else if (qobject_cast<const QAbstractSpinBox *>(p))
            w = p;
    }
    // A cell by its column's heading.
    const SpreadGrid *grid = qobject_cast<const SpreadGrid *>(w);
    if (!grid)
        grid = gridOfEditor(w);
    if (grid)
        return grid->activeCol() > 0 ? grid->headText(grid->activeCol()).simplified() : QString();
    if (const QWidget *window = w->window())
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() == w)
                return captionWords(label);
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    return labelBesideOrAbove(w);
}

void refuseInput(const QWidget *field, const RefusedCharacter &refused)
{
    if (const std::function<void()> &beep = beepRoutine())
        beep();
    else
        QApplication::beep();
    if (const std::function<void(const RefusedInput &)> &tell = tellRoutine())
        tell({fieldCaption(field), refused.character, {}, {}});
}

void refuseOutOfForm(const QWidget *field, const QString &character, const QString &takes)
{
    if (const std::function<void()> &beep = beepRoutine())
        beep();
    else
        QApplication::beep();
    if (const std::function<void(const RefusedInput &)> &tell = tellRoutine())
        tell({fieldCaption(field), character, takes, {}});
}

void refuseSaying(const QWidget *field, const QString &said)
{
    if (const std::function<void()> &beep = beepRoutine())
        beep();
    else
        QApplication::beep();
    if (const std::function<void(const RefusedInput &)> &tell = tellRoutine())
        tell({fieldCaption(field), {}, {}, said});
}

void installInputCharacterRule(std::function<void()> beep, std::function<void(const RefusedInput &)> tell)
{
    beepRoutine() = std::move(beep);
    tellRoutine() = std::move(tell);
    static QPointer<InputCharacterFilter> filter;
    if (filter || !qApp)
        return;
    filter = new InputCharacterFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace korvall
