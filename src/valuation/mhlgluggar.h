#pragma once
// Small helpers the editing windows of valuation parts share: the hub's grid of parts,
// a field's text, and how a focus move or a list's choice reads. Whether a field takes
// input is in reitastada.h.
#include <QString>

class QComboBox;
class QFocusEvent;
class QLineEdit;
class QWidget;

namespace korvall {
class SpreadGrid;
}

namespace korvall::valuation {

// The hub's grid of parts sprVMhl, through the worklists door; null when the hub is
// not loaded.
korvall::SpreadGrid *sprVMhl();

// Sets a field's text; a masked field takes it with or without its literals.
void setjaTexta(QLineEdit *edit, const QString &texti);

// First character of a list's text: a blank for the blank item, nothing when no item
// is chosen.
QString fyrstiStafur(const QComboBox *list);

// Focus moves that count as the user going into or out of a field: not a window or a
// popup taking the activation for a while.
bool erFaersla(const QFocusEvent *e);

// Builds each number field of a window that feeds a field of the record faersla (its
// declared name, "561/422") from that field's declared form, so that the field takes
// what the register takes.
void byggjaReiti(QWidget *gluggi, const QString &faersla);

// Clears the status line, as a window does on a key: not while the line tells what the
// field the key goes to refused of the user's typing there, which stands until the
// user's next press elsewhere ("1x2" leaves "12" and the refusal of "x" on the line).
void hreinsaStodulinu(const QWidget *reitur);

} // namespace korvall::valuation
