// The new property number of "Breyta fastanúmeri" (391) and the count of new properties
// (886): a value out of its form never reaches the register, by whatever road it came
// into the field.
#include "numerafixture.h"

#include "buildingtabledoors.h"
#include "fasteignabeidnir.h"
#include "frmbrfnum.h"
#include "frmnyrein.h"
#include "numerabreyting.h"
#include "outofform.h"
#include "payload.h"
#include "typing.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using korvall::test::formRefusalShown;
using korvall::test::inForm;
using korvall::test::outOfForm;

namespace {

class PropertyNumberForms : public numerar::NumeraProf
{
protected:
    void SetUp() override
    {
        NumeraProf::SetUp();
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
    std::unique_ptr<frmBrFnum> gluggi;
};

} // namespace

// "x230140" and every other value out of a property number's seven digits: typed,
// pasted or dropped into "Verður", or set there by the program.
TEST_F(PropertyNumberForms, TheNewNumberReachesTheChangeOnlyAsSevenDigits)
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
            gluggi = std::make_unique<frmBrFnum>();
            gluggi->bLandnr = numerar::kLandnr;
            gluggi->setGfnum(QStringLiteral("2301403"));
            gluggi->show();
            settle();
            auto *reitur = gluggi->findChild<QLineEdit *>(QStringLiteral("txtNfnum"));
            reitur->setFocus();
            reitur->selectAll();
            switch (road) {
            case NumberRoad::Typed:
                QTest::keyClick(reitur, Qt::Key_Delete);
                korvall::test::typeText(reitur, v.value);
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
            QTest::mouseClick(gluggi->findChild<QPushButton *>(QStringLiteral("butStadfesta")), Qt::LeftButton);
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
