// Every number, date and fixed key of the records the valuation parts and units send,
// as the records declare them: a value out of its field's form, whatever road gives
// it (a control's text, the register's line, a computation), sends nothing of its
// request, and the field is named on the status line and in the box. The values tried
// are generated from each field's form; every declared field of these records has a
// road here, and every road a declared field.
#include "boxes.h"
#include "faerslur.h"
#include "fieldform.h"
#include "frame.h"
#include "linkfixture.h"
#include "matseining.h"
#include "matshlutiflotur.h"
#include "matshlutihlunnindi.h"
#include "matshlutilandrettindi.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "outofform.h"
#include "requestfields.h"
#include "statusline.h"
#include "tengieiningar.h"

#include <QSet>

#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace vl = korvall::valuation;
using korvall::FieldForm;
using korvall::RecordField;
using korvall::test::outOfFormValues;

namespace recordforms {

namespace {

// The records of the valuation windows, by the names their fields are declared under.
const QStringList kRecords{kMatseiningarskraning, QStringLiteral("166"), QStringLiteral("592/595"),
                           QStringLiteral("177/574/575"), QStringLiteral("571/575"),
                           kMatshlutastofn, QStringLiteral("558/559/534"), vl::kMannvirkisfaersla,
                           vl::kHlunnindafaersla, QStringLiteral("567/568/566"), vl::kFlotfaersla,
                           vl::kLandrettindafaersla};

// Puts a value into a field on the road its record takes and sends the request; false
// when the road cannot carry the value (a count the window keeps as a number).
using Send = std::function<bool(const QString &value)>;

// Turns a sender with no answer into a Send that answers true, for roads that can carry whatever
// string they are given. The form test therefore counts each value sent this way as tried. A road
// that may have to turn a value down, such as buildingCount, builds its own Send instead.
Send text(std::function<void(const QString &)> send)
{
    return [send](const QString &v) {
        send(v);
        return true;
    };
}

// A valuation unit as the window holds it, saved as an existing unit (576).
Send unit(QString Matseiningarskraning::*field)
{
    // The member pointer is captured by value, so the Send can be kept in the table and run long
    // after this call. A new record is built for each value, so nothing from the value before it
    // remains.
    return text([field](const QString &v) {
        Matseiningarskraning s;
        s.Fastanr = QStringLiteral("2001234");
        s.Landnr = QStringLiteral("100200");
        // Written after the two numbers above, because Fastanr is itself one of the fields tried:
        // the value under test has to replace 2001234, not be overwritten by it.
        s.*field = v;
        UppfaeraMatseiningu(s);
    });
}

// A base record as the window holds it (559).
Send baseRecord(QString vl::Vistunarsvid::*field)
{
    return text([field](const QString &v) {
        vl::Vistunarsvid s;
        s.landnr = QStringLiteral("100200");
        s.mhl = QStringLiteral("01");
        s.heinum = QStringLiteral("4455");
        s.tegund = QStringLiteral("M:Bygging");
        // Comes last for the same reason as in unit(): mhl and heinum have roads of their own, and
        // their filled-in values must give way to the one being tried.
        s.*field = v;
        SendaBeidni(UPPFAERA_MATSHLUTA, vl::vistunartexti(s), 0);
    });
}

// Holds just the two keys of a building part. The roads and the cases of the last test add the one
// field they are about, so a refusal or a sent number can be put down to that field.
Mannvirkisfaersla building()
{
    Mannvirkisfaersla r;
    r.Landnr = QStringLiteral("100200");
    r.Mhlnr = QStringLiteral("01");
    return r;
}

// A building part's figure as the register's line gave it, or as the user typed it
// into its field (422).
Send buildingFigure(QString Mannvirkisfaersla::*field, const char *control = nullptr)
{
    // Without a control the text goes straight into the member, as a line from the register would
    // put it there. With one, it passes through geymdTala first, using the field form found for
    // that control and the same record's Olesnir. The control must be one the lookup finds, as its
    // result is dereferenced at once. Its name is kept as a bare pointer, so it has to outlive the
    // Send; the callers pass string literals.
    return text([field, control](const QString &v) {
        Mannvirkisfaersla r = building();
        if (control)
            r.*field = vl::geymdTala(v, *vl::reiturStjornunar(vl::kMannvirkisfaersla, QString::fromUtf8(control)),
                                     r.Olesnir);
        else
            r.*field = v;
        vl::beinKallMedSkilabodum(UPPFAERA_BYGGINGARHLUTA, vl::mannvirkisfaersla(r, 5));
    });
}

// A building part's count as the window keeps it: a number, whatever was typed.
Send buildingCount(int32_t Mannvirkisfaersla::*field)
{
    // Parses into 64 bits first, so that a number too large for the member is noticed before it is
    // narrowed. "2147483648" parses but lies one above the int32_t maximum, so the road answers
    // false and sends nothing. An empty text or "12,5" does not parse and ends the same way. "-1"
    // fits, so it is sent on for the record's own check to judge.
    return [field](const QString &v) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return false;
        Mannvirkisfaersla r = building();
        r.*field = int32_t(n);
        vl::beinKallMedSkilabodum(UPPFAERA_BYGGINGARHLUTA, vl::mannvirkisfaersla(r, 5));
        return true;
    };
}

// The benefits record, its field as the window keeps what the user typed (568).
Send benefits(const char *control)
{
    return text([control](const QString &v) {
        Hlunnindafaersla r;
        r.Landnr = QStringLiteral("123456");
        r.Mhl = QStringLiteral("02");
        // The field is chosen by its control's name, not by a member pointer, so the value takes
        // the step the window's typing takes. The key "txtPMhl" goes this way too, though its
        // field is declared under another record name than the three amounts.
        vl::geymaHlunnindareit(r, QString::fromUtf8(control), v);
        vl::beinKallMedSkilabodum(UPPFAERA_HLUNNINDI, vl::hlunnindafaersla(r, 5));
    });
}

// The surface as the window shows it (583).
Send surface(QString vl::Flotsvid::*field)
{
    return text([field](const QString &v) {
        vl::Flotsvid s;
        s.landnr = QStringLiteral("123456");
        s.mhl = QStringLiteral("01");
        s.*field = v;
        vl::beinKallMedSkilabodum(UPPFAERA_RAEKTUN, vl::flotfaersla(s, 5, 23));
    });
}

// The land rights as the window shows them and the record holds them (756).
Send landRights(std::function<void(Landrettindafaersla &, vl::Landrettindareitir &, const QString &)> put)
{
    // The callback gets both the record and the window's fields because the captions are split
    // between them: "Heimild" is held in the record, while "Stærð" and "Einingaverð" are held in
    // reitir. It runs after the defaults are filled in, so its value wins, for example over
    // Skraningaradili "17".
    return text([put](const QString &v) {
        Landrettindafaersla r;
        r.Landnr = QStringLiteral("123456");
        r.Skraningaradili = QStringLiteral("17");
        vl::Landrettindareitir reitir{QStringLiteral("01"), QStringLiteral("2,5"), QStringLiteral("ha"),
                                      QStringLiteral("1500")};
        put(r, reitir, v);
        vl::beinKallMedSkilabodum(UPPFAERA_LANDRETTINDI, vl::landrettindatexti(r, reitir, UPPFAERA_LANDRETTINDI, 5));
    });
}

// The code must be the request that send really causes. The form test looks for request lines of
// this code alone, so a wrong number here would let its check that nothing was sent pass without
// proving anything.
struct Road
{
    int code;  // the request that carries the field
    Send send;
};

// The road of every declared field, by record and caption.
std::map<std::pair<QString, QString>, Road> roads()
{
    const QString unitRecord = kMatseiningarskraning;
    const QString b = vl::kMannvirkisfaersla;
    const QString h = vl::kHlunnindafaersla;
    const QString s = vl::kFlotfaersla;
    const QString l = vl::kLandrettindafaersla;
    // Keyed by record and caption together, since captions repeat: "Heiti" stands under three
    // records, and "EST" under both the building part and the surface. The captions must match the
    // declared ones letter for letter, or the first test reports them.
    std::map<std::pair<QString, QString>, Road> r{
        {{unitRecord, "Matsnúmer"}, {576, unit(&Matseiningarskraning::Fastanr)}},
        {{unitRecord, "Heiti"}, {576, unit(&Matseiningarskraning::Heinum)}},
        {{unitRecord, "Notkun"}, {576, unit(&Matseiningarskraning::NotKodi)}},
        {{unitRecord, "Gerð"}, {576, unit(&Matseiningarskraning::Gerd)}},
        {{unitRecord, "Lóða%"}, {576, unit(&Matseiningarskraning::LodPros)}},
        {{unitRecord, "Mhl%"}, {576, unit(&Matseiningarskraning::MhlPros)}},
        {{unitRecord, "Skoð-dags"}, {576, unit(&Matseiningarskraning::Dags)}},
        {{unitRecord, "Heimild"}, {576, unit(&Matseiningarskraning::Heimild)}},
        {{unitRecord, "Hlutfall í C"}, {576, unit(&Matseiningarskraning::Skattpr)}},
        {{unitRecord, "Heildarhús%"}, {576, unit(&Matseiningarskraning::HusPros)}},
        {{"166", "Heiti"}, {166, text([](const QString &v) { FaNyttMatsnumer(v, QStringLiteral("010203")); })}},
        {{"592/595", "Matsnr"},
         {592, text([](const QString &v) {
              // The reason is fixed at 0 and the land number is filled in; the value under test
              // goes in as the last argument, the unit's number.
              vl::Astaeduval val;
              val.val = 0;
              SendaBeidni(EYDA_MATSEININGU, vl::astaeduTexti(val, QStringLiteral("100200"), v), 0);
          })}},
        {{"177/574/575", "Mhlnr"},
         {177, text([](const QString &v) {
              SendaBeidni(177, vl::flettingartexti(QStringLiteral("100200"), v, QStringLiteral("01"),
                                                   QStringLiteral("04")), 1);
          })}},
        {{"571/575", "Matsnúmer"},
         {575, text([](const QString &v) {
              EydaTengieiningu(nullptr, QStringLiteral("100200"), QStringLiteral("01"), QStringLiteral("01"),
                               QStringLiteral("04"), v);
          })}},
        {{"558/559/534", "Matshlutanúmer"}, {559, baseRecord(&vl::Vistunarsvid::mhl)}},
        {{kMatshlutastofn, "Heiti"}, {559, baseRecord(&vl::Vistunarsvid::heinum)}},
        {{kMatshlutastofn, "Fjöldi eignat."}, {559, baseRecord(&vl::Vistunarsvid::fjoldi)}},
        {{kMatshlutastofn, "Notkun"}, {559, baseRecord(&vl::Vistunarsvid::notkun)}},
        {{kMatshlutastofn, "Skjalanúmer"}, {559, baseRecord(&vl::Vistunarsvid::skjal)}},
        // Only the type code's first character goes: a value of one character is one.
        {{kMatshlutastofn, "Gerð"}, {559, [](const QString &v) {
              // The length is tested first, so a longer or empty value never reaches the sender:
              // "AB" gives false and is left out of the count, while "?" would be sent on to be
              // judged.
              return v.size() == 1 && baseRecord(&vl::Vistunarsvid::gerd)(v);
          }}},
        {{b, "Byggingaár"}, {422, buildingFigure(&Mannvirkisfaersla::Byggar)}},
        {{b, "Heildarfjöldi hæða"}, {422, buildingCount(&Mannvirkisfaersla::Fjhaed)}},
        {{b, "Þar af kjallarahæðir"}, {422, buildingCount(&Mannvirkisfaersla::Fjkjal)}},
        {{b, "Fj.séreigna"}, {422, buildingCount(&Mannvirkisfaersla::Fjser)}},
        {{b, "Fj.íbúða"}, {422, buildingCount(&Mannvirkisfaersla::Fjib)}},
        {{b, "Lyftur"}, {422, buildingCount(&Mannvirkisfaersla::Lyfta)}},
        {{b, "Arinn"}, {422, buildingCount(&Mannvirkisfaersla::Arinn)}},
        {{b, "Fj. gripa"}, {422, buildingCount(&Mannvirkisfaersla::Fjgrip)}},
        {{b, "Afskriftar ár"}, {422, buildingFigure(&Mannvirkisfaersla::Afskar)}},
        {{h, "Nettó tekjur"}, {568, benefits("txtFNettot")}},
        {{h, "Ávöxtunarkrafa"}, {568, benefits("txtFAkrafa")}},
        {{h, "Grunnmat"}, {568, benefits("txtFGrunmat")}},
        {{"567/568/566", "Matshlutanúmer"}, {568, benefits("txtPMhl")}},
        {{s, "Flatarmál"}, {583, surface(&vl::Flotsvid::flatarmal)}},
        {{s, "Afsk"}, {583, surface(&vl::Flotsvid::afskrift)}},
        {{s, "EST"}, {583, surface(&vl::Flotsvid::est)}},
        {{s, "AEST"}, {583, surface(&vl::Flotsvid::aest)}},
        {{s, "Grunnmat"}, {583, surface(&vl::Flotsvid::grunnmat)}},
        {{l, "Heimild"}, {756, landRights([](auto &r, auto &, const QString &v) { r.Skraningaradili = v; })}},
        {{l, "Breytt af"}, {755, text([](const QString &v) {
              // Built here and not through landRights(), which always sends the change request
              // 756. This field is tried on the new registration, 755, with the same amounts
              // filled in around it.
              Landrettindafaersla r;
              r.Landnr = QStringLiteral("123456");
              r.BreyttAf = v;
              const vl::Landrettindareitir reitir{QStringLiteral("01"), QStringLiteral("2,5"), QStringLiteral("ha"),
                                                  QStringLiteral("1500")};
              vl::beinKallMedSkilabodum(NYSKRA_LANDRETTINDI,
                                        vl::landrettindatexti(r, reitir, NYSKRA_LANDRETTINDI, 5));
          })}},
        {{l, "Stærð"}, {756, landRights([](auto &, auto &reitir, const QString &v) { reitir.staerd = v; })}},
        {{l, "Einingaverð"}, {756, landRights([](auto &, auto &reitir, const QString &v) { reitir.einingaverd = v; })}},
    };
    // The building part's figures, as the register's line gives them; typed, below.
    const std::pair<const char *, QString Mannvirkisfaersla::*> figures[] = {
        {"Brúttó m2", &Mannvirkisfaersla::Brm2},     {"Kjallar m2", &Mannvirkisfaersla::Kjalm2},
        {"Svala m2", &Mannvirkisfaersla::Svalm2},    {"Séreigna m2", &Mannvirkisfaersla::Serm2},
        {"Sameigna m2", &Mannvirkisfaersla::Samm2},  {"Sk. flm. sameigna", &Mannvirkisfaersla::Samflm},
        {"Sk. flm. samtals", &Mannvirkisfaersla::Skflm}, {"Brúttó m3", &Mannvirkisfaersla::Brm3},
        {"Eininga m3", &Mannvirkisfaersla::Serm3},   {"Ummál m", &Mannvirkisfaersla::Ummal},
        {"Meðalhæð m", &Mannvirkisfaersla::Mhaed},   {"Útveggir m2", &Mannvirkisfaersla::Utvm2},
        {"Leiðréttingarst.", &Mannvirkisfaersla::Leidr}, {"EST", &Mannvirkisfaersla::Est},
        {"AEST", &Mannvirkisfaersla::Aest}};
    // Adds these captions under the building part's record. The surface's "EST" and "AEST" have
    // another record in their key and keep their own roads.
    for (const auto &[label, field] : figures)
        r[{b, QString::fromUtf8(label)}] = {422, buildingFigure(field)};
    return r;
}

// The roads of the building part's figures the user types into their fields.
std::map<QString, Road> typedBuildingFigures()
{
    // Keyed by caption alone, so whoever looks a road up here must also check that the field
    // belongs to the building part; otherwise the surface's "EST" would find the building's road.
    // These four captions are in roads() as well, and are thus tried both as given and as typed.
    return {{"Brúttó m2", {422, buildingFigure(&Mannvirkisfaersla::Brm2, "txtFBrm2")}},
            {"Ummál m", {422, buildingFigure(&Mannvirkisfaersla::Ummal, "txtFUmmal")}},
            {"EST", {422, buildingFigure(&Mannvirkisfaersla::Est, "txtFEst")}},
            {"Leiðréttingarst.", {422, buildingFigure(&Mannvirkisfaersla::Leidr, "txtFLeidr")}}};
}

class ValuationFieldForms : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 5;
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        // Each code named in roads() is listed here so that a request that does go out has an
        // answer waiting. A road with a new code needs that code added.
        for (int code : {576, 166, 592, 559, 422, 568, 583, 755, 756, 177, 575})
            server.on(code).prefix().reply({QStringLiteral("2000123")});
    }
    void TearDown() override
    {
        // The boxes are released before the base class takes its part down, the reverse of SetUp,
        // and the status line is emptied so that no refusal's text is left on it.
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

// Both form tests take their fields from here, so a record missing from kRecords would have its
// fields tried by neither. Any road given for such a record would then be reported as not
// declared.
QList<const RecordField *> valuationFields()
{
    return korvall::test::fieldsOf(kRecords);
}

} // namespace

TEST_F(ValuationFieldForms, EveryDeclaredFieldHasARoadAndEveryRoadADeclaredField)
{
    // Both directions are needed. The form test silently passes over a field that has no road, so
    // a newly declared field would go untried if this test did not name it. The other direction
    // catches a misspelled caption or a field since renamed.
    const auto all = roads();
    QSet<std::pair<QString, QString>> declared;
    for (const RecordField *f : valuationFields()) {
        declared.insert({f->record, f->label});
        EXPECT_TRUE(all.count({f->record, f->label})) << f->record.toStdString() << " " << f->label.toStdString();
    }
    for (const auto &[key, road] : all)
        EXPECT_TRUE(declared.contains(key)) << "not declared: " << key.first.toStdString() << " "
                                            << key.second.toStdString();
}

TEST_F(ValuationFieldForms, AValueOutOfItsFieldsFormSendsNothingAndNamesTheField)
{
    const auto all = roads();
    const auto typed = typedBuildingFigures();
    int tried = 0;
    for (const RecordField *f : valuationFields()) {
        QList<std::pair<const char *, Road>> ways;
        if (const auto road = all.find({f->record, f->label}); road != all.end())
            ways.append({"as given", road->second});
        // The record is compared as well as the caption, because the typed roads are keyed by
        // caption only.
        if (const auto road = typed.find(f->label); f->record == vl::kMannvirkisfaersla && road != typed.end())
            ways.append({"typed", road->second});
        for (const auto &[how, road] : ways) {
            for (const QString &value : outOfFormValues(f->form)) {
                SCOPED_TRACE((f->record + QLatin1Char(' ') + f->label + QLatin1Char(' ') + QString::fromUtf8(how)
                              + QStringLiteral(" \"") + value + QLatin1Char('"'))
                                 .toStdString());
                // Everything the checks read is reset before each value: the request log, the
                // boxes and the status line. What is found afterwards can then come only from this
                // send, and a refusal of the previous value cannot pass for one of this value.
                korvall::test::endUserAction();
                server.clearLog();
                boxes->clear();
                SkrifaStodulinu(QString());
                // A road that cannot carry the value answers false; nothing was sent or refused,
                // so there is nothing to check and the value is not counted.
                if (!road.send(value))
                    continue;
                ++tried;
                EXPECT_EQ(server.requestLines({road.code}), QStringList());
                EXPECT_EQ(boxes->texts().size(), 1);
                // With no box shown, value(0) gives an empty string, so the checks below fail with
                // a message and do not read past the list's end.
                const QString told = boxes->texts().value(0);
                EXPECT_TRUE(told.startsWith(QStringLiteral("Reitur „") + f->label + QStringLiteral("“")))
                    << told.toStdString();
                EXPECT_EQ(korvall::statusLineText(), told);
            }
        }
    }
    // Keeps the loops from passing empty-handed: if the forms generated few values, or the roads
    // turned most of them down, the checks above would hardly run and still succeed.
    EXPECT_GT(tried, 300);
}

// What the register wrote, and what a user writes, goes as a number of its field.
TEST_F(ValuationFieldForms, ANumberInItsFormGoesInTheRecordsForm)
{
    // Each case sends one record and names the request code, the place of the number in the
    // payload and the exact text expected there. Together they show when a number is rewritten and
    // when it is passed on as it came.
    const struct
    {
        const char *name;
        std::function<void()> send;
        int code;
        int position; // from 1
        QString sent;
    } cases[] = {
        // The register's own writing of an untouched figure goes as it came.
        {"a building figure from the register", [] {
             // The text is put into the member directly, without geymdTala, so its decimal point
             // stays: "210.5" is expected unchanged.
             Mannvirkisfaersla r = building();
             r.Brm2 = QStringLiteral("210.5");
             vl::beinKallMedSkilabodum(UPPFAERA_BYGGINGARHLUTA, vl::mannvirkisfaersla(r, 5));
         }, 422, 17, "210.5"},
        {"a typed building figure with its thousands", [] {
             // Typed text does go through geymdTala: the point in "1.234,5" separates thousands
             // and is dropped, the comma stays, and "1234,5" is expected at the same position 17.
             Mannvirkisfaersla r = building();
             r.Brm2 = vl::geymdTala(QStringLiteral("1.234,5"), *vl::reiturStjornunar(vl::kMannvirkisfaersla,
                                                                                     QStringLiteral("txtFBrm2")),
                                    r.Olesnir);
             vl::beinKallMedSkilabodum(UPPFAERA_BYGGINGARHLUTA, vl::mannvirkisfaersla(r, 5));
         }, 422, 17, "1234,5"},
        {"a typed EST", [] {
             Mannvirkisfaersla r = building();
             r.Est = vl::geymdTala(QStringLiteral("12.500.000"),
                                   *vl::reiturStjornunar(vl::kMannvirkisfaersla, QStringLiteral("txtFEst")), r.Olesnir);
             vl::beinKallMedSkilabodum(UPPFAERA_BYGGINGARHLUTA, vl::mannvirkisfaersla(r, 5));
         }, 422, 56, "12500000"},
        {"a share with a decimal point", [] {
             // Here a point typed as the decimal sign is expected to become a comma, "12.5" going
             // out as "12,5", unlike the register's own building figure above.
             Matseiningarskraning s;
             s.Fastanr = QStringLiteral("2001234");
             s.LodPros = QStringLiteral("12.5");
             UppfaeraMatseiningu(s);
         }, 576, 13, "12,5"},
        {"a negative base value", [] {
             vl::Flotsvid s;
             s.landnr = QStringLiteral("123456");
             s.grunnmat = QStringLiteral("-1500");
             vl::beinKallMedSkilabodum(UPPFAERA_RAEKTUN, vl::flotfaersla(s, 5, 23));
         }, 583, 11, "-1500"},
        {"an untouched EST as the register wrote it", [] {
             // The surface holds two writings of one number: est as shown, "1500,5", and estHladid
             // as loaded, "1500.5". As they are the same number, the field counts as untouched and
             // the loaded writing is the one expected in the request.
             vl::Flotsvid s;
             s.landnr = QStringLiteral("123456");
             s.est = QStringLiteral("1500,5");
             s.estHladid = QStringLiteral("1500.5");
             vl::beinKallMedSkilabodum(UPPFAERA_RAEKTUN, vl::flotfaersla(s, 5, 23));
         }, 583, 9, "1500.5"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearLog();
        boxes->clear();
        k.send();
        const QStringList lines = server.requestLines({k.code});
        // Stops the test here if the count is not one, since the next line takes the first entry
        // of the list.
        ASSERT_EQ(lines.size(), 1);
        // Positions count from 1 and the split list from 0, so position 17 reads index 16. A
        // payload too short gives an empty string, which matches none of the expected texts.
        EXPECT_EQ(korvall::test::payloadOf(lines.first()).split(QLatin1Char(';')).value(k.position - 1), k.sent);
        EXPECT_EQ(boxes->count(), 0);
    }
}

} // namespace recordforms
