// A number field takes only its form, whichever road a character comes by: typed,
// pasted (Ctrl+V or the context menu), dropped or committed by an input method. Every
// character the register's code page carries is tried in each form of field the
// windows build (a whole number, one that takes a sign, a number with decimals, a mask
// of digits, a key of digits and literals): what has no place is refused as it comes
// and told by the field's name, a paste or a drop that holds it refused whole; a value
// in the field's form goes in as it stands.
#include "ansi.h"
#include "cellformat.h"
#include "inputcharacters.h"
#include "maskededit.h"
#include "messages.h"
#include "fieldform.h"
#include "numberedit.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace korvall;

namespace {

enum class EntryRoad { Typed, Pasted, Menu, Dropped, Committed };

const char *entryRoadName(EntryRoad r)
{
    switch (r) {
    case EntryRoad::Typed: return "typed";
    case EntryRoad::Pasted: return "pasted";
    case EntryRoad::Menu: return "menu paste";
    case EntryRoad::Dropped: return "dropped";
    case EntryRoad::Committed: return "committed";
    }
    return "?";
}

// A form of number field as a window builds it, and what it takes, said apart from the
// field's own code: which character has a place after "1", what the field is told to
// take, a value in its form entered whole and what the field then holds.
struct NumberForm
{
    const char *name;
    std::function<InputEdit *(QWidget *)> make;
    std::function<bool(QChar)> placeAfterADigit;
    QString takes;
    QString valid;
    QString validHeld;
    std::function<QString(InputEdit *)> held;
};

QString shownText(InputEdit *e) { return e->text(); }
QString typedCharacters(InputEdit *e) { return e->unformattedText(); }
bool plainDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// A whole number takes "." between its thousands ("1.2" may still become "1.200").
bool digitOrGrouping(QChar c) { return plainDigit(c) || c == u'.'; }

const NumberForm numberForms[] = {
    {"a whole number",
     [](QWidget *p) { return new NumberEdit(NumberEdit::Integer, p); }, digitOrGrouping, QStringLiteral("heila tölu"),
     QStringLiteral("120"), QStringLiteral("120"), shownText},
    {"a whole number with a sign",
     [](QWidget *p) {
         auto *e = new NumberEdit(NumberEdit::Integer, p);
         e->setRange(-9000, 9000);
         return e;
     },
     digitOrGrouping, QStringLiteral("heila tölu"), QStringLiteral("-120"), QStringLiteral("-120"), shownText},
    // A decimal edit keeps its text as typed (one with fixed decimals shows them all once
    // it is left, as the context menu leaves it).
    {"a number with the decimals typed",
     [](QWidget *p) {
         auto *e = new NumberEdit(p);
         makeFigure(e, Figure::Sum);
         return e;
     },
     [](QChar c) { return plainDigit(c) || c == u',' || c == u'.'; }, QStringLiteral("tölu"),
     QStringLiteral("-12,5"), QStringLiteral("-12,5"), shownText},
    {"a mask of four digits", [](QWidget *p) { return new MaskedEdit(QStringLiteral("9999"), p); }, plainDigit,
     QStringLiteral("tölustaf"), QStringLiteral("1987"), QStringLiteral("1987"), typedCharacters},
    {"a key of digits and a literal", [](QWidget *p) { return new MaskedEdit(QStringLiteral("9999-99"), p); }, plainDigit,
     QStringLiteral("tölustaf"), QStringLiteral("9100-00"), QStringLiteral("910000"), typedCharacters},
};

// Every character the register's code page carries that no rule of its own refuses in
// an input field (";" and the control characters are told by that rule).
QList<QChar> carriedCharacters()
{
    QList<QChar> out;
    for (char16_t u = 0x20; u < 0xFFFF; ++u)
        if (isAnsiChar(u) && !refusedInField(u))
            out << QChar(u);
    return out;
}

void keyInto(QWidget *w, const QString &text)
{
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, text, Qt::NoModifier);
}

// Let go at the field's start, where a masked field's input begins.
void dropAtFieldStart(QWidget *w, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at(3, w->height() / 2.0);
    QDragEnterEvent enterInto(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enterInto);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

void enterInto(InputEdit *e, EntryRoad road, const QString &text)
{
    switch (road) {
    case EntryRoad::Typed:
        for (const QChar c : text)
            keyInto(e, QString(c));
        break;
    case EntryRoad::Pasted: korvall::test::pasteText(e, text); break;
    case EntryRoad::Menu: korvall::test::pasteTextFromMenu(e, text); break;
    case EntryRoad::Dropped: dropAtFieldStart(e, text); break;
    case EntryRoad::Committed: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(e, &commit);
        break;
    }
    }
    QApplication::processEvents();
}

const EntryRoad entryRoads[] = {EntryRoad::Typed, EntryRoad::Pasted, EntryRoad::Menu, EntryRoad::Dropped, EntryRoad::Committed};

class NumberFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 60);
        auto *label = new QLabel(QStringLiteral("Fjöldi"), &window);
        label->setGeometry(5, 10, 80, 20);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A new field of the form beside the label "Fjöldi", with the keyboard.
    std::unique_ptr<InputEdit> field(const NumberForm &form)
    {
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        std::unique_ptr<InputEdit> e(form.make(&window));
        e->setGeometry(90, 8, 150, 22);
        e->show();
        e->setFocus();
        QApplication::processEvents();
        return e;
    }

    QWidget window;
};

QString toldOutOfForm(const QString &takes, QChar c)
{
    return QStringLiteral("Reitur „Fjöldi“ tekur aðeins ") + takes + QStringLiteral(", ekki „") + QString(c)
        + QStringLiteral("“");
}

} // namespace

// "1", the character and "2" by each road into each form: a character with no place is
// left out when typed or committed (as its keys), and a paste or a drop holding it is
// refused whole; either is heard and told once, by the field and the character.
TEST_F(NumberFields, EachFormTakesOnlyItsCharactersByEveryRoad)
{
    const QList<QChar> characters = carriedCharacters();
    ASSERT_GT(characters.size(), 200);
    for (const NumberForm &form : numberForms) {
        for (const EntryRoad road : entryRoads) {
            int wrong = 0;
            for (const QChar c : characters) {
                const std::unique_ptr<InputEdit> e = field(form);
                const QString input = QStringLiteral("1") + c + QStringLiteral("2");
                const bool placed = form.placeAfterADigit(c);
                const bool byKeys = road == EntryRoad::Typed || road == EntryRoad::Committed;
                const QString held = placed ? input : byKeys ? QStringLiteral("12") : QString();
                SkrifaStodulinu(QString());
                const int beeps = beepCount();
                enterInto(e.get(), road, input);
                const auto *masked = qobject_cast<const MaskedEdit *>(e.get());
                const QString expectedHeld = masked ? cell::maskStrip(masked->mask(), held) : held;
                const bool ok = form.held(e.get()) == expectedHeld
                    && statusLineText() == (placed ? QString() : toldOutOfForm(form.takes, c))
                    && (beepCount() > beeps) == !placed;
                EXPECT_TRUE(ok) << form.name << ", " << entryRoadName(road) << ", U+" << std::hex << int(c.unicode())
                                << ": holds \"" << form.held(e.get()).toStdString() << "\", toldOutOfForm \""
                                << statusLineText().toStdString() << "\"";
                // One failing form and road names a few characters, not every one.
                if (!ok && ++wrong > 3)
                    break;
            }
        }
    }
}

// A value in the field's form goes in as it stands by every road, and stays as entered.
TEST_F(NumberFields, AValueInTheFieldsFormGoesInAsItStands)
{
    for (const NumberForm &form : numberForms) {
        for (const EntryRoad road : entryRoads) {
            SCOPED_TRACE(std::string(form.name) + ", " + entryRoadName(road));
            const std::unique_ptr<InputEdit> e = field(form);
            SkrifaStodulinu(QString());
            const int beeps = beepCount();
            enterInto(e.get(), road, form.valid);
            EXPECT_EQ(form.held(e.get()), form.validHeld);
            EXPECT_EQ(statusLineText(), QString());
            EXPECT_EQ(beepCount(), beeps);
        }
    }
}

// What a field cannot hold is refused as it comes: a sign where the field takes none or
// not first, a decimal too many, a digit past the field's greatest value, a character
// past a mask's end; told with what the field takes.
TEST_F(NumberFields, AValueTheFieldCannotHoldIsRefusedAsItComes)
{
    const auto whole = [](QWidget *p) { return new NumberEdit(NumberEdit::Integer, p); };
    const auto signedWhole = [](QWidget *p) {
        auto *e = new NumberEdit(NumberEdit::Integer, p);
        e->setRange(-9000, 9000);
        return e;
    };
    const auto twoDecimals = [](QWidget *p) {
        auto *e = new NumberEdit(NumberEdit::Double, p);
        e->setDecimals(2);
        return e;
    };
    const auto year = [](QWidget *p) { return new MaskedEdit(QStringLiteral("9999"), p); };
    const struct
    {
        const char *name;
        std::function<InputEdit *(QWidget *)> make;
        EntryRoad road;
        QString input;
        QString held;
        QString toldOutOfForm;
    } cases[] = {
        {"a sign where the field takes none", whole, EntryRoad::Typed, QStringLiteral("-5"), QStringLiteral("5"),
         toldOutOfForm(QStringLiteral("heila tölu"), u'-')},
        {"a sign after a plainDigit", signedWhole, EntryRoad::Typed, QStringLiteral("5-"), QStringLiteral("5"),
         toldOutOfForm(QStringLiteral("heila tölu"), u'-')},
        {"a second sign", signedWhole, EntryRoad::Typed, QStringLiteral("--5"), QStringLiteral("-5"),
         toldOutOfForm(QStringLiteral("heila tölu"), u'-')},
        {"a decimal too many", twoDecimals, EntryRoad::Typed, QStringLiteral("1,234"), QStringLiteral("1,23"),
         toldOutOfForm(QStringLiteral("tölu með 2 aukastöfum"), u'4')},
        {"a second decimal sign", twoDecimals, EntryRoad::Typed, QStringLiteral("1,2.3"), QStringLiteral("1,23"),
         toldOutOfForm(QStringLiteral("tölu með 2 aukastöfum"), u'.')},
        {"a plainDigit past the greatest value", signedWhole, EntryRoad::Typed, QStringLiteral("90001"), QStringLiteral("9000"),
         toldOutOfForm(QStringLiteral("heila tölu frá -9000 til 9000"), u'1')},
        {"a paste past the greatest value", whole, EntryRoad::Pasted, QStringLiteral("21474836470"), QString(),
         toldOutOfForm(QStringLiteral("heila tölu frá 0 til 2147483647"), u'0')},
        {"a plainDigit past a mask's end", year, EntryRoad::Typed, QStringLiteral("19870"), QStringLiteral("1987"),
         toldOutOfForm(QStringLiteral("4 tákn"), u'0')},
        {"a paste past a mask's end", year, EntryRoad::Pasted, QStringLiteral("19870"), QString(),
         toldOutOfForm(QStringLiteral("4 tákn"), u'0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const NumberForm form{c.name, c.make, plainDigit, {}, {}, {}, typedCharacters};
        const std::unique_ptr<InputEdit> e = field(form);
        SkrifaStodulinu(QString());
        enterInto(e.get(), c.road, c.input);
        EXPECT_EQ(e->unformattedText().isEmpty() ? e->text() : e->text(), c.held);
        EXPECT_EQ(statusLineText(), c.toldOutOfForm);
    }
}

// A value loaded out of the field's form (a letter the register holds) is mended by
// typing: the field takes its digits as they come and goes on refusing letters.
TEST_F(NumberFields, AValueLoadedOutOfFormIsMendedByTyping)
{
    const NumberForm &whole = numberForms[0];
    const std::unique_ptr<InputEdit> e = field(whole);
    e->setText(QStringLiteral("2x"));
    e->setCursorPosition(1);
    SkrifaStodulinu(QString());
    enterInto(e.get(), EntryRoad::Typed, QStringLiteral("5y"));
    EXPECT_EQ(e->text(), QStringLiteral("25x"));
    EXPECT_EQ(statusLineText(), toldOutOfForm(QStringLiteral("heila tölu"), u'y'));
    e->setCursorPosition(3);
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("25"));
}

// A number typed as Icelanders write it is kept as typed and read so; one the field
// cannot hold keeps the focus when the user leaves, and its cause is told.
TEST_F(NumberFields, ANumberIsReadAsTypedOrItsCauseToldWhenTheFieldIsLeft)
{
    auto *next = new QLineEdit(&window);
    next->setGeometry(90, 34, 150, 22);
    next->show();
    const struct
    {
        FieldForm form;
        const char *typed;
        double value; // when kept
        const char *told; // empty: the field is left
    } cases[] = {
        {FieldForm::number(2, 0, 1e8), "1.234,5", 1234.5, ""},
        {FieldForm::whole(0, 1e9), "12.500.000", 12500000, ""},
        {FieldForm::number(2, 0, 1e8), "1.234", 1234, ""},
        {FieldForm::share(), "1.234", 1.234, ""},
        {FieldForm::number(2, 0, 1e8), ",5", 0.5, ""},
        {FieldForm::sum(), "-0,5", -0.5, ""},
        {FieldForm::sum(), "1.234", 0, "Reitur „Fjöldi“: „1.234“ getur verið 1234 eða 1,234: skrifaðu „1234“ eða „1,234“"},
        {FieldForm::sum(), "1,", 0, "Reitur „Fjöldi“ tekur aðeins tölu, ekki „1,“"},
        {FieldForm::sum(), "-", 0, "Reitur „Fjöldi“ tekur aðeins tölu, ekki „-“"},
        {FieldForm::whole(0, 1e9), "1.23", 0, "Reitur „Fjöldi“ tekur aðeins heila tölu, ekki „1.23“"},
    };
    for (const auto &c : cases) {
        auto *e = new NumberEdit(&window);
        e->setForm(c.form);
        e->setGeometry(90, 8, 150, 22);
        e->show();
        e->setFocus();
        QApplication::processEvents();
        enterInto(e, EntryRoad::Typed, QString::fromUtf8(c.typed));
        SkrifaStodulinu(QString());
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        const bool left = QString::fromUtf8(c.told).isEmpty();
        EXPECT_EQ(statusLineText().toStdString(), std::string(c.told)) << c.typed;
        EXPECT_EQ(e->hasFocus(), !left) << c.typed;
        if (left) {
            EXPECT_DOUBLE_EQ(e->value(), c.value) << c.typed;
        }
        delete e;
    }
}

// A popup of the program's (the field's own menu) or another window taking the
// activation leaves the field's value and its selection as they were: a key typed when
// the field has the keyboard again types over the selected value, whatever the form.
TEST_F(NumberFields, APopupOrAnotherWindowLeavesTheSelectionForTheKeysAfter)
{
    const FieldForm forms[] = {FieldForm::whole(0, 999), FieldForm::number(2, 0, 1e8), FieldForm::sum(),
                               FieldForm::share()};
    for (const FieldForm &form : forms) {
        for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
            SCOPED_TRACE(form.description().toStdString() + (reason == Qt::PopupFocusReason ? ", a popup" : ", a window"));
            auto e = std::make_unique<NumberEdit>(&window);
            e->setForm(form);
            e->setGeometry(90, 8, 150, 22);
            e->show();
            e->setFocus();
            e->setText(QStringLiteral("310"));
            e->selectAll();
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(e.get(), &out);
            QFocusEvent in(QEvent::FocusIn, reason);
            QApplication::sendEvent(e.get(), &in);
            EXPECT_EQ(e->selectedText().toStdString(), e->text().toStdString());
            QTest::keyClick(e.get(), Qt::Key_3);
            EXPECT_EQ(e->text().toStdString(), "3");
        }
    }
}
