/*
 * Turns outcome numbers into Icelandic text and puts it on the status line or in a box, with a
 * warning sound for most failures. Both message-code routines choose by the code they are given
 * and, for 105, go on to the SQL code in the shared status record gSvarstada, so they must run
 * before another request replaces that record. SynaSqlskilabod stays silent for codes its callers
 * test themselves, and sqlCodeTold lets a caller find out afterwards whether the user has been
 * told. FaInformixTexta works from a number passed in and shows nothing.
 */
#include "messages.h"

#include "answeredrequest.h"
#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "useraction.h"

#include <algorithm>
#include <cmath>

namespace korvall {

// Grows with each beep for the life of the program; a test compares the count before and after,
// since nothing here sets it back to 0.
static int s_beeps = 0;

void beep()
{
    ++s_beeps;
    soundWarning();
}

int beepCount()
{
    return s_beeps;
}

// The finite and 1e15 checks come before the cast, because converting NaN or a value too large for
// qint64 is undefined. 5.0 gives "5" and 2.5 gives "2.5".
QString decimalText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace korvall

namespace {

// Read afresh from the status record at each call, so the value changes as soon as another request
// is answered. It stays a double so that a fraction is not lost before wholeSqlCode can see it.
double sqlCode()
{
    return leadingNumber(gSvarstada.Villukodi());
}

// The SQL code as a whole number; a fraction makes it match no table entry.
bool wholeSqlCode(qint64 &out)
{
    const double v = sqlCode();
    // out is left untouched here, so callers must look at the return value before using it.
    if (v != std::floor(v))
        return false;
    out = qint64(v);
    return true;
}

QString rawSqlField()
{
    return korvall::fromAnsi(gSvarstada.Villukodi());
}

// The SQL field as a message gives it: the server's code without the field's padding.
QString sqlFieldText()
{
    return rawSqlField().trimmed();
}

// The words that follow a code: the request the status record answers, when one did
// (" (beiðni 616)"; "(beiðni 616)" right after a blank code).
QString answeredRequestText(const QString &before)
{
    const int32_t code = korvall::answeredRequest();
    if (code <= 0)
        return QString();
    return (before.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + QStringLiteral("(beiðni ")
        + QString::number(code) + QLatin1Char(')');
}

// The code a failure is told by: the SQL field as the server wrote it, or, when that
// is 0 and the server refused in the result field, the result ("svarkóði 5").
QString refusalCodeText()
{
    // The SQL code goes first: the result field is looked at only when that code is 0. SQL code 0
    // with result 5 gives "svarkóði 5".
    if (sqlCode() == 0) {
        const double result = leadingNumber(gSvarstada.Svarkodi());
        if (result != 0)
            return QStringLiteral("svarkóði ") + korvall::decimalText(result);
    }
    // Also reached when both codes are 0; the field is then handed on as it stands, padding
    // included.
    return rawSqlField();
}

// These codes carry meanings that the callers test: SynaSqlskilabod shows nothing.
constexpr qint64 kLeftToCaller[] = {9999, 99, 89, 88, 555, 81, 69, 98, 9998};

// SynaSqlskilabod and sqlCodeTold both ask here, which keeps them agreed on what was shown: a code
// added to the table is silenced in the one and reported as untold by the other.
bool leftToCaller(qint64 sql)
{
    return std::find(std::begin(kLeftToCaller), std::end(kLeftToCaller), sql) != std::end(kLeftToCaller);
}

} // namespace

// Tries the fixed texts, then the texts that end in a code, then 128, and last 105 with its SQL
// code. Code 0 empties the status line; a code found nowhere leaves the line as it is.
int SynaKodaskilabod(int code)
{
    struct Simple
    {
        int code;
        bool beep;
        const char *text;
    };
    // Texts that need nothing from the status record; the flag says whether the warning sound goes
    // before the text.
    static const Simple simple[] = {
        {101, true, "Ástand ekki rétt"},
        {102, true, "Gæði ekki rétt"},
        {103, true, "Dagsetning ekki rétt"},
        {104, true, "Aðeins 1 eða 0 leyfilegt"},
        {106, false, "Færsla uppfærð"},
        {107, true, "Ekki fleiri færslur"},
        {108, true, "Matsaðferð ekki rétt"},
        {109, true, "Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)"},
        {110, false, "Nýtt mat myndað"},
        {111, true, "Færslu eytt"},
        {112, false, "Breytingar færðar yfir í matsgrunn"},
        {116, false, "Nýtt Fastanúmer myndað"},
        {117, true, "Tókst ekki að skrifa í tengi "},
        {118, false, "Skrifað í tengitöflu"},
        {119, true, "Athugið, munið að gera upp lóðina líka"},
        {120, false, "Fasteign mynduð"},
        {121, true, "Vantar landnúmer"},
        {122, false, "Færslum eytt úr vinnugrunni"},
        {123, true, "Vélmat ekki reiknað fyrir handmatshús"},
        {124, false, "Vélmati lokið"},
        {125, true, "Hæð og raðnúmer ekki í lagi"},
        {126, true, "Raðnúmer þegar til á hæð"},
        {129, true, "Uppruni brunabótamats ekki réttur"},
    };
    // Each text ends in a blank because a code is joined straight on: SQL code 271 after 113 gives
    // "Villa eyða úr log-skrá 271".
    static const std::pair<int, const char *> withCode[] = {
        {113, "Villa eyða úr log-skrá "},
        {114, "Villa eyða úr vinnugrunni "},
        {115, "Villa eyða út matsgrunni "},
    };

    if (code == 0) {
        SkrifaStodulinu(QString());
        return 0;
    }
    // A request held back by an earlier refusal failed for nobody: the refusal before it
    // is what is told.
    if (korvall::useraction::lastBlocked() && (code == 105 || code == 128 || (code >= 113 && code <= 115)))
        return 0;
    for (const Simple &s : simple) {
        if (s.code == code) {
            if (s.beep)
                korvall::beep();
            SkrifaStodulinu(QString::fromUtf8(s.text));
            return 0;
        }
    }
    for (const auto &[c, text] : withCode) {
        if (c == code) {
            korvall::beep();
            // With SQL code 0 the number would say nothing, so the result field is told instead,
            // as "svarkóði 5".
            SkrifaStodulinu(QString::fromUtf8(text)
                            + (sqlCode() == 0 ? refusalCodeText() : korvall::decimalText(sqlCode())));
            return 0;
        }
    }
    if (code == 128) {
        korvall::beep();
        // SQL code 0 and result 5 read "Villa: svarkóði 5 . Gögn ekki send".
        SkrifaStodulinu(QStringLiteral("Villa: ") + refusalCodeText() + QStringLiteral(" . ")
                        + QStringLiteral("Gögn ekki send"));
        return 0;
    }
    if (code != 105)
        return 0;

    korvall::beep();
    qint64 sql = 0;
    const bool whole = wholeSqlCode(sql);
    const auto box = [](const char *text) { SynaSkilabod(QString::fromUtf8(text), 16); };
    const auto status = [](const char *text) { SkrifaStodulinu(QString::fromUtf8(text)); };
    // A fractional code becomes -1, which matches no case and so reaches the default text.
    switch (whole ? sql : -1) {
    case 272: box("Engin 'SELECT' réttindi á töflu"); break;
    case 273: box("Ekki 'UPDATE' réttindi á töflu/svið"); break;
    case 274: box("Engin 'DELETE' réttindi á töflu"); break;
    case 275: box("Engin 'INSERT' réttindi á töflu"); break;
    case 284: status("Fleiri en einu gildi skilað í vali"); break;
    case 674: box("Stefja finnst ekki eða ekki næganleg réttindi"); break;
    case 692: status("Tókst ekki að eyða færslu, undirfærslur til"); break;
    case 391: status("Vantar gildi í eitthvert sviðið"); break;
    case 100: status("Fann ekki færslu"); break;
    case 951: status("Notandanafn ekki rétt"); break;
    case 952: status("Leyniorð ekki rétt"); break;
    case 239:
        SkrifaStodulinu(QStringLiteral("Færsla til með sama lykil, sqlvilla: ") + sqlFieldText());
        break;
    default:
        // Both refusal kinds end up here. SQL code 0 with result 5 gives "Tókst ekki að uppfæra
        // færslu, svarkóði 5"; otherwise the SQL field is shown with the request it answered.
        if (sqlCode() == 0 && leadingNumber(gSvarstada.Svarkodi()) != 0) {
            SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu, ") + refusalCodeText());
        } else {
            // As the wire tells a refusal: the server's code, then the request it answered.
            const QString text = QStringLiteral("Tókst ekki að uppfæra færslu, sqlvilla: ") + sqlFieldText();
            SkrifaStodulinu(text + answeredRequestText(text));
        }
        break;
    }
    return 0;
}

// Handles only 106, 107 and 105, and uses boxes where SynaKodaskilabod mostly uses the status
// line. Other codes show nothing.
int SynaSqlskilabod(int code)
{
    if (code == 106) {
        SynaSkilabod(QStringLiteral("Færsla uppfærð"), 0);
        return 0;
    }
    if (code == 107) {
        korvall::beep();
        SynaSkilabod(QStringLiteral("Ekki fleiri færslur"), 0);
        return 0;
    }
    if (code != 105)
        return 0;

    const double value = sqlCode();
    qint64 sql = 0;
    const bool whole = wholeSqlCode(sql);
    // Must come before the sound: a code left to the caller gives neither beep nor text here.
    if (whole && leftToCaller(sql))
        return 0;
    // Code 100, no record found, is told quietly on the status line, so it gets no warning sound.
    if (!(whole && sql == 100))
        korvall::beep();

    const auto box = [](const char *text, int style) { SynaSkilabod(QString::fromUtf8(text), style); };
    switch (whole ? sql : -1) {
    case 272: box("Engin 'SELECT' réttindi í töflu", 0); break;
    case 273: box("Ekki 'UPDATE' réttindi í töflu/svið", 0); break;
    case 274: box("Engin 'DELETE' réttindi í töflu", 0); break;
    case 275: box("Engin 'INSERT' réttindi í töflu", 0); break;
    case 284: box("Fleiri en einu gildi skilað í vali", 0); break;
    case 692: box("Tókst ekki að eyða færslu, undirfærslur til", 0); break;
    case 391: box("Vantar gildi í eitthvert sviðið", 0); break;
    case 100: SkrifaStodulinu(QStringLiteral("Fann ekki færslu")); break;
    case 951: box("Notandanafn ekki rétt", 0); break;
    case 952: box("Leyniorð ekki rétt", 16); break;
    case 255: box("Ekki í transaction", 16); break;
    case 1801:
        if (gFaerslaOpin) {
            // Cleared first: a rollback answered with 1801 again must not come back here
            // for another rollback. A failed link carries none (its failure would end
            // the program before this message).
            gFaerslaOpin = 0;
            if (korvall::linkIsOpen(gTengi))
                SendaBeidni(503, korvall::Payload(), 0);
        }
        box("Transaction villa, reynt að velja annan grunn meðan transaction er í gangi. "
            "Keyrslu verður hætt!",
            16);
        // Comes after the box, so the user reads why the program stops before it does.
        korvall::endProgram();
    case 388: box("Vantar réttindi á aðgerð", 16); break;
    case 20001:
        SkrifaStodulinu(QStringLiteral("Oracle villa ") + korvall::decimalText(value));
        break;
    default:
        // Built from value and not from sql, which stays 0 for a fractional code: 2.5 gives
        // "sqlvilla 2.5".
        SynaSkilabod(QStringLiteral("sqlvilla ") + korvall::decimalText(value), 16);
        break;
    }
    return 0;
}

// Follows the choices of SynaSqlskilabod: 0 and 99 give false, 239 gives true, and a fractional
// code gives true because the default box shows it. Like that routine it reads the status record,
// so ask before sending another request.
bool korvall::sqlCodeTold()
{
    const double value = sqlCode();
    if (value == 0)
        return false;
    qint64 sql = 0;
    return !(wholeSqlCode(sql) && leftToCaller(sql));
}

QString FaInformixTexta(const QString &number)
{
    // The sign is dropped for the lookup, so "-239" and "239" find the same text.
    const double v = std::fabs(leadingNumber(number.toLatin1()));
    if (v == std::floor(v)) {
        switch (qint64(v)) {
        case 202: return QStringLiteral("Óþekkt tákn í gagnagrunnsskipun");
        case 206: return QStringLiteral("Tafla finnst ekki í gagnagrunn");
        case 217: return QStringLiteral("Dálkur finnst ekki í töflu");
        case 236: return QStringLiteral("Fjöldi dálka í insert skipun ekki jafn og fjöldi gildi");
        case 239: return QStringLiteral("Færsla þegar til í töflu");
        case 243: return QStringLiteral("Færsla þegar læst af öðrum");
        case 244: return QStringLiteral("Ekki hægt að lesa gögn, tafla eða færsla læst");
        case 272: return QStringLiteral("Engin 'SELECT' réttindi í töflu");
        case 273: return QStringLiteral("Ekki 'UPDATE' réttindi í töflu/svið");
        case 274: return QStringLiteral("Engin 'DELETE' réttindi í töflu");
        case 275: return QStringLiteral("Engin 'INSERT' réttindi í töflu");
        case 284: return QStringLiteral("Fleiri en einu gildi skilað í vali");
        // The one text that depends on program state: it names the user by the current gNotandanr.
        case 329:
            return QStringLiteral("Vantar lesréttindi í gagnagrunn fyrir notanda, ")
                + QString::number(gNotandanr);
        case 391: return QStringLiteral("Vantar gildi í eitthvert sviðið");
        case 400: return QStringLiteral("Reynt að sækja færslur sem ekki er búið að lesa");
        case 404: return QStringLiteral("Tókst ekki að opna cursor");
        case 674:
            return QStringLiteral(
                "Gagnagrunnsfall ekki til, eða notandi hefur ekki réttindi til að nota það");
        case 692: return QStringLiteral("Tókst ekki að eyða færslu, undirfærslur til");
        case 100: return QStringLiteral("Fann ekki færslu");
        case 951: return QStringLiteral("Notandanafn ekki rétt");
        case 952: return QStringLiteral("Leyniorð ekki rétt");
        default: break;
        }
    }
    // Fractions and numbers without a text end here, with the argument unchanged: "-9999" gives
    // "Informix villa -9999", sign kept.
    return QStringLiteral("Informix villa ") + number;
}

// The blank after the number is added even when the description is empty.
void SynaVillu(int errorNumber, const QString &description)
{
    korvall::showPlainBox(QStringLiteral("Villa: ") + QString::number(errorNumber) + QLatin1Char(' ')
                          + description);
}
