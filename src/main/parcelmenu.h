#pragma once
// What the items of the parcel menu "Afhendingar" do beyond opening a window: the
// selection checks, the waiting list (876), the rejection, the holder check, the
// document search address and the drawing-search program. No widgets here: the main
// window reads the row of the grid that raised the menu and hands it in.
#include <QString>
#include <QStringList>
#include <QUrl>
#include "payload.h"

#include <functional>
#include <optional>

namespace korvall::main {

constexpr int BIDLISTI_SYSLUMANNS = 876;

// The active row of the raising grid, as the items read it.
struct ParcelRow
{
    int rowCount = 0;    // rows of the grid
    int activeRow = 0;   // its active row (0: none)
    QString landnr;      // column 18, as the list holds it
    QString name;        // column 5
    QString shownLandnr; // column 4
    QString muniName;    // column 2
    QString muni;        // column 1, municipality and settlement

    // The land number without a leading non-digit, as requests and windows take it.
    QString bare() const;
};

// How an item checks the selection before it acts.
enum class SelectionCheck {
    None,       // acts on whatever column 18 holds
    Blank,      // nothing when the land number, trimmed, is empty
    Exact,      // nothing when column 18 is exactly empty
    Row,        // nothing without an active row within the grid, then Blank
    RowWithBox, // as Row, saying "Vantar að velja línu" when there is no row
    ParcelBox,  // "Vantar að velja landeign" when the land number, trimmed, is empty
};

// True when the item may act on the row; shows the check's box where it has one.
bool selectionPasses(SelectionCheck check, const ParcelRow &row);

// "Setja í biðskrá sýsla": asks the category (pick: the category picker, the text of
// the node taken, empty when none was taken) until one other than "ESK" is taken or
// the user gives up, then sends 876 and says how it went. Returns the request's result,
// or nothing when it was not sent.
using CategoryPick = std::function<QString(const QString &landnr)>;
std::optional<int> SetjaIBidskra(const ParcelRow &row, const CategoryPick &pick);

// The payload of 876: bare land number, acting user, category code.
korvall::Payload waitingListPayload(const QString &landnr, int user, const QString &category);

// "Frávísa landeign": the origin check (520; the acting user is asked whether to go
// on), the delivery window in its rejection mode (deliver: the delivery door), and
// the list reloaded when the rejection went through (reload). Nothing happens after a
// failed state request: the parcel's origin is then unknown.
using RejectionWindow = std::function<void(const QString &landnr, const QString &heiti, const QString &svfnHeiti,
                                           int hamur, const QString &birtLandnr)>;
void FravisaLandeign(const ParcelRow &row, const RejectionWindow &deliver,
                     const std::function<void(const QString &landnr)> &reload);

// "Ath. vinnugrunn": shows who holds the parcel, or its state (520).
void AthugaVinnugrunn(const ParcelRow &row);

// The register keeper's document search for a parcel: the base address (tvinnir.ini
// [KORVALL] SKJALAVEFUR) with searchItem=2 and searchValue=the land number added to
// its query. Invalid (empty) unless the base is an http or https address with a host.
QUrl documentSearchUrl(const QString &base, const QString &landnr);
// Opens it with the desktop; a failure shows the error box.
void SkodaVidhengi(const ParcelRow &row);

// "Sækja teikningar": the drawing-search program (tvinnir.ini [KORVALL]
// TEIKNINGALEIT) started apart from this one with two arguments, the municipality
// (first four characters of column 1) and the land number as a whole number. Without
// a program, a number or a start: "Gat ekki opnað teikningaleit.dll".
void SaekjaTeikningar(const ParcelRow &row);

// How a program is started apart from this one; tests replace it so nothing is run.
// Returns the starter it replaces.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
ProgramStarter setProgramStarter(ProgramStarter starter);

} // namespace korvall::main
