/*
 * Turns the settlement replies into cells and figures, and builds and sends the changes to a
 * single link row. The functions in korvall::owners only cut, check and join text; the two global
 * functions at the end pass their payloads to sendDirect and turn each DirectCall outcome into a
 * return value and, where there is something to tell, a message. Field positions are fixed
 * throughout, so a piece of the wrong width shifts everything after it. Readers take blank figures
 * as 0, while builders return nothing for what must not be sent.
 */
#include "uppgjorstafla.h"

#include "ansi.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "qz.h"
#include "statusline.h"
#include "useraction.h"

#include <tuple>

namespace korvall::owners {

namespace {

// Serves both as the length limit and as the padding width in tengiprosentuFaersla; the two uses
// have to agree or the record loses its fixed layout.
constexpr int kProsentubreidd = 8;
constexpr int kUpplysingar = 64; // information icon

// The percentages of a unit row as tengiPros types them: four decimals, no sign; what
// fits the record's eight characters is its own check.
const FieldForm kProsenta = FieldForm::number(4, 0, 99999999);
// Built during static initialisation from kProsenta, which therefore has to stay above both
// declarations in this file.
const RecordField &kMatsprosenta = declareField(QStringLiteral("578"), QStringLiteral("Matsprósenta"), kProsenta,
                                                {QStringLiteral("Mapros")});
const RecordField &kFlatarmalsprosenta = declareField(QStringLiteral("578"), QStringLiteral("Flatarmálsprósenta"),
                                                      kProsenta, {QStringLiteral("FlPros")});

// A percentage as typed, read into the record's form ("12.5" stays a number the user
// wrote); nothing when it is no number (the record refuses it by its name then).
std::optional<QString> lesidHlutfall(const QString &slegid, const RecordField &reitur)
{
    QString lesid;
    if (!readTypedNumber(slegid, reitur.form, &lesid, nullptr))
        return std::nullopt;
    return lesid;
}

// A figure of a fixed-width field: blank (or no number) reads as 0.
double tala(const QString &svid)
{
    bool ok = false;
    const double v = svid.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

// True for a non-empty text of ASCII digits, plus ASCII letters when stafir is set. Blanks,
// quotes, signs and accented letters all fail, which eydaTengiSkipun relies on when it joins the
// values into a statement.
bool badeins(const QString &texti, bool stafir)
{
    if (texti.isEmpty())
        return false;
    for (const QChar c : texti) {
        const bool tolustafur = c >= u'0' && c <= u'9';
        const bool bokstafur = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!tolustafur && !(stafir && bokstafur))
            return false;
    }
    return true;
}

} // namespace

Uppgjorslina Uppgjorslina::lesa(const QString &line)
{
    const QString l = line.left(85);
    // Takes positions counted from 1, as the layout is described, and shifts them to QString's
    // count from 0. Past the end of a short line it gives an empty text, so there are eight cells
    // whatever the length.
    const auto hluti = [&l](int fra, int lengd) { return l.mid(fra - 1, lengd); };
    Uppgjorslina u;
    // The size is tested first because at(6) needs at least seven characters.
    u.tegund = l.size() >= 7 ? l.at(6) : QChar();
    const bool r = u.tegund == u'R';
    u.dalkar = QStringList{
        hluti(1, 2) + QLatin1Char(' ') + hluti(3, 2) + QLatin1Char(' ') + hluti(5, 2),
        hluti(7, 1) + QStringLiteral("  "),
        hluti(8, 8),
        hluti(16, 1) + QStringLiteral("  "),
        hluti(17, 8),
        hluti(25, 7) + QStringLiteral("  "),
        r ? hluti(32, 3) : QString(),
        r ? hluti(35, 8).trimmed() : QString(),
    };
    return u;
}

Skiptitolur Skiptitolur::lesa(const QString &line)
{
    const QString l = line.left(20);
    Skiptitolur s;
    s.skiptitala = tala(l.mid(0, 8));
    s.onnurTala = tala(l.mid(8, 8));
    // The count is read as a double and cut to a whole number; a blank field gives 0.
    s.fjoldiSereigna = int(tala(l.mid(16, 4)));
    return s;
}

korvall::Payload skiptitoluGogn(const QString &landnr, const QString &hluti)
{
    // Only the land number is trimmed: a trailing blank in hluti, as in "* ", belongs to the
    // field.
    return korvall::Payload().fixed(landnr.trimmed()).fixed(hluti);
}

std::optional<korvall::Payload> tengiprosentuFaersla(const QString &landnr, const QString &mhl, const QString &haed,
                                                     const QString &ein, const QString &fastanumer,
                                                     const QString &mapros, const QString &flpros)
{
    const std::optional<QString> ma = lesidHlutfall(mapros, kMatsprosenta);
    const std::optional<QString> fl = lesidHlutfall(flpros, kFlatarmalsprosenta);
    // A reading of 8 characters passes and one of 9 gives nothing. An input that is no number has
    // no reading to measure, so it passes here and is dealt with in the loop below.
    if ((ma && ma->size() > kProsentubreidd) || (fl && fl->size() > kProsentubreidd))
        return std::nullopt;
    // Named as the table and the percent window show them.
    const QString stada = QStringLiteral("Mhl Hæð Ein");
    korvall::Payload p;
    p.fixed(landnr.trimmed())
        .fixed(mhl, stada)
        .fixed(haed, stada)
        .fixed(ein, stada)
        .fixed(fastanumer, QStringLiteral("Matsnr"));
    // One that is no number is refused by its name, with its cause; nothing is sent.
    for (const auto &[lesid, slegid, reitur] : {std::tuple{&ma, &mapros, &kMatsprosenta},
                                                std::tuple{&fl, &flpros, &kFlatarmalsprosenta}}) {
        // Tests whether the optional holds a reading, not what its value is, so a percentage of 0
        // counts as read. A reading of "12.5" is padded with four blanks in front to fill its
        // eight places.
        if (*lesid)
            p.fixedNumber((*lesid)->rightJustified(kProsentubreidd), *reitur);
        else
            p.typedNumber(*slegid, *reitur);
    }
    return p;
}

const RecordField &matsprosentaField()
{
    return kMatsprosenta;
}

const RecordField &flatarmalsprosentaField()
{
    return kFlatarmalsprosenta;
}

std::optional<QString> eydaTengiSkipun(const QString &landnr, const QString &fnum, const QString &stada)
{
    const QString land = landnr.trimmed();
    const QString nr = fnum.trimmed();
    const QString mhl = stada.mid(0, 2);
    const QString haed = stada.mid(3, 2);
    const QString ein = stada.mid(5);
    // The values are joined into the statement without escaping, so one bad piece stops the whole
    // of it. Land and unit number stand outside quotes and may hold digits only; the three quoted
    // values may hold letters too.
    if (!badeins(land, false) || !badeins(nr, false) || !badeins(mhl, true) || !badeins(haed, true)
        || !badeins(ein, true))
        return std::nullopt;
    const QChar q = QLatin1Char('\'');
    return QStringLiteral("Delete from tmat:tengi") + QStringLiteral(" Where landnr = ") + land
        + QStringLiteral(" and fnum = ") + nr + QStringLiteral(" and mhlnr=") + q + mhl + q
        + QStringLiteral(" and haed=") + q + haed + q + QStringLiteral(" and ein=") + q + ein + q;
}

} // namespace korvall::owners

namespace {

// The idle timer stays off until the reply line is read too.
struct ThogullTimi
{
    // Tied to scope so that every return path turns the timer on again. The destructor does so
    // whatever the state was before, so a second instance inside the first would end the pause
    // early.
    ThogullTimi() { korvall::setIdleTimerActive(false); }
    ~ThogullTimi() { korvall::setIdleTimerActive(true); }
};

void synaTengivillu()
{
    gVilluBod = korvall::linkFailureText();
    korvall::beep();
    SynaSkilabod(gVilluBod, korvall::owners::kUpplysingar);
}

} // namespace

bool SaekjaSkiptitolu(const QString &landnr, const QString &hluti, double &skiptitala, double &onnurTala,
                      int &fjoldiSereigna)
{
    // Has to outlive the lesaQz call below, not just sendDirect.
    const ThogullTimi timi;
    switch (korvall::sendDirect(SAEKJA_SKIPTINGU_SAMTALS, korvall::owners::skiptitoluGogn(landnr, hluti), 1, false)) {
    case korvall::DirectCall::FieldRefused:
        return false;
    case korvall::DirectCall::LinkFailed:
        synaTengivillu();
        return false;
    case korvall::DirectCall::Refused:
        SynaKodaskilabod(105);
        // Only the division total is cleared on a refusal; onnurTala and fjoldiSereigna keep what
        // the caller had in them, as all three do after a refused field or a link failure.
        skiptitala = 0;
        return false;
    case korvall::DirectCall::Accepted:
        break;
    }
    QByteArray lina(20, '\0');
    // The call was accepted but its line could not be read. The link's text is shown as in
    // synaTengivillu, but without the beep.
    if (lesaQz(gTengi, lina.data(), int32_t(lina.size())) != 0) {
        gVilluBod = korvall::linkFailureText();
        SynaSkilabod(gVilluBod, korvall::owners::kUpplysingar);
        return false;
    }
    // The buffer starts as all NULs, so a reply of 12 characters ends at index 12. A full one of
    // 20 has no NUL, indexOf gives -1 and the whole buffer is taken.
    const qsizetype endir = lina.indexOf('\0');
    const auto s = korvall::owners::Skiptitolur::lesa(korvall::fromAnsi(lina.left(endir < 0 ? lina.size() : endir)));
    skiptitala = s.skiptitala;
    onnurTala = s.onnurTala;
    fjoldiSereigna = s.fjoldiSereigna;
    // Clears the status line, so that an earlier message does not stay beside the new figures.
    SkrifaStodulinu(QString());
    return true;
}

bool BreytaTengiprosentum(const QString &landnr, const QString &mhl, const QString &haed, const QString &ein,
                          const QString &fastanr, const QString &mapros, const QString &flpros)
{
    const std::optional<korvall::Payload> faersla =
        korvall::owners::tengiprosentuFaersla(landnr, mhl, haed, ein, fastanr, mapros, flpros);
    // Empty only for a percentage that is too long; one that is no number still yields a payload
    // and goes on to sendDirect.
    if (!faersla) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Prósenta má vera mest 8 stafir"));
        return false;
    }
    // The link is handed the record's length without blanks at its ends.
    const int32_t lengd = int32_t(korvall::toAnsi(faersla->toString().trimmed()).size());
    switch (korvall::sendDirect(BREYTA_TENGIHLUTFOLLUM, *faersla, 0, true, lengd)) {
    case korvall::DirectCall::FieldRefused:
        return false;
    case korvall::DirectCall::LinkFailed:
        synaTengivillu();
        return false;
    case korvall::DirectCall::Refused:
        // Held back by an earlier refusal: nothing to tell.
        if (!korvall::useraction::lastBlocked())
            SynaKodaskilabod(105);
        return false;
    case korvall::DirectCall::Accepted:
        break;
    }
    SynaKodaskilabod(106);
    return true;
}
