/*
 * Cuts declaration lines into fields, turns a document line into a record, and builds the payloads
 * that ask for and save shares. The share fields declared here serve both the save payload and the
 * accessors, so whoever uses an accessor works with the same form the record is built with. Apart
 * from those fields, nothing is kept between calls.
 */
#include "eignaskipting.h"

#include "textutils.h"

#include <cmath>

namespace korvall::owners {

namespace {
// A share as a declaration states it: two decimals after a point, the grid's range.
const FieldForm kInnslegid = FieldForm::number(2, -9999999.99, 9999999.99).decimalSign(u'.');
const RecordField &kInnslMhl = declareField(QStringLiteral("850"), QStringLiteral("Innsl. mhl%"), kInnslegid,
                                            {QStringLiteral("sprProsentur:Innsl. mhl%")});
const RecordField &kInnslLod = declareField(QStringLiteral("850"), QStringLiteral("Innsl. lóðar%"), kInnslegid,
                                            {QStringLiteral("sprProsentur:Innsl. lóðar%")});
const RecordField &kInnslHus = declareField(QStringLiteral("850"), QStringLiteral("Innsl. %  heildarhús"), kInnslegid,
                                            {QStringLiteral("sprProsentur:Innsl. %  heildarhús")});
} // namespace

const RecordField &innslMhlField() { return kInnslMhl; }
const RecordField &innslLodField() { return kInnslLod; }
const RecordField &innslHusField() { return kInnslHus; }

korvall::Payload eignaskiptingGogn(const QString &landnr, const QString &mhlnr)
{
    return korvall::Payload().key(landnr).fixed(mhlnr, QStringLiteral("Mhl"));
}

bool erSkjalnumer(const QString &skjalnr)
{
    // Two empty number parts joined by lesaSkjal leave just "-", whose length of 1 fails here.
    return skjalnr.trimmed().size() > 1;
}

bool endarEiningar(const QString &line)
{
    // An "ESK" line ends the units but, unlike "&&&" or an empty line, does not end the documents
    // in endarSkjol.
    return line.isEmpty() || line.startsWith(QLatin1String("&&&")) || line.startsWith(QLatin1String("ESK"));
}

bool endarSkjol(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1String("&&&"));
}

QStringList einingarsvid(const QString &line)
{
    QStringList svid;
    // FaSvid is asked from field 1, so field n lands at index n - 1 of the list.
    for (int i = 1; i <= EskCol::Count; ++i)
        svid << FaSvid(line, i);
    return svid;
}

std::optional<clsSkjolEsk> lesaSkjal(const QString &line, korvall::ConversionFault *villa)
{
    const QString svid = FaSvid(line, 5);
    bool ok = false;
    const int skannad = svid.toInt(&ok);
    // Empty or non-numeric text fails like a value outside the 16-bit range: no record comes back,
    // and the fault is filled in only if the caller passed a place for it.
    if (!ok || skannad < -32768 || skannad > 32767) {
        if (villa)
            *villa = korvall::conversionFault(svid, -32768, 32767);
        return std::nullopt;
    }
    clsSkjolEsk s;
    s.SkjalNr = FaSvid(line, 2) + QLatin1Char('-') + FaSvid(line, 3);
    s.stada = FaSvid(line, 4);
    s.skannad = skannad;
    return s;
}

QString samtalaTexti(double samtala, const QString &tugabrotsmerki)
{
    // Rounded to whole hundredths before splitting, so a carry reaches the whole part: 99.999
    // becomes 10000, giving "100,00".
    const double hundrudustu = std::round(std::fabs(samtala) * 100.0);
    const qint64 heild = qint64(hundrudustu) / 100;
    const int brot = int(qint64(hundrudustu) % 100);
    const QString merki = tugabrotsmerki.isEmpty() ? QStringLiteral(",") : tugabrotsmerki.left(1);
    // A zero whole part is left out: 0.5 gives ",50".
    QString texti = heild > 0 ? QString::number(heild) : QString();
    texti += merki + QStringLiteral("%1").arg(brot, 2, 10, QLatin1Char('0'));
    // The sign is dropped when the sum rounds to nothing, so -0.004 gives ",00" while -0.5 gives
    // "-,50".
    return (samtala < 0 && hundrudustu > 0 ? QStringLiteral("-") : QString()) + texti;
}

korvall::Payload vistunarGogn(const QString &matsnr, const QString &skjalnr, const QString &mhl, const QString &lod,
                              const QString &hus, int notandanr)
{
    return korvall::Payload()
        .key(matsnr, QStringLiteral("Matsein.nr."))
        .key(skjalnr, QStringLiteral("Skjalnúmer eignaskiptaryfirlýsingar"))
        .number(mhl, kInnslMhl)
        .number(lod, kInnslLod)
        .number(hus, kInnslHus)
        .key(notandanr);
}

QString vistunardagur(const QDate &dagur)
{
    return dagur.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace korvall::owners
