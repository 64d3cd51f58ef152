#pragma once
// What the registration workbook's round trips share: the templates they write into
// (beside the demo's own) and the working table's rows stored by its own row saves, as
// the register's records go to the server.
#include <QString>

class frmNyRein;

namespace skraningarsnid {

// The demo's template with the headings of its data sheets gone (sheets of a title and
// the template's own totals only), or (tomt) a template of six empty sheets: no
// headings, no cover's labels, no computation state, no version.
void snidAnFyrirsagna(const QString &slod, bool tomt);

// A template of General cells only, as a user starts one in a new workbook: the six
// sheets with a title, each data sheet's headings in row 6 (the layout's names), the
// cover's computation state and a version 3 text.
void almenntSnid(const QString &slod);

// A template of six sheets each with its title in row 7, right above where the export
// writes, and no headings; rows 8 to 15 of the floors hold an earlier table's texts.
void snidMedTitlumILinu7(const QString &slod);

// Every row of the working table stored by its own row save, grid by grid in the order
// the import stores them: the values the table holds, as they go to the server.
void vistaToflu(frmNyRein *w);

} // namespace skraningarsnid
