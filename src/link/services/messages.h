#pragma once
// Status-line and error messages: the server's outcome numbers as Icelandic texts.
#include "statusline.h"

#include <QString>

// Shows the text of a window's message code (105: the SQL code of the last
// request); always 0.
int SynaKodaskilabod(int code);

// The frame's message routine for a non-zero SQL code (called with 105); always 0.
// SQL code 1801 rolls back an open transaction and ends the program.
int SynaSqlskilabod(int code);

// The text of a database error number.
QString FaInformixTexta(const QString &number);

// Shows an unexpected failure in the plain box: "Villa: ", the number, a blank and
// the description.
void SynaVillu(int errorNumber, const QString &description = QString());

namespace korvall {

// The short warning sound given before an error text; counted so tests can see it.
void beep();
int beepCount();

// A number in decimal as the messages show it: whole numbers without a fraction,
// kept whole whatever their width.
QString decimalText(double value);

// True when the last request failed with an SQL code that SynaSqlskilabod has told
// the user (in its box or on the status line): a caller that tells its own failure
// adds nothing then. False for SQL code 0 and for the codes left to the caller.
bool sqlCodeTold();
} // namespace korvall
