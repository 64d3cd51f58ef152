#pragma once
// The one order the program sorts texts in, lists and grids alike: Icelandic, case
// ignored (A Á B D Ð E É … Y Ý Z Þ Æ Ö), whatever language the machine is set to.
#include <QCollator>

namespace korvall {

const QCollator &icelandicOrder();

} // namespace korvall
