/*
 * Builds the request texts for a valuation part's base record, reads reply lines into that record
 * and holds the checks its window makes. Loading runs from matshlutaLykill to lesaMatshlutaStofn;
 * saving runs from vistunartexti or umbreytingartexti to vistunarsvar, which sorts the outcome.
 * FaGerdartexta alone sends a request itself; the others work on what they are passed. The save
 * codes and the shared record are defined here, but no function here touches them, so callers pass
 * them in.
 */
#include "matshlutistofn.h"

#include "faerslur.h"
#include "frame.h"
#include "kodalisti.h"
#include "matshlutimannvirki.h"
#include "requeststatus.h"
#include "textutils.h"

#include <QDateTime>
#include <cmath>

// Zero is none of the request codes in the header, so a variable has to be set before its save is
// sent.
int16_t gVistunarkodiStofn = 0;
int16_t gVistunarkodiMannvirki = 0;
int16_t gVistunarkodiHlunnindi = 0;
int16_t gVistunarkodiFlotur = 0;
int16_t gVistunarkodiLandrettindi = 0;

Matshlutastofn MatshlutiStofn;

QString FaGerdartexta(int kodi)
{
    if (SendaBeidni(SAEKJA_KODALISTA, korvall::Payload().key(Kodatafla::MHLGERD), gListaflagg) != 0)
        return QString();
    QString texti;
    QString line;
    // Reads on after a match, so that no line of the reply is left for the next request; if
    // several lines hold the code, the last one wins.
    while (LesaLinu(line, 255) == 0) {
        if (korvall::fieldValue(FaSvid(line, 1)) == kodi)
            texti = FaSvid(line, 2);
    }
    return texti;
}

namespace korvall::valuation {

namespace {

int16_t wholeOrZero(const QString &field)
{
    return int16_t(wholeNumber16(field).value_or(0));
}

QString firstChar(const QString &text)
{
    return text.left(1);
}

// The default record name fits every field that goes only in the save; a field shared with another
// request passes its own.
const RecordField &stofnreitur(const char *heiti, const FieldForm &form, const char *stjornun,
                               const QString &faersla = kMatshlutastofn)
{
    return lysaReit(faersla, heiti, form, stjornun);
}

// umbreytingartexti sends the part number through this same declaration, hence the 534.
const RecordField &kStMhl = stofnreitur("Matshlutanúmer", FieldForm::digits(2), "txtPMhl", QStringLiteral("558/559/534"));
const RecordField &kStHeinum = stofnreitur("Heiti", FieldForm::whole(0, 2147483647), "txtPHeinum");
// The upper limit is the largest int16_t, the type that FjoldiEigna is kept in.
const RecordField &kStFjoldi = stofnreitur("Fjöldi eignat.", FieldForm::whole(0, 32767), "txtIEfjold");
// Only the type code's first character goes.
const RecordField &kStGerd = stofnreitur("Gerð", FieldForm::digits(1), "txtIGerd");
const RecordField &kStNotkun = stofnreitur("Notkun", FieldForm::whole(0, 999), "txtPNotk");
const RecordField &kStSkjal = stofnreitur("Skjalanúmer", FieldForm::whole(0, 32767), "txtPSkjal");

} // namespace

korvall::Payload matshlutaLykill(const QString &landnr, const QString &mhl)
{
    QString nr = mhl;
    // The size test keeps a shorter number from being indexed past its end. Land number 123456
    // with part " 7" gives "123456*7;1;".
    for (int i = 0; i < 2 && i < nr.size(); ++i) {
        if (nr[i] == QLatin1Char(' '))
            nr[i] = QLatin1Char('*');
    }
    return Payload().fixed(landnr).key(nr, QStringLiteral("Matshlutanúmer")).key(1);
}

QString breyttTimi(const QString &text)
{
    // A form must fit the whole text, so times with and without seconds are listed separately.
    // Slashed dates are read day first: 03/04/2020 is 3 April. A date alone counts as midnight.
    static const char *const forms[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
                                        "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",  "dd.MM.yyyy HH:mm:ss",
                                        "dd.MM.yyyy HH:mm",    "yyyy-MM-dd",        "dd/MM/yyyy",
                                        "dd.MM.yyyy"};
    const QString t = text.trimmed();
    for (const char *form : forms) {
        const QDateTime when = QDateTime::fromString(t, QLatin1String(form));
        if (when.isValid())
            return shownDateTime(when);
    }
    return t;
}

void lesaMatshlutaStofn(const QString &line, Matshlutastofn &record)
{
    record.Landnr = FaSvid(line, 1);
    record.Mhl = FaSvid(line, 2);
    record.Breytt = breyttTimi(FaSvid(line, 3));
    record.Heinum = FaSvid(line, 4);
    // Rounded first, then tested before the cast, because converting a double outside the range of
    // int16_t is undefined. 40000 therefore gives 0.
    const double fjoldi = std::nearbyint(fieldValue(FaSvid(line, 5)));
    record.FjoldiEigna = (fjoldi >= -32768 && fjoldi <= 32767) ? int16_t(fjoldi) : 0;
    record.Rymi = FaSvid(line, 6);
    record.Uppruni = FaSvid(line, 7);
    record.Tegund = FaSvid(line, 8);
    record.Gerd = wholeOrZero(FaSvid(line, 9));
    record.Notkun = wholeOrZero(FaSvid(line, 10));
    record.Texti = FaSvid(line, 11);
    record.Skraningaradili = wholeOrZero(FaSvid(line, 12));
    record.Skjalanumer = wholeOrZero(FaSvid(line, 13));
    record.Skrad = FaSvid(line, 14);
    record.Heiti = FaSvid(line, 15);
    record.Skraningaradferd = FaSvid(line, 17);
    record.Svid18 = FaSvid(line, 18);
    record.Svid19 = FaSvid(line, 19);
}

std::optional<QString> naestaMatshlutanumer(const QString &sidastaMhl)
{
    const int naesta = int(fieldValue(sidastaMhl.trimmed())) + 1;
    if (naesta > 99)
        return std::nullopt;
    // The lower bound lifts a negative last number to "01"; a last number of 4 gives "05".
    return QString::number(std::max(naesta, 1)).rightJustified(2, QLatin1Char('0'));
}

void nyrMatshluti(Matshlutastofn &record, const QString &landnr, const QString &mhl, const QString &heinum,
                  const QString &heiti, int notandanr, const QDate &today)
{
    record.Landnr = landnr;
    record.Mhl = mhl;
    // Emptied explicitly, since the record passed in may still hold another part's values.
    record.Breytt.clear();
    record.Heinum = heinum;
    record.FjoldiEigna = 0;
    record.Rymi = QStringLiteral("2");
    record.Uppruni = QStringLiteral("SV");
    record.Tegund = QStringLiteral("M");
    record.Gerd = 0;
    record.Notkun = 0;
    record.Texti.clear();
    record.Skraningaradili = int16_t(notandanr);
    record.Skjalanumer = 0;
    record.Skrad = today.toString(QStringLiteral("dd/MM/yyyy"));
    record.Heiti = heiti;
    record.Skraningaradferd = QStringLiteral("1");
}

bool erGiltMatshlutanumer(const QString &texti)
{
    const QString t = texti.trimmed();
    // Length alone decides here, so "10" passes although the number test at the end starts above
    // 10.
    if (t.size() == 2)
        return true;
    const double gildi = fieldValue(t);
    // Reached only by texts that are not two characters long: "0" passes, while "7" fails this
    // test and the next.
    if (t.startsWith(QLatin1Char('0')) && gildi < 10)
        return true;
    return gildi > 10 && gildi < 100;
}

std::optional<Notkunarbil> notkunarbil(const QString &tegund, bool byHnapp, const QString &kodi)
{
    const QString k = tegund.left(1);
    if (k == QLatin1String("M")) {
        if (byHnapp)
            return Notkunarbil{200, 999};
        // From the code in the field; an empty field, or one without a whole number,
        // lists from the first building usage.
        const std::optional<int> fra = wholeNumber16(kodi);
        // A code in the field is taken as it stands: 350 lists 350 to 999, and 50 lists 50 to 999.
        return Notkunarbil{kodi.trimmed().isEmpty() || !fra ? 200 : *fra, 999};
    }
    if (k == QLatin1String("O"))
        return Notkunarbil{100, 200};
    if (k == QLatin1String("P"))
        return Notkunarbil{200, 500};
    // With the "?" key R falls through to no list, like an unknown letter.
    if (k == QLatin1String("R") && byHnapp)
        return Notkunarbil{0, 99};
    return std::nullopt;
}

Payload vistunartexti(const Vistunarsvid &svid)
{
    // Cleaned before it is trimmed, so that a separator at either end goes as well.
    QString texti = svid.texti;
    // Changes its argument in place, hence the local copy of the const field.
    FjarlaegjaSemikommur(texti);
    Payload p;
    // The fields are told apart by position, so these calls must keep the record's order; one
    // moved or dropped shifts those after it.
    p.key(svid.landnr).number(svid.mhl, kStMhl);
    slegidTala(p, svid.heinum.trimmed(), kStHeinum);
    // The list texts begin with their code, so only the front is sent: two characters for the
    // origin, such as "SV", and one for the other lists.
    slegidTala(p, svid.fjoldi.trimmed(), kStFjoldi)
        .key(firstChar(svid.rymi), QStringLiteral("Rými"))
        .key(svid.uppruni.left(2), QStringLiteral("Uppruni"))
        .key(firstChar(svid.tegund.trimmed()), QStringLiteral("Tegund"))
        .number(firstChar(svid.gerd.trimmed()), kStGerd);
    slegidTala(p, svid.notkun.trimmed(), kStNotkun).text(texti.trimmed(), QStringLiteral("Texti")).key(svid.notandanr);
    slegidTala(p, svid.skjal.trimmed(), kStSkjal).key(firstChar(svid.adferd), QStringLiteral("Skráningaraðferð"));
    return p;
}

Payload umbreytingartexti(const QString &landnr, const QString &mhl, int notandanr)
{
    return Payload().key(landnr).number(mhl, kStMhl).key(notandanr);
}

bool erUmbreytingILandrettindi(const QString &tegundTexti, int vistunarkodi, const QString &geymdTegund)
{
    // The list text is matched by its first letter, the stored kind as a whole, since the record
    // holds the bare code. A part still to be inserted has code 558 and never converts.
    return tegundTexti.startsWith(QLatin1Char('R')) && vistunarkodi == UPPFAERA_MATSHLUTA
        && geymdTegund == QLatin1String("M");
}

Vistunarsvar vistunarsvar(int32_t result, bool sqlFailed)
{
    // Tested first, so that a positive result beside an SQL error is not taken for a count of
    // usage units.
    if (sqlFailed)
        return Vistunarsvar::SqlVilla;
    if (result < 0)
        return Vistunarsvar::Tengivilla;
    if (result > 0)
        return Vistunarsvar::Notaeiningar;
    return Vistunarsvar::Vistad;
}

QString notaeiningaTexti(int32_t n)
{
    // Fits only a result that vistunarsvar sorts as Notaeiningar, where the number is the count
    // itself.
    return QStringLiteral("Færslu ekki breytt. Matshluti er með ") + QString::number(n)
        + QStringLiteral(" notaeiningar");
}

} // namespace korvall::valuation
