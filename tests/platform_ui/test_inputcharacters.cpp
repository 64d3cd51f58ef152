// What a field takes of a character, whichever road it comes by: typed, typed with
// AltGr, pasted (Ctrl+V or the context menu), dropped or committed by an input method.
// The input library's fields and the grid's cells refuse ";" and every control
// character; plain edit boxes and multi-line texts take them (the request cleans a
// free text and names a key that holds one); every field refuses a character the
// wire's code page cannot carry. A typed or committed character is refused alone, a
// pasted or dropped text whole.
#include "maskededit.h"
#include "numberedit.h"
#include "messages.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace korvall;

namespace {

enum class Road { Typed, AltGr, Pasted, Menu, Dropped, InputMethod };

const char *roadName(Road r)
{
    switch (r) {
    case Road::Typed: return "typed";
    case Road::AltGr: return "AltGr";
    case Road::Pasted: return "pasted";
    case Road::Menu: return "menu paste";
    case Road::Dropped: return "dropped";
    case Road::InputMethod: return "input method";
    }
    return "?";
}

// A field of one kind as a test drives it: where keys, drops and the context menu go,
// and what it holds once the user is done with it.
struct Field
{
    QWidget *keys = nullptr;
    QWidget *drops = nullptr;
    QWidget *menu = nullptr; // null: the field has no context menu
    std::function<QString()> value;
    std::shared_ptr<QWidget> owner;
};

struct Kind
{
    const char *name;
    bool strict;    // the input library's fields and grid cells
    bool multiLine; // a line end is kept as "\n"
    std::function<Field(QWidget *parent)> make;
};

Field lineField(QLineEdit *e)
{
    return {e, e, e, [e] { return e->text(); }, std::shared_ptr<QWidget>(e)};
}

Field textField(QAbstractScrollArea *e, std::function<QString()> value)
{
    return {e, e->viewport(), e->viewport(), std::move(value), std::shared_ptr<QWidget>(e)};
}

const Kind kinds[] = {
    {"line edit", false, false, [](QWidget *p) { return lineField(new QLineEdit(p)); }},
    {"text field", true, false, [](QWidget *p) { return lineField(new MaskedEdit(p)); }},
    {"masked field", true, false, [](QWidget *p) { return lineField(new MaskedEdit(QStringLiteral("XXXXXX"), p)); }},
    {"editable combo", false, false,
     [](QWidget *p) {
         auto *c = new QComboBox(p);
         c->setEditable(true);
         return Field{c, c->lineEdit(), nullptr, [c] { return c->currentText(); }, std::shared_ptr<QWidget>(c)};
     }},
    {"plain text", false, true,
     [](QWidget *p) {
         auto *e = new QPlainTextEdit(p);
         return textField(e, [e] { return e->toPlainText(); });
     }},
    {"rich text", false, true,
     [](QWidget *p) {
         auto *e = new QTextEdit(p);
         return textField(e, [e] { return e->toPlainText(); });
     }},
    {"grid text cell", true, false,
     [](QWidget *p) {
         auto *grid = new SpreadGrid(p);
         grid->setMaxCols(1);
         grid->setMaxRows(1);
         grid->setCellFormat(1, 1, CellFormat::text());
         grid->show();
         grid->setFocus();
         grid->setActiveCell(1, 1);
         static_cast<QAbstractItemView *>(grid)->edit(grid->currentIndex());
         QApplication::processEvents();
         auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
         EXPECT_NE(editor, nullptr) << "no cell editor" << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none") << grid->isVisible();
         const auto value = [grid] {
             if (QWidget *f = QApplication::focusWidget(); f && grid->isAncestorOf(f))
                 QTest::keyClick(f, Qt::Key_Return);
             QApplication::processEvents();
             return grid->text(1, 1);
         };
         return Field{editor, editor, editor, value, std::shared_ptr<QWidget>(grid)};
     }},
};

// A text as a failure shows it: control characters by their code.
std::string shown(const QString &text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += "\\x" + QString::number(c.unicode(), 16).rightJustified(2, u'0').toStdString();
        else
            out += QString(c).toStdString();
    }
    return out;
}

void sendKey(QWidget *w, const QString &text, Qt::KeyboardModifiers mods)
{
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, text, mods);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, text, mods);
}

// Each character a key of its own (a surrogate pair one key, as a keyboard gives it).
void typeEach(QWidget *w, const QString &text, Qt::KeyboardModifiers mods)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        sendKey(w, text.mid(i, n), mods);
        i += n - 1;
    }
}

void commitText(QWidget *w, const QString &text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

void pasteFromMenu(QWidget *target, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = target->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &e);
    QMenu *menu = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste")
            || a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))
            || a->text().startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste")))
            paste = a;
    ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
    paste->trigger();
    menu->close();
}

// Drags text from elsewhere and lets it go at the field's start (a masked field takes
// a drop only where its input begins).
void dropAtStart(QWidget *w, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at(3, w->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

void enter(const Field &f, Road road, const QString &text)
{
    switch (road) {
    case Road::Typed: typeEach(f.keys, text, Qt::NoModifier); break;
    case Road::AltGr: typeEach(f.keys, text, Qt::ControlModifier | Qt::AltModifier); break;
    case Road::Pasted: korvall::test::pasteText(f.keys, text); break;
    case Road::Menu: pasteFromMenu(f.menu, text); break;
    case Road::Dropped: dropAtStart(f.drops, text); break;
    case Road::InputMethod: commitText(f.keys, text); break;
    }
    QApplication::processEvents();
}

struct CharCase
{
    const char *name;
    QString ch;
    bool inStrict; // an input library's field or a grid cell takes it
    bool inOpen;   // a plain edit box or a multi-line text takes it
    bool typable;  // a key can carry it into a field (a control character is a command)
};

const CharCase chars[] = {
    {"tab", QStringLiteral("\t"), false, true, false},
    {"VT", QStringLiteral("\v"), false, true, false},
    {"FF", QStringLiteral("\f"), false, true, false},
    {"SUB", QStringLiteral("\x1a"), false, true, false},
    {"US", QStringLiteral("\x1f"), false, true, false},
    {"DEL", QStringLiteral("\x7f"), false, true, false},
    {"NUL", QString(QChar(u'\0')), false, true, false},
    {"LF", QStringLiteral("\n"), false, true, false},
    {"CR LF", QStringLiteral("\r\n"), false, true, false},
    {"separator", QStringLiteral(";"), false, true, true},
    {"L with stroke", QStringLiteral("Ł"), false, false, true},
    {"emoji", QString::fromUtf8("😀"), false, false, true},
    {"thorn", QStringLiteral("Þ"), true, true, true},
    {"eth", QStringLiteral("ð"), true, true, true},
    {"euro", QStringLiteral("€"), true, true, true},
};

class InputCharactersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("next"), &window));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    Field add(const Kind &kind)
    {
        // A context menu that was open takes the activation with it when it closes.
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        Field f = kind.make(&window);
        layout->addWidget(f.owner.get());
        f.owner->show();
        if (QApplication::focusWidget() != f.keys)
            f.keys->setFocus();
        QApplication::processEvents();
        return f;
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

} // namespace

TEST_F(InputCharactersTest, EveryFieldKindTakesOrRefusesEachCharacterTheSameByEveryRoad)
{
    const Road roads[] = {Road::Typed, Road::AltGr, Road::Pasted, Road::Menu, Road::Dropped, Road::InputMethod};
    for (const Kind &kind : kinds) {
        for (const Road road : roads) {
            for (const CharCase &c : chars) {
                const bool byKey = road == Road::Typed || road == Road::AltGr;
                // A key carries one character; a line end comes by its own key.
                if (byKey && c.ch.size() > 1 && !c.ch.at(0).isHighSurrogate())
                    continue;
                Field f = add(kind);
                if (road == Road::Menu && !f.menu)
                    continue;
                const QString input = QStringLiteral("a") + c.ch + QStringLiteral("b");
                const bool takes = kind.strict ? c.inStrict : c.inOpen;
                // A multi-line text takes a tab from its key.
                const bool typable = c.typable || (kind.multiLine && c.ch == QStringLiteral("\t"));
                QString expected;
                if (byKey || road == Road::InputMethod)
                    expected = takes && (typable || !byKey) ? input : QStringLiteral("ab");
                else
                    expected = takes ? input : QString();
                if (kind.multiLine)
                    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                const int beeps = beepCount();
                enter(f, road, input);
                const std::string what = std::string(kind.name) + ", " + roadName(road) + ", " + c.name;
                EXPECT_EQ(shown(f.value()), shown(expected)) << what;
                // Refused: the user hears it (a control key is a command, not a refusal).
                if (!takes && (typable || !byKey)) {
                    EXPECT_GT(beepCount(), beeps) << what;
                } else if (takes) {
                    EXPECT_EQ(beepCount(), beeps) << what;
                }
            }
        }
    }
}

TEST_F(InputCharactersTest, AClosedGridCellRefusesARefusedCharacterTypedOrCommittedAtTheGrid)
{
    auto *grid = new SpreadGrid(&window);
    layout->addWidget(grid);
    grid->setMaxCols(1);
    grid->setMaxRows(1);
    grid->setCellFormat(1, 1, CellFormat::text());
    grid->setText(1, 1, QStringLiteral("Þórs"));
    grid->show();
    grid->setFocus();
    grid->setActiveCell(1, 1);
    QApplication::processEvents();
    sendKey(grid, QStringLiteral("Ł"), Qt::NoModifier);
    sendKey(grid, QStringLiteral(";"), Qt::ControlModifier | Qt::AltModifier);
    commitText(grid, QString::fromUtf8("😀"));
    QApplication::processEvents();
    if (QWidget *editor = QApplication::focusWidget(); editor != grid)
        QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("Þórs"));
}

TEST_F(InputCharactersTest, ANumberFieldTakesNoLetterOrSeparatorByAltGr)
{
    auto *number = new NumberEdit(NumberEdit::Integer, &window);
    layout->addWidget(number);
    number->show();
    number->setFocus();
    QApplication::processEvents();
    typeEach(number, QStringLiteral("1x;Ł2"), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(number->text(), QStringLiteral("12"));
}
