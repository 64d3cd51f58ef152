#pragma once
// The demo register as a new user reaches it: the demo user started, the work lists,
// valuation and building-table doors in place, the rights read and the hub of L200102
// open in the working database; openTable() then presses "&Skráning" on the garage
// (part 02). Subclasses that need more (other doors, a dialog stand-in, a right) add
// it in prepare() and put it back in restore().
#include "boxes.h"
#include "buildingtabledoors.h"
#include "linkfixture.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

class Dud;
class QTabWidget;
class frmNyRein;

class GarageTableDemo : public korvall::test::LinkTest
{
protected:
    GarageTableDemo();
    ~GarageTableDemo() override;
    void SetUp() override;
    void TearDown() override;

    // After the rights are read, before the hub opens.
    virtual void prepare() {}
    // After the doors are put back, before the main window goes.
    virtual void restore() {}

    // The garage's "&Skráning" in the hub, as the user presses it.
    frmNyRein *openTable();
    virtual void settle();
    // A tab of the tab control clicked as the user clicks it, then settled.
    void click(QTabWidget *tabs, int index);
    QStringList sent(std::initializer_list<int> codes) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;

private:
    korvall::worklists::WorklistsDoors m_savedWorklists;
    korvall::valuation::ValuationDoors m_savedValuation;
    korvall::buildingtable::BuildingTableDoors m_savedTable;
};
