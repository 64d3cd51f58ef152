// The parcel window's "Breyta staðvísum": the designator register opens modally on the
// chosen designator of the parcel's settlement, and the designator combo is filled
// again when it closes.
#include "stofn2fixture.h"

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
    server.on(852, "1000;01;").reply({kHamraborg, kFifuhvammur, "&&&"}).once();
    server.on(852, "1000;01;").reply({kHamraborg, kFifuhvammur, kNy, "&&&"});
    server.on(852, "1000;01;0;").reply({kHamraborg, kFifuhvammur, kNy, "&&&"});
    frmGotur::Gata = "0";
    frmGotur::KalladFra.clear();
    openNew();
    ASSERT_TRUE(window);
    typeInto("txtSvfnb", "100001");
    auto *gotur = c<QComboBox>("cboGotur");
    ASSERT_EQ(gotur->count(), 2);
    gotur->setCurrentIndex(1);
    server.clearLog();

    QString shown, sveitarfelag, hverfi;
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
    EXPECT_EQ(requests(), QStringList({"852\t40\t1000;01;0;", "852\t40\t1000;01;1;13;", "901\t40\t13;",
                                       "852\t40\t1000;01;"}));
    ASSERT_EQ(gotur->count(), 3) << "the combo is filled again";
    EXPECT_EQ(gotur->currentData().toInt(), 13) << "on the same choice";
}

} // namespace
