#pragma once
// The query window's parameters: a label and an input control for each line of the
// query's parameter description (449), the list controls filled from the server, and
// the value text each control adds to the query request (447).
#include "fieldform.h"

#include <QString>

#include <optional>

class QWidget;

namespace korvall::reports {

// Builds parameter i (1-based, counting every line of the description) from its line:
// the label "lblfyrirsogn_<i>", a copy of the hidden template "lblfyrirsogn_0" that the
// window holds as a direct child, and, for the types "TEXT", "INT" and "CHAR", the input
// control "Gildi<i>" under it. Both become direct children of the window, after every
// child made before them, so the window's children in order give the parameters in
// order. The control's "tag" property holds its kind (empty for a date field and for a
// plain text box).
void byggjaBreytu(QWidget *gluggi, int i, const QString &lina);

// After the last line: fills the window's list controls from the server, each by the
// kind in its tag.
void fyllaBreytulista(QWidget *gluggi);

// Whether the control is a check box: it always adds its value and is never empty.
bool erGatreitur(const QWidget *stjornun);

// Whether the control's text, with blanks removed, is empty (a check box never is).
bool erTom(const QWidget *stjornun);

// The value text the control adds to the query request, by its kind ("0" or "1" for a
// check box). Not yet cleaned of ";": the window does that.
QString breytugildi(const QWidget *stjornun);

// The declared field of a control whose kind fixes its value's form: a year ("AR",
// 1000 to the current year) or a date ("DD/MM/YYYY"), named by the parameter's caption;
// none for every other kind (their values are free text).
std::optional<korvall::RecordField> breytusvid(const QWidget *stjornun, const QString &fyrirsogn);

} // namespace korvall::reports
