// The one parcel window opened a second time while it still shows a parcel: for
// another parcel to change, or for a new parcel. The second record starts from the
// state a fresh window has: nothing of the first parcel is shown, asked of the server,
// sent with the second one's requests, or asked about when the window closes.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "maskededit.h"
#include "sharedstate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using stofn2::Stofn2ChangeTest;

namespace {

class Stofn2Reopen : public Stofn2ChangeTest
{
protected:
    // Parcel L999999 of settlement 2000-02, with no own address.
    void secondParcelRules()
    {
        server.on(520, "999999;").reply({"321;;B;"});
        server.on(285, "999999;1;")
            .reply({"2000;02;7;999999;x;Sumarhús;22;7;9;x;x;x;L;x;;800;1;9;;;x;06.06.2024;02.02.2021;0.5;"
                    "L999999;"});
        server.on(171, "22;1;").reply({"Sumarhúsalóð"});
        server.on(200, "2000;02;S;").reply({"Garðabær"});
        server.on(851, "200002;").reply({"0202;"});
        server.on(852, "2000;02;").reply({"0202;77;1;Langagata;;;;;;;;"});
        server.on(796).reply({"4711;"});
        server.on(637, "2000;02;7;321;0;0;4711;").reply({"654321;L654321;"});
    }
    bool editable(const char *name) const
    {
        auto *field = c<QLineEdit>(name);
        return field && field->isEnabled() && !field->isReadOnly();
    }
};

} // namespace

TEST_F(Stofn2Reopen, Stofn2OpenedTwiceShowsOnlyTheSecondRecord)
{
    const struct
    {
        const char *name;
        bool firstViewOnly; // the first parcel only viewed (the window locked)
        bool secondIsNew;   // "Ný &landeign" in place of a second parcel to change
    } cases[] = {
        {"change L123456, then change L999999", false, false},
        {"change L123456, then a new parcel", false, true},
        {"view L123456, then change L999999", true, false},
        {"view L123456, then a new parcel", true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.setDefault("0", "0");
        baseRules();
        gMaBreytaGognum = k.firstViewOnly ? 0 : 1;
        korvall::test::setShared(gMalsnr, 0);
        ASSERT_TRUE(openParcel());
        if (!k.firstViewOnly) {
            // Changes of the first parcel, never saved.
            typeInto("txtLodnr", "5");
            typeInto("txtIHnum", "9");
        }
        gMaBreytaGognum = 1;
        secondParcelRules();
        server.clearLog();
        boxes.clear();
        if (k.secondIsNew) {
            openNew();
        } else {
            gBirtLandnr = QStringLiteral("L999999");
            window = qobject_cast<frmStofn2 *>(
                korvall::land::doors().SaekjaStofnhluta(QStringLiteral("999999"), QString()));
        }
        ASSERT_TRUE(window);

        for (const QString &r : requests())
            EXPECT_FALSE(r.contains("4455201") || r.contains("123456")) << r.toStdString();
        // The first parcel's changes are asked about as its close asks (answered Yes,
        // the box's default), once; a parcel only viewed holds none.
        EXPECT_EQ(boxes.texts(), k.firstViewOnly ? QStringList() : QStringList{"Hætta við breytingar ?"});
        boxes.clear();
        EXPECT_TRUE(window->HeinumLodar.isEmpty());
        EXPECT_EQ(tab(), 0);
        for (const char *empty : {"txtHeita", "txtIHnum", "txtPAukaHnum", "txtLysing", "txtThnr", "txtSerNf",
                                  "txtSerEi"}) {
            SCOPED_TRACE(empty);
            EXPECT_TRUE(c<QLineEdit>(empty)->text().trimmed().isEmpty());
        }
        auto *list = grid("sprStadfong");
        EXPECT_EQ(list->maxRows(), 1);
        EXPECT_TRUE(list->text(2, 1).isEmpty());
        EXPECT_TRUE(grid("sprHnit")->text(2, 1).isEmpty());
        for (const char *field : {"txtLodnr", "txtINotk", "txtIHnum"}) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(editable(field));
        }
        EXPECT_TRUE(c<QPushButton>("cmdSameina")->isEnabled());

        if (!k.secondIsNew) {
            EXPECT_EQ(window->windowTitle(), "Breyta landeign L999999");
            EXPECT_EQ(window->landnrLykill(), "999999");
            EXPECT_EQ(c<QLineEdit>("txtLodnr")->text(), "7");
            EXPECT_TRUE(requests().contains("851\t1\t200002;"));
            EXPECT_EQ(c<QLineEdit>("txtHverfi")->text(), "0202");
            EXPECT_TRUE(c<QGroupBox>("frGjaldtaka")->isHidden());
            // Nothing of the first parcel's changes is asked about.
            c<QPushButton>("butTilbaka")->click();
            EXPECT_TRUE(boxes.texts().isEmpty());
            EXPECT_FALSE(frmStofn2::loaded());
            continue;
        }

        EXPECT_EQ(window->windowTitle(), "Ný landeign");
        EXPECT_EQ(window->landnrLykill(), "0");
        EXPECT_EQ(c<QLineEdit>("txtIHeinum")->text(), "0");
        EXPECT_TRUE(c<korvall::MaskedEdit>("intLandnr")->displayedText().isEmpty());
        EXPECT_TRUE(c<korvall::MaskedEdit>("txtSvfnb")->displayedText().isEmpty());
        for (const char *empty : {"txtLodnr", "txtINotk", "txtHTexti", "txtFFlmal"}) {
            SCOPED_TRACE(empty);
            EXPECT_TRUE(c<QLineEdit>(empty)->text().trimmed().isEmpty());
        }
        EXPECT_TRUE(c<QLabel>("labNotkun")->text().isEmpty());
        EXPECT_EQ(c<QLineEdit>("txtHverfi")->text(), "0");
        EXPECT_FALSE(c<QGroupBox>("frGjaldtaka")->isHidden());
        EXPECT_TRUE(editable("txtSvfnb"));

        // The new parcel's land number goes with its own location key and plot.
        typeInto("txtSvfnb", "200002");
        typeInto("txtLodnr", "7");
        typeInto("txtINotk", "22");
        QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
        typeInto("txtFFlmal", "800");
        server.clearLog();
        boxes.clear();
        c<QPushButton>("butLandnr_0")->click();
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_EQ(requestsOf(637), QStringList({"637\t1\t2000;02;7;321;0;0;4711;"}));
        EXPECT_EQ(window->windowTitle(), "Ný lóð/jörð L654321");
        clickTab(1);
        EXPECT_EQ(tab(), 1);
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_TRUE(c<QPushButton>("butLandnr_1")->isVisibleTo(window));
        EXPECT_EQ(c<QPushButton>("butLandnr_1")->text(), "Úthluta(1)");
        frmStofn2::unloadWindow();
    }
}
