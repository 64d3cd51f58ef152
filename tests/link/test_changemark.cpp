// A window's change mark, as the user makes it. Every kind of control that holds a
// value, in a frame on a page of a tab control, against every way a user puts a value
// in (typed, pasted by Ctrl+V or from the field's menu, dropped, a letter an input
// method composed, picked from a list or a calendar, the wheel, a step key, a toggle by
// click, Space or its access key): the window marked, the window beside it not. The
// program's own fill of each control marks nothing; nor does a search field, a grid's
// cell (its row is stored as it is left), or an edit the window's own load paints over.
#include "changemark.h"

#include "dateedit.h"
#include "inputedit.h"
#include "maskededit.h"
#include "numberedit.h"
#include "pickertarget.h"
#include "spreadgrid.h"
#include "typing.h"
#include "usercontrols.h"
#include "xkeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using korvall::DateEdit;
using korvall::InputEdit;
using korvall::MaskedEdit;
using korvall::NumberEdit;
using korvall::SpreadGrid;
namespace test = korvall::test;

enum class Way { Typed, Pasted, MenuPaste, Dropped, Composed, Picked, Wheel, StepKey, Click, Space, AccessKey };

const char *wayName(Way w)
{
    switch (w) {
    case Way::Typed: return "typed";
    case Way::Pasted: return "pasted";
    case Way::MenuPaste: return "pasted from the menu";
    case Way::Dropped: return "dropped";
    case Way::Composed: return "an input method's letter";
    case Way::Picked: return "picked";
    case Way::Wheel: return "the wheel";
    case Way::StepKey: return "a step key";
    case Way::Click: return "clicked";
    case Way::Space: return "Space";
    case Way::AccessKey: return "its access key";
    }
    return "?";
}

// A window as the user sees one: a tab control, its second page holding a frame with
// the control; a second window beside it.
struct Windows
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> beside = std::make_unique<QWidget>();
    QTabWidget *tabs = nullptr;
    QGroupBox *frame = nullptr;

    Windows()
    {
        auto *layout = new QVBoxLayout(window.get());
        tabs = new QTabWidget(window.get());
        layout->addWidget(tabs);
        tabs->addTab(new QWidget, QStringLiteral("Fyrsta"));
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        frame = new QGroupBox(QStringLiteral("Rammi"), page);
        new QVBoxLayout(frame);
        pageLayout->addWidget(frame);
        tabs->addTab(page, QStringLiteral("Önnur"));
        auto *besideLayout = new QVBoxLayout(beside.get());
        besideLayout->addWidget(new QLineEdit(beside.get()));
        window->resize(400, 300);
        beside->show();
        window->show();
        tabs->setCurrentIndex(1);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename W>
    W *add(W *w)
    {
        frame->layout()->addWidget(w);
        w->show();
        QApplication::processEvents();
        return w;
    }
};

struct Kind
{
    const char *name;
    std::function<QWidget *(Windows &)> make;
    QList<Way> ways;
    // The program's own fill of it.
    std::function<void(QWidget *)> fill;
    // Where keys go (a combo's or spin box's own line, or the control).
    std::function<QWidget *(QWidget *)> keys = [](QWidget *w) { return w; };
};

QWidget *viewportOf(QWidget *w)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(w);
    return area ? area->viewport() : w;
}

// The combo's list opened and an item other than the current clicked.
void pickFromList(QComboBox *combo)
{
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView *view = combo->view();
    const int row = combo->currentIndex() == 1 ? 2 : 1;
    const QRect item = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
}

void wheel(QWidget *w)
{
    const QPointF at = QRectF(w->rect()).center();
    // A number or date steps up, a list to its next item.
    const int step = qobject_cast<QAbstractSpinBox *>(w) ? 120 : -120;
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void enter(QWidget *control, QWidget *keys, Way way, Windows &ws)
{
    keys->setFocus(Qt::MouseFocusReason);
    switch (way) {
    case Way::Typed: test::typeText(keys, QStringLiteral("12")); break;
    case Way::Pasted: test::pasteText(keys, QStringLiteral("34")); break;
    case Way::MenuPaste: test::pasteTextFromMenuByClick(viewportOf(keys), QStringLiteral("56")); break;
    case Way::Dropped: test::dropTextAtStart(viewportOf(keys), QStringLiteral("78")); break;
    case Way::Composed: {
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("1"));
        QApplication::sendEvent(keys, &e);
        break;
    }
    case Way::Picked:
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            pickFromList(combo);
        } else if (auto *date = qobject_cast<DateEdit *>(control)) {
            date->showCalendar();
            QApplication::processEvents();
            ASSERT_TRUE(date->calendar());
            QTableWidget *days = date->calendar()->days();
            const QRect cell = days->visualItemRect(days->item(2, 3));
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cell.center());
        }
        break;
    case Way::Wheel: wheel(control); break;
    case Way::StepKey:
        // An option's or a list's next item is below it; a number or a date steps up.
        keys->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys, qobject_cast<QAbstractSpinBox *>(control) ? Qt::Key_Up : Qt::Key_Down);
        break;
    case Way::Click: QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2)); break;
    case Way::Space: QTest::keyClick(keys, Qt::Key_Space); break;
    case Way::AccessKey: QTest::keyClick(ws.window->windowHandle(), Qt::Key_K, Qt::AltModifier); break;
    }
    QApplication::processEvents();
}

const QList<Way> kTextWays{Way::Typed, Way::Pasted, Way::MenuPaste, Way::Dropped, Way::Composed};

QComboBox *combo(Windows &ws, bool editable)
{
    auto *c = ws.add(new QComboBox);
    c->setEditable(editable);
    c->addItems({QStringLiteral("A: Eitt"), QStringLiteral("B: Tvö"), QStringLiteral("C: Þrjú")});
    return c;
}

const Kind kKinds[] = {
    {"QLineEdit", [](Windows &ws) { return ws.add(new QLineEdit); }, kTextWays,
     [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("9")); }},
    {"InputEdit", [](Windows &ws) { return ws.add(new InputEdit); }, kTextWays,
     [](QWidget *w) { static_cast<QLineEdit *>(w)->setText(QStringLiteral("9")); }},
    {"MaskedEdit", [](Windows &ws) { return ws.add(new MaskedEdit(QStringLiteral("9999"))); }, kTextWays,
     [](QWidget *w) { static_cast<MaskedEdit *>(w)->setFieldText(QStringLiteral("9")); }},
    {"NumberEdit", [](Windows &ws) { return ws.add(new NumberEdit(NumberEdit::Integer)); }, kTextWays,
     [](QWidget *w) { static_cast<NumberEdit *>(w)->setValue(9); }},
    {"DateEdit",
     [](Windows &ws) {
         auto *d = ws.add(new DateEdit);
         d->setCalendarPopup(true);
         d->setCursorPosition(0);
         return d;
     },
     {Way::Typed, Way::Pasted, Way::Picked}, [](QWidget *w) { static_cast<DateEdit *>(w)->setValue(QStringLiteral("01022020")); }},
    {"an editable combo box", [](Windows &ws) { return combo(ws, true); }, {Way::Typed, Way::Pasted, Way::Picked},
     [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(2); },
     [](QWidget *w) { return static_cast<QWidget *>(static_cast<QComboBox *>(w)->lineEdit()); }},
    {"a combo box of fixed items", [](Windows &ws) { return combo(ws, false); },
     {Way::Picked, Way::Wheel, Way::StepKey}, [](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(2); }},
    {"a check box", [](Windows &ws) { return ws.add(new QCheckBox(QStringLiteral("&Kvöð"))); },
     {Way::Click, Way::Space, Way::AccessKey}, [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(true); }},
    {"an option of a group",
     [](Windows &ws) {
         auto *no = ws.add(new QRadioButton(QStringLiteral("Nei")));
         auto *yes = ws.add(new QRadioButton(QStringLiteral("&Kjósa")));
         no->setChecked(true);
         return yes;
     },
     {Way::Click, Way::StepKey, Way::AccessKey},
     [](QWidget *w) { static_cast<QRadioButton *>(w)->setChecked(true); },
     // The keys go to the option chosen, whose next is this one.
     [](QWidget *w) {
         for (QRadioButton *o : w->parentWidget()->findChildren<QRadioButton *>())
             if (o != w)
                 return static_cast<QWidget *>(o);
         return w;
     }},
    {"a checkable frame",
     [](Windows &ws) {
         auto *g = ws.add(new QGroupBox(QStringLiteral("&Kostur")));
         g->setCheckable(true);
         g->setChecked(false);
         return g;
     },
     {Way::Space, Way::AccessKey}, [](QWidget *w) { static_cast<QGroupBox *>(w)->setChecked(true); }},
    {"a spin box", [](Windows &ws) { return ws.add(new QSpinBox); }, {Way::Typed, Way::StepKey, Way::Wheel},
     [](QWidget *w) { static_cast<QSpinBox *>(w)->setValue(9); }},
    {"a date of Qt's", [](Windows &ws) { return ws.add(new QDateEdit(QDate(2020, 1, 1))); }, {Way::StepKey, Way::Wheel},
     [](QWidget *w) { static_cast<QDateEdit *>(w)->setDate(QDate(2021, 1, 1)); }},
    {"a plain text box", [](Windows &ws) { return ws.add(new QPlainTextEdit); }, kTextWays,
     [](QWidget *w) { static_cast<QPlainTextEdit *>(w)->setPlainText(QStringLiteral("9")); }},
    {"a rich text box", [](Windows &ws) { return ws.add(new QTextEdit); }, kTextWays,
     [](QWidget *w) { static_cast<QTextEdit *>(w)->setPlainText(QStringLiteral("9")); }},
};

} // namespace

TEST(ChangeMark, EveryKindOfControlMarksItsWindowByEveryWayTheUserPutsAValueIn)
{
    for (const Kind &kind : kKinds) {
        for (const Way way : kind.ways) {
            SCOPED_TRACE(std::string(kind.name) + " × " + wayName(way));
            Windows ws;
            QWidget *control = kind.make(ws);
            EXPECT_TRUE(korvall::marksAWindow(control));
            EXPECT_EQ(korvall::markedWindowOf(control), ws.window.get());
            ASSERT_FALSE(korvall::userChanged(ws.window.get()));
            const QString before = test::controlValue(control);
            ASSERT_NO_FATAL_FAILURE(enter(control, kind.keys(control), way, ws));
            ASSERT_NE(test::controlValue(control), before) << "the road changed nothing";
            EXPECT_TRUE(korvall::userChanged(ws.window.get()));
            EXPECT_FALSE(korvall::userChanged(ws.beside.get()));
            // The window's load or save: nothing the user changed stands.
            korvall::setUnchanged(ws.window.get());
            EXPECT_FALSE(korvall::userChanged(ws.window.get()));
        }
    }
}

TEST(ChangeMark, TheProgramsOwnFillMarksNothing)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Windows ws;
        QWidget *control = kind.make(ws);
        control->setFocus(Qt::MouseFocusReason);
        kind.fill(control);
        QApplication::processEvents();
        EXPECT_FALSE(korvall::userChanged(ws.window.get()));
    }
}

// The user's key handled, the window's load that follows it in the same turn of the
// event loop (Enter that reads a record, say) paints over it: no change of the user's
// stands; without the load, the key counts before the turn ends.
TEST(ChangeMark, AnEditIsCountedAtOnceAndTheLoadThatFollowsItTakesItBack)
{
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded after the key" : "asked at once");
        Windows ws;
        auto *text = ws.add(new QPlainTextEdit);
        text->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(text, Qt::Key_A);
        if (loaded) {
            text->setPlainText(QStringLiteral("lesið"));
            korvall::setUnchanged(ws.window.get());
        }
        EXPECT_EQ(korvall::userChanged(ws.window.get()), !loaded);
        QApplication::processEvents();
        EXPECT_EQ(korvall::userChanged(ws.window.get()), !loaded);
    }
}

// What marks nothing: a field declared to search only, a grid's cell, a read-only text,
// a list's choice that writes nothing; a pick written by another window into a field is
// the user's change (markPicked).
TEST(ChangeMark, SearchFieldsGridCellsAndReadOnlyTextsMarkNothingAPickDoes)
{
    Windows ws;
    auto *search = ws.add(new QLineEdit);
    korvall::setSearchOnly(search);
    search->setFocus(Qt::MouseFocusReason);
    test::typeText(search, QStringLiteral("Lyng"));
    auto *grid = ws.add(new SpreadGrid);
    grid->setMaxCols(1);
    grid->setMaxRows(2);
    grid->setFocus(Qt::MouseFocusReason);
    grid->setActiveCell(1, 1);
    test::typeText(grid, QStringLiteral("R"));
    test::typeText(QApplication::focusWidget(), QStringLiteral("is"));
    if (QWidget *editor = QApplication::focusWidget(); editor != grid)
        QTest::keyClick(editor, Qt::Key_Return);
    auto *shown = ws.add(new QPlainTextEdit);
    shown->setReadOnly(true);
    shown->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(shown, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("Ris"));
    EXPECT_FALSE(korvall::marksAWindow(search));
    EXPECT_FALSE(korvall::userChanged(ws.window.get()));

    auto *field = ws.add(new QLineEdit);
    field->setText(QStringLiteral("2050"));
    EXPECT_FALSE(korvall::userChanged(ws.window.get()));
    korvall::markPicked(field);
    EXPECT_TRUE(korvall::userChanged(ws.window.get()));
}

// A picker's choice written into the field it was opened for (a code from a list
// window) is the user's change of the field's window; a choice written into a label
// changes nothing the window stores.
TEST(ChangeMark, APickersChoiceMarksTheWindowOfItsField)
{
    Windows ws;
    auto *field = ws.add(new QLineEdit);
    auto *label = ws.add(new QLabel);
    EXPECT_TRUE(PickerTarget::control(label).write(QStringLiteral("Íbúð")));
    EXPECT_FALSE(korvall::userChanged(ws.window.get()));
    EXPECT_TRUE(PickerTarget::control(field).write(QStringLiteral("15")));
    EXPECT_EQ(field->text(), QStringLiteral("15"));
    EXPECT_TRUE(korvall::userChanged(ws.window.get()));
}

// The same on a real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped elsewhere): keys
// typed on the display's Icelandic keyboard, a letter its dead key composes among them,
// into a text field, a text box and a spin box (its step key) in a frame on a page:
// each marks the window, as the input method hands the letters over.
TEST(ChangeMark, KeysOfTheDisplaysKeyboardMarkTheWindowOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "keys on an X display (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    const struct
    {
        const char *name;
        std::function<QWidget *(Windows &)> make;
        std::vector<korvall::test::XKeys::Stroke> strokes;
    } cases[] = {
        {"a text field, a composed letter", [](Windows &ws) { return ws.add(new QLineEdit); },
         {{"dead_acute"}, {"a"}}},
        {"a text box", [](Windows &ws) { return ws.add(new QPlainTextEdit); }, {{"s"}}},
        {"a spin box's step key", [](Windows &ws) { return ws.add(new QSpinBox); }, {{"Up"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Windows ws;
        QWidget *control = c.make(ws);
        ASSERT_TRUE(keys->reach(ws.window.get()));
        korvall::setUnchanged(ws.window.get());
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const QString before = test::controlValue(control);
        keys->typeAtPace(c.strokes, 40);
        ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 10000));
        (void)QTest::qWaitFor([&] { return test::controlValue(control) != before; }, 2000);
        ASSERT_NE(test::controlValue(control), before) << "nothing typed";
        EXPECT_TRUE(korvall::userChanged(ws.window.get()));
        EXPECT_FALSE(korvall::userChanged(ws.beside.get()));
    }
}
