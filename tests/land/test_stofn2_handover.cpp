// What the parcel form hands the subdivision window through this subsystem's readers
// of a parcel window: the street chosen, the first point of the own address, and the
// owners (fetched when the form has not shown them yet).
#include "test_stofn2_changefixture.h"

#include "eigendur.h"
#include "gotur.h"
#include "hnit.h"

#include <QComboBox>

using stofn2::Stofn2ChangeTest;

namespace {

class Stofn2Handover : public Stofn2ChangeTest
{
};

} // namespace

TEST_F(Stofn2Handover, Stofn2HandsOverItsStreetFirstPointAndOwners)
{
    ASSERT_TRUE(openParcel());
    showAddressTab();

    // The street the form shows chosen, by its designator number.
    EXPECT_EQ(c<QComboBox>("cboGotur")->currentText(), "Álfhólsvegur");
    EXPECT_EQ(ValinGata(window), std::optional<int>(41));

    // The own address's first point as the coordinate grid shows it.
    const auto punktur = korvall::land::FyrstaHnit(window);
    ASSERT_TRUE(punktur);
    EXPECT_EQ(punktur->xHnit(), grid("sprHnit")->text(2, 1));
    EXPECT_EQ(punktur->xHnit(), "356000,5");
    EXPECT_EQ(punktur->yHnit(), "400100");
    EXPECT_EQ(punktur->TegundHnits(), grid("sprHnit")->comboIndex(4, 1));
    EXPECT_EQ(punktur->athugasemd(), "við dyr");

    // The owners: fetched once while the form's grid is empty, then read as shown.
    server.on(286, "123456;").reply({"001;1203774589;Jóna Jónsdóttir;100;;;;;;;;", "002;0202020000;;;;;;;;;;"});
    server.clearLog();
    // The id number as the grid shows it, the owner without a name left out.
    const QList<QPair<QString, QString>> expected{{"Jóna Jónsdóttir", "120377-4589"}};
    EXPECT_EQ(EigendurGluggans(QStringLiteral("123456"), window), expected);
    EXPECT_EQ(requestsOf(286).size(), 1);
    EXPECT_EQ(grid("sprEigendur")->text(3, 1), "Jóna Jónsdóttir");
    EXPECT_EQ(grid("sprEigendur")->text(2, 1), "120377-4589");
    server.clearLog();
    EXPECT_EQ(EigendurGluggans(QStringLiteral("123456"), window), expected);
    EXPECT_TRUE(requestsOf(286).isEmpty());

    // A new parcel: no street chosen, no point.
    openNew();
    ASSERT_TRUE(window);
    EXPECT_FALSE(ValinGata(window));
    EXPECT_FALSE(korvall::land::FyrstaHnit(window));
    EXPECT_TRUE(EigendurGluggans(QStringLiteral("123456"), nullptr).isEmpty());
}
