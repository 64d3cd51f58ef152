#pragma once
// The two takes into the working database pressed as a user presses them, each from a
// fresh start: the hub's "Vinnugrunnur" on its free parcel 123456 with two free linked
// parcels (200001, 200002), and the parcel picker's "Velja" for a merger on the free
// 200124 with its free linked parcel 200555, the processing-group routines their own
// (their writes are the take's). Every question is answered to take: Yes, and OK to
// the linked parcels.
#include "hubfixture.h"
#include "searchfixture.h"

#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class frmVLand2;
class frmVMhl;

namespace takes {

class HubTake : public hub::HubTest
{
protected:
    void TearDown() override;

    // The hub of kLand loaded anew in the register's view (no case current), then
    // "Vinnugrunnur"; state311: the parcel's state record, none when empty; opened runs
    // once the hub is loaded, before the press.
    void pressTake(const QString &state311 = QString(), const std::function<void()> &opened = {});
    // Every cell of the hub's grid, a row a string.
    static QStringList hubRows(frmVMhl *w);

    // The hub as the press found it.
    struct
    {
        QString panel;
        QStringList rows;
    } hubBefore;

private:
    void afresh();
};

class PickerTake : public korvall::test::SearchTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new picker over 200123 and 200124, the merger list empty, then "Velja" on 200124:
    // free, or with the state record state520 (its holder first); serve adds rules of
    // the server's after the picker's own. answers: the boxes' answers in order, in
    // place of those that take a free parcel (Yes, then OK to its linked parcel).
    void pressChoose(const QString &state520 = QString(), const std::function<void()> &serve = {},
                     const std::optional<QList<int>> &answers = std::nullopt);
    QStringList mergeRows() const;

    korvall::SpreadGrid merge;
    std::unique_ptr<frmVLand2> picker;

private:
    korvall::worklists::WorklistsDoors m_saved;
};

// The merger list's row 200124 writes.
inline const QString kMergeRow = QStringLiteral("L200124|Melabraut 3|800,0|m2|3|200124|1");

} // namespace takes
