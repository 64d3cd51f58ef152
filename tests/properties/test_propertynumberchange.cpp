// The property-number window frmBrFnum against the fake server: the reason recorded for
// the property (392), the checks in their order, the change (391) and its results, and
// the new number's form (seven digits) by every road into its field.
#include "numerafixture.h"

#include "buildingtabledoors.h"
#include "dud.h"
#include "fasteignabeidnir.h"
#include "frmbrfnum.h"
#include "frmnyrein.h"
#include "numerabreyting.h"
#include "outofform.h"
#include "payload.h"
#include "propertiesdoors.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using korvall::test::formRefusalShown;
using korvall::test::inForm;
using korvall::test::outOfForm;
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

// "x230140" and every other value out of a property number's seven digits: typed,
// pasted or dropped into "Verður", or set there by the program.
TEST_F(PropertyNumberChange, TheNewNumberReachesTheChangeOnlyAsSevenDigits)
{
    const korvall::RecordField &verdur = korvall::properties::nyttFastanumerField();
    QList<korvall::test::OutOfForm> values = outOfForm(verdur.form);
    values << korvall::test::OutOfForm{QStringLiteral("x230140"), "a letter first"};
    // The separator and the line ends have no place in it either (the field of digits
    // alone replaces the cleaning a free text gets).
    for (const QChar c : {QChar(u';'), QChar(u'\r'), QChar(u'\n'), QChar(u'\0')})
        values << korvall::test::OutOfForm{QStringLiteral("230") + c + QStringLiteral("4041"), "a separator or line end"};
    enum class NumberRoad { Typed, Pasted, Dropped, SetByProgram };
    server.on(391).prefix().result(0);
    for (const NumberRoad road : {NumberRoad::Typed, NumberRoad::Pasted, NumberRoad::Dropped, NumberRoad::SetByProgram}) {
        for (const auto &v : values) {
            // A line end or a NUL is no key a user types into a field.
            if (road == NumberRoad::Typed && v.value.contains(QRegularExpression(QStringLiteral("[\\r\\n\\x{0}]"))))
                continue;
            SCOPED_TRACE(std::to_string(int(road)) + ": " + v.kind + " \"" + v.value.toStdString() + "\"");
            server.clearLog();
            boxes->clear();
            opna();
            auto *reitur = c<QLineEdit>("txtNfnum");
            reitur->setFocus();
            reitur->selectAll();
            switch (road) {
            case NumberRoad::Typed:
                QTest::keyClick(reitur, Qt::Key_Delete);
                typeText(reitur, v.value);
                break;
            case NumberRoad::Pasted:
                korvall::test::pasteText(reitur, v.value);
                break;
            case NumberRoad::Dropped:
                reitur->clear();
                korvall::test::dropText(reitur, v.value);
                break;
            case NumberRoad::SetByProgram:
                reitur->setText(v.value);
                break;
            }
            stadfesta();
            const QStringList s = sent({391});
            if (s.isEmpty()) {
                // Refused: by the window's own check of its length, or by the field's name.
                EXPECT_TRUE(boxes->texts().contains(QStringLiteral("Fastanúmer vantar eða er rangt"))
                            || formRefusalShown(*boxes, verdur.label));
                continue;
            }
            ASSERT_EQ(s.size(), 1);
            EXPECT_TRUE(inForm(s.first().section(u'\t', 2).section(u';', 2, 2), verdur.form)) << s.first().toStdString();
            EXPECT_NE(s.first().section(u'\t', 2).section(u';', 2, 2), v.value);
        }
    }
}

// The count of new properties is one or more: a count the dialog returns below one, or
// past what one request makes, never goes.
TEST(PropertyCount, ACountOutOfItsFormRefusesTheRecordByItsName)
{
    for (const int fjoldi : {0, -1, 32768}) {
        const korvall::Payload p = korvall::properties::nyjarFasteignirTexti(
            QStringLiteral("100200"), QStringLiteral("  "), QStringLiteral("2301403"), QStringLiteral("  "),
            QStringLiteral("1110"), QStringLiteral("Einbýlishús"), fjoldi);
        EXPECT_TRUE(p.isRefused()) << fjoldi;
        EXPECT_EQ(p.refusedLabel(), QStringLiteral("Fjöldi"));
    }
    EXPECT_FALSE(korvall::properties::nyjarFasteignirTexti(QStringLiteral("100200"), QStringLiteral("  "),
                                                          QStringLiteral("2301403"), QStringLiteral("  "),
                                                          QStringLiteral("1110"), QStringLiteral("Einbýlishús"), 3)
                     .isRefused());
}

// The change's record refuses a new number out of its form by the field's name,
// whatever put it there; the current number, the register's own, is a key.
TEST(PropertyNumberRecord, TheNewNumberIsSevenDigitsOrTheRecordIsRefused)
{
    korvall::properties::Numerabreyting b;
    b.landnr = QStringLiteral("100200");
    b.gamalt = QStringLiteral("2301403");
    b.astaeda = 0;
    for (const char *nytt : {"x230140", "230140", "23014045", "2301 40", "-230140"}) {
        b.nytt = QString::fromUtf8(nytt);
        const korvall::Payload p = korvall::properties::breytingarbeidni(b);
        EXPECT_TRUE(p.isRefused()) << nytt;
        EXPECT_EQ(p.refusedLabel(), QStringLiteral("Verður")) << nytt;
    }
    b.nytt = QStringLiteral("2301404");
    EXPECT_EQ(korvall::properties::breytingarbeidni(b).toString(), "100200;2301403;2301404;00;Nýbygging;");
}
