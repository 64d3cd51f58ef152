#pragma once
// The municipality combo: seven regions and the municipalities of the server.
#include <QList>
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
struct ComboItem
{
    QString text;
    qlonglong data = 0;
};
// Adds the items to the combo in its sorted order (Icelandic, case ignored) in one
// pass; items that sort equal keep their order, after the equal ones already there.
void fillSorted(QComboBox *combo, const QList<ComboItem> &items);
} // namespace korvall
