// The write requests of valuation parts and units with a separator, a carriage return,
// a line feed or a NUL in each field a user, a list cell or a reply line fills, sent
// through the routines the windows send them with, against the fake server: a key
// refuses the request by its field's caption and nothing goes out; a free text goes out
// cleaned, the request keeping its number of fields.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "frmeydamhl.h"
#include "linkfixture.h"
#include "matseining.h"
#include "matshlutiflotur.h"
#include "matshlutihlunnindi.h"
#include "matshlutilandrettindi.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "requestfields.h"
#include "stigtre.h"
#include "tengieiningar.h"
#include "typing.h"

#include <functional>
#include <memory>

namespace vl = korvall::valuation;

namespace {

// How a row sends the request with value in its field.
using Send = std::function<void(const QString &value)>;

// What becomes of the request: refused by the caption of its field, or sent with its
// number of fields and the value cleaned.
struct Outcome
{
    QString label;
    int fields = 0;
    QString cleaned;
};
Outcome refused(const QString &label)
{
    return {label, 0, QString()};
}
Outcome cleaned(int fields, const QString &value)
{
    return {QString(), fields, value};
}

struct Row
{
    Row(int code, const char *source, const QString &value, Send send, Outcome outcome, bool lineEndsTrimmed = false)
        : code(code), source(source), value(value), send(std::move(send)), outcome(std::move(outcome)),
          lineEndsTrimmed(lineEndsTrimmed)
    {
    }
    int code;
    const char *source; // the field as the user sees it, or what fills it
    QString value;      // "?" stands for the character tried
    Send send;
    Outcome outcome;
    bool lineEndsTrimmed; // a CR or LF at the value's start or end goes with the blanks
};

// The three direct calls of a part's window.
Send direct(int code, std::function<korvall::Payload(const QString &)> build)
{
    return [code, build](const QString &v) { vl::beinKallMedSkilabodum(code, build(v)); };
}
// A request sent through the request frame.
Send framed(int code, std::function<korvall::Payload(const QString &)> build)
{
    return [code, build](const QString &v) { SendaBeidni(code, build(v), 0); };
}

// A building part's field.
Send building(int code, QString Mannvirkisfaersla::*field)
{
    return direct(code, [field](const QString &v) {
        Mannvirkisfaersla r;
        r.Landnr = QStringLiteral("100200");
        r.Mhlnr = QStringLiteral("01");
        r.*field = v;
        return vl::mannvirkisfaersla(r, 5);
    });
}

// A base record's field as the window holds it.
Send baseRecord(int code, QString vl::Vistunarsvid::*field)
{
    return framed(code, [field](const QString &v) {
        vl::Vistunarsvid s;
        s.landnr = QStringLiteral("100200");
        s.mhl = QStringLiteral("01");
        s.tegund = QStringLiteral("M:Bygging");
        s.*field = v;
        return vl::vistunartexti(s);
    });
}

// A valuation unit's field, saved as a new unit (570) or an existing one (576).
Send unit(int code, QString Matseiningarskraning::*field)
{
    return [code, field](const QString &v) {
        Matseiningarskraning s;
        s.Fastanr = QStringLiteral("2001234");
        s.Landnr = QStringLiteral("100200");
        s.*field = v;
        if (code == STOFNA_FASTEIGN)
            StofnaFasteign(s);
        else
            UppfaeraMatseiningu(s);
    };
}

Send surface(QString vl::Flotsvid::*field, int code = NYSKRA_RAEKTUN)
{
    return direct(code, [field](const QString &v) {
        vl::Flotsvid s;
        s.landnr = QStringLiteral("123456");
        s.*field = v;
        return vl::flotfaersla(s, 5, 23);
    });
}

Send benefits(QString Hlunnindafaersla::*field, int code = UPPFAERA_HLUNNINDI)
{
    return direct(code, [field](const QString &v) {
        Hlunnindafaersla r;
        r.Landnr = QStringLiteral("123456");
        r.*field = v;
        return vl::hlunnindafaersla(r, 5);
    });
}

Send landRights(QString vl::Landrettindareitir::*field, int code = UPPFAERA_LANDRETTINDI)
{
    return direct(code, [field, code](const QString &v) {
        Landrettindafaersla r;
        r.Landnr = QStringLiteral("123456");
        vl::Landrettindareitir reitir;
        reitir.*field = v;
        return vl::landrettindatexti(r, reitir, code, 5);
    });
}

// A deletion of the reasons dialog (592) or a forming (595), the free text under "Annað".
Send reason(int code, bool freeText)
{
    return framed(code, [code, freeText](const QString &v) {
        vl::Astaeduval val;
        val.hamur = code == EYDA_MATSEININGU ? vl::Astaeduhamur::Eyding : vl::Astaeduhamur::Myndun;
        val.val = 5;
        val.skyring = freeText ? v : QStringLiteral("Rifin að hluta");
        return vl::astaeduTexti(val, QStringLiteral("100200"), freeText ? QStringLiteral("2001234") : v);
    });
}

// A link unit as the lookup (177) gave it, registered (571).
Send linkUnit(QString vl::Tengieining::*field)
{
    return [field](const QString &v) {
        vl::Tengieining e{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("04"), QString()};
        e.*field = v;
        SkraTengieiningu(vl::skraningartexti(QStringLiteral("100200"), e, QStringLiteral("2001234")));
    };
}

const Row kRows[] = {
    // The building part: each figure and code of the save (561 new, 422 existing).
    {422, "Brúttó m2", "180?5", building(422, &Mannvirkisfaersla::Brm2), refused("Brúttó m2")},
    {561, "Brúttó m2", "180?5", building(561, &Mannvirkisfaersla::Brm2), refused("Brúttó m2")},
    {422, "Kjallar m2", "80?2", building(422, &Mannvirkisfaersla::Kjalm2), refused("Kjallar m2")},
    {422, "Svala m2", "1?2", building(422, &Mannvirkisfaersla::Svalm2), refused("Svala m2")},
    {422, "Séreigna m2", "1?2", building(422, &Mannvirkisfaersla::Serm2), refused("Séreigna m2")},
    {422, "Sameigna m2", "1?2", building(422, &Mannvirkisfaersla::Samm2), refused("Sameigna m2")},
    {422, "Sk. flm. sameigna", "1?2", building(422, &Mannvirkisfaersla::Samflm), refused("Sk. flm. sameigna")},
    {422, "Sk. flm. samtals", "1?2", building(422, &Mannvirkisfaersla::Skflm), refused("Sk. flm. samtals")},
    {422, "Brúttó m3", "1?2", building(422, &Mannvirkisfaersla::Brm3), refused("Brúttó m3")},
    {422, "Eininga m3", "1?2", building(422, &Mannvirkisfaersla::Serm3), refused("Eininga m3")},
    {422, "Ummál m", "1?2", building(422, &Mannvirkisfaersla::Ummal), refused("Ummál m")},
    {422, "Meðalhæð m", "1?2", building(422, &Mannvirkisfaersla::Mhaed), refused("Meðalhæð m")},
    {422, "Útveggir m2", "1?2", building(422, &Mannvirkisfaersla::Utvm2), refused("Útveggir m2")},
    {422, "Leiðréttingarst.", "1?2", building(422, &Mannvirkisfaersla::Leidr), refused("Leiðréttingarst.")},
    {422, "EST", "1?2", building(422, &Mannvirkisfaersla::Est), refused("EST")},
    {422, "AEST", "1?2", building(422, &Mannvirkisfaersla::Aest), refused("AEST")},
    {422, "Matshlutanúmer", "0?", building(422, &Mannvirkisfaersla::Mhlnr), refused("Matshlutanúmer")},
    {422, "Byggingaár", "19?7", building(422, &Mannvirkisfaersla::Byggar), refused("Byggingaár")},
    {422, "Bygg.dags.", "12?06", building(422, &Mannvirkisfaersla::Bdags), refused("Bygg.dags.")},
    {422, "Skoðunardagur sameignar", "01?09", building(422, &Mannvirkisfaersla::Dags),
     refused("Skoðunardagur sameignar")},
    {422, "Metið", "15?01", building(422, &Mannvirkisfaersla::Mdags), refused("Metið")},
    {422, "Dags. matsstigs", "20?02", building(422, &Mannvirkisfaersla::Mbdags), refused("Dags. matsstigs")},
    {422, "Flokkur", "?", building(422, &Mannvirkisfaersla::Flokk), refused("Flokkur")},
    {422, "Afskriftar ár", "19?0", building(422, &Mannvirkisfaersla::Afskar), refused("Afskriftar ár")},
    {560, "Matshlutanúmer", "0?1",
     direct(EYDA_BYGGINGARHLUTA, [](const QString &v) { return vl::eydingartexti("100200", v); }),
     refused("Matshlutanúmer")},

    // The valuation unit: its keys, and its two free texts (570 new, 576 existing).
    {576, "Lóða%", "12?5", unit(576, &Matseiningarskraning::LodPros), refused("Lóða%")},
    {570, "Lóða%", "12?5", unit(570, &Matseiningarskraning::LodPros), refused("Lóða%")},
    {576, "Mhl%", "12?5", unit(576, &Matseiningarskraning::MhlPros), refused("Mhl%")},
    {576, "Heildarhús%", "12?5", unit(576, &Matseiningarskraning::HusPros), refused("Heildarhús%")},
    {576, "Hlutfall í C", "1?5", unit(576, &Matseiningarskraning::Skattpr), refused("Hlutfall í C")},
    {576, "Heimild", "1?7", unit(576, &Matseiningarskraning::Heimild), refused("Heimild")},
    // A typed number's line end after it goes, as a copied cell's does.
    {576, "Gerð", "4?", unit(576, &Matseiningarskraning::Gerd), refused("Gerð"), true},
    {576, "Mhl-hæð-ein. (part)", "0?", unit(576, &Matseiningarskraning::Mhl), refused("Mhl-hæð-ein.")},
    {576, "Mhl-hæð-ein. (floor)", "?2", unit(576, &Matseiningarskraning::Haed), refused("Mhl-hæð-ein.")},
    {576, "Mhl-hæð-ein. (unit)", "0?", unit(576, &Matseiningarskraning::Eining), refused("Mhl-hæð-ein.")},
    {576, "Notkun", "3?0", unit(576, &Matseiningarskraning::NotKodi), refused("Notkun")},
    {576, "Skoð-dags", "05?03", unit(576, &Matseiningarskraning::Dags), refused("Skoð-dags")},
    {576, "Skjal númer", "S?77", unit(576, &Matseiningarskraning::SkjalNr), refused("Skjal númer")},
    {576, "the picked name number", "44?5", unit(576, &Matseiningarskraning::Heinum), refused("Heiti")},
    {576, "Epilog", "01?02", unit(576, &Matseiningarskraning::Epilog), cleaned(18, "01 02")},
    {570, "the usage text", "Íbúð?bílskúr", unit(570, &Matseiningarskraning::NotTexti),
     cleaned(18, "Íbúð bílskúr")},
    {166, "Epilog", "01?02",
     [](const QString &v) { FaNyttMatsnumer(QStringLiteral("4455"), v); }, cleaned(0, "445501 02")},
    {166, "the picked name number", "44?5",
     [](const QString &v) { FaNyttMatsnumer(v, QStringLiteral("010203")); }, refused("Heiti")},

    // The base record (558 new, 559 existing).
    {559, "Notkun", "3?0", baseRecord(559, &vl::Vistunarsvid::notkun), refused("Notkun")},
    // Only the code's first character goes; a line end before it is trimmed away.
    {558, "Gerð", "?4", baseRecord(558, &vl::Vistunarsvid::gerd), refused("Gerð"), true},
    {558, "Matshlutanúmer", "0?", baseRecord(558, &vl::Vistunarsvid::mhl), refused("Matshlutanúmer")},
    {559, "Heiti", "44?5", baseRecord(559, &vl::Vistunarsvid::heinum), refused("Heiti")},
    {559, "Skjalanúmer", "5?5", baseRecord(559, &vl::Vistunarsvid::skjal), refused("Skjalanúmer")},
    {559, "Texti", "Hús?bílskúr", baseRecord(559, &vl::Vistunarsvid::texti), cleaned(13, "Hús bílskúr")},
    {534, "Matshlutanúmer", "0?",
     framed(BREYTA_I_LANDRETTINDI, [](const QString &v) { return vl::umbreytingartexti("100200", v, 5); }),
     refused("Matshlutanúmer")},
    {388, "Matshlutanúmer", "0?",
     [](const QString &v) { SendaBeidni(EYDA_MATSHLUTA, vl::matshlutalykill(v, "100200"), gListaflagg); },
     refused("Matshlutanúmer")},

    // The surface (582/583, 581), the benefits (567/568, 566) and the land rights
    // (755/756, 754).
    {582, "Afsk", "1?0", surface(&vl::Flotsvid::afskrift), refused("Afsk")},
    {583, "Afsk", "1?0", surface(&vl::Flotsvid::afskrift, UPPFAERA_RAEKTUN), refused("Afsk")},
    {582, "Flatarmál", "3?200", surface(&vl::Flotsvid::flatarmal), refused("Flatarmál")},
    {582, "Flatarmál (unit)", "?a", surface(&vl::Flotsvid::eining), refused("Flatarmál")},
    {582, "Matshlutanúmer", "0?", surface(&vl::Flotsvid::mhl), refused("Matshlutanúmer")},
    {582, "EST", "1?2", surface(&vl::Flotsvid::est), refused("EST")},
    {582, "AEST", "1?2", surface(&vl::Flotsvid::aest), refused("AEST")},
    {582, "Grunnmat", "15?0", surface(&vl::Flotsvid::grunnmat), refused("Grunnmat")},
    {581, "Matshlutanúmer", "0?1",
     direct(EYDA_RAEKTUN, [](const QString &v) { return vl::eydingartexti("123456", v); }), refused("Matshlutanúmer")},
    {568, "Nettó tekjur", "42?000", benefits(&Hlunnindafaersla::Nettotekjur), refused("Nettó tekjur")},
    {567, "Nettó tekjur", "42?000", benefits(&Hlunnindafaersla::Nettotekjur, NYSKRA_HLUNNINDI),
     refused("Nettó tekjur")},
    {568, "Ávöxtunarkrafa", "0,0?65", benefits(&Hlunnindafaersla::Avoxtun), refused("Ávöxtunarkrafa")},
    {568, "Grunnmat", "75?0", benefits(&Hlunnindafaersla::Grunnmat), refused("Grunnmat")},
    {568, "Matshlutanúmer", "0?", benefits(&Hlunnindafaersla::Mhl), refused("Matshlutanúmer")},
    {566, "Matshlutanúmer", "0?1",
     framed(566, [](const QString &v) { return vl::hlunnindalykill("123456", v); }), refused("Matshlutanúmer")},
    {756, "Stærð", "2?5", landRights(&vl::Landrettindareitir::staerd), refused("Stærð")},
    {756, "Stærð (unit)", "h?", landRights(&vl::Landrettindareitir::eining), refused("Stærð")},
    {756, "Einingaverð", "1?0", landRights(&vl::Landrettindareitir::einingaverd), refused("Einingaverð")},
    {756, "Matshlutanúmer", "0?", landRights(&vl::Landrettindareitir::mhl), refused("Matshlutanúmer")},
    {755, "Stærð", "2?5", landRights(&vl::Landrettindareitir::staerd, NYSKRA_LANDRETTINDI), refused("Stærð")},
    {754, "Matshlutanúmer", "0?1",
     direct(EYDA_LANDRETTINDUM, [](const QString &v) { return vl::eydingartexti("123456", v); }), refused("Matshlutanúmer")},

    // The reasons of a deleted (592) or formed (595) unit, and the link units.
    {592, "Nánari skýring", "Flutt?burt", reason(592, true), cleaned(4, "Flutt burt")},
    {595, "Nánari skýring", "Flutt?inn", reason(595, true), cleaned(5, "Flutt inn")},
    {592, "Matsnr", "200?234", reason(592, false), refused("Matsnr")},
    {571, "the looked-up part", "0?", linkUnit(&vl::Tengieining::mhl), refused("Mhlnr")},
    {571, "the looked-up floor", "?1", linkUnit(&vl::Tengieining::haed), refused("Hæð-ein")},
    {571, "the looked-up unit", "0?", linkUnit(&vl::Tengieining::eining), refused("Hæð-ein")},
    {574, "Hæð-ein", "0?",
     [](const QString &v) { BreytaTengieiningu("100200", "01", v, "04", QLatin1Char('+')); },
     refused("Hæð-ein"), true},
    {424, "a ticked unit of the stage tree", "230?401",
     framed(424,
            [](const QString &v) {
                return vl::byggingarstigsTexti({QStringLiteral("01"), v, true}, "100200", "4", 5, 0);
            }),
     refused("Mhl & einingar")},
    {425, "the ticked parts of the stage tree", "01?02",
     [](const QString &v) { vl::SkraMatsstigsbeidni("100200", v, QStringLiteral("MAT")); },
     refused("Mhl & einingar")},
    {575, "the unit's number", "200?234",
     [](const QString &v) { EydaTengieiningu(nullptr, "100200", "01", "01", "04", v); }, refused("Matsnúmer")},
};

class RequestFields : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 5;
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        for (const Row &row : kRows)
            server.on(row.code).prefix().reply({QStringLiteral("2000123")});
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

} // namespace

TEST_F(RequestFields, AKeyIsRefusedByNameAndAFreeTextGoesOutCleaned)
{
    for (const Row &row : kRows) {
        for (const auto &ch : korvall::test::kForbiddenChars) {
            if (row.lineEndsTrimmed && (ch.c == QLatin1Char('\r') || ch.c == QLatin1Char('\n')))
                continue;
            SCOPED_TRACE(std::to_string(row.code) + " " + row.source + " " + ch.name);
            korvall::test::endUserAction(); // each case is an action of its own
            QString value = row.value;
            value.replace(QLatin1Char('?'), ch.c);
            server.clearLog();
            boxes->clear();
            row.send(value);
            const QStringList lines = server.requestLines({row.code});
            const Outcome &o = row.outcome;
            if (!o.label.isEmpty()) {
                EXPECT_EQ(lines, QStringList());
                EXPECT_EQ(boxes->texts(), QStringList{korvall::test::refusedFieldMessage(o.label)});
                continue;
            }
            ASSERT_EQ(lines.size(), 1);
            const QString payload = korvall::test::payloadOf(lines.first());
            EXPECT_EQ(korvall::test::fieldCount(payload), o.fields);
            EXPECT_TRUE(payload.contains(o.cleaned)) << payload.toStdString();
            EXPECT_FALSE(payload.contains(QLatin1Char('\r')) || payload.contains(QLatin1Char('\n'))
                         || payload.contains(QChar(u'\0')));
        }
    }
}
