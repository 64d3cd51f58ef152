/*
 * Checks the fields of two name dialogs and copies them into a parcel record. Both confirm
 * functions take the first character of the chosen list text as the kind code, return at the first
 * check that fails, and call the record's setters only after the last one. fyrstaTegund goes the
 * other way, from a stored code to its position in one of the two lists.
 */
#include "nyheiti.h"

namespace korvall::land {

const QStringList &heiti2Tegundir()
{
    static const QStringList items{QStringLiteral("0: Óskilgreint"), QStringLiteral("1: Götuheiti"),
                                   QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")};
    return items;
}

const QStringList &heitiTegundir()
{
    static const QStringList items{QStringLiteral("0: Annað"), QStringLiteral("1: Húsnúmer"),
                                   QStringLiteral("R: Raðnúmer")};
    return items;
}

int fyrstaTegund(const QStringList &items, const QString &numok)
{
    if (numok.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).startsWith(numok))
            return i;
    }
    return -1;
}

Heiti2Svar stadfestaHeiti2(clsHeiti &record, const Heiti2Reitir &reitir)
{
    const QString numok = reitir.tegund.left(1);
    QString heiti = reitir.heiti;
    // Type 0 ignores the typed name. The blank is joined in even when both parts are empty, so the
    // trimmed check below is what refuses that case.
    if (numok == QLatin1String("0"))
        heiti = reitir.gotutexti + QLatin1Char(' ') + reitir.lysing;
    if (heiti.trimmed().isEmpty())
        return Heiti2Svar::VantarHeiti;
    if (reitir.gata.isEmpty())
        return Heiti2Svar::VantarGotu;
    record.setHeiti(heiti);
    record.setHusnumer(reitir.husnumer);
    record.setAukanumer(reitir.aukanumer);
    record.setNumok(numok);
    record.setLysing(reitir.lysing);
    record.setRomv(reitir.romv);
    record.setGata(reitir.gata);
    return Heiti2Svar::Stadfest;
}

HeitiSvar stadfestaHeiti(clsHeiti &record, const HeitiReitir &reitir)
{
    const QString heiti = reitir.heiti.trimmed();
    const QString numok = reitir.tegund.left(1);
    if (heiti.isEmpty())
        return HeitiSvar::VantarHeiti;
    if (numok.isEmpty())
        return HeitiSvar::VantarSkyringu;
    // A house number of blanks counts as none, but one that passes is stored as typed, untrimmed.
    if (numok != QLatin1String("0") && reitir.husnumer.trimmed().isEmpty())
        return HeitiSvar::VantarHusnumer;
    record.setHeiti(heiti);
    record.setHusnumer(reitir.husnumer);
    record.setAukanumer(reitir.aukanumer);
    record.setThNr(reitir.thnr);
    record.setNumok(numok);
    return HeitiSvar::Stadfest;
}

} // namespace korvall::land
