#pragma once
// Words typed into a closed cell of a grid on the Icelandic keyboard of a real X display
// (XTEST, as a user types at 40–120 ms a key), each held against the same word typed as
// plain keys (a key press carrying each character): what the row stores as it is left,
// what the cell shows and what the status line says must be the same; a letter the
// column's filter or mask refuses is refused the same way; nothing is told about a wait,
// for nothing waited while the word was typed. The first letter is the one that opens the
// closed cell: each letter the dead acute composes (and the same letter in the middle of
// the word and last), each letter of a key of its own, a plain letter.
//
//     GridWords words(server, keys.get());
//     words.expectEachLandsAsTyped({{"Hæðir: a new floor's name", readyFloor, 2, 3}});
#include "fakeserver.h"
#include "xkeys.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <random>
#include <vector>

namespace korvall {
class SpreadGrid;
}

namespace korvall::test {

// A word's first letter and the strokes the Icelandic keyboard types it with.
struct FirstLetter
{
    QString letter;
    std::vector<XKeys::Stroke> strokes;
};
// Í Á Ú É Ó Ý (the dead acute, then the letter with Shift), Æ Ð Þ Ö (their own keys with
// Shift) and a plain S.
const std::vector<FirstLetter> &icelandicFirstLetters();
// The rest of the word typed after a first letter: a letter the dead acute composes again
// in the middle and last ("Íbíðí"), else "búð".
QString restOfTheWord(const FirstLetter &first);
// The strokes that type text (small letters, digits, blanks) on the Icelandic keyboard: a
// vowel with an acute after the dead acute, ð þ æ ö on their own keys.
std::vector<XKeys::Stroke> icelandicStrokes(const QString &text);

// A cell of a grid that takes typing.
struct WordCell
{
    std::string name;
    // Makes the cell ready as the user finds it: its row as it stood (the cell's own text
    // put back), the cell current and closed, the grid with the keyboard. The grid, or null.
    std::function<SpreadGrid *()> ready;
    // The keys after the word: Tab out of the cell, then a key that leaves the row,
    // storing it.
    std::vector<Qt::Key> leave = {Qt::Key_Tab, Qt::Key_Up};
};

// The cell (col, row) of the grid grid() finds (opening its window as the user opens it,
// or null), its text put back to before, the grid with the keyboard, the status line
// blank; Tab, then leave, take the word in and leave the row.
WordCell gridCell(std::string name, std::function<SpreadGrid *()> grid, int col, int row, const QString &before,
                  Qt::Key leave = Qt::Key_Up);

// What typing a word left: the requests sent from its first key to the row's store, the
// cell's text, the status line's words.
struct WordLeft
{
    QStringList sent;
    QString cell;
    QStringList told;
};

// The grid has a shown cell the user can type text into: it is no list and in reach (on
// its window or a tab, not in a hidden panel), the cell is not locked, and its kind takes
// text (no check box, button, picture or caption).
bool takesText(const SpreadGrid &grid);

// Fails for each grid of the cells' window that takes typing and has no cell among cells:
// a grid added later is typed into too, or the test says so.
void expectEveryGridAmong(const std::vector<WordCell> &cells);

// Every grid of the cells' window that takes typing is among the cells, and each word
// lands as typed: on the display's keyboard when onTheDisplay (skipped where there is
// none), else as the input method commits its composed letters.
void expectEachWordLands(fake::FakeServer &server, const std::vector<WordCell> &cells, bool onTheDisplay);

class GridWords
{
public:
    // keys: the display's keyboard; null types the composed letters as the input method
    // hands them over (offscreen: its commit, at once).
    GridWords(fake::FakeServer &server, XKeys *keys);

    // Each cell, each first letter: the word typed on the display's keyboard (or as the
    // input method commits its composed letters), then as plain keys; a failure lists each
    // word that landed otherwise.
    void expectEachLandsAsTyped(const std::vector<WordCell> &cells, unsigned seed = 1);

    // The word (first letter, then the rest: a dead acute before a vowel that takes one)
    // and the cell's leaving keys, typed on the display's keyboard at 40–120 ms a key.
    WordLeft onTheDisplay(const WordCell &cell, const FirstLetter &first, const QString &rest, std::mt19937 &random);
    // The same with each letter a dead key composes committed by the input method, each
    // other character a key.
    WordLeft committed(const WordCell &cell, const QString &word);
    // The same as plain keys handed to the widget with the keyboard.
    WordLeft withPlainKeys(const WordCell &cell, const QString &word);

private:
    WordLeft left(SpreadGrid *grid, int col, int row) const;
    // The cell made ready, what typed types, the keys of the row's leaving after it (sent
    // here, or leaveByKeys false: typed types them too); what it left.
    WordLeft typedWith(const WordCell &cell, const std::function<void()> &typed, bool leaveByKeys = true);

    fake::FakeServer &m_server;
    XKeys *m_keys;
    QStringList m_told;
};

} // namespace korvall::test
