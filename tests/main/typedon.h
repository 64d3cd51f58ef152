#pragma once
// The fields that read from the server as they are typed (on each change, or at a given
// character), typed through the window system at a user's pace while the server holds
// those reads: a word, then Tab (or Shift+Tab) and more keys where it takes the
// keyboard. Each row sets its window up against its own fake server, types, and then
// saves as the user does.
#include "userpace.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;

namespace korvall::fake {
class FakeServer;
}

namespace typedon {

struct Outcome
{
    bool handedOver = false; // every key reached the program
    QString word;            // the field's text after the typing
    QString next;            // the control the keyboard went on to
    QString more;            // its text, or a list's current item
    bool toldNotTaken = false; // the status line said input was not taken
    QStringList saved;       // what the save sent ("code<TAB>flag<TAB>payload")
};

// What the user types: word into field, then the keys of on, then more.
struct Typing
{
    QLineEdit *field;
    QString word;
    QString more;
    QList<Qt::Key> on = {Qt::Key_Tab};
};

// Types t, 80 ms between keys, while the server holds each request of reads hold ms,
// and tells what it left.
Outcome typeOn(korvall::fake::FakeServer &server, const QList<int> &reads, int hold, const Typing &t);
// The same for what the user makes step by step, from field (which has the keyboard
// first): keys, clicks, modifiers held.
Outcome makeOn(korvall::fake::FakeServer &server, const QList<int> &reads, int hold, QLineEdit *field,
               std::vector<korvall::test::UserAtPace::Step> steps);

// A row's window fixture set up, typed on and saved by type, and taken down.
template <typename Window, typename Type>
Outcome inWindow(Type type)
{
    Window w;
    w.SetUp();
    const Outcome out = type(w);
    w.TearDown();
    return out;
}

// The usage code of the valuation unit (171 on each change), then its text.
Outcome usageCode(int hold);
// The valuation unit's type (315 on each change), then back to the building share.
Outcome unitType(int hold);
// What is made while the unit's usage code reads (171) or its type does (315):
// "3", a click into the type, "12";
Outcome usageCodeThenClickOnType(int hold);
// "320", Enter (a move to the text), "40";
Outcome usageCodeThenEnter(int hold);
// "320", Tab, "Sumarhús" typed with the Shift key for its capital;
Outcome usageCodeThenShifted(int hold);
// the type "12", Shift+Tab with the Shift key pressed and let go, "40";
Outcome unitTypeThenShiftTab(int hold);
// "320", Tab, "a", "@" typed with AltGr, "b";
Outcome usageCodeThenAltGr(int hold);
// "320", Tab, "ab", Alt+Q (no control's letter), "c".
Outcome usageCodeThenAltLetter(int hold);
// The parcel form's location key (200, 851, 852 at its 7th character), then the plot.
Outcome locationKey(int hold);
// The same with Enter after the key (a move to the plot, as Tab is).
Outcome locationKeyThenEnter(int hold);
// The move window's target (520, 882, 109, 706 at its 6th; the lists as it is left),
// then past "..", the next part chosen in its list with Down.
Outcome moveTarget(int hold);
// The same, the part chosen by typing its number in the list.
Outcome movePartByNumber(int hold);
// The unit-linking window's target (882, 520, 730, 729, 706, 538 at its 6th), then
// past ".." and the names, a unit chosen in its list with Down, Down.
Outcome linkTarget(int hold);
// The send-on window's origin, then past "..", its recipient (291 from the third digit on).
Outcome sendOnUsers(int hold);

} // namespace typedon
