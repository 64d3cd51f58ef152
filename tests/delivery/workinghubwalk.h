#pragma once
// The demo road to a parcel's valuation-part hub in the working database, as a new
// user walks it: the land number in the search window, the parcel's row in the
// land-parcel list, "&Matshlutar" and "&Vinnugrunnur".
#include "boxes.h"
#include "dud.h"
#include "linkfixture.h"

#include <QString>

#include <memory>

namespace korvall::test {

// Opens the hub of the land number (digits, as typed) and takes the parcel into the
// working database. Run it under ASSERT_NO_FATAL_FAILURE: a step that fails ends the
// test.
void opnaVinnuhub(const QString &landnr);

// Opens the hub's link-record window ("S&kráning"), a window of the parcel's working
// data, and brings the hub back to the front; true when the window shows.
bool opnaTengiglugga();
// Whether the link-record window is still shown (closed windows wait to be deleted).
bool tengiglugginnOpinn();

// The demo user (2001, "Demó Notandason" in the user panels as the login leaves them)
// logged in on the demo register with every door registered; every window of the
// delivery roads goes at the end.
class DemoUserDeliveryTest : public LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

// The demo user with the hub of 320100 open in the working database.
class WorkingHubDemo : public DemoUserDeliveryTest
{
protected:
    void SetUp() override;
};

} // namespace korvall::test
