// What a field takes of a character, whichever road it comes by: typed, typed with
// AltGr, pasted (Ctrl+V or the context menu), dropped or committed by an input method.
// The input library's fields and the grid's cells refuse ";" and every control
// character; plain edit boxes and multi-line texts take them (the request cleans a
// free text and names a key that holds one); every field refuses a character the
// wire's code page cannot carry. A typed or committed character is refused alone, a
// pasted or dropped text whole. A letter comes in composed, whatever keys made it;
// number and date fields keep only what makes a number or a date (a number field's
// own table is test_numberfields.cpp).
#include "dateedit.h"
#include "inputcharacters.h"
#include "maskededit.h"
#include "numberedit.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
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
    QWidget *drops = nullptr; // null: the field takes no drop
    QWidget *menu = nullptr; // null: the field has no context menu
    std::function<QString()> value;
    std::shared_ptr<QWidget> owner;
};

// How a number or date field treats what is neither digit nor refused: left out when
// typed, and a paste that holds a refused character refused whole (WholePaste); a
// number field refuses whole a paste or a drop that holds anything outside its form,
// and types a commit as its keys (OwnForm); a spin box's own number check refuses a
// paste or a commit that is not a number whole (WholeInsert).
enum class Digits { No, WholePaste, OwnForm, WholeInsert };

struct Kind
{
    const char *name; // the kind as docs/input-characters.md lists it
    bool strict;      // the input library's fields and grid cells
    bool multiLine;   // a line end is kept as "\n"
    std::function<Field(QWidget *parent)> make;
    Digits digits = Digits::No; // its value is the digits it holds
};

Field lineField(QLineEdit *e)
{
    return {e, e, e, [e] { return e->text(); }, std::shared_ptr<QWidget>(e)};
}

Field textField(QAbstractScrollArea *e, std::function<QString()> value)
{
    return {e, e->viewport(), e->viewport(), std::move(value), std::shared_ptr<QWidget>(e)};
}

QString digitsOf(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

const Kind kinds[] = {
    {"QLineEdit", false, false, [](QWidget *p) { return lineField(new QLineEdit(p)); }},
    {"InputEdit", true, false, [](QWidget *p) { return lineField(new InputEdit(p)); }},
    {"MaskedEdit without a mask", true, false, [](QWidget *p) { return lineField(new MaskedEdit(p)); }},
    {"MaskedEdit", true, false, [](QWidget *p) { return lineField(new MaskedEdit(QStringLiteral("XXXXXX"), p)); }},
    {"QComboBox", false, false,
     [](QWidget *p) {
         auto *c = new QComboBox(p);
         c->setEditable(true);
         return Field{c, c->lineEdit(), c->lineEdit(), [c] { return c->currentText(); }, std::shared_ptr<QWidget>(c)};
     }},
    {"NumberEdit", true, false,
     [](QWidget *p) {
         auto *e = new NumberEdit(NumberEdit::Integer, p);
         return Field{e, e, e, [e] { return e->text(); }, std::shared_ptr<QWidget>(e)};
     },
     Digits::OwnForm},
    {"DateEdit", true, false,
     [](QWidget *p) {
         auto *e = new DateEdit(p);
         e->setCursorPosition(0);
         return Field{e, e, e, [e] { return digitsOf(e->displayText()); }, std::shared_ptr<QWidget>(e)};
     },
     Digits::WholePaste},
    {"QSpinBox", true, false,
     [](QWidget *p) {
         auto *e = new QSpinBox(p);
         e->setRange(0, 99999);
         e->clear();
         auto *line = e->findChild<QLineEdit *>();
         // Its menu is a modal one of its own, and it takes no drop.
         return Field{e, nullptr, nullptr, [line] { return line->text(); }, std::shared_ptr<QWidget>(e)};
     },
     Digits::WholeInsert},
    {"QPlainTextEdit", false, true,
     [](QWidget *p) {
         auto *e = new QPlainTextEdit(p);
         return textField(e, [e] { return e->toPlainText(); });
     }},
    {"QTextEdit", false, true,
     [](QWidget *p) {
         auto *e = new QTextEdit(p);
         return textField(e, [e] { return e->toPlainText(); });
     }},
    {"SpreadGrid", true, false,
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
    {"QTreeWidget", false, false,
     [](QWidget *p) {
         // A list whose items are edited in place, by the view's own line editor.
         auto *tree = new QTreeWidget(p);
         tree->setColumnCount(1);
         auto *item = new QTreeWidgetItem(tree);
         item->setFlags(item->flags() | Qt::ItemIsEditable);
         tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
         tree->show();
         tree->setFocus();
         tree->setCurrentItem(item);
         tree->editItem(item, 0);
         QApplication::processEvents();
         auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
         EXPECT_NE(editor, nullptr) << "no item editor";
         const auto value = [tree, item] {
             if (QWidget *f = QApplication::focusWidget(); f && tree->isAncestorOf(f))
                 QTest::keyClick(f, Qt::Key_Return);
             QApplication::processEvents();
             return item->text(0);
         };
         return Field{editor, editor, editor, value, std::shared_ptr<QWidget>(tree)};
     }},
};

// A text as a failure shows it: control characters by their code.
std::string shown(const QString &text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.category() == QChar::Mark_NonSpacing)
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

void enter(const Field &f, Road road, const QString &text)
{
    switch (road) {
    case Road::Typed: typeEach(f.keys, text, Qt::NoModifier); break;
    case Road::AltGr: typeEach(f.keys, text, Qt::ControlModifier | Qt::AltModifier); break;
    case Road::Pasted: korvall::test::pasteText(f.keys, text); break;
    case Road::Menu: pasteFromMenu(f.menu, text); break;
    case Road::Dropped: korvall::test::dropTextAtStart(f.drops, text); break;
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
    // A keyboard layout or an input method may send a letter and its mark apart.
    {"e and a combining acute", QStringLiteral("e\u0301"), true, true, true},
    // The code page leaves the byte 0x81 undefined: it reads as a control character.
    {"C1 control 0x81", QString(QChar(0x81)), false, false, false},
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
                if (byKey && c.ch == QStringLiteral("\r\n"))
                    continue;
                Field f = add(kind);
                if ((road == Road::Menu && !f.menu) || (road == Road::Dropped && !f.drops))
                    continue;
                const bool digits = kind.digits != Digits::No;
                const QString input = (digits ? QStringLiteral("1") : QStringLiteral("a")) + c.ch
                    + (digits ? QStringLiteral("2") : QStringLiteral("b"));
                const bool takes = kind.strict ? c.inStrict : c.inOpen;
                // A multi-line text takes a tab from its key.
                const bool typable = c.typable || (kind.multiLine && c.ch == QStringLiteral("\t"));
                QString expected;
                // A commit of characters keys type is typed as those keys.
                const bool asKeys = byKey || (road == Road::InputMethod && korvall::typableAsKeys(input));
                if (kind.digits == Digits::WholeInsert)
                    expected = asKeys ? QStringLiteral("12") : QString();
                else if (kind.digits == Digits::OwnForm)
                    expected = byKey || road == Road::InputMethod ? QStringLiteral("12") : QString();
                else if (digits)
                    expected = byKey || road == Road::InputMethod || takes ? QStringLiteral("12") : QString();
                else if (byKey || road == Road::InputMethod)
                    expected = takes && (typable || !byKey) ? input : QStringLiteral("ab");
                else
                    expected = takes ? input : QString();
                if (kind.multiLine)
                    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                // What the field holds is composed.
                expected = expected.normalized(QString::NormalizationForm_C);
                const int beeps = beepCount();
                enter(f, road, input);
                const std::string what = std::string(kind.name) + ", " + roadName(road) + ", " + c.name;
                EXPECT_EQ(shown(f.value()), shown(expected)) << what;
                if (digits)
                    continue;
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

namespace {

// A form as the windows lay theirs out: each field with its caption beside it, above
// it or as its label's buddy, and a grid whose cells are named by their column.
class RefusalTold : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(420, 420);
        const auto label = [this](const char *text, QRect at) {
            auto *l = new QLabel(QString::fromUtf8(text), &form);
            l->setGeometry(at);
            return l;
        };
        label("Heiti", {10, 10, 100, 20});
        heiti->setGeometry(115, 8, 200, 22);
        label("Landnúmer:", {10, 40, 100, 20});
        landnr->setGeometry(115, 38, 200, 22);
        label("Flatarmál", {10, 70, 100, 20});
        flatarmal->setGeometry(115, 68, 200, 22);
        label("&Tegund", {10, 330, 100, 20})->setBuddy(tegund);
        tegund->setEditable(true);
        tegund->setGeometry(115, 98, 200, 22);
        label("Skýring", {10, 130, 100, 18});
        skyring->setGeometry(10, 150, 305, 60);
        grid->setGeometry(10, 220, 305, 100);
        grid->setMaxCols(1);
        grid->setMaxRows(1);
        grid->setHeadText(1, QStringLiteral("Nafn"));
        grid->setCellFormat(1, 1, CellFormat::text());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget form;
    QLineEdit *heiti = new QLineEdit(&form);
    MaskedEdit *landnr = new MaskedEdit(&form);
    NumberEdit *flatarmal = new NumberEdit(NumberEdit::Integer, &form);
    QComboBox *tegund = new QComboBox(&form);
    QPlainTextEdit *skyring = new QPlainTextEdit(&form);
    SpreadGrid *grid = new SpreadGrid(&form);
};

QString cannotGo(const char *field, const QString &character)
{
    return QStringLiteral("Reitur „") + QString::fromUtf8(field) + QStringLiteral("“ inniheldur stafinn „") + character
        + QStringLiteral("“ sem ekki er hægt að senda í skrána");
}

QString forbidden(const char *field)
{
    return QStringLiteral("Reitur „") + QString::fromUtf8(field) + QStringLiteral("“ inniheldur óleyfilegt tákn");
}

} // namespace

// A refused character is told at once, on the status line, by the field's caption and
// the character whole, whichever road it came by; the field keeps what it may take.
TEST_F(RefusalTold, TheStatusLineNamesTheRefusedCharacterAndTheField)
{
    enum Target { Heiti, Landnr, Flatarmal, Tegund, Skyring, Grid };
    const struct
    {
        const char *name;
        Target target;
        Road road;
        QString before; // typed first, taken
        QString input;
        QString kept; // what the field holds after
        QString told;
    } cases[] = {
        {"a letter typed", Heiti, Road::Typed, {}, QStringLiteral("Łukasz"), QStringLiteral("ukasz"),
         cannotGo("Heiti", QStringLiteral("Ł"))},
        {"a paste refused whole", Heiti, Road::Pasted, {}, QStringLiteral("aŁb"), {},
         cannotGo("Heiti", QStringLiteral("Ł"))},
        {"a drop refused whole", Skyring, Road::Dropped, {}, QStringLiteral("a😀b"), {},
         cannotGo("Skýring", QStringLiteral("😀"))},
        {"the combo's menu paste, by its label's buddy", Tegund, Road::Menu, {}, QStringLiteral("a😀b"), {},
         cannotGo("Tegund", QStringLiteral("😀"))},
        // Typed as its keys: each refused letter told, the last standing.
        {"a commit, by the label above", Skyring, Road::InputMethod, {}, QStringLiteral("Łódź"),
         QStringLiteral("ód"), cannotGo("Skýring", QStringLiteral("ź"))},
        {"a mark typed after a letter it makes none with", Heiti, Road::Typed, QStringLiteral("x"),
         QStringLiteral("\u0301"), {}, cannotGo("Heiti", QStringLiteral("x\u0301"))},
        {"a mark committed with nothing before it", Heiti, Road::InputMethod, {}, QStringLiteral("\u0301"), {},
         cannotGo("Heiti", QStringLiteral("\u25cc\u0301"))},
        {"a mark pasted with a letter the code page lacks", Heiti, Road::Pasted, {},
         QStringLiteral("\u0141\u0301"), {}, cannotGo("Heiti", QStringLiteral("\u0141\u0301"))},
        {"the separator typed into a strict field", Landnr, Road::Typed, {}, QStringLiteral("12;3"),
         QStringLiteral("123"), cannotGo("Landnúmer", QStringLiteral(";"))},
        {"a tab pasted into a strict field", Landnr, Road::Pasted, {}, QStringLiteral("12\t3"), {},
         forbidden("Landnúmer")},
        {"a strict field's own paste", Landnr, Road::Menu, {}, QStringLiteral("1Ł"), {},
         cannotGo("Landnúmer", QStringLiteral("Ł"))},
        {"a strict field's own drop", Landnr, Road::Dropped, {}, QStringLiteral("1😀"), {},
         cannotGo("Landnúmer", QStringLiteral("😀"))},
        {"an undefined byte of the code page pasted", Heiti, Road::Pasted, {}, QStringLiteral("a\u0081b"), {},
         forbidden("Heiti")},
        {"a number field's commit", Flatarmal, Road::InputMethod, {}, QStringLiteral("1Ł2"), QStringLiteral("12"),
         cannotGo("Flatarmál", QStringLiteral("Ł"))},
        {"a grid cell by its column", Grid, Road::Typed, {}, QStringLiteral("Ł"), {},
         cannotGo("Nafn", QStringLiteral("Ł"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        heiti->clear();
        landnr->clear();
        flatarmal->clear();
        tegund->setEditText(QString());
        skyring->clear();
        grid->setText(1, 1, QString());
        Field f;
        QWidget *owner = nullptr;
        switch (c.target) {
        case Heiti: f = {heiti, heiti, heiti, [this] { return heiti->text(); }, {}}; break;
        case Landnr: f = {landnr, landnr, landnr, [this] { return landnr->text(); }, {}}; break;
        case Flatarmal: f = {flatarmal, flatarmal, flatarmal, [this] { return flatarmal->text(); }, {}}; break;
        case Tegund:
            f = {tegund, tegund->lineEdit(), tegund->lineEdit(), [this] { return tegund->currentText(); }, {}};
            break;
        case Skyring:
            f = {skyring, skyring->viewport(), skyring->viewport(), [this] { return skyring->toPlainText(); }, {}};
            break;
        case Grid:
            f = {grid, grid, grid, [this] { return grid->text(1, 1); }, {}};
            grid->setActiveCell(1, 1);
            break;
        }
        owner = f.keys;
        owner->setFocus();
        QApplication::processEvents();
        if (!c.before.isEmpty())
            typeEach(f.keys, c.before, Qt::NoModifier);
        SkrifaStodulinu(QString());
        const int beeps = beepCount();
        enter(f, c.road, c.input);
        EXPECT_EQ(statusLineText(), c.told);
        EXPECT_GT(beepCount(), beeps) << "the beep stays beside the words";
        if (c.target == Grid) {
            if (QWidget *editor = QApplication::focusWidget(); editor != grid)
                QTest::keyClick(editor, Qt::Key_Escape);
        }
        EXPECT_EQ(shown(f.value()), shown(c.before + c.kept));
        if (!form.isActiveWindow()) {
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        }
    }
}

// A letter a field passes on to a grid inside another input's handling (the program's
// commit, not the input method's) is typed there as its key all the same: the closed
// cell's editor opens with the letter in it, not empty.
TEST_F(InputCharactersTest, ALetterPassedOnToAGridOpensTheClosedCellWithIt)
{
    auto *grid = new SpreadGrid(&window);
    layout->addWidget(grid);
    grid->setMaxCols(1);
    grid->setMaxRows(1);
    grid->setCellFormat(1, 1, CellFormat::text());
    auto *from = new QLineEdit(&window);
    layout->addWidget(from);
    grid->show();
    from->show();
    grid->setActiveCell(1, 1);
    from->setFocus();
    QApplication::processEvents();
    // The field passes a letter on to the grid as it takes a key.
    struct PassOn : QObject
    {
        SpreadGrid *grid;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            grid->setFocus();
            commitText(grid, QStringLiteral("Í"));
            return true;
        }
    } passOn;
    passOn.grid = grid;
    from->installEventFilter(&passOn);
    QTest::keyClick(from, Qt::Key_A);
    from->removeEventFilter(&passOn);
    QApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor";
    EXPECT_EQ(editor->text(), QStringLiteral("Í"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("Í"));
}

// A letter an input method commits to a closed cell, handed to the grid itself (as a
// field passes on what it does not take, inside the key's own handling, where the
// application's input place has typed nothing as keys), is typed as its key is: the
// grid's key filter (a window's filter of a column: capitals only, a fixed set of
// letters) meets it before any editor opens, so the letter is changed or refused as
// the key would be, and a commit of two letters types each in turn into the editor the
// first one opened: the cell ends as the same keys leave it.
TEST_F(InputCharactersTest, ALetterCommittedToAClosedCellMeetsTheColumnsFilterAsItsKeyDoes)
{
    const struct
    {
        const char *name;
        int col;
        QString input;
        QString cell; // what the keys leave in the cell
    } cases[] = {
        {"a capitals-only column", 1, QStringLiteral("á"), QStringLiteral("Á")},
        {"two letters into a capitals-only column", 1, QStringLiteral("ís"), QStringLiteral("ÍS")},
        {"a column of its own letters refuses another", 2, QStringLiteral("á"), QStringLiteral("B")},
        {"a column of its own letters takes its own", 2, QStringLiteral("c"), QStringLiteral("C")},
    };
    for (const auto &c : cases) {
        {
            SCOPED_TRACE(c.name);
            auto *grid = new SpreadGrid(&window);
            layout->addWidget(grid);
            grid->setMaxCols(2);
            grid->setMaxRows(1);
            grid->setColumnFormat(1, CellFormat::text());
            grid->setColumnFormat(2, CellFormat::text());
            grid->setText(2, 1, QStringLiteral("B"));
            // The window's filters: column 1 takes capitals, column 2 only A, B or C.
            QObject::connect(grid, &SpreadGrid::keyPress, grid, [grid](QChar *ch) {
                *ch = ch->toUpper();
                if (grid->activeCol() == 2 && !QStringLiteral("ABC").contains(*ch))
                    *ch = QChar();
            });
            auto *from = new QLineEdit(&window);
            layout->addWidget(from);
            grid->show();
            from->show();
            grid->setActiveCell(c.col, 1);
            from->setFocus();
            QApplication::processEvents();
            // The field hands the input method's text on to the grid.
            struct PassOn : QObject
            {
                SpreadGrid *grid;
                QString input;
                bool eventFilter(QObject *, QEvent *e) override
                {
                    if (e->type() != QEvent::KeyPress)
                        return false;
                    grid->setFocus();
                    commitText(grid, input);
                    return true;
                }
            } passOn;
            passOn.grid = grid;
            passOn.input = c.input;
            from->installEventFilter(&passOn);
            QTest::keyClick(from, Qt::Key_A);
            from->removeEventFilter(&passOn);
            QApplication::processEvents();
            if (QWidget *editor = QApplication::focusWidget(); editor && editor != grid && grid->isAncestorOf(editor))
                QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(grid->text(c.col, 1), c.cell);
            delete from;
            delete grid;
        }
    }
}
