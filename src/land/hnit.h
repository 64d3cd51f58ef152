#pragma once
// The coordinate points of an address: saving one row of a window's coordinate grid
// and loading the grid for the window's name number. Both work on any window that
// has the name-number field txtIHeinum and the coordinate grid sprHnit, reached by
// their object names; a window without them is left alone.
#include "fieldform.h"
#include "payload.h"
#include "nyjarlodir.h"

#include <optional>

class QWidget;

namespace korvall::land {

// The columns of the coordinate grid sprHnit.
namespace HnitDalkur {
enum { Stadnr = 1, Austur, Nordur, Tegund, Kort, Athugasemd };
}

// The east and north coordinates of a point as 413 takes them: numbers with a decimal
// point (a comma as shown or typed becomes one), a sign where the system gives one.
namespace field {
const RecordField &Austur();
const RecordField &Nordur();
} // namespace field

// The 413 record of row `row` of the window's sprHnit, as VistaHnitalinu sends it (a
// point without a number as "0"); empty when the window has no such grid or row. A
// caller that saves more than the point checks it with the rest before the first
// request.
korvall::Payload hnitalinuFaersla(QWidget *window, int row);

// 413: saves row `row` of the window's sprHnit under its name number. Nothing is
// sent for name number 0; a row without X or Y is refused with a message. A new
// point (point number empty or 0) reloads the grid to bring its server number.
// True only when the server took the row: the grid's owner keeps its change mark
// otherwise.
bool VistaHnitalinu(QWidget *window, int row);

// 414: fills the window's sprHnit with the points of its name number; gXhnit and
// gYhnit take the first point.
void SaekjaHnit(QWidget *window);

// The first point of the window's sprHnit (row 1: X, Y, kind, comment), none when the
// row has no X or the window has no such grid. The subdivision window offers it to
// the first new parcel.
std::optional<clsHnit> FyrstaHnit(QWidget *window);

} // namespace korvall::land
