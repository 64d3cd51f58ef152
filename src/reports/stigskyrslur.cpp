/*
 * Builds the payloads of two report requests and turns their reply lines into rows for the printed
 * table and the workbook; sending and display are left to the callers. For 443 the format, head
 * and row functions each take saga and must get the same value, or cells and columns no longer
 * match. The field descriptors are set up once at program start and shared through accessors.
 */
#include "stigskyrslur.h"

#include "textutils.h"

namespace korvall::reports {

namespace {

// The cells follow the order of the numbers given, one per number, so a short line does not make
// the row narrower.
korvall::ReportRow stigSvid(const QString &lina, std::initializer_list<int> numer)
{
    korvall::ReportRow rod;
    for (int n : numer)
        rod << FaSvid(lina, n);
    return rod;
}

// "4 abc" gives "4". The blank for an empty text keeps the field one character wide.
QString fyrstiStafur(const QString &texti)
{
    return texti.isEmpty() ? QStringLiteral(" ") : texti.left(1);
}

// Must stay above the declarations that use it, because objects at file scope are initialised in
// the order they are written.
const QString kDagsetning = QStringLiteral("dd/mm/yyyy");
const RecordField &kDagFra = declareField(QStringLiteral("443"), QStringLiteral("Frá"), FieldForm::date(kDagsetning),
                                          {QStringLiteral("fpDagFra")});
const RecordField &kDagTil = declareField(QStringLiteral("443"), QStringLiteral("Til"), FieldForm::date(kDagsetning),
                                          {QStringLiteral("fpDagTil")});
const RecordField &kArFra = declareField(QStringLiteral("444"), QStringLiteral("Byggingarár frá"),
                                         FieldForm::whole(0, 9999), {QStringLiteral("ArFra")});
const RecordField &kArTil = declareField(QStringLiteral("444"), QStringLiteral("Byggingarár til"),
                                         FieldForm::whole(0, 9999), {QStringLiteral("ArTil")});

} // namespace

const RecordField &dagFraField() { return kDagFra; }
const RecordField &dagTilField() { return kDagTil; }
const RecordField &arFraField() { return kArFra; }
const RecordField &arTilField() { return kArTil; }

Payload stigbreytingaBeidni(int notandi, const QString &fra, const QString &til, bool saga)
{
    Payload beidni;
    beidni.key(notandi).number(fra, kDagFra).number(til, kDagTil);
    if (saga)
        beidni.key(2);
    return beidni;
}

QString stigbreytingaSnid(bool saga)
{
    // Both formats add up to 11750: the extra column of 1000 is taken from the last one, which
    // goes from 6000 to 5000.
    return saga ? QStringLiteral("1120|3130|1500|1000|5000;") : QStringLiteral("1120|3130|1500|6000;");
}

korvall::ReportRow stigbreytingaHaus(bool saga)
{
    return saga ? korvall::ReportRow{QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Dags"),
                                     QStringLiteral("Merking"), QStringLiteral("Byggingarstig")}
                : korvall::ReportRow{QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Dags"),
                                     QStringLiteral("Lýsing")};
}

korvall::ReportRow stigbreytingaRod(const QString &lina, bool saga)
{
    // Field 5 comes before field 4 to match the head, where "Merking" precedes "Byggingarstig".
    return saga ? stigSvid(lina, {1, 2, 3, 5, 4}) : stigSvid(lina, {1, 2, 3, 4});
}

Payload byggingarstigaBeidni(const StoduVal &val)
{
    // The fields are told apart by position, so the order of these calls is part of the request.
    return Payload()
        .key(val.notandi)
        .key(val.ibudir ? 1 : 0)
        .key(val.svaedi)
        .typedNumber(val.arFra, kArFra)
        .typedNumber(val.arTil, kArTil)
        .key(fyrstiStafur(val.bstig), QStringLiteral("Byggingarstig"))
        .fixed(fyrstiStafur(val.mstig), QStringLiteral("Matstig"));
}

korvall::ReportRow stoduHaus()
{
    return {QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Mhl"),
            QStringLiteral("Texti/heiti"), QStringLiteral("Bstig"), QStringLiteral("Mstig")};
}

korvall::ReportRow stoduRod(const QString &lina)
{
    return stigSvid(lina, {1, 2, 3, 4, 5, 6});
}

QStringList stoduBokarHaus()
{
    return stoduHaus();
}

QStringList stoduBokarRod(const QString &lina)
{
    // One cell more than stoduBokarHaus has captions: field 7 goes into column G, which has no
    // heading.
    return stigSvid(lina, {1, 2, 3, 4, 5, 6, 7});
}

} // namespace korvall::reports
