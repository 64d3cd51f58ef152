#pragma once
// The demo user on the demo register with the work lists and valuation doors in place
// and the rights read; the hub of L200102 in the working database opened by SetUp, or
// later by openHub() for fixtures that first set more up. Subclasses unload their own
// part windows in unloadWindows().
#include "boxes.h"
#include "linkfixture.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <memory>

class Dud;

class ValuationHubDemo : public korvall::test::LinkTest
{
protected:
    explicit ValuationHubDemo(bool hubInSetUp = true);
    ~ValuationHubDemo() override;
    void SetUp() override;
    void TearDown() override;

    // The part windows the tests opened, before the hub goes.
    virtual void unloadWindows() {}

    // Search 200102, its row, "&Matshlutar", "&Vinnugrunnur" (the linked parcel along).
    void openHub();
    // A box that closed gives the activation back to the main window through events.
    void settle();
    // Selects a row of the hub and presses "&Skráning", as the user does.
    void openRow(int row);

    // The hub's rows (00 to 05) of the surface and the benefits parts.
    enum HubRow { Flotur = 4, Hlunnindi = 5 };

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;

private:
    bool m_hubInSetUp;
    korvall::worklists::WorklistsDoors m_savedWorklists;
    korvall::valuation::ValuationDoors m_savedValuation;
};
