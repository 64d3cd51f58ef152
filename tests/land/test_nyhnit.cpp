// The point dialog of a subdivision's new parcels driven as a user would: a default
// point shown empty, the map opened at the inherited point, the same-as-default
// question, and what "Staðfesta" leaves in the row's record. The map is a stand-in
// that hands back a point as the map window does in this mode.
#include "boxes.h"
#include "faerslur.h"
#include "frmhnit.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "maindoors.h"
#include "typing.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

using korvall::land::clsHnit;
using korvall::test::BoxAnswers;
using korvall::test::WhenModal;

namespace {

// The row number used both for the record's key and for opening the dialog, so the entry a test
// fills in is the one the dialog reads and writes.
constexpr int kHnitRod = 2;

// A record of the row: a default point is the parent parcel's, with decimal commas.
clsHnit hnit(bool sjalfgefid, const QString &x, const QString &y, int16_t tegund)
{
    clsHnit h;
    h.setSjalfgefid(sjalfgefid);
    h.setXHnit(x);
    h.setYHnit(y);
    h.setTegundHnits(tegund);
    // The remark is set even on a default point, so an empty txtath at opening shows that the
    // dialog held the values back, not that the record lacked them.
    h.setAthugasemd("við hliðið");
    return h;
}

// A test fills record(), lets open() run the dialog to its end, and then reads record() again to
// see what was left there. The map and the dialog are reached through the shared door tables, so
// both tables are copied in SetUp and put back in TearDown.
class NewParcelPoints : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        m_landDoors = korvall::land::doors();
        m_mainDoors = korvall::main::doors();
        korvall::land::registerDoors();
        gKortasjaSlod = "https://kort.example/sja?";
        // The map: notes what it was opened with; hands back the point, when one is
        // set, as the map window does in this mode.
        korvall::main::doors().frmBrowser = [this](int gerd, const QUrl &address, const QString &title,
                                                   const std::function<void(const korvall::main::MapPoint &)> &receiver) {
            mapGerd = gerd;
            mapAddress = address;
            mapTitle = title;
            // With no point set the receiver is not called, and the dialog goes on as after a map
            // visit that chose nothing. The opening test relies on this.
            if (mapPoint) {
                // Cleared before the receiver runs, so the dialog already finds the flag at 0
                // while it takes the point over.
                gSjalfgefidHnit = 0;
                receiver(*mapPoint);
            }
        };
    }
    void TearDown() override
    {
        korvall::land::doors() = m_landDoors;
        korvall::main::doors() = m_mainDoors;
        // The records, the map address and the flag are global; left as they are, they would reach
        // the next test.
        korvall::land::gHnitSafn().clear();
        gKortasjaSlod.clear();
        gSjalfgefidHnit = 0;
        LinkTest::TearDown();
    }

    // Gives a reference into the shared collection, so assigning to it prepares the dialog's data,
    // and reading it after open() gives the stored result.
    clsHnit &record() { return korvall::land::gHnitSafn()[korvall::land::safnLykill(kHnitRod)]; }

    // Opens the row's dialog as the subdivision window does, and acts on it.
    int open(const std::function<void(frmHnit &)> &act, const QString &landnumer = "123456")
    {
        // Must exist before the door is called, because act has to run while the dialog is up.
        // Tests check that the returned count is 1; otherwise the expectations inside act might
        // never have run.
        WhenModal<frmHnit> user(act);
        // The values come back in what the tests check: landnumer as lNum, heitinr as hNum, heiti
        // in both titles, and sveit "1000-01" split into sfNum=1000 and bNum=01.
        korvall::land::HnitOpnun opnun;
        opnun.radnumerHnita = kHnitRod;
        opnun.landnumer = landnumer;
        opnun.heitinr = "4455201";
        opnun.heiti = "Hamraborg 7";
        opnun.sveit = "1000-01";
        korvall::land::doors().frmHnit(opnun);
        return user.shown();
    }

    template <typename T> static T *c(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static QString text(QWidget &w, const char *name) { return c<QLineEdit>(w, name)->text(); }
    // Sends real press and release events, so a disabled button would not react, just as for a
    // user.
    static void click(QWidget &w, const char *button)
    {
        QTest::mouseClick(c<QPushButton>(w, button), Qt::LeftButton);
    }

    BoxAnswers boxes;
    int mapGerd = 0;
    QUrl mapAddress;
    QString mapTitle;
    std::optional<korvall::main::MapPoint> mapPoint;

private:
    korvall::land::LandDoors m_landDoors;
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

// No map point is set here, so the map only notes its address and "Staðfesta" has to leave the
// record's point, type and default mark unchanged.
TEST_F(NewParcelPoints, NewParcelPointsOpeningAndTheMapAddress)
{
    const struct
    {
        const char *name;
        clsHnit record;
        QStringList fields; // txtXhnit, txtYhnit, txtGerd, txtath at opening
        QString type;       // the type list's entry
        QString landnumer;
        // Decimal commas become points: "356000,5" is sent as 356000.5. The coordinates go as a
        // pair: in the last row X is no number, and the valid Y of "3" is left out with it.
        QString query; // of the map address
    } cases[] = {
        {"a default point opens empty; the map opens where it is, of its type",
         hnit(true, "356000,5", "400100", 3), {"", "", "", ""}, "Aðkoma landeignar", "123456",
         "sfNum=1000&bNum=01&Xhnit=356000.5&Yhnit=400100&tNum=3&lNum=123456&hNum=4455201"},
        {"a point of its own", hnit(false, "356000,5", "400100,25", 5),
         {"356000,5", "400100,25", "5", "við hliðið"}, "Innan áætlaðs byggingarreits", "123456",
         "sfNum=1000&bNum=01&Xhnit=356000.5&Yhnit=400100.25&tNum=5&lNum=123456&hNum=4455201"},
        {"no coordinates", hnit(false, "", "", 0), {"", "", "0", "við hliðið"}, "Óskilgreint", "123456",
         "sfNum=1000&bNum=01&tNum=0&lNum=123456&hNum=4455201"},
        {"no type; values are encoded, a coordinate that is no number left out",
         hnit(false, "1&x=2", "3", -1), {"1&x=2", "3", "-1", "við hliðið"}, "Óskilgreint", "12&a=b",
         "sfNum=1000&bNum=01&tNum=-1&lNum=12%26a%3Db&hNum=4455201"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        record() = k.record;
        gSjalfgefidHnit = 0; // left cleared by an earlier row's transfer
        // An address kept from the row before could otherwise pass for this row's.
        mapAddress.clear();
        const int shown = open(
            [&](frmHnit &d) {
                EXPECT_EQ(d.windowTitle(), "Skráning staðfanga  fyrir (Hamraborg 7)");
                EXPECT_TRUE(c<QLabel>(d, "lblath")->isVisible());
                EXPECT_EQ(QStringList({text(d, "txtXhnit"), text(d, "txtYhnit"), text(d, "txtGerd"),
                                       text(d, "txtath")}),
                          k.fields);
                EXPECT_EQ(c<QListWidget>(d, "lstteg")->currentItem()->text(), k.type);
                korvall::test::expectNothingCut(&d);
                click(d, "CmdKortasja");
                // For the default point this field opened empty; opening the map fills in the
                // record's type, 3 in the first row. In the other rows it already showed that
                // type.
                EXPECT_EQ(text(d, "txtGerd"), QString::number(k.record.TegundHnits()));
                click(d, "cmdStadfesta");
            },
            k.landnumer);
        ASSERT_EQ(shown, 1);
        EXPECT_EQ(mapGerd, 3);
        EXPECT_EQ(mapTitle, "Hamraborg 7");
        EXPECT_EQ(mapAddress.host(), "kort.example");
        // Compared in encoded form, since a bare & in "12&a=b" would start a parameter of its own;
        // it has to arrive as 12%26a%3Db.
        EXPECT_EQ(mapAddress.query(QUrl::FullyEncoded), k.query);
        EXPECT_EQ(record().sjalfgefid(), k.record.sjalfgefid()) << "no transfer: as it was";
        EXPECT_EQ(record().xHnit(), k.record.xHnit());
        EXPECT_EQ(record().TegundHnits(), k.record.TegundHnits());
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(server.requestLines().isEmpty()) << "the dialog asks the server nothing";
}

// The question comes only when the record is a default point and the map hands back the same
// place. "356000,0" and "356000" count as the same, so the text is not what decides, and a changed
// type (3 to 4) does not prevent the question. The fourth row has the same coordinates but a point
// of its own, so nothing is asked.
TEST_F(NewParcelPoints, NewParcelPointsConfirmingATransferredPoint)
{
    const struct
    {
        const char *name;
        bool sjalfgefid;
        korvall::main::MapPoint point;
        // 6 answers Yes and 7 answers No.
        std::optional<int> answer; // to the same-as-default question; none: not asked
        bool cancel;               // "Hætta við" in place of "Staðfesta"
        QStringList stored;        // xHnit, yHnit, athugasemd, TegundHnits; empty: as it was
    } cases[] = {
        {"the default point itself, kept", true, {"356000", "400100", "4"}, 6, false,
         {"356000", "400100", "nýr punktur", "4"}},
        {"the default point itself, refused", true, {"356000", "400100", "4"}, 7, false, {}},
        {"another point", true, {"356010.5", "400100", "2"}, std::nullopt, false,
         {"356010.5", "400100", "nýr punktur", "2"}},
        {"a point of its own replaced", false, {"356000", "400100", "1"}, std::nullopt, false,
         {"356000", "400100", "nýr punktur", "1"}},
        {"cancelled", true, {"356010", "400100", "2"}, std::nullopt, true, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        record() = hnit(k.sjalfgefid, "356000,0", "400100,0", 3);
        mapPoint = k.point;
        boxes.clear();
        if (k.answer)
            boxes.answer(*k.answer);
        const int shown = open([&](frmHnit &d) {
            click(d, "CmdKortasja");
            EXPECT_EQ(text(d, "txtXhnit"), k.point.x);
            EXPECT_EQ(c<QListWidget>(d, "lstteg")->currentRow(), k.point.typeListIndex());
            auto *ath = c<QLineEdit>(d, "txtath");
            ath->setFocus();
            // The typed remark has to replace what the field holds; a point of its own opens with
            // "við hliðið" there.
            ath->selectAll();
            korvall::test::typeText(ath, "nýr punktur");
            if (!k.cancel) {
                click(d, "cmdStadfesta");
                // An absent answer never equals 7, so rows without a question expect the dialog to
                // close.
                EXPECT_EQ(d.isVisible(), k.answer == 7) << "No keeps the dialog open";
            }
            // The refused and the cancelled rows still have the dialog open here; without this
            // click the modal call would not return.
            if (d.isVisible())
                click(d, "cmdHaettavid");
        });
        ASSERT_EQ(shown, 1);
        ASSERT_EQ(boxes.count(), k.answer ? 1 : 0);
        if (k.answer) {
            EXPECT_EQ(boxes.last().text, "Staðfang sama og það sjálfgefna ertu viss um að þú viljir nota það?");
            EXPECT_EQ(boxes.last().captions.size(), 2) << "Yes and No";
        }
        QStringList stored = k.stored;
        if (stored.isEmpty()) // as it was
            stored = QStringList{"356000,0", "400100,0", "við hliðið", "3"};
        EXPECT_EQ(QStringList({record().xHnit(), record().yHnit(), record().athugasemd(),
                               QString::number(record().TegundHnits())}),
                  stored);
        // Confirming ends the default mark even when the stored point equals the default one, as
        // in the first row. Refusing or cancelling keeps it.
        EXPECT_EQ(record().sjalfgefid(), k.stored.isEmpty() && k.sjalfgefid);
    }
}
