#pragma once
// What a grid cell holds and how it shows it: the cell kinds of the spreadsheet grid
// and the rules that turn a stored value into the shown text and typed text back
// into a value. Shared by the grid model, its delegate and the printout.
#include "fieldform.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <Qt>

namespace korvall {

enum class CellKind : quint8 {
    Text,       // free text, up to maxLength characters (0 = no limit)
    Integer,    // whole number in [minimum, maximum]
    Number,     // fixed decimals, [minimum, maximum], the user's decimal sign
    Date,       // value "mmddyyyy", shown "dd" sign "mm" sign "yyyy"; empty allowed
    Masked,     // picture mask: 9 digit, X any character but ";", U letter (upper case), other = literal
    Combo,      // fixed list; the text is the chosen item's text
    Check,      // value "1" ticked, "0" or "" clear
    Button,     // push button showing buttonText; value "1" while pressed
    Picture,    // the value is the key of an icon set on the grid (status icons)
    StaticText, // shown text only; never edited (head cells, captions)
};

// One cell kind with its settings. Columns share one format; a cell may carry its own.
struct CellFormat
{
    CellKind kind = CellKind::Text;
    int maxLength = 0;          // Text: 0 = no limit
    int decimals = 0;           // Number
    double minimum = -1e15;     // Integer, Number
    double maximum = 1e15;
    bool thousands = false;     // Number: group with thousandsSign
    QChar decimalSign = u',';   // Number: the user's decimal sign (gDecSign)
    QChar thousandsSign = u'.'; // Number: the user's separator (gDecSep)
    QChar dateSign = u'.';      // Date: the user's date sign (gDateSign)
    QString minDate = QStringLiteral("01011900"); // Date, "mmddyyyy"
    QString maxDate = QStringLiteral("12312100");
    QString mask;               // Masked
    QStringList items;          // Combo
    bool comboEditable = false; // Combo: typing allowed besides the list
    QString buttonText;         // Button
    bool upperCase = false;     // Text: typed letters become upper case
    bool alphanumericOnly = false; // Text: letters and digits only
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool shadow = false;        // StaticText: drawn in the grid's shadow colour

    bool operator==(const CellFormat &o) const;

    static CellFormat text(int maxLength = 0);
    static CellFormat integer(double minimum, double maximum);
    static CellFormat number(int decimals, double minimum, double maximum, bool thousands = false);
    static CellFormat date();
    static CellFormat masked(const QString &mask);
    static CellFormat combo(const QStringList &items);
    static CellFormat check();
    static CellFormat button(const QString &caption);
    static CellFormat picture();
    static CellFormat staticText();
};

// The one way a decimal number is shown to the user, the Icelandic one: a decimal
// comma, `decimals` places (rounded) and, when asked, "." between the thousands.
QString shownNumber(double value, int decimals, bool thousands = false);
// A number as the server or a user wrote it ("180.4", "180,4", "-3") shown so, its
// digits as they stand; blanks around it go. A text that is no plain number (a date,
// grouped figures, words) stays as it is.
QString shownNumber(const QString &number);

// The form a number cell's typed text is read in (readTypedNumber): its kind, decimals
// and range ("1.234" is a thousand only where the cell holds one); "." the decimal sign
// of what it reads. Without the range: the form a text being typed is judged by (the
// range is the cell's to judge when it is left).
FieldForm typedNumberForm(const CellFormat &f, bool withRange = true);

namespace cell {

// The text the cell shows for a stored value (numbers with the decimal sign, dates with
// the date sign, masks with their literals). Values that do not fit the kind show as
// they stand, so nothing stored is ever hidden.
QString displayText(const CellFormat &f, const QString &value);

// Turns typed or pasted text into the stored value. Returns false (value untouched)
// when the text is not acceptable for the kind: not a number, outside the range, not a
// date, longer than allowed, not in the mask, not an item of a fixed list. The empty
// text is accepted as the empty value by every kind.
bool parseInput(const CellFormat &f, const QString &text, QString *value);

// A text put into a text cell as the cell holds it: composed (a letter and its marks
// written apart become the one letter the wire sends), in capitals where the cell takes
// capitals. Any other kind's text as it stands.
QString heldText(const CellFormat &f, const QString &text);

// The value of a number typed with any of the decimal signs "," or "." (and the
// thousands sign of the format), in the canonical form "-1234.5"; empty when none.
QString canonicalNumber(const CellFormat &f, const QString &text, bool *ok);

// Mask helpers: the positions of the mask that take input, the typed characters
// merged into the literals, and the typed characters alone.
bool isMaskInputChar(QChar m);
bool maskAccepts(QChar m, QChar c);
QString maskApply(const QString &mask, const QString &raw);   // "123456" -> "1234-56"
QString maskStrip(const QString &mask, const QString &shown); // "1234-56" -> "123456"

// Dates: "mmddyyyy" <-> "dd<sign>mm<sign>yyyy"; ok false for a day that does not exist.
QString dateShown(const QString &mmddyyyy, QChar sign);
QString dateValue(const QString &shown, QChar sign, bool *ok);
bool dateInRange(const CellFormat &f, const QString &mmddyyyy);

} // namespace cell
} // namespace korvall
