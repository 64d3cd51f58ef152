#pragma once
// The building table's controls as designed, for the two windows that show a table:
// the working table frmNyRein and the register's view of it frmNyRein2. Both have the
// same header, tabs, grids and description fields by the same names; each design keeps
// its own places, captions, widths and colours. A window builds its header, then its
// own buttons, then the tabs, then what only it has on the tabs' pages, so that the
// keyboard goes through the controls in the order of the design.
#include "frmnyreinstjornur.h"
#include "twips.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace korvall::buildingtable {

// A control of the design: its system name and its place in twips.
template <typename T>
T *nytt(QWidget *foreldri, const QString &nafn, int vinstri, int efst, int breidd, int haed)
{
    auto *w = new T(foreldri);
    w->setObjectName(nafn);
    w->setGeometry(korvall::fromTwips(vinstri), korvall::fromTwips(efst), korvall::fromTwips(breidd),
                   korvall::fromTwips(haed));
    return w;
}

QLabel *merki(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd,
              int haed = 240);
QPushButton *hnappur(QWidget *foreldri, const QString &nafn, const QString &texti, int vinstri, int efst, int breidd,
                     int haed = 375);
// The design's bold type of the header's values.
QFont feitt(double stig);

// The header: its frame (fraHaus, in the register view "Frame2"), the name, land
// number, part number, municipality, the table's date and the hidden name numbers.
void byggjaHaus(QWidget *gluggi, NyReinStjornur &s, Utgafa u);

// The tabs: tabLysing with its six pages, tabBygg (the structures, the settlement
// overview and the description's fields), tabEin (sizes, comments, descriptions), and
// every grid with its columns. The pages of tabLysing are s.tabLysing->widget(i), the
// description's page s.tabBygg->widget(1).
void byggjaFlipa(QWidget *gluggi, NyReinStjornur &s, Utgafa u);

} // namespace korvall::buildingtable
