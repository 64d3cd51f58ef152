// Numbers as users write them, into the valuation windows' fields: kept as typed and
// sent in the record's form ("1.234,5" as "1234,5"), or refused with the true cause
// (a character with no place, a value that reads two ways), never sent as another
// number; a value the window holds out of its field's form (a lone sign, a lone
// decimal sign, text put there by the program) sends nothing of the save and names
// the field; a field the record gives a sign takes one; and a refused character's
// telling stays on the line while the user types on in the same field.
#include "baserecordfixture.h"
#include "buildingpartfixture.h"
#include "partwindowfixture.h"
#include "valuationunitfixture.h"

#include "fastmynd.h"
#include "frmsbygg.h"
#include "frmsmhl.h"
#include "inputduringwait.h"
#include "numberedit.h"
#include "statusline.h"
#include "typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace typednumbers {

namespace {

// What becomes of a value pasted into a field and saved: the field's text in the save
// ("" when nothing is sent), and the start of the words that tell why not ("" when
// nothing is told).
struct Outcome
{
    QString value;
    QString sent;
    QString told;
};

// The values of the table, in the order of the rows of each field's outcomes.
const QStringList kTyped{"1.234,5", "12.500.000", "1.234", "0,5", ",5", "-0,5", "12\n"};

QString takes(const QString &label, const QString &what, const QString &character)
{
    return QStringLiteral("Reitur „") + label + QStringLiteral("“ tekur aðeins ") + what + QStringLiteral(", ekki „")
        + character + QStringLiteral("“");
}

QString twoWays(const QString &label)
{
    return QStringLiteral("Reitur „") + label
        + QStringLiteral("“: „1.234“ getur verið 1234 eða 1,234: skrifaðu „1234“ eða „1,234“");
}

class BuildingNumbers : public buildingpart::BuildingPart
{
protected:
    // Pastes the value over the field's text, leaves the field and saves; the text of
    // the save's position (empty when nothing went) and what the line told at the paste.
    std::pair<QString, QString> pasteAndSave(const char *field, const QString &value, int position)
    {
        frmSBygg::unloadWindow();
        EXPECT_NE(open(buildingpart::Reply290()), nullptr);
        auto *edit = c<QLineEdit>(field);
        focus(edit);
        edit->selectAll();
        SkrifaStodulinu(QString());
        korvall::test::pasteText(edit, value);
        const QString told = korvall::statusLineText();
        leave(edit);
        server.clearLog();
        boxes->clear();
        korvall::test::windowClick(c<QPushButton>("butBreyta"));
        settle();
        const QStringList lines = sent({422, 561});
        if (lines.isEmpty())
            return {QString(), boxes->texts().value(0)};
        return {lines.first().section(QLatin1Char('\t'), 2).split(QLatin1Char(';')).value(position - 1), told};
    }
};

class BenefitsNumbers : public partwindow::BenefitsPart
{
};
class SurfaceNumbers : public partwindow::SurfacePart
{
};
class UnitShares : public valuationunit::ValuationUnit
{
};
class BaseRecordTelling : public baserecord::BaseRecord
{
};
class SurfaceTelling : public partwindow::SurfacePart
{
};

} // namespace

TEST_F(BuildingNumbers, ANumberIsKeptAsTypedAndSentInTheRecordsFormOrRefusedWithItsCause)
{
    const QString area = QStringLiteral("Brúttó m2");
    const QString floors = QStringLiteral("Heildarfjöldi hæða");
    const struct
    {
        const char *field;
        int position;
        QList<Outcome> outcomes; // in the order of kTyped
    } fields[] = {
        // An area takes no sign; a "." before three digits groups thousands; "1.234"
        // could be either.
        {"txtFBrm2", 17,
         {{"1.234,5", "1234,5", ""},
          {"12.500.000", "12500000", ""},
          {"1.234", "", twoWays(area)},
          {"0,5", "0,5", ""},
          {",5", "0,5", ""},
          {"-0,5", "210,5", takes(area, "tölu", "-")},
          {"12\n", "12", ""}}},
        {"txtFEst", 56,
         {{"1.234,5", "1234,5", ""},
          {"12.500.000", "12500000", ""},
          {"1.234", "", twoWays("EST")},
          {"0,5", "0,5", ""},
          {",5", "0,5", ""},
          {"-0,5", "-0,5", ""},
          {"12\n", "12", ""}}},
        // A count: whole, no sign, at most 32767.
        {"txtIFjhaed", 15,
         {{"1.234,5", "2", takes(floors, "heila tölu", ",")},
          {"12.500.000", "2", takes(floors, "heila tölu frá 0 til 32767", "0")},
          {"1.234", "1234", ""},
          {"0,5", "2", takes(floors, "heila tölu", ",")},
          {",5", "2", takes(floors, "heila tölu", ",")},
          {"-0,5", "2", takes(floors, "heila tölu", "-")},
          {"12\n", "12", ""}}},
    };
    for (const auto &f : fields) {
        for (const Outcome &o : f.outcomes) {
            SCOPED_TRACE(std::string(f.field) + " \"" + o.value.toStdString() + "\"");
            const auto [sentText, told] = pasteAndSave(f.field, o.value, f.position);
            EXPECT_EQ(sentText, o.sent);
            if (o.told.isEmpty()) {
                EXPECT_TRUE(told.isEmpty() || !told.startsWith(QStringLiteral("Reitur"))) << told.toStdString();
            } else {
                EXPECT_TRUE(told.startsWith(o.told)) << told.toStdString();
            }
        }
    }
}

TEST_F(BuildingNumbers, ALoneSignOrDecimalSignSendsNothingAndNamesTheField)
{
    const struct
    {
        const char *field;
        QString label;
        QString typed;
    } cases[] = {
        {"txtFBrm2", "Brúttó m2", "1,"},   {"txtFBrm2", "Brúttó m2", ","}, {"txtFKjalm2", "Kjallar m2", "1,"},
        {"txtFEst", "EST", "-"},           {"txtFLeidr", "Leiðréttingarst.", "-,"},
        {"txtFUmmal", "Ummál m", "1,"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " \"" + k.typed.toStdString() + "\"");
        frmSBygg::unloadWindow();
        ASSERT_NE(open(buildingpart::Reply290()), nullptr);
        auto *edit = c<QLineEdit>(k.field);
        type(edit, k.typed);
        leave(edit);
        server.clearLog();
        boxes->clear();
        korvall::test::windowClick(c<QPushButton>("butBreyta"));
        settle();
        EXPECT_EQ(sent({422, 561}), QStringList());
        ASSERT_EQ(boxes->texts().size(), 1);
        EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("Reitur „") + k.label + QStringLiteral("“")))
            << boxes->texts().first().toStdString();
    }
}

TEST_F(BenefitsNumbers, ANumberIsKeptAsTypedAndSentInTheRecordsFormOrRefusedWithItsCause)
{
    const QString income = QStringLiteral("Nettó tekjur");
    const struct
    {
        const char *field;
        int position;
        QList<Outcome> outcomes;
    } fields[] = {
        // Net income is a whole sum with a sign.
        {"txtFNettot", 4,
         {{"1.234,5", "50000", takes(income, "heila tölu", ",")},
          {"12.500.000", "12500000", ""},
          {"1.234", "1234", ""},
          {"0,5", "50000", takes(income, "heila tölu", ",")},
          {",5", "50000", takes(income, "heila tölu", ",")},
          {"-0,5", "50000", takes(income, "heila tölu", ",")},
          {"12\n", "12", ""},
          {"-1500", "-1500", ""}}},
        {"txtFAkrafa", 5,
         {{"1.234,5", "1234,5", ""},
          {"12.500.000", "12500000", ""},
          {"1.234", "", twoWays("Ávöxtunarkrafa")},
          {"0,5", "0,5", ""},
          {",5", "0,5", ""},
          {"-0,5", "-0,5", ""},
          {"12\n", "12", ""}}},
        {"txtFGrunmat", 8, {{"-1500", "-1500", ""}, {"1.500", "1500", ""}}},
    };
    for (const auto &f : fields) {
        for (const Outcome &o : f.outcomes) {
            SCOPED_TRACE(std::string(f.field) + " \"" + o.value.toStdString() + "\"");
            unloadWindow();
            ASSERT_NE(openPart(partwindow::Reply663()), nullptr);
            SkrifaStodulinu(QString());
            enter(f.field, o.value, korvall::test::Entry::Pasted);
            const QString told = korvall::statusLineText();
            server.clearLog();
            boxes->clear();
            korvall::test::windowClick(c<QPushButton>("butSam"));
            settle();
            const QStringList lines = sent({567, 568});
            if (o.sent.isEmpty()) {
                EXPECT_EQ(lines, QStringList());
                EXPECT_TRUE(boxes->texts().value(0).startsWith(o.told)) << boxes->texts().value(0).toStdString();
                continue;
            }
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines.first().section(QLatin1Char('\t'), 2).split(QLatin1Char(';')).value(f.position - 1),
                      o.sent);
            if (!o.told.isEmpty()) {
                EXPECT_TRUE(told.startsWith(o.told)) << told.toStdString();
            }
        }
    }
}

// A lone sign or decimal sign is a prefix of a number, so the field takes it as it is
// typed; the save does not.
TEST_F(BenefitsNumbers, ALoneSignOrDecimalSignSendsNothingAndNamesTheField)
{
    for (const QString &typed : {QStringLiteral("-"), QStringLiteral(","), QStringLiteral("1,")}) {
        SCOPED_TRACE(typed.toStdString());
        unloadWindow();
        ASSERT_NE(openPart(partwindow::Reply663()), nullptr);
        type("txtFAkrafa", typed);
        server.clearLog();
        boxes->clear();
        korvall::test::windowClick(c<QPushButton>("butSam"));
        settle();
        EXPECT_EQ(sent({567, 568}), QStringList());
        ASSERT_EQ(boxes->texts().size(), 1);
        EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("Reitur „Ávöxtunarkrafa“")));
        EXPECT_TRUE(open());
    }
}

TEST_F(SurfaceNumbers, ALoneSignOrDecimalSignSendsNothingAndASignedBaseValueGoes)
{
    const struct
    {
        const char *field;
        QString label;
        QString typed;
        QString sent; // field 11 of 583; empty: nothing sent
    } cases[] = {
        {"txtFEst", "EST", "-", ""},          {"txtFAest", "AEST", ",", ""},
        {"txtFFlm", "Flatarmál", "1,", ""},   {"txtFGrunnmat", "Grunnmat", "-", ""},
        {"txtFGrunnmat", "Grunnmat", "-1500", "-1500"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.field) + " \"" + k.typed.toStdString() + "\"");
        unloadWindow();
        ASSERT_NE(openPart(partwindow::Reply662().set(6, QStringLiteral("M"))), nullptr);
        type(k.field, k.typed);
        server.clearLog();
        boxes->clear();
        korvall::test::windowClick(c<QPushButton>("butSam"));
        settle();
        if (k.sent.isEmpty()) {
            EXPECT_EQ(sent({582, 583}), QStringList());
            ASSERT_EQ(boxes->texts().size(), 1);
            EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("Reitur „") + k.label + QStringLiteral("“")))
                << boxes->texts().first().toStdString();
            continue;
        }
        EXPECT_EQ(savedFields({582, 583}).value(10), k.sent);
    }
}

// The shares of a unit: what the field takes as it is typed, and what the program put
// there (a road around the typing) refused at the save by the field's name.
TEST_F(UnitShares, AShareTakesOnlyANumberFrom0To100ByEveryRoad)
{
    const struct
    {
        const char *field;
        QString label;
    } shares[] = {{"LodPros", "Lóða%"}, {"MhlPros", "Mhl%"}, {"HusPros", "Heildarhús%"}, {"fpSkattpr", "Hlutfall í C"}};
    const QStringList outOfForm{"1x", "1 5", "½", "-5", "-", ",", "1,", "120", "１２"};
    // A lone decimal sign, or a number and its decimal sign, is a share being typed.
    const QStringList typedOn{",", "1,"};
    server.on(576).prefix().result(0);
    for (const auto &s : shares) {
        for (const QString &v : outOfForm) {
            SCOPED_TRACE(std::string(s.field) + " \"" + v.toStdString() + "\"");
            ASSERT_NE(open(), nullptr);
            auto *edit = c<QLineEdit>(s.field);
            // Typed or pasted, what can be no share never stands in the field whole.
            const QString before = edit->text();
            edit->setEnabled(true);
            focus(edit);
            edit->selectAll();
            korvall::test::pasteText(edit, v);
            EXPECT_EQ(edit->text(), typedOn.contains(v) ? v : before);
            // Put there by the program, it stops the save.
            edit->setText(v);
            server.clearLog();
            boxes->clear();
            click("OkCMD");
            EXPECT_EQ(sent({576, 570, 166}), QStringList());
            ASSERT_EQ(boxes->texts().size(), 1);
            EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("Reitur „") + s.label + QStringLiteral("“")))
                << boxes->texts().first().toStdString();
            FastMynd::unloadWindow();
        }
    }
}

TEST_F(UnitShares, AShareIsSentAsShownWithADecimalComma)
{
    const struct
    {
        QString typed;
        QString sent; // field 13 of 576
    } cases[] = {{"12,5", "12,5"}, {"0.5", "0,5"}, {",5", "0,5"}, {"1.234", "1,234"}, {"100", "100"}, {"12\n", "12"}};
    server.on(576).prefix().result(0);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        ASSERT_NE(open(), nullptr);
        auto *edit = c<QLineEdit>("LodPros");
        focus(edit);
        edit->selectAll();
        korvall::test::pasteText(edit, k.typed);
        server.clearLog();
        click("OkCMD");
        const QStringList lines = sent({576});
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first().section(QLatin1Char('\t'), 2).split(QLatin1Char(';')).value(12), k.sent);
    }
}

// "1x2" typed into a number field leaves "12", and the refusal of "x" on the line until
// the user presses elsewhere: a key in another field.
void refusalStandsUntilAKeyElsewhere(QLineEdit *field, const QString &caption, QLineEdit *other,
                                     const std::function<void(QWidget *)> &focus)
{
    focus(field);
    field->selectAll();
    korvall::test::typeText(field, QStringLiteral("1x2"));
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(korvall::statusLineText().startsWith(QStringLiteral("Reitur „") + caption + QStringLiteral("“")))
        << korvall::statusLineText().toStdString();
    EXPECT_TRUE(korvall::statusLineText().endsWith(QStringLiteral("ekki „x“")));
    focus(other);
    korvall::test::typeText(other, QStringLiteral("1"));
    EXPECT_EQ(korvall::statusLineText(), QString());
}

TEST_F(BaseRecordTelling, ARefusalStandsWhileTheUserTypesOnInTheSameField)
{
    serve(baserecord::Reply160());
    ASSERT_NE(open(), nullptr);
    refusalStandsUntilAKeyElsewhere(c<QLineEdit>("txtPHeinum"), QStringLiteral("Heiti"), c<QLineEdit>("txtPSkjal"),
                                    [this](QWidget *w) { focus(w); });
}

TEST_F(SurfaceTelling, ARefusalStandsWhileTheUserTypesOnInTheSameField)
{
    ASSERT_NE(openPart(partwindow::Reply662().set(6, QStringLiteral("M"))), nullptr);
    refusalStandsUntilAKeyElsewhere(c<QLineEdit>("txtFEst"), QStringLiteral("EST"), c<QLineEdit>("txtFAest"),
                                    [this](QWidget *w) { focus(w); });
}

} // namespace typednumbers
