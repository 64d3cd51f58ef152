#pragma once
// The one order the program sorts texts in, lists and grids alike: Icelandic, case
// ignored (A Á B D Ð E É … Y Ý Z Þ Æ Ö), whatever language the machine is set to.
#include <QCollator>

namespace korvall {

const QCollator &icelandicOrder();
// Reads the order's tables into the collation library's shared cache, from any
// thread, so that the first sort in this order does not wait for them.
void readIcelandicOrderAhead();

} // namespace korvall
