/*
 * Judges rows of the land-parcel list against the user's filters and words the headings and labels
 * that show which filters are on. hidesRow tries category, parcel type, municipality range and
 * status boxes in turn and hides the row at the first one that rejects it, so a visible row has
 * passed them all. The functions keep no state; what they need comes in through their arguments.
 */
#include "landfilter.h"

#include <cmath>

namespace korvall {

int parcelTypeOf(const QString &usage)
{
    QString t = usage.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return 0;
    // Rounding comes before the ranges are tested, so no fraction falls between them: 19.5 becomes
    // 20 and type 2.
    const double code = std::nearbyint(v); // the default rounding: half to even
    if (code >= 10 && code <= 19)
        return 1;
    if (code >= 20 && code <= 59)
        return 2;
    if (code >= 60 && code <= 69)
        return 3;
    return 4;
}

QString statusIconKey(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("Bygg");
    case 8:
        return QStringLiteral("Syslfra");
    case 9:
        return QStringLiteral("kvdfra");
    case 12:
        return QStringLiteral("sysl");
    default:
        return QStringLiteral("kvd");
    }
}

bool hidesRow(const LandFilterRow &row, const LandFilter &filter)
{
    const QString category = row.category.trimmed();
    for (const CategoryBox &box : filter.categories) {
        // Only an unticked box can hide a row, so a category that has no box stays visible.
        if (box.ticked || box.tag.isEmpty())
            continue;
        if (box.tag == category || (box.tag == QLatin1String("ANN") && category.isEmpty()))
            return true;
    }

    if (!filter.types.allTicked()) {
        switch (parcelTypeOf(row.usage)) {
        case 1:
            if (!filter.types.ibudir)
                return true;
            break;
        case 2:
            if (!filter.types.idnadur)
                return true;
            break;
        case 3:
            if (!filter.types.sumar)
                return true;
            break;
        case 4:
            if (!filter.types.jardir)
                return true;
            break;
        default:
            break;
        }
    }

    if (filter.range) {
        const QString muni = row.muniKey.left(4);
        // Only the first four characters count and both bounds are inclusive: with 1000 to 1300,
        // "1300-02" stays. The comparison is by text, and an empty bound leaves that side open.
        const QString from = filter.range->from.left(4), to = filter.range->to.left(4);
        if (!from.isEmpty() && from > muni)
            return true;
        if (!to.isEmpty() && to < muni)
            return true;
    }

    if (filter.status && filter.status->size() >= 4) {
        const QList<bool> &box = *filter.status;
        const QString &icon = row.icon;
        if (!box[0] && icon == QLatin1String("sysl"))
            return true;
        if (!box[1] && (icon == QLatin1String("Syslfra") || icon == QLatin1String("kvdfra")))
            return true;
        // A magenta row answers to this box and is kept out of the next, even with the "kvd" icon.
        // A "Bygg" row that is not magenta passes all four.
        if (!box[2] && row.magenta)
            return true;
        if (!box[3] && icon == QLatin1String("kvd") && !row.magenta)
            return true;
    }
    return false;
}

QString categoryHeading(const QList<CategoryBox> &boxes)
{
    for (const CategoryBox &b : boxes)
        if (!b.ticked)
            return QStringLiteral("Fl*");
    return QStringLiteral("Fl.");
}

QString categoryLabel(const QList<CategoryBox> &boxes)
{
    if (categoryHeading(boxes) == QLatin1String("Fl."))
        return QStringLiteral("Valdir flokkar : Allir");
    QString label = QStringLiteral("Valdir flokkar : ");
    for (const CategoryBox &b : boxes)
        if (b.ticked && !b.tag.isEmpty())
            label += b.tag + QStringLiteral(", ");
    label.chop(2);
    return label;
}

QString usageHeading(const ParcelTypes &types)
{
    return types.allTicked() ? QStringLiteral("Notkun") : QStringLiteral("Notkun*");
}

QString typesLabel(const ParcelTypes &types)
{
    if (types.allTicked())
        return QStringLiteral("Valdar landeignir : Allar");
    const QString head = QStringLiteral("Valdar landeignir : ");
    QString label = head;
    if (types.ibudir)
        label += QStringLiteral("Íbúðarlóðir, ");
    if (types.idnadur)
        label += QStringLiteral("Atvinnulóðir, ");
    if (types.sumar)
        label += QStringLiteral("Sumarhúsalóðir, ");
    if (types.jardir)
        label += QStringLiteral("Jarðir, ");
    // Without a ticked type there is no trailing ", " to cut, and chopping would eat into the
    // heading itself.
    if (label != head)
        label.chop(2);
    return label;
}

} // namespace korvall
