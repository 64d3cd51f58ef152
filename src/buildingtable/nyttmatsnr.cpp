/*
 * Holds the rules for giving ownership parts new valuation numbers, as plain functions that keep
 * no state of their own between calls. A chosen reason is first judged by athugaSkyringu; then
 * skyringartexti and skyringarFaersla turn it into text and into a record. Both take their wording
 * from astaedutexti, so the two cannot disagree.
 */
#include "nyttmatsnr.h"

#include "textutils.h"

namespace korvall::buildingtable {

namespace {
const QChar kSemi = QLatin1Char(';');
} // namespace

QString einingarmerking(const QString &mhlnr, const QString &eign)
{
    return mhlnr.trimmed() + eign.trimmed();
}

const QStringList &skyringar()
{
    static const QStringList heiti{QStringLiteral("Nýbygging"),       QStringLiteral("Viðbygging"),
                                   QStringLiteral("Ofanábygging"),    QStringLiteral("Breytt skipting"),
                                   QStringLiteral("Flutt af annarri lóð"), QStringLiteral("Annað")};
    return heiti;
}

namespace {
bool tekurSkyringu(int val)
{
    // Positions in skyringar(): 4 is "Flutt af annarri lóð" and 5 is "Annað". Reordering that list
    // means changing these numbers and the form's buttons too.
    return val == 4 || val == 5;
}
} // namespace

Skyringarvilla athugaSkyringu(const Skyringarval &val)
{
    if (tekurSkyringu(val.val) && val.nanar.trimmed().isEmpty())
        return Skyringarvilla::VantarSkyringu;
    if (val.val < 0 || val.val >= skyringar().size())
        return Skyringarvilla::VantarAstaedu;
    return Skyringarvilla::Engin;
}

namespace {

// The reason's text: its caption, or the free text trimmed and made one field.
QString astaedutexti(const Skyringarval &val)
{
    QString texti;
    if (tekurSkyringu(val.val)) {
        texti = val.nanar.trimmed();
        FjarlaegjaSemikommur(texti);
    } else {
        // value() gives an empty text for an index outside the list, such as -1, instead of
        // failing.
        texti = skyringar().value(val.val).trimmed();
    }
    return texti;
}

} // namespace

QString skyringartexti(const Skyringarval &val)
{
    // Index 3 gives ";3;Breytt skipting;".
    return kSemi + QString::number(val.val) + kSemi + astaedutexti(val) + kSemi;
}

korvall::Payload skyringarFaersla(const QString &landnr, const QString &matsnumer, const Skyringarval &val)
{
    return korvall::Payload()
        .key(landnr.trimmed())
        .key(matsnumer.trimmed(), QStringLiteral("Matsnúmer"))
        .key(QStringLiteral("N"))
        .key(val.val)
        .text(astaedutexti(val));
}

int fyrstaAnEignar(const QList<Eignarod> &rodir)
{
    for (qsizetype i = 0; i < rodir.size(); ++i)
        if (rodir.at(i).eign.trimmed().isEmpty())
            return int(i);
    // An empty block also ends here.
    return -1;
}

bool hefurMatsnumer(const QString &matsnumer)
{
    const QString numer = matsnumer.trimmed();
    // Compared as text after trimming: " 0 " counts as no number, while "00" counts as one.
    return !numer.isEmpty() && numer != QLatin1String("0");
}

} // namespace korvall::buildingtable
