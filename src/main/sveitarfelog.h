#pragma once
// The municipality combo: seven regions and the municipalities of the server.
#include <QString>

class QComboBox;

// Fills the combo with the regions and the municipalities (request 664), selects the
// item at index and sets gValinSvfn from it. An index beyond the list selects the
// default item (index 1).
void FyllaSveitarfelog(QComboBox *combo, int index);

namespace korvall {
// The index start-up takes when the stored one is missing, not a number or negative.
constexpr int kDefaultSveitIndex = 1;
// The search key start-up makes of an item's data.
QString startupSearchArea(qlonglong itemData);
// Adds an item at its place in the combo's sorted order (Icelandic, case ignored).
void addSortedItem(QComboBox *combo, const QString &text, qlonglong itemData);
} // namespace korvall
