// The parcel window's "Breyta staðvísum": the designator register opens modally on the
// chosen designator of the parcel's settlement, and the designator combo, the address
// list and the shown name are filled again when it closes.
#include "test_stofn2_changefixture.h"

#include "frmgotur.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class DesignatorRegisterFromParcel : public stofn2::Stofn2Test
{
};

const QString kHamraborg = "5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;";
const QString kFifuhvammur = "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh;";
const QString kNy = "5;57;1;Ný gata;;;0;;;;Ný gata;";

TEST_F(DesignatorRegisterFromParcel, DesignatorRegisterOpensFromTheAddressTabAndTheComboIsRefilled)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(851, "100001;").reply({"5;"});
    // The combo's first fill brings two designators and every later one three, so a count of 3 at
    // the end proves that it was fetched again. The register's own list is a separate request,
    // with a 0 after the settlement.
    server.on(852, "1000;01;").reply({kHamraborg, kFifuhvammur, "&&&"}).once();
    server.on(852, "1000;01;").reply({kHamraborg, kFifuhvammur, kNy, "&&&"});
    server.on(852, "1000;01;0;").reply({kHamraborg, kFifuhvammur, kNy, "&&&"});
    // The static fields may still hold another test's values. Emptied here, they can pass the
    // checks below only if the parcel window fills them.
    frmGotur::Gata = "0";
    frmGotur::KalladFra.clear();
    openNew();
    ASSERT_TRUE(window);
    typeInto("txtSvfnb", "100001");
    auto *gotur = c<QComboBox>("cboGotur");
    ASSERT_EQ(gotur->count(), 2);
    gotur->setCurrentIndex(1);
    typeInto("txtHeita", "Nýgata");
    server.clearLog();

    QString shown, sveitarfelag, hverfi;
    // The register is modal, so the click on cmdGotur does not return until it closes. The
    // callback has to be in place beforehand, read the fields while the window exists, and close
    // it.
    stofn2::WhenShown<frmGotur> register_([&](frmGotur &w) {
        shown = w.findChild<QLineEdit *>("txtgotunumer")->text();
        sveitarfelag = w.findChild<QLineEdit *>("txtSveitarfelag")->text();
        hverfi = w.findChild<QLineEdit *>("txtHverfi")->text();
        w.findChild<QPushButton *>("Command1")->click();
    });
    c<QPushButton>("cmdGotur")->click();
    ASSERT_TRUE(register_.shown());
    EXPECT_EQ(shown, "13");
    EXPECT_EQ(sveitarfelag, "1000-01");
    EXPECT_EQ(hverfi, "5");
    EXPECT_EQ(frmGotur::Gata, "13");
    EXPECT_EQ(frmGotur::KalladFra, "frmStofn2");
    EXPECT_EQ(frmGotur::sveit, "1000");
    EXPECT_EQ(frmGotur::Byggd, "01");
    // The first three requests are the register's opening on 13; the last two are the parcel
    // window refilling its combo and address list after the close.
    EXPECT_EQ(requests(), QStringList({"852\t40\t1000;01;0;", "852\t40\t1000;01;1;13;", "901\t40\t13;",
                                       "852\t40\t1000;01;", "648\t40\t0;1;"}));
    EXPECT_EQ(c<QLineEdit>("txtHeita")->text(), "Nýgata") << "the name typed for the new address stays";
    ASSERT_EQ(gotur->count(), 3) << "the combo is filled again";
    // The choice is found again by its number, kept as the item's data.
    EXPECT_EQ(gotur->currentData().toInt(), 13) << "on the same choice";
}

class DesignatorRegisterFromChangedParcel : public stofn2::Stofn2ChangeTest
{
};

TEST_F(DesignatorRegisterFromChangedParcel, DesignatorRegisterClosedReloadsTheAddressListAndTheName)
{
    ASSERT_TRUE(openParcel());
    showAddressTab();
    doubleClickCell(grid("sprStadfong"), 3, 2);
    ASSERT_EQ(c<QLineEdit>("txtIHeinum")->text(), "4455202");
    // The register renamed the designator of the further address.
    server.clearRules();
    // The default and the common rules are set again after the clearing, before the renamed
    // replies are added.
    server.setDefault("0", "0");
    baseRules();
    server.on(852, "1000;01;").reply({"0101;41;1;Álfhólsvegur;;;3;;;;;", "0101;42;2;Hvammsvegur;;;1;;;;;"});
    server.on(648, "123456;1;").reply({"Álfhólsvegur 12A;4455201;", "Hvammsvegur;4455202;"});
    server.on(684, "4455202;").reply({"Hvammsvegur  "});
    server.clearLog();
    stofn2::WhenShown<frmGotur> register_([](frmGotur &w) { w.findChild<QPushButton *>("Command1")->click(); });
    c<QPushButton>("cmdGotur")->click();
    ASSERT_TRUE(register_.shown());

    // The register's list comes back empty, so it looks up no single designator. The combo, the
    // address list and the name of the open address then follow in that order.
    EXPECT_EQ(requestsAmong({852, 648, 684}),
              QStringList({"852\t40\t1000;01;0;", "852\t40\t1000;01;", "648\t40\t123456;1;",
                           "684\t1\t4455202;"}));
    auto *list = grid("sprStadfong");
    EXPECT_EQ(list->text(3, 2), "Hvammsvegur");
    EXPECT_TRUE(list->isChecked(1, 1)) << "the parcel's own name stays ticked";
    EXPECT_FALSE(list->isChecked(1, 2));
    EXPECT_EQ(list->activeRow(), 2) << "on the address shown";
    EXPECT_EQ(c<QLineEdit>("txtHeita")->text(), "Hvammsvegur");
    // Opening the further address 4455202 and reloading the list must not change which address is
    // the parcel's own.
    EXPECT_EQ(window->HeinumLodar, "4455201");
}

} // namespace
