#pragma once
// Deleting rows of the building registration table on the server: the delete
// statements the client writes itself and sends as 611, and what Alt+D does in each
// grid. A key value goes into the statement as it stands, so every key is checked
// against its form first (sqlkeys.h) and a statement with any other value is not sent.
#include "rowchecks.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace korvall::buildingtable {

// EydaFaerslu's result when a key was refused and nothing was sent.
constexpr int kLykliHafnad = -2;

// The status-line text of a refused key.
QString lykliHafnadTexti();

// "Delete from <tafla> Where landnr = <landnr> and mhlnr = '<mhlnr>'" and, for each key
// given, " and haed = '..'", " and ein = '..'", " and flokkun = '..'" (a table ending in
// "brein") or " and eign = '..'". Nothing when a key is not of its form: the land
// number digits, the part two letters or digits, a floor of up to 2, a unit of up to
// 5, a class of 1 and a common space of up to 5 letters, digits or blanks.
std::optional<QString> eydingarSkipun(const QString &tafla, const QString &landnr, const QString &mhlnr,
                                      const std::optional<QString> &haed = std::nullopt,
                                      const std::optional<QString> &ein = std::nullopt,
                                      const std::optional<QString> &thridji = std::nullopt);

// The comment's statement on "einath", the line number bare; nothing unless the land
// and line numbers are digits and the part of its form.
std::optional<QString> athEydingarSkipun(const QString &landnr, const QString &mhlnr, const QString &lina);

// Sends the statement (611, flag 0) and gives its result, 0 executed; a refused key
// writes lykliHafnadTexti() and gives kLykliHafnad. Reports nothing else itself.
int EydaFaerslu(const QString &tafla, const QString &landnr, const QString &mhlnr,
                const std::optional<QString> &haed = std::nullopt, const std::optional<QString> &ein = std::nullopt,
                const std::optional<QString> &thridji = std::nullopt);

// Alt+D on the current row of grid g (cells: its texts from column 1): the row's
// deletes, in order, with the status line written ("Færslu eytt" when done, the
// failure's text when not). The first delete decides; those after it (a space's
// description, the structures' description and history) each go on their own, and a
// refused one is named on the status line with its cause while the row still goes.
// True when the row is to leave the grid; the window then
// removes it and opens opnadEftirEydingu(g) of the new last row. A row the grid's
// emptiness test rejects sends nothing and stays. A comment without a line number was
// never stored: it leaves the grid without a request.
bool eydaLinu(Grid g, const QString &landnr, const QString &mhlnr, const QStringList &cells);

// Alt+D on a space description whose "Rými" is rymi: its row of "tmat:rlys" deleted
// under the key it was stored with (rymislykill, rlyslinur.h), the status line written
// as eydaLinu does. True when the row is to leave the grid; a blank "Rými" sends
// nothing.
bool eydaRymislysingu(const QString &landnr, const QString &mhlnr, const QString &rymi);

} // namespace korvall::buildingtable
