/*
 * Builds the records for registering and for looking up a fee decision, sends them and turns the
 * reply line into a Gjaldtokusvar. The registering record starts with the lookup key, so both name
 * the parcel part in the same way.
 */
#include "gjaldtaka.h"

#include "frame.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"

namespace korvall {

namespace {

// The part number is two characters: "00" for the parcel itself.
const RecordField &kMhl = declareField(QStringLiteral("389/390"), QStringLiteral("Matshluti"),
                                       FieldForm::mask(QStringLiteral("XX"), 2));

// Trims and pads on the left with zeros: " 1 " gives "01" and a blank gives "00". A longer text
// such as "123" is not cut here.
QString partNumber(const QString &mhl)
{
    const QString t = mhl.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : t.rightJustified(2, QLatin1Char('0'));
}

} // namespace

Payload gjaldtokuBeidni(const QString &landnr, const QString &mhl, bool ja, int notandanr,
                        const QString &skyring, const QString &skyringHeiti)
{
    // The order of the chained calls is the order of the fields. Land number 123456, a blank part,
    // ja true and user 7 give 123456, 00, J and 7, then the explanation.
    return gjaldtokuLykilBeidni(landnr, mhl)
        .key(ja ? QStringLiteral("J") : QStringLiteral("N"))
        .key(notandanr)
        .text(skyring, skyringHeiti.isEmpty() ? QStringLiteral("Skýring") : skyringHeiti);
}

Payload gjaldtokuLykilBeidni(const QString &landnr, const QString &mhl)
{
    return Payload().key(landnr.trimmed()).number(partNumber(mhl), kMhl);
}

Gjaldtokusvar gjaldtokusvar(const QString &line)
{
    Gjaldtokusvar svar;
    svar.akvordun = FaSvid(line, 1);
    svar.stada = FaSvid(line, 2);
    svar.skyring = FaSvid(line, 3);
    svar.notandi = FaSvid(line, 4);
    // A user number that is no number names nobody.
    svar.notandanr = wholeNumber16(svar.notandi).value_or(0);
    return svar;
}

namespace {

// The reply of 390 after the request's result.
std::optional<Gjaldtokusvar> registeredDecision(int32_t result)
{
    // A failed request and a missing reply line both give no value, so the caller cannot tell them
    // apart.
    if (result != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 280) != 0)
        return std::nullopt;
    return gjaldtokusvar(line);
}

} // namespace

std::optional<Gjaldtokusvar> saekjaGjaldtokusvar(const Payload &key)
{
    // This must stay a named local: it has to be alive while the request on the next line is sent.
    const korvall::NoneFoundIsAnswer noneStored;
    return registeredDecision(SendaBeidni(SAEKJA_GJALDTOKU, key, 0));
}

} // namespace korvall

namespace {

bool feeRegistered(int32_t result)
{
    if (result == 0)
        return true;
    SynaSkilabod(gjaldtokuVilla(result), 0);
    return false;
}

} // namespace

QString gjaldtokuVilla(int32_t result)
{
    return QStringLiteral("Villa ") + QString::number(result) + QStringLiteral(" ekki tókst að skrá gjaldtöku");
}

bool SkraGjaldtoku(const korvall::Payload &record)
{
    const int32_t result = SendaBeidni(SKRA_GJALDTOKU, record, 0);
    // A refused field was named already: no second message.
    if (record.isRefused())
        return false;
    // Any result but 0 counts as not registered and is shown with its number.
    return feeRegistered(result);
}
