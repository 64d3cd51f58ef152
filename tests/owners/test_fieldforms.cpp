// Every number field the owners and the settlement send, each value out of its form,
// by every road that gives it: typed, pasted or dropped into its field, put there by the
// program (a row of the overview or of the settlement table, a computed copy), or typed
// into a grid cell. Nothing of the request goes out with it: the request is refused by
// the field's name, or the field refused it as it came and the request carries what the
// field holds, in form.
#include "test_ownerdialogfixture.h"
#include "test_settlementfixture.h"

#include "eigandafaersla.h"
#include "eignaskipting.h"
#include "faerslur.h"
#include "frmeignaskipting.h"
#include "frmvmhl.h"
#include "inputduringwait.h"
#include "inseig.h"
#include "loduppgjor.h"
#include "numberedit.h"
#include "outofform.h"
#include "spreadgrid.h"
#include "tengipros.h"
#include "typing.h"
#include "uppgjorstafla.h"
#include "whenmodal.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using korvall::RecordField;
using korvall::SpreadGrid;
using korvall::test::formRefusalShown;
using korvall::test::inForm;
using korvall::test::outOfForm;
using korvall::test::WhenModal;
namespace Col = korvall::owners::FastCol;
namespace Rod = yfirlit::Rod;

namespace {

// How a value reaches a field: the roads a user takes into its control, and the
// program's own (a row the window loads it from, or the field set as a load sets it).
enum class FieldRoad { Typed, Pasted, Dropped, Loaded, SetByProgram };
const FieldRoad kFieldRoads[] = {FieldRoad::Typed, FieldRoad::Pasted, FieldRoad::Dropped, FieldRoad::Loaded, FieldRoad::SetByProgram};

const char *fieldRoadName(FieldRoad r)
{
    switch (r) {
    case FieldRoad::Typed:
        return "typed";
    case FieldRoad::Pasted:
        return "pasted";
    case FieldRoad::Dropped:
        return "dropped";
    case FieldRoad::Loaded:
        return "loaded from its row";
    case FieldRoad::SetByProgram:
        return "set by the program";
    }
    return "";
}

// Puts value into a line edit by a user's road; false for the program's roads.
bool putByUser(QLineEdit *e, FieldRoad r, const QString &value)
{
    e->setFocus();
    e->selectAll();
    switch (r) {
    case FieldRoad::Typed:
        QTest::keyClick(e, Qt::Key_Delete);
        korvall::test::typeText(e, value);
        return true;
    case FieldRoad::Pasted:
        korvall::test::pasteText(e, value);
        return true;
    case FieldRoad::Dropped:
        e->clear();
        korvall::test::dropText(e, value);
        return true;
    default:
        return false;
    }
}

// What a request may do with a value out of its field's form.
enum class FormOutcome {
    Refused,        // not sent, the field named: the value came around every judgement
    NamedOrInForm,  // not sent and the field named, or sent with what the field made of it
    HeldOrInForm,   // the field refused it as it came (nothing to send), or sent in form
};

void judgedByForm(const QStringList &sent, const korvall::test::BoxAnswers &boxes, const RecordField &field, int at,
                  FormOutcome outcome)
{
    if (sent.isEmpty()) {
        if (outcome != FormOutcome::HeldOrInForm) {
            EXPECT_TRUE(formRefusalShown(boxes, field.label));
        }
        return;
    }
    EXPECT_NE(outcome, FormOutcome::Refused) << "a value no field judged went out: " << sent.join(" | ").toStdString();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(inForm(sent.first().section(u'\t', 2).section(u';', at - 1, at - 1), field.form))
        << sent.first().toStdString();
}

class OwnerForms : public eigandi::OwnerDialog
{
protected:
    // "Bre&yta" on the first owner's row, edit done in the dialog, then "&Staðfesta"
    // confirmed; 553 is taken. row runs on the overview before the dialog opens.
    void changeOwner(const std::function<void()> &row, const std::function<void(InsEig &)> &edit)
    {
        korvall::test::endUserAction();
        fillTwoProperties();
        server.clearRules();
        server.clearLog();
        boxes->clear();
        hlutasumma(eigandi::kFastanumer, "100,0000;90,0000;90,0000");
        server.on(553).prefix();
        row();
        grid()->setActiveCell(Col::Numer, Rod::Eig1a);
        WhenModal<InsEig> breyta([&](InsEig &d) {
            virkja(&d);
            edit(d);
            boxes->answer(6);
            d.Command1_Click();
            // A share refused stays in the dialog to be put right; the user leaves.
            stayedWith.clear();
            if (d.isVisible()) {
                stayedWith = d.findChild<korvall::NumberEdit *>("PICepros")->text();
                d.HaettaCMD_Click();
            }
        });
        BreytaEigandaAYfirliti(grid());
        ASSERT_EQ(breyta.shown(), 1);
    }
    QString stayedWith; // the share the dialog kept open with after "&Staðfesta"; empty: it closed
};

} // namespace

// The share and the fee share of an owner record (553), changed in the owner dialog.
TEST_F(OwnerForms, AnOwnersSharesReachTheRecordOnlyInTheirForm)
{
    const struct
    {
        const RecordField &field;
        const char *control;
        int column; // of the overview's owner row
        int at;     // the field of 553
    } fields[] = {
        {hlutfallField(), "PICepros", Col::Staerd, 5},
        {gjaldhlutfallField(), "PICgpros", Col::Gjaldhlutfall, 7},
    };
    for (const auto &f : fields) {
        for (const FieldRoad road : kFieldRoads) {
            for (const auto &v : outOfForm(f.field.form)) {
                SCOPED_TRACE(std::string(f.control) + " " + fieldRoadName(road) + ": " + v.kind + " \""
                             + v.value.toStdString() + "\"");
                changeOwner(
                    [&] {
                        if (road == FieldRoad::Loaded)
                            grid()->setText(f.column, Rod::Eig1a, v.value);
                    },
                    [&](InsEig &d) {
                        auto *reitur = d.findChild<korvall::NumberEdit *>(f.control);
                        if (road == FieldRoad::SetByProgram)
                            reitur->setText(v.value);
                        else if (road != FieldRoad::Loaded)
                            putByUser(reitur, road, v.value);
                    });
                judgedByForm(sent({553}), *boxes, f.field, f.at,
                             road == FieldRoad::SetByProgram ? FormOutcome::Refused : FormOutcome::NamedOrInForm);
            }
        }
    }
}

// A number as users write it, into the share: kept as typed and sent in the record's
// form (four decimals, a decimal comma), or refused with the true cause.
TEST_F(OwnerForms, AShareIsReadAsUsersWriteIt)
{
    const struct
    {
        const char *typed;
        const char *sent; // field 5 of 553; null: refused, the box given
        const char *told;
    } cases[] = {
        {"1.234,5", "1234,5000", nullptr},
        {"12.500.000", "12500000,0000", nullptr},
        {"1.234", nullptr, "Reitur „Hlutfall“: „1.234“ getur verið 1234 eða 1,234: skrifaðu „1234“ eða „1,234“"},
        {"0,5", "0,5000", nullptr},
        {",5", "0,5000", nullptr},
        {"-0,5", "-0,5000", nullptr},
        {"12\n", "12,0000", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        changeOwner([] {},
                    [&](InsEig &d) {
                        auto *reitur = d.findChild<korvall::NumberEdit *>("PICepros");
                        reitur->setFocus();
                        reitur->selectAll();
                        korvall::test::pasteText(reitur, QString::fromUtf8(c.typed));
                    });
        const QStringList s = sent({553});
        if (c.sent) {
            ASSERT_EQ(s.size(), 1);
            EXPECT_EQ(s.first().section(u';', 4, 4), QString::fromUtf8(c.sent));
            EXPECT_TRUE(stayedWith.isEmpty()) << "closed once sent";
        } else {
            EXPECT_TRUE(s.isEmpty());
            EXPECT_TRUE(boxes->texts().contains(QString::fromUtf8(c.told))) << boxes->texts().join(" | ").toStdString();
            EXPECT_EQ(stayedWith, QString::fromUtf8(c.typed)) << "the dialog stays with what was typed";
        }
    }
}

// ---------------------------------------------------------------- settlement

namespace {

namespace ec = korvall::owners::EskCol;
namespace lc = korvall::owners::LodCol;

class SettlementForms : public uppgjor::SettlementTest
{
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        oneHubPart();
    }
    // The settlement table with one unit row, "Breyta prósentum" on it: table runs on the
    // table before, edit in the percent window; 578 is taken.
    void changePercent(const std::function<void(LodUppgjor &)> &table, const std::function<void(tengiPros &)> &edit)
    {
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(174).line("     125     0.0   4");
        server.on(180).reply({QStringLiteral("010001R 62.5000F 60.00002301401010    12.5")});
        server.on(578);
        WhenModal<LodUppgjor> tafla([&](LodUppgjor &w) {
            table(w);
            w.LodSpread()->setActiveCell(1, 1);
            WhenModal<tengiPros> breyta([&](tengiPros &p) {
                edit(p);
                QTest::mouseClick(p.BreytaCMD(), Qt::LeftButton);
                QCoreApplication::processEvents();
                if (p.isVisible())
                    QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
            });
            QTest::mouseClick(w.BreytaCMD(), Qt::LeftButton);
            EXPECT_EQ(breyta.shown(), 1);
            QTest::mouseClick(w.HaettaCMD(), Qt::LeftButton);
        });
        SynaUppgjorstoflu(uppgjor::kLandnr, QStringLiteral("Lyngásvegur 3"), QStringLiteral("Lyngvíkurbær"));
        ASSERT_EQ(tafla.shown(), 1);
    }
    // The declaration window on part 01, its one unit row with these computed and
    // entered shares (columns 5 to 9); 850 is taken, the log cleared.
    frmEignaskipting *openDeclaration(const QStringList &shares)
    {
        server.clearRules();
        boxes->clear();
        server.on(684).line("Lyngásvegur 3, íbúðarhús");
        server.on(849).reply({"411-A-000123/2019",
                              QStringLiteral("2301401;2301401;0101;0101;") + shares.join(u';') + QStringLiteral(";;;;")});
        server.on(850);
        korvall::owners::doors().frmEignaskipting(uppgjor::kLandnr, uppgjor::kBirtLandnr, QStringLiteral("01"),
                                                  QStringLiteral("5000230"));
        QCoreApplication::processEvents();
        server.clearLog();
        return frmEignaskipting::loaded();
    }
    // Typed into a cell of the row, each key to the widget that has the keyboard (the
    // first opens the editor), the cell left by Tab: a changed row is saved.
    static void typeIntoCell(SpreadGrid *g, int col, const QString &text)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, 1);
        for (const QChar ch : text)
            korvall::test::typeText(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static void closeDeclaration()
    {
        frmEignaskipting::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const QStringList kShares{"60.1234", "55.5678", "60.50", "12.25", "0.25"};

} // namespace

// The entered shares of a declaration (850): typed into their cells, loaded with the
// part, or copied from the computed ones by "Samþykkja reiknaðar".
TEST_F(SettlementForms, ADeclarationsSharesReachTheRecordOnlyInTheirForm)
{
    enum class EskRoad { Typed, Loaded, Approved };
    const struct
    {
        const RecordField &field;
        int col;
        int at; // the field of 850
    } fields[] = {{korvall::owners::innslMhlField(), ec::InnslMhl, 3},
                  {korvall::owners::innslLodField(), ec::InnslLod, 4},
                  {korvall::owners::innslHusField(), ec::InnslHus, 5}};
    for (const auto &f : fields) {
        for (const EskRoad road : {EskRoad::Typed, EskRoad::Loaded, EskRoad::Approved}) {
            // "Samþykkja reiknaðar" copies the computed shares of the part and the land.
            if (road == EskRoad::Approved && f.col == ec::InnslHus)
                continue;
            for (const auto &v : outOfForm(f.field.form)) {
                const char *how = road == EskRoad::Typed ? "typed" : road == EskRoad::Loaded ? "loaded" : "approved";
                SCOPED_TRACE(std::to_string(f.col) + " " + how + ": " + v.kind + " \"" + v.value.toStdString() + "\"");
                QStringList shares = kShares;
                if (road == EskRoad::Loaded)
                    shares[f.col - 5] = v.value;
                if (road == EskRoad::Approved)
                    shares[f.col - 7] = v.value; // the computed share it is copied from
                frmEignaskipting *w = openDeclaration(shares);
                ASSERT_NE(w, nullptr);
                if (road == EskRoad::Approved)
                    korvall::test::windowClick(w->cmdsamthykkja());
                else if (road == EskRoad::Typed)
                    typeIntoCell(w->sprProsentur(), f.col, v.value);
                else // another entered share of the row typed: the row is saved
                    typeIntoCell(w->sprProsentur(), f.col == ec::InnslHus ? ec::InnslMhl : ec::InnslHus,
                                 QStringLiteral("1"));
                QCoreApplication::processEvents();
                // A cell typed into refuses as typed; one filled from the reply or a copy
                // holds what the grid reads of it, a number in its form, or else the
                // row is refused by the column's name.
                judgedByForm(sent({850}), *boxes, f.field, f.at,
                             road == EskRoad::Typed ? FormOutcome::HeldOrInForm : FormOutcome::NamedOrInForm);
                closeDeclaration();
            }
        }
    }
}

// A unit row's percentages changed in the percent window (578): typed, pasted or
// dropped into its fields, or taken from the settlement table's row.
TEST_F(SettlementForms, APercentChangeReachesTheRecordOnlyInItsForm)
{
    const struct
    {
        const RecordField &field;
        int col; // of the table
        bool area;
    } fields[] = {{korvall::owners::matsprosentaField(), lc::Dud, false},
                  {korvall::owners::flatarmalsprosentaField(), lc::Flmal, true}};
    for (const auto &f : fields) {
        for (const FieldRoad road : kFieldRoads) {
            for (const auto &v : outOfForm(f.field.form)) {
                SCOPED_TRACE(f.field.label.toStdString() + " " + fieldRoadName(road) + ": " + v.kind + " \""
                             + v.value.toStdString() + "\"");
                changePercent(
                    [&](LodUppgjor &w) {
                        if (road == FieldRoad::Loaded)
                            w.LodSpread()->setText(f.col, 1, v.value);
                    },
                    [&](tengiPros &p) {
                        korvall::NumberEdit *reitur = f.area ? p.FlPros() : p.Mapros();
                        if (road == FieldRoad::SetByProgram)
                            reitur->setText(v.value);
                        else if (road != FieldRoad::Loaded)
                            putByUser(reitur, road, v.value);
                    });
                const QStringList s = sent({578});
                if (s.isEmpty()) {
                    // Refused by its name (by the request, or by the field as it is left),
                    // or too long for its eight characters.
                    const QString line = korvall::statusLineText();
                    const bool tooLong = line.contains(QStringLiteral("mest 8 stafir"));
                    const bool leftRefused = line.startsWith(QStringLiteral("Reitur „") + f.field.label);
                    EXPECT_TRUE(tooLong || leftRefused || formRefusalShown(*boxes, f.field.label));
                    continue;
                }
                // The table's row is read as a number where it is one (its four decimals
                // as the window shows them); a value set around the field never goes.
                EXPECT_TRUE(road != FieldRoad::SetByProgram) << s.first().toStdString();
                // The two percentages stand in the last sixteen characters.
                const QString pros = s.first().right(16).mid(f.area ? 8 : 0, 8);
                EXPECT_TRUE(inForm(pros, f.field.form)) << s.first().toStdString();
            }
        }
    }
}

// Numbers as users write them, pasted into the percent window's field and typed into a
// declaration's cell: kept as written and sent in the record's form, or refused with
// the true cause (the table's row is not sent then).
TEST_F(SettlementForms, PercentagesAreReadAsUsersWriteThem)
{
    const struct
    {
        const char *written;
        const char *pros; // 578's valuation percentage, null: not sent
        const char *esk;  // 850's entered share of the part, null: not sent
    } cases[] = {
        {"1.234,5", nullptr, "1234.50"},   // four decimals leave it no room in 578's eight
        {"12.500.000", nullptr, nullptr},  // past what either holds
        {"1.234", nullptr, "1234.00"},     // 578 takes three decimals: it could be either
        {"0,5", "  0,5000", "0.50"},
        {",5", "  0,5000", "0.50"},
        {"-0,5", " 62,5000", "-0.50"},     // 578 takes no sign: the paste refused, the row's own goes
        {"12\n", " 12,0000", "12.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        const QString written = QString::fromUtf8(c.written);
        // The percent window: pasted, the field left by Enter as the user does.
        changePercent([](LodUppgjor &) {},
                      [&](tengiPros &p) {
                          p.Mapros()->setFocus();
                          p.Mapros()->selectAll();
                          korvall::test::pasteText(p.Mapros(), written);
                          QTest::keyClick(p.Mapros(), Qt::Key_Return);
                      });
        const QStringList pros = sent({578});
        if (c.pros) {
            ASSERT_EQ(pros.size(), 1);
            EXPECT_EQ(pros.first().right(16).left(8), QString::fromUtf8(c.pros)) << pros.first().toStdString();
        } else {
            EXPECT_TRUE(pros.isEmpty()) << pros.join(" | ").toStdString();
        }

        // The declaration: typed into the part's share and the cell left (a line end
        // typed is the key that ends the edit).
        frmEignaskipting *w = openDeclaration(kShares);
        ASSERT_NE(w, nullptr);
        typeIntoCell(w->sprProsentur(), ec::InnslMhl, written.trimmed());
        const QStringList esk = sent({850});
        if (c.esk) {
            ASSERT_EQ(esk.size(), 1);
            EXPECT_EQ(esk.first().section(u';', 2, 2), QString::fromUtf8(c.esk)) << esk.first().toStdString();
        } else {
            EXPECT_TRUE(esk.isEmpty()) << esk.join(" | ").toStdString();
        }
        closeDeclaration();
    }
}

// The owner record refuses a value out of any of its fields' forms by the field's name,
// whatever built the record; the register's own date that reads as none goes back as
// it came.
TEST(OwnerRecordForms, EachFieldOutOfItsFormRefusesTheRecordByItsName)
{
    const auto nyr = [] {
        Eigandafaersla f;
        f.lykill = QStringLiteral("2301501");
        f.eigandanr = QStringLiteral("002");
        f.kennitala = QStringLiteral("1709715579");
        f.nafn = QStringLiteral("Sigrún Ósk");
        f.eignarhlutur = QStringLiteral("33,3333");
        f.heimild = QStringLiteral("21");
        f.gjaldhlutfall = QStringLiteral("0");
        f.gjaldheimild = QStringLiteral("21");
        f.kaupdagur = QStringLiteral("15.03.2024");
        f.afhendingardagur = QStringLiteral("15.03.2024");
        return f;
    };
    ASSERT_FALSE(nyr().texti().isRefused()) << nyr().texti().refusalMessage().toStdString();
    const struct
    {
        const char *label;
        QString Eigandafaersla::*field;
        korvall::FieldForm form;
    } fields[] = {
        {"Eig.nr.", &Eigandafaersla::eigandanr, korvall::FieldForm::digits(3)},
        {"Kennitala", &Eigandafaersla::kennitala, korvall::FieldForm::digits(10)},
        {"Hlutfall", &Eigandafaersla::eignarhlutur, hlutfallField().form},
        {"Heimild", &Eigandafaersla::heimild, korvall::FieldForm::digits(2)},
        {"Gjaldhlutfall", &Eigandafaersla::gjaldhlutfall, gjaldhlutfallField().form},
        {"Heimild", &Eigandafaersla::gjaldheimild, korvall::FieldForm::digits(2)},
        {"Kaupdagur", &Eigandafaersla::kaupdagur, korvall::FieldForm::date(QStringLiteral("dd.mm.yyyy"))},
        {"Afhendingardagur", &Eigandafaersla::afhendingardagur,
         korvall::FieldForm::date(QStringLiteral("dd.mm.yyyy"))},
    };
    gDateSign = QStringLiteral(".");
    for (const auto &f : fields) {
        for (const auto &v : outOfForm(f.form)) {
            SCOPED_TRACE(std::string(f.label) + ": " + v.kind + " \"" + v.value.toStdString() + "\"");
            Eigandafaersla e = nyr();
            e.*f.field = v.value;
            const korvall::Payload p = e.texti();
            EXPECT_TRUE(p.isRefused()) << p.toString().toStdString();
            EXPECT_EQ(p.refusedLabel(), QString::fromUtf8(f.label));
        }
    }
    // A date the overview's row held that reads as no date is the register's own.
    Eigandafaersla e = nyr();
    e.kaupdagur = QStringLiteral("00/00/0000");
    e.kaupdagurOlesinn = true;
    EXPECT_FALSE(e.texti().isRefused());
    EXPECT_EQ(e.texti().toString().section(u';', 10, 10), QStringLiteral("00/00/0000"));
}
