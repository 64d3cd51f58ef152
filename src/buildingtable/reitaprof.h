#pragma once
// What the building table's grids take, judged apart from the window as the grid
// judges it: a cell by its own format (the check a typed or pasted text meets,
// cell::parseInput), a row by the check of the row save the cursor's departure runs
// (rowchecks.h, rowsaves.h). The workbook import judges every row it would put into a
// grid so before anything is sent; a limit set on a grid's column holds for both.
#include "cellformat.h"
#include "rowchecks.h"
#include "tofludalkar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace korvall::buildingtable {

// What a cell of format f takes, as a refusal names it: "texta með mest 20 stöfum",
// "eitt tákn, síðan fjóra tölustafi", "heila tölu frá 0 til 64000", "gildi af
// listanum A, B, C, E".
QString hvadReiturTekur(const korvall::CellFormat &f);

// Whether a cell of format f takes the text as the cell takes a typed one. In a free
// text the characters a request cleans out (a separator, a line end) count as the
// blanks they are sent as; a key holding one is refused by the row save's own check
// (onothaefurReitur).
bool reiturTekur(const korvall::CellFormat &f, const QString &texti);

// The first cell of a row of grid g that the grid would not take or its row save
// would not store; dalkur 0 when the row would be stored.
struct HafnadReitur
{
    enum class Vegna {
        Snid,  // the cell's format refuses it (hvadReiturTekur says what it takes)
        Takn,  // a character the record cannot carry (stafur; empty for a separator or a
               // control character in a key) or a comment's line number that is none
        Lina,  // the row check refuses the row (stada its message)
    };
    int dalkur = 0;
    Vegna vegna = Vegna::Snid;
    QString stafur;
    QString stada;
};

// snid: the format of each of the grid's columns from column 1; cells: the row's texts
// as they go into the grid; brottfor: the departure that saves the row with the change
// marker merki, none for a row that is shown but not saved. A row check that refuses
// without a word (a comment without text) leaves the row unsaved, as it leaves a typed
// one, and is no refusal.
HafnadReitur hafnadReitur(Grid g, const QList<korvall::CellFormat> &snid, const QStringList &cells,
                          const std::optional<Brottfor> &brottfor, int merki);

} // namespace korvall::buildingtable
