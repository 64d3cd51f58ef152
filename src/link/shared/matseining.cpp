/*
 * Builds the records that form, change and look up valuation units, sends them, and turns the
 * server's rows and result codes into values and messages. The functions outside the namespace do
 * the sending; those inside it only convert and check. A record remembers whether it refused a
 * field, and the senders use that to avoid a second message. For a reason, athugaAstaedu has to
 * pass before astaeduTexti builds the record.
 */
#include "matseining.h"

#include "frame.h"
#include "matshlutimannvirki.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"

QString gSveit;
Matseiningarfaersla Matseining;

namespace vl = korvall::valuation;

QString FaNyttMatsnumer(const QString &heinum, const QString &merking)
{
    const korvall::Payload texti = vl::nyttMatsnumerTexti(heinum, merking);
    if (SendaBeidni(NYTT_MATSNUMER, texti, 1) != 0) {
        // A refused field was named to the user and nothing went out.
        if (!texti.isRefused())
            SynaKodaskilabod(105);
        return QString();
    }
    QString line;
    if (LesaLinu(line, 10) != 0)
        return QString();
    // An empty return means failure in every case, but the SQL message is shown only when the
    // request itself failed; a missing reply line gives none. The seven characters match the width
    // kMeFastanr accepts when the number is sent back.
    return line.left(7);
}

QString FaFastanumer(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_FASTANUMER_LANDEIGNAR, korvall::Payload().key(landnr), 1) != 0) {
        SynaKodaskilabod(105);
        return QString();
    }
    QString line;
    if (LesaLinu(line, 20) != 0)
        return QString();
    return line.left(7);
}

bool StofnaFasteign(const Matseiningarskraning &skraning)
{
    // Success takes two steps: the call must have gone through, and the result field of its reply
    // must then be zero.
    if (vl::beinKallMedSkilabodum(STOFNA_FASTEIGN, vl::matseiningarskraning(skraning))
        != vl::Beinkall::Tokst)
        return false;
    // The link passes a refusal in the result field as a completed exchange: no unit
    // was formed, and its reason is not to be recorded.
    if (leadingNumber(gSvarstada.Svarkodi()) != 0) {
        SynaKodaskilabod(105);
        return false;
    }
    SynaKodaskilabod(120);
    return true;
}

int32_t UppfaeraMatseiningu(const Matseiningarskraning &skraning)
{
    const korvall::Payload faersla = vl::matseiningarskraning(skraning);
    const int32_t result = SendaBeidni(UPPFAERA_MATSEININGU, faersla, 0);
    // A refused field was named to the user and nothing went out.
    if (faersla.isRefused())
        return result;
    // Result 1 is the server's answer that a subsidiary unit's name may not be changed, so it gets
    // its own text instead of the SQL message. The code is returned unchanged in each case.
    if (result == 0)
        SkrifaStodulinu(QStringLiteral("Færslu breytt"));
    else if (result == 1)
        SynaSkilabod(QStringLiteral("Ekki leyfilegt að breyta heiti undireignar!"), 48);
    else
        SynaKodaskilabod(105);
    return result;
}

namespace korvall::valuation {

namespace {

// Part, floor and unit stand under one caption.
const QString kMhlHaedEin = QStringLiteral("Mhl-hæð-ein.");

const RecordField &einingarreitur(const char *heiti, const FieldForm &form, const char *stjornun)
{
    return lysaReit(kMatseiningarskraning, heiti, form, stjornun);
}

const RecordField &kMeFastanr = einingarreitur("Matsnúmer", FieldForm::digits(7), "FnrTexti");
const RecordField &kMeHeinum = einingarreitur("Heiti", FieldForm::whole(0, 2147483647), "labHeinum");
const RecordField &kMeNotKodi = einingarreitur("Notkun", FieldForm::whole(0, 999), "NotKodi");
const RecordField &kMeGerd = einingarreitur("Gerð", FieldForm::whole(0, 32767), "GjaldFl");
// Shares go as the window shows them, with a decimal comma.
const RecordField &kMeLodPros = einingarreitur("Lóða%", FieldForm::share().decimalSign(u','), "LodPros");
const RecordField &kMeMhlPros = einingarreitur("Mhl%", FieldForm::share().decimalSign(u','), "MhlPros");
const RecordField &kMeDags = einingarreitur("Skoð-dags", FieldForm::date(QStringLiteral("dd/mm/yyyy")), "DagsTexti");
// The upper bound is the largest int32_t, the type lesaMatseiningu reads this field into.
const RecordField &kMeHeimild = einingarreitur("Heimild", FieldForm::whole(0, 2147483647), "HeimTexti");
const RecordField &kMeSkattpr = einingarreitur("Hlutfall í C", FieldForm::share().decimalSign(u','), "fpSkattpr");
const RecordField &kMeHusPros = einingarreitur("Heildarhús%", FieldForm::share().decimalSign(u','), "HusPros");

// The name number of 166 and the unit number of 592 and 595.
const RecordField &kMeHeinum166 = declareField(QStringLiteral("166"), QStringLiteral("Heiti"),
                                             FieldForm::whole(0, 2147483647));
const RecordField &kMeMatsnr = declareField(QStringLiteral("592/595"), QStringLiteral("Matsnr"),
                                          FieldForm::digits(7), {QStringLiteral("txtPFnum")});

QString eda(const QString &text, const QString &blank)
{
    // Blanks count as empty for the test, but a text that has content is returned with its blanks,
    // so callers trim or cut it themselves.
    return text.trimmed().isEmpty() ? blank : text;
}

// A free text for a ";"-separated record.
QString ohult(QString text)
{
    return FjarlaegjaSemikommur(text);
}

} // namespace

Payload matseiningarlykill(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                           const QString &fnum)
{
    // The star stands in for a part, floor or unit left empty. The part is trimmed and the other
    // two are cut to two characters, so empty ones give "*" for the part but "* " with its blank
    // for floor and unit.
    const QString stjarna = QStringLiteral("* ");
    return Payload()
        .key(QStringLiteral("F"))
        .key(landnr.trimmed())
        .key(eda(mhl, stjarna).trimmed(), kMhlHaedEin)
        .key(eda(haed, stjarna).left(2), kMhlHaedEin)
        .key(eda(eining, stjarna).left(2), kMhlHaedEin)
        .key(fnum, QStringLiteral("Matsnúmer"));
}

Matseiningarfaersla lesaMatseiningu(const QString &line)
{
    // The row is cut to 400 characters before it is split. The numbers below are positions in the
    // server's row and have gaps, so a new member needs its own position, not the next number in
    // line.
    const QString l = line.left(400);
    const auto f = [&l](int n) { return FaSvid(l, n); };
    Matseiningarfaersla r;
    r.Fastanr = f(1);
    r.Landnr = f(2);
    r.Mhl = f(3);
    r.Haed = f(4);
    r.Eining = f(5);
    r.Heinum = f(6);
    r.NotKodi = f(7);
    r.NotTexti = f(8);
    r.Skattflokkur = f(11);
    r.Gerd = f(12);
    r.SkjalNr = f(13);
    r.LodPros = f(14);
    r.MhlPros = f(15);
    r.Dags = f(16);
    r.Heimild = int32_t(fieldValue(f(17)));
    // The two halves are joined with a blank even when the second is empty, so the name can end in
    // a blank.
    r.Heiti = f(18) + QLatin1Char(' ') + f(19);
    r.Epilog = f(20);
    r.Fepilog = f(35);
    r.Skattpr = f(43);
    r.MhlAdferd = int32_t(fieldValue(f(44)));
    r.HusPros = f(45);
    r.rLodPros = f(46);
    r.rMhlPros = f(47);
    r.rfastpros = f(48);
    r.fastpros = f(49);
    r.BirtLandnr = f(50);
    return r;
}

int skattflokksval(const QString &stafur)
{
    static const QStringList stafir{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const int i = int(stafir.indexOf(stafur));
    // Any other text, the empty one included, gives 3, which skattflokksstafur turns into "0". "B"
    // gives 1 and comes back as "B", while "X" comes back as "0".
    return i >= 0 ? i : 3;
}

QString skattflokksstafur(int val)
{
    switch (val) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("C");
    default:
        return QStringLiteral("0");
    }
}

Payload matseiningarskraning(const Matseiningarskraning &r)
{
    Payload p;
    // The order of the calls is the order of the fields, and it is not that of the row
    // lesaMatseiningu reads: Epilog is sixth here and twentieth there. StofnaFasteign and
    // UppfaeraMatseiningu both send this record, so a change here reaches both requests.
    p.number(r.Fastanr.trimmed(), kMeFastanr)
        .key(r.Landnr, QStringLiteral("Landeignanúmer"))
        .key(r.Mhl.left(2), kMhlHaedEin)
        .key(r.Haed.left(2), kMhlHaedEin)
        .key(r.Eining.left(2), kMhlHaedEin)
        .text(r.Epilog)
        .number(r.Heinum, kMeHeinum);
    slegidTala(p, r.NotKodi, kMeNotKodi).text(r.NotTexti).key(r.Skattflokkur, QStringLiteral("Skattflokkur"));
    slegidTala(p, r.Gerd, kMeGerd).key(r.SkjalNr, QStringLiteral("Skjal númer"));
    // slegidTala appends to p itself, so its return value can be dropped; the statements must
    // still stay in this order.
    slegidTala(p, r.LodPros, kMeLodPros);
    slegidTala(p, r.MhlPros, kMeMhlPros).number(r.Dags, kMeDags);
    slegidTala(p, r.Heimild, kMeHeimild);
    slegidTala(p, r.Skattpr, kMeSkattpr);
    slegidTala(p, r.HusPros, kMeHusPros);
    return p;
}

Payload nyttMatsnumerTexti(const QString &heinum, const QString &merking)
{
    return Payload().fixedNumber(heinum.trimmed(), kMeHeinum166).fixedText(merking);
}

const QList<Astaeda> &astaedur(Astaeduhamur hamur)
{
    // The place in the list is the number astaeduTexti sends, so inserting or moving an entry
    // changes what the server is told. The flag marks the reasons that need the user's own
    // explanation.
    static const QList<Astaeda> eyding{
        {QStringLiteral("Rifin"), false},
        {QStringLiteral("Eyðilögð í bruna"), false},
        {QStringLiteral("Eyðilögð í náttúruhamförum"), false},
        {QStringLiteral("Sameinuð annarri eign"), true},
        {QStringLiteral("Flutt á aðra lóð"), true},
        {QStringLiteral("Annað"), true},
    };
    static const QList<Astaeda> myndun{
        {QStringLiteral("Nýbygging"), false},
        {QStringLiteral("Viðbygging"), false},
        {QStringLiteral("Ofanábygging"), false},
        {QStringLiteral("Breytt skipting"), false},
        {QStringLiteral("Flutt af annarri lóð"), true},
        {QStringLiteral("Annað"), true},
    };
    return hamur == Astaeduhamur::Eyding ? eyding : myndun;
}

namespace {

// The free text as it would be sent: made safe, then trimmed, so that a text of only
// ";" and blanks counts as none.
QString skyringTexti(const QString &skyring)
{
    return ohult(skyring).trimmed();
}

} // namespace

Astaeduvilla athugaAstaedu(const Astaeduval &val)
{
    const QList<Astaeda> &listi = astaedur(val.hamur);
    // The range is tested before the list is indexed, so a value of -1 is reported as a missing
    // reason.
    if (val.val < 0 || val.val >= listi.size())
        return Astaeduvilla::VantarAstaedu;
    if (listi[val.val].skyring && skyringTexti(val.skyring).isEmpty())
        return Astaeduvilla::VantarSkyringu;
    return Astaeduvilla::Engin;
}

Payload astaeduTexti(const Astaeduval &val, const QString &landnr, const QString &fnum)
{
    // at() needs an index within the list, so call this only after athugaAstaedu has found a
    // reason chosen.
    const Astaeda &a = astaedur(val.hamur).at(val.val);
    Payload p;
    p.key(landnr.trimmed()).number(fnum.trimmed(), kMeMatsnr);
    // The "N" goes out only when a unit is formed and moves the later fields by one: the reason's
    // number is the third field for Eyding and the fourth for Myndun.
    if (val.hamur == Astaeduhamur::Myndun)
        p.key(QStringLiteral("N"));
    // A reason that needs an explanation sends the user's text in place of its caption. For
    // Eyding, value 0 sends "0" and "Rifin", while value 3 sends "3" and what the user wrote.
    return p.key(val.val).text(a.skyring ? skyringTexti(val.skyring) : a.texti.trimmed());
}

} // namespace korvall::valuation
