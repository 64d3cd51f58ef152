// The property-number window frmBrFnum against the fake server: the reason recorded for
// the property (392), the checks in their order, the change (391) and its results.
#include "numerafixture.h"

#include "buildingtabledoors.h"
#include "dud.h"
#include "frmbrfnum.h"
#include "frmnyrein.h"
#include "propertiesdoors.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using korvall::test::typeText;

namespace {

const QString kGamalt = QStringLiteral("2301403");
const QString kNytt = QStringLiteral("2301404");

class PropertyNumberChange : public numerar::NumeraProf
{
protected:
    void SetUp() override
    {
        NumeraProf::SetUp();
        // The window reaches the building table through the table's door.
        savedTable = korvall::buildingtable::doors();
        korvall::buildingtable::registerDoors();
    }
    void TearDown() override
    {
        gluggi.reset();
        frmNyRein::unloadWindow();
        korvall::buildingtable::doors() = savedTable;
        NumeraProf::TearDown();
    }
    korvall::buildingtable::BuildingTableDoors savedTable;

    // The window as the ownership grid's menu opens it, shown without waiting on it.
    frmBrFnum *opna(const QString &gfnum = kGamalt)
    {
        gluggi = std::make_unique<frmBrFnum>();
        gluggi->bLandnr = numerar::kLandnr;
        gluggi->setGfnum(gfnum);
        gluggi->show();
        settle();
        return gluggi.get();
    }
    template <typename T = QWidget>
    T *c(const char *name) const
    {
        T *w = gluggi ? gluggi->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A reason clicked in the list (none: -1).
    void velja(int row)
    {
        auto *listi = c<QListWidget>("lstAstaeda");
        if (row < 0)
            return;
        QTest::mouseClick(listi->viewport(), Qt::LeftButton, {}, listi->visualItemRect(listi->item(row)).center());
    }
    void slaInn(const char *name, const QString &texti)
    {
        auto *reitur = c<QLineEdit>(name);
        reitur->setFocus();
        reitur->selectAll();
        QTest::keyClick(reitur, Qt::Key_Delete);
        typeText(reitur, texti);
    }
    void stadfesta() { QTest::mouseClick(c<QPushButton>("butStadfesta"), Qt::LeftButton); }
    int valin() const
    {
        auto *listi = gluggi->findChild<QListWidget *>(QStringLiteral("lstAstaeda"));
        return listi->selectedItems().isEmpty() ? -1 : listi->row(listi->selectedItems().first());
    }

    std::unique_ptr<frmBrFnum> gluggi;
};

TEST_F(PropertyNumberChange, TheWindowShowsTheReasonsAndTheCurrentNumberFixed)
{
    frmBrFnum *w = opna();
    EXPECT_EQ(w->windowTitle(), "Breyta fastanúmeri");
    auto *listi = c<QListWidget>("lstAstaeda");
    QStringList astaedur;
    for (int i = 0; i < listi->count(); ++i)
        astaedur << listi->item(i)->text();
    EXPECT_EQ(astaedur, (QStringList{"Nýbygging", "Viðbygging", "Ofanábygging", "Breytt skipting",
                                     "Flutt af annari landeign", "Annað"}));
    EXPECT_EQ(c<QLineEdit>("txtGfnum")->text(), kGamalt);
    EXPECT_FALSE(c<QLineEdit>("txtGfnum")->isEnabled());
    EXPECT_EQ(c<QLineEdit>("txtNfnum")->maxLength(), 7);
    EXPECT_EQ(c<QLineEdit>("txtSkyring")->maxLength(), 35);
    EXPECT_EQ(sent({392}), QStringList{"392\t40\t2301403;"});
}

TEST_F(PropertyNumberChange, TheRecordedReasonIsPreselected)
{
    struct Case
    {
        const char *svar; // the line of 392; null: the server has none
        int valin;
        const char *skyring;
    };
    const Case cases[] = {
        {"4;Frá L100300;", 4, "Frá L100300"},
        {"1;Gömul skýring;", 1, ""},
        {nullptr, -1, ""},
        {"9;Utan lista;", -1, ""},
        {"x;Ekki tala;", -1, ""},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.svar ? t.svar : "(none)");
        server.clearRules();
        if (t.svar)
            server.on(392, kGamalt + ';').reply({QString::fromUtf8(t.svar)});
        opna();
        EXPECT_EQ(valin(), t.valin);
        EXPECT_EQ(c<QLineEdit>("txtSkyring")->text(), QString::fromUtf8(t.skyring));
    }
}

TEST_F(PropertyNumberChange, TheChecksRunInOrderAndTheFirstThatFailsStops)
{
    struct Case
    {
        const char *gamalt, *nytt;
        int astaeda;
        const char *skyring;
        const char *bod;
        int still;
    };
    const Case cases[] = {
        // The current number before the explanation.
        {"230140", "2301404", 3, "", "Fastanúmer var vantar eða er rangt", 16},
        // The explanation before the new number.
        {"2301403", "230140", 3, "  ", "Það vantar nánari ástæðu!", 0},
        // A lone ";" is no explanation once the payload's separators are taken out.
        {"2301403", "2301404", 5, ";", "Það vantar nánari ástæðu!", 0},
        {"2301403", "230140", 1, "", "Fastanúmer vantar eða er rangt", 16},
        {"2301403", "", -1, "", "Fastanúmer vantar eða er rangt", 16},
        {"2301403", "2301403", 0, "", "Fastanúmer það sama", 16},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.bod);
        boxes->clear();
        opna(QString::fromUtf8(t.gamalt));
        velja(t.astaeda);
        slaInn("txtSkyring", QString::fromUtf8(t.skyring));
        slaInn("txtNfnum", QString::fromUtf8(t.nytt));
        stadfesta();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(t.bod));
        EXPECT_EQ(boxes->last().style, t.still);
        EXPECT_TRUE(gluggi->isVisible());
        EXPECT_EQ(c<QLineEdit>("txtNfnum")->text(), QString::fromUtf8(t.nytt));
    }
    EXPECT_TRUE(sent({391}).isEmpty());
}

TEST_F(PropertyNumberChange, TheChangeSendsTheReasonAndTheTextsCleanedOfSeparators)
{
    struct Case
    {
        int astaeda;
        const char *skyring, *nytt;
        const char *beidni;
    };
    const Case cases[] = {
        {-1, "", "2301404", "100200;2301403;2301404;-01;;"},
        // The explanation goes only with the reasons that need one.
        {1, "Stærri bílskúr", "2301404", "100200;2301403;2301404;01;Viðbygging;"},
        {3, "Skipt í tvennt", "2301404", "100200;2301403;2301404;03;Skipt í tvennt;"},
        {5, "Sameinað;úr;tveimur", "2301404", "100200;2301403;2301404;05;Sameinað úr,tveimur;"},
        // The new number takes digits alone: the separator has no place in it.
        {0, "", "230;4041", "100200;2301403;2304041;00;Nýbygging;"},
    };
    server.on(391).prefix().result(0);
    for (const Case &t : cases) {
        SCOPED_TRACE(t.beidni);
        server.clearLog();
        opna();
        velja(t.astaeda);
        slaInn("txtSkyring", QString::fromUtf8(t.skyring));
        slaInn("txtNfnum", QString::fromUtf8(t.nytt));
        stadfesta();
        EXPECT_EQ(sent({391}), QStringList{"391\t40\t" + QString::fromUtf8(t.beidni)});
        EXPECT_FALSE(gluggi->isVisible());
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PropertyNumberChange, AMessageBoxLeavesTheReasonTheUserChose)
{
    server.on(392, kGamalt + ';').reply({"1;;"});
    server.on(391).prefix().result(0);
    opna();
    ASSERT_EQ(valin(), 1);

    velja(5);
    slaInn("txtSkyring", QStringLiteral("Sameinað úr tveimur"));
    slaInn("txtNfnum", QStringLiteral("23014"));
    stadfesta();
    ASSERT_EQ(boxes->texts(), QStringList{"Fastanúmer vantar eða er rangt"});
    // Back from the box the window is active again, as it is after any message.
    QApplication::setActiveWindow(dud.get());
    settle();
    QApplication::setActiveWindow(gluggi.get());
    settle();
    EXPECT_EQ(valin(), 5);
    EXPECT_EQ(c<QLineEdit>("txtSkyring")->text(), "Sameinað úr tveimur");

    slaInn("txtNfnum", kNytt);
    stadfesta();
    EXPECT_EQ(sent({392, 391}),
              (QStringList{"392\t40\t2301403;", "391\t40\t100200;2301403;2301404;05;Sameinað úr tveimur;"}));
}

TEST_F(PropertyNumberChange, TheResultOfTheChange)
{
    struct Case
    {
        int nidurstada;
        const char *bod; // the box; empty: none
        const char *stodulina;
        bool opinn;
    };
    // A refusal leaves its cause on the status line.
    const Case cases[] = {
        {0, "", "Færsla uppfærð", false},
        {78, "Fastanúmer 2301404 er þegar til!", "Tókst ekki að uppfæra færslu, svarkóði 78 (beiðni 391)", true},
        {88, "Fastanúmer 2301404 er ógilt!", "Tókst ekki að uppfæra færslu, svarkóði 88 (beiðni 391)", true},
        {97, "Fastanúmer 2301404 er til í sögu á öðru landnr!",
         "Tókst ekki að uppfæra færslu, svarkóði 97 (beiðni 391)", true},
        // The number already in the land register is the current one.
        {98, "Fastanúmer 2301403 er til í LF!", "Tókst ekki að uppfæra færslu, svarkóði 98 (beiðni 391)", true},
        // Any other result: its status message, here none, so the cause stands and the
        // end of the press tells it.
        {55, "Tókst ekki að uppfæra færslu, svarkóði 55 (beiðni 391)",
         "Tókst ekki að uppfæra færslu, svarkóði 55 (beiðni 391)", true},
    };
    // The building table the ownership parts were changed from, with the code tables
    // its description loads and the database switch.
    server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\n"
                                "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\n"
                                "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\n"
                                "when 109\nstatus result=0\n"));
    server.on(249, "100200;02;").reply({"2301404\t02\t0101\t4455014\tLyngvíkurvegur 14\t330\tBílskúr"});
    frmNyRein::instance()->opna({numerar::kLandnr, numerar::kBirtLandnr, "02", "", "", "", ""}, false);
    settle();
    for (const Case &t : cases) {
        SCOPED_TRACE(t.nidurstada);
        server.on(391).prefix().result(t.nidurstada).once();
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        opna();
        velja(2);
        slaInn("txtNfnum", kNytt);
        stadfesta();
        const QString bod = QString::fromUtf8(t.bod);
        EXPECT_EQ(boxes->texts(), bod.isEmpty() ? QStringList() : QStringList{bod});
        if (!bod.isEmpty()) {
            EXPECT_EQ(boxes->last().style, bod.startsWith(QStringLiteral("Tókst ekki")) ? 48 : 16);
        }
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(t.stodulina));
        EXPECT_EQ(gluggi->isVisible(), t.opinn);
        // Only a change reloads the table's ownership parts.
        EXPECT_EQ(sent({249}), t.opinn ? QStringList() : QStringList{"249\t40\t100200;02;"});
    }
}

TEST_F(PropertyNumberChange, TheDoorShowsTheWindowModallyForTheRowsProperty)
{
    const korvall::properties::PropertiesDoors saved = korvall::properties::doors();
    korvall::properties::registerDoors();
    server.on(392, kGamalt + ';').reply({"3;Skipt í tvennt;"});
    korvall::test::WhenModal<frmBrFnum> glugginn([](frmBrFnum &w) {
        EXPECT_EQ(w.bLandnr, numerar::kLandnr);
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtGfnum"))->text(), kGamalt);
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtSkyring"))->text(), "Skipt í tvennt");
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("butTilBaka")), Qt::LeftButton);
    });
    korvall::properties::doors().frmBrFnum(numerar::kLandnr, kGamalt);
    EXPECT_EQ(glugginn.shown(), 1);
    EXPECT_TRUE(sent({391}).isEmpty());
    korvall::properties::doors() = saved;
}

} // namespace
