// The valuation unit's usage code and type, each read as it changes.
#include "typedon.h"

#include "valuationunitfixture.h"

#include <QLineEdit>

#include <vector>

namespace {

// Lets the valuation unit's fixture be driven outside a test case: TestBody is empty, and SetUp,
// TearDown and server are made public for inWindow and the functions below. make plays steps built
// by the caller, type plays a plain Typing; both then save with OkCMD.
class UnitWindow : public valuationunit::ValuationUnit
{
public:
    void TestBody() override {}
    using ValuationUnit::SetUp;
    using ValuationUnit::TearDown;
    using ValuationUnit::server;
    // A field of the open window by its name.
    QLineEdit *field(const char *name) const { return c<QLineEdit>(name); }

    // What the user makes from field, step by step: steps builds it on the open window.
    typedon::Outcome make(int hold, int read, const char *field,
                          const std::function<std::vector<korvall::test::UserAtPace::Step>(UnitWindow &)> &steps)
    {
        typedon::Outcome out;
        if (!open())
            return out;
        // The steps are built only now, after open has succeeded, because they hold pointers to
        // the window's fields.
        out = typedon::makeOn(server, {read}, hold, c<QLineEdit>(field), steps(*this));
        // What the typing read is dropped from the log, so that saved shows only the 576 sent by
        // the click on OkCMD.
        server.clearLog();
        click("OkCMD");
        out.saved = sent({576});
        return out;
    }

    typedon::Outcome type(int hold, int read, const char *field, const typedon::Typing &t)
    {
        typedon::Outcome out;
        if (!open())
            return out;
        // The caller cannot know the field before the window is open and passes nullptr in its
        // place. The copy gets the real one, looked up by name.
        typedon::Typing typing = t;
        typing.field = c<QLineEdit>(field);
        out = typedon::typeOn(server, {read}, hold, typing);
        server.clearLog();
        click("OkCMD");
        out.saved = sent({576});
        return out;
    }
};

} // namespace

namespace typedon {

Outcome usageCode(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        // The code is read on each change, so "3" and "32" are asked for on the way; the reply set
        // here belongs to the finished "320".
        w.server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
        return w.type(hold, 171, "NotKodi", {nullptr, QStringLiteral("320"), QStringLiteral("Sumarhús")});
    });
}

Outcome unitType(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        // Key_Backtab takes the place of the default Tab, so the keyboard goes backwards from the
        // type and "40" is typed there.
        return w.type(hold, 315, "GjaldFl", {nullptr, QStringLiteral("12"), QStringLiteral("40"), {Qt::Key_Backtab}});
    });
}

namespace {

using Steps = std::vector<korvall::test::UserAtPace::Step>;

// Joins two step lists in order, so a row reads as the sequence the user makes. Both come by
// value: temporaries are moved in, while a named list such as shiftTab is copied and stays whole.
Steps operator+(Steps a, Steps b)
{
    for (auto &s : b)
        a.push_back(std::move(s));
    return a;
}

// A single key as a list of one step, so that it can be joined to others with +. It comes at the
// 80 ms pace used for typing.
Steps key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {{80, [w, k, m] { korvall::test::windowKey(w, k, m); }}};
}

} // namespace

Outcome usageCodeThenClickOnType(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        w.server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
        // Quick enough that all of it is made while the read of "3" waits.
        return w.make(hold, 171, "NotKodi", [](UnitWindow &u) {
            QWidget *code = u.field("NotKodi");
            // All the typing is given the code field, even "12", which is made after the click on
            // GjaldFl. Where those two characters land is what word, next and more in the Outcome
            // tell.
            return korvall::test::typedAtPace(code, QStringLiteral("3"), 40)
                + korvall::test::clickAtPace(u.field("GjaldFl"), 40)
                + korvall::test::typedAtPace(code, QStringLiteral("12"), 40);
        });
    });
}

Outcome usageCodeThenEnter(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        w.server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
        return w.type(hold, 171, "NotKodi", {nullptr, QStringLiteral("320"), QStringLiteral("40"), {Qt::Key_Return}});
    });
}

Outcome unitTypeThenShiftTab(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        return w.make(hold, 315, "GjaldFl", [](UnitWindow &u) {
            QWidget *type = u.field("GjaldFl");
            // Modifier keys are handed to the native window, not to a widget. windowHandle is null
            // until that window has been created, so this relies on make having opened it first.
            QWindow *window = type->window()->windowHandle();
            // Shift goes down, Backtab comes while it is held, and Shift is let go, each as an
            // input of its own. The modifier's press and release thus also fall in the time the
            // read of the type may be waiting.
            const Steps shiftTab{
                {80, [window] { korvall::test::handModifier(window, Qt::Key_Shift, Qt::ShiftModifier, true); }},
                {40, [type] { korvall::test::windowKey(type, Qt::Key_Backtab, Qt::ShiftModifier); }},
                {40, [window] { korvall::test::handModifier(window, Qt::Key_Shift, Qt::ShiftModifier, false); }},
            };
            return korvall::test::typedAtPace(type, QStringLiteral("12"), 80) + shiftTab
                + korvall::test::typedAtPace(type, QStringLiteral("40"), 80);
        });
    });
}

// "320" typed into the usage code (its text read as it changes), Tab, and then what
// then makes from there.
Outcome usageCodeTabThen(int hold, Steps (*then)(QWidget *keyboard))
{
    // then is a plain function pointer, so the lambdas passed below can capture nothing; what they
    // need comes in as keyboard. It is called while the steps are being built, before any key is
    // played, and the widget it gets is still the code field.
    return inWindow<UnitWindow>([hold, then](UnitWindow &w) {
        w.server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
        return w.make(hold, 171, "NotKodi", [then](UnitWindow &u) {
            QWidget *code = u.field("NotKodi");
            return korvall::test::typedAtPace(code, QStringLiteral("320"), 80) + key(code, Qt::Key_Tab) + then(code);
        });
    });
}

Outcome usageCodeThenShifted(int hold)
{
    return usageCodeTabThen(hold, [](QWidget *keyboard) {
        return korvall::test::typedWithShift(keyboard, QStringLiteral("Sumarhús"), 80);
    });
}

Outcome usageCodeThenAltGr(int hold)
{
    return usageCodeTabThen(hold, [](QWidget *keyboard) {
        // The plain letters on either side show in the Outcome whether "@" kept its place between
        // them.
        return korvall::test::typedAtPace(keyboard, QStringLiteral("a"), 80)
            + korvall::test::typedWithAltGr(keyboard, Qt::Key_At, QStringLiteral("@"), 80)
            + korvall::test::typedAtPace(keyboard, QStringLiteral("b"), 80);
    });
}

Outcome usageCodeThenAltLetter(int hold)
{
    return usageCodeTabThen(hold, [](QWidget *keyboard) {
        // The event carries the text "q" along with the Alt modifier, so a q between "ab" and "c"
        // in the Outcome would mean it was typed as a letter.
        const Steps altQ{{80, [keyboard] {
                              korvall::test::handKey(korvall::test::keyboardWindow(keyboard), Qt::Key_Q,
                                                     QStringLiteral("q"), Qt::AltModifier);
                          }}};
        return korvall::test::typedAtPace(keyboard, QStringLiteral("ab"), 80) + altQ
            + korvall::test::typedAtPace(keyboard, QStringLiteral("c"), 80);
    });
}

} // namespace typedon
