#pragma once
// Controls, columns and windows fitted to what they show in the program's fonts. The
// windows' widths were drawn for another font; these rules make sure a key, a label,
// a button or a date is never cut where the window has the room for it.
#include <QString>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace korvall {

// No column is widened past this for one text: a stray long value is cut (or scrolls)
// instead.
inline constexpr int kWidestFitColumn = 600;

// Keeps every shown column of the view at least as wide as its heading and its widest
// key cell (one word with a digit: numbers, land and property numbers, ID numbers,
// dates, shares) after each fill, and for the program's grids after each width the
// window gives a column; a column is only ever widened, never hidden or narrowed, and
// the view scrolls where the columns outgrow it. A column of free texts (names,
// places) is widened to its widest text as far as the view has room beside its
// columns (in a grid whose texts run on into empty cells too), and wholly where the
// columns outgrow the view already; a text still cut shows whole as its cell's
// tooltip. A grid's head of several lines widens its column until the head breaks
// into no more lines than it has. Called again, it measures the view afresh (after
// the window has set its columns' widths itself). Once per view.
void fitKeyColumns(QAbstractItemView *view);

// The width a combo box needs to show its widest item (and its text) whole, at most
// widest pixels.
int comboFitWidth(const QComboBox *combo, int widest = 400);

// Widens each label, check box, option button, push button, combo box and date or text field that
// the window places by fixed geometry and that is narrower than its text (a date field:
// its full date form), as far as the room up to the next control on its line or its
// container's edge allows; a right-aligned label grows to the left, and so does a push
// button that has no more room on its right.
void fitControlsToText(QWidget *window);

// Grows the window (its workspace frame when it has one) until every button it shows is
// wholly inside it and its containers, within the workspace or the screen.
void fitWindowToButtons(QWidget *window);

// Applies the three rules above to every window when it is shown (top-level windows
// and the windows inside workspace frames). Once, at start.
void installContentFit();

// The text a field shows at its widest: a date field's full date form, otherwise its
// text. Empty for other widgets.
QString fieldFitText(const QWidget *field);

// Whether w is a part of a composite control inside window (a combo's or spin box's own
// field, a view's editor, a tab bar's button): such a part is fitted with its control,
// not by itself.
bool insideComposite(const QWidget *w, const QWidget *window);

// A caption as shown: its mnemonic marks gone, a doubled "&&" shown as one "&".
QString withoutMnemonic(QString text);

} // namespace korvall
