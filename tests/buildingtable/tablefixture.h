#pragma once
// The building registration table against the fake server: an open link, the real main
// window (its workspace and status line), the parcel's hub as a stand-in door that
// counts its reloads, the code tables of the description, every message box answered,
// and the header of a building part of parcel 100200.
#include "boxes.h"
#include "boxloop.h"
#include "linkfixture.h"
#include "textprinters.h"

#include <QStringList>
#include <memory>
#include <ostream>

class Dud;
class QTabWidget;
class frmNyRein;

namespace tafla {

inline const QString kLandnr = QStringLiteral("100200");
inline const QString kBirtLandnr = QStringLiteral("L100200");
// The header of part 01 (612): name number, name in two parts, municipality, date.
inline const QString kHaus = QStringLiteral("5000101;Sandvellir;1;Lyngvíkurbær;12/06/2020;");

class BuildingTable : public korvall::test::LinkTest
{
protected:
    BuildingTable();
    ~BuildingTable() override;
    void SetUp() override;
    void TearDown() override;

    // Serves the header of part mhl (once) and opens the table as the hub's dispatcher
    // does for a part with a table; the window, or null.
    frmNyRein *open(const QString &mhl = QStringLiteral("01"), const QString &haus = kHaus);
    frmNyRein *window() const;
    // "code<TAB>flag<TAB>payload" of the requests with these codes (all when empty).
    QStringList sent(std::initializer_list<int> codes = {}) const;
    // The server's answer to a request of the table's key: these lines, or a result.
    void serve(int code, const QStringList &lines, const QString &mhl = QStringLiteral("01"));
    void refuse(int code, int result, const QString &mhl = QStringLiteral("01"));
    // Lets the events of a closed box or a new window run.
    void settle();
    // A tab of tabs clicked as the user clicks it, and its loads let run.
    void clickTab(QTabWidget *tabs, int index);

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    // Each box answered in a loop of its own, as a shown box runs one.
    std::unique_ptr<korvall::test::BoxesInTheirOwnLoop> boxLoop;
    std::unique_ptr<Dud> dud;
    // Each reload of the hub: land number, mode, not offered.
    QStringList hubReloads;
};

// The same table against the demo register (scenarios/*.scn) as the demo user.
class BuildingTableOnDemo : public BuildingTable
{
protected:
    void SetUp() override;
    // The garage's table (part 02 of L200102) as the hub's dispatcher opens it; the
    // window, or null.
    frmNyRein *openGarage();
};

} // namespace tafla
