/*
 * Lays out the texts of the property requests, reads the lines that offer candidate origins, and
 * asks whether a class is fixed. One function sets the order of the nine record fields; the
 * request for new properties fills the same record and appends to it, so a change of layout
 * reaches both. Apart from the 802 question nothing is sent from here: the caller gets a payload
 * or a plain value back.
 */
#include "fasteignabeidnir.h"

#include "frame.h"
#include "textutils.h"

namespace korvall::properties {

namespace {
// The count of new properties: at least one, as many as a 16-bit count holds.
const RecordField &kFjoldi = declareField(QStringLiteral("886"), QStringLiteral("Fjöldi"), FieldForm::whole(1, 32767),
                                          {QStringLiteral("frmfjoldi:fpfjoldi")});
} // namespace

const RecordField &fjoldiField()
{
    return kFjoldi;
}

korvall::Payload fasteignarfaerslaTexti(const Fasteignarfaersla &f)
{
    return korvall::Payload()
        .key(f.fastanumer, QStringLiteral("Fastanúmer"))
        .key(f.landnr)
        .key(f.heinum, QStringLiteral("Heiti"))
        .key(f.uppruni)
        .text(f.Merking, QStringLiteral("Merking"))
        .key(f.ist120, QStringLiteral("Flokkun"))
        .text(f.flokkun, QStringLiteral("Flokkun texti"))
        .key(f.stada)
        .key(f.auka);
}

korvall::Payload nyjarFasteignirTexti(const QString &landnr, const QString &heinum, const QString &uppruni,
                             const QString &merking, const QString &ist120, const QString &flokkun, int fjoldi)
{
    Fasteignarfaersla f;
    f.fastanumer = QStringLiteral("0");
    f.landnr = landnr;
    f.heinum = heinum;
    f.uppruni = uppruni;
    f.Merking = merking;
    f.ist120 = ist120;
    f.flokkun = flokkun;
    f.stada = QStringLiteral("0");
    // auka keeps its default blank, so NYF lands in field 10 and the count in field 11; a field
    // added to the record would shift both.
    return fasteignarfaerslaTexti(f).key(QStringLiteral("NYF")).number(fjoldi, kFjoldi);
}

QString upprunaTexti(const QStringList &uppruni)
{
    QString t;
    // The last number gets its mark too: 12 and 34 give "12#34#", an empty list an empty text.
    for (const QString &n : uppruni)
        t += n + QLatin1Char('#');
    return t;
}

QString upprunaSvid(const QStringList &uppruni)
{
    // An empty list gives "0" as well.
    return uppruni.size() == 1 ? uppruni.first() : QStringLiteral("0");
}

int32_t athugaIst120(const QString &fastanumer)
{
    return SendaBeidni(ATHUGA_IST120, korvall::Payload().key(fastanumer), 0);
}

Upprunakostur lesaUpprunakost(const QString &line)
{
    Upprunakostur k;
    k.fastanumer = FaSvid(line, 2);
    k.Merking = FaSvid(line, 3);
    k.heiti = FaSvid(line, 4);
    k.ist120 = FaSvid(line, 5);
    k.flokkun = FaSvid(line, 6);
    k.uppruni = FaSvid(line, 7);
    k.landnr = FaSvid(line, 8);
    k.birtLandnr = FaSvid(line, 9);
    k.birtFastanumer = FaSvid(line, 10);
    return k;
}

bool erUppruni(const Upprunakostur &k, bool *ok)
{
    // ok is dereferenced, so it must not be null; "0" returns false with *ok true, an empty field
    // false with *ok false.
    const double v = k.uppruni.toDouble(ok);
    return *ok && v != 0;
}

korvall::Payload upprunakostirTexti(const QString &fastanumer, const QString &landnr)
{
    return korvall::Payload().key(fastanumer).key(landnr);
}

} // namespace korvall::properties
