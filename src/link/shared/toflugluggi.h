#pragma once
// What the two building-table windows (the working table frmNyRein and the register's
// view of it, frmNyRein2) do alike with the controls they share (frmnyreinstjornur.h):
// their size, the grids' and the description's set-up at load, the rights, the
// reading of a tab's list, the description's (252) and the units grid's (622).
#include "faerslur.h"
#include "frame.h"
#include "frmnyreinstjornur.h"
#include "payload.h"
#include "replyrows.h"
#include "spreadgrid.h"

#include <QString>
#include <QStringView>
#include <QTabWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

class QWidget;

namespace korvall::buildingtable {

// The windows' size at load, in twips.
constexpr int kGluggaBreidd = 11535;
constexpr int kGluggaHaed = 7110;

// The first character of a setting (a decimal or date sign), or annars when it is empty.
QChar fyrstiStafur(const QString &stilling, QChar annars);

// The grids as the load leaves them: the user's shadow colour, black text in all but the
// settlement overview, the comments' head to the left, the space descriptions' dates
// with the user's date sign from 1770 to 2100 and the valuation stage and its date not
// typed, the structures two rows.
void stillaToflur(NyReinStjornur &s);

// The description as the load leaves it, but for the lists of the code tables: the
// dates with the user's date sign, the table's date today, the two dates' calendars in
// Icelandic (the valuation-stage date keeps its own, as a popup), and the fixed lists
// filled with none chosen.
void undirbuaLysingu(NyReinStjornur &s);

// "Skrifa skráningu" for a user who may write registration tables; for another the
// table's date is shown only.
void stillaRettindi(NyReinStjornur &s);

// A tab selected as the user selects it: one already selected runs its handler all the
// same, since Qt reports a change only.
template <typename Handler>
void veljaFlipa(QTabWidget *flipar, int numer, Handler &&handler)
{
    if (flipar->currentIndex() == numer)
        handler(numer);
    else
        flipar->setCurrentIndex(numer);
}

// The part's name again (FaHeiti) when its name number changed since it was last read.
void uppfaeraHeiti(NyReinStjornur &s);

// Makes row rod exist: a reply longer than the grid grows it rather than lose a line.
void tryggjaRod(korvall::SpreadGrid *grid, int rod);

// The reply lines of a tab's list request, read at once (ReplyRows) and each handed to
// setja(next row, line), which says whether it took the row; then one empty row after
// the last. The grid is grown once to hold every line, not a row at a time. False when
// the request was refused (the request frame has said so).
template <typename F>
bool lesaLinur(korvall::SpreadGrid *grid, int32_t kodi, const korvall::Payload &lykill, int lengd, F &&setja)
{
    if (SendaBeidni(kodi, lykill, gListaflagg) != 0)
        return false;
    korvall::ReplyRows linur;
    linur.readAll(lengd);
    tryggjaRod(grid, linur.count());
    int rod = 0;
    // One string for every line: a line is written over the one before unless setja
    // kept that one.
    QString lina;
    for (int r = 1; r <= linur.count(); ++r) {
        const QStringView v = linur.line(r);
        lina.resize(v.size());
        std::copy(v.begin(), v.end(), lina.begin());
        if (setja(rod + 1, std::as_const(lina)))
            ++rod;
    }
    grid->setMaxRows(rod + 1);
    return true;
}

// The building description (252) into the fields of the tab "&Lýsing": the lists take
// their fields as sent, the counts and the year trimmed; no line empties every field.
// A refused request leaves them as they were.
void lesaByggingarlysingu(NyReinStjornur &s, const QString &lnr, const QString &mnr);

// Cells of a tab-separated text of a reply, into to[fra - 1 ..] up to column dalkar at
// most (the last one up to the next tab): each cell a string over the reply's arena
// (ReplyRows::text), so no cell costs an allocation of its own; the holder of the
// cells keeps the arena. With fyrstaCr the first carriage return parts cells as a tab
// does. The number of cells written.
int holfUrSvari(QString *to, int fra, int dalkar, QStringView texti, bool fyrstaCr = false);

} // namespace korvall::buildingtable

// Fills the units grid sprEiningar_0 of a registration window (the table or its
// register view) from request 622: the spaces' texts and sizes, one empty row after
// them. Gives the request's result; a refused request leaves the grid emptied.
int16_t SaekjaEiningar(QWidget *gluggi, const QString &landnr, const QString &mhl);
