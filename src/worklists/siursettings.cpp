/*
 * Turns the filter dialogs' choices into short texts and back, and keeps them through the user
 * settings. Two pairs must agree: marksOf writes what storedTick reads, and textOf writes what
 * typesOf reads. Nothing is held in between, since a read asks the settings again under the
 * section and key names below, so a changed name loses what users have stored. Text the readers
 * cannot make sense of gives no answer for a category and ticks all the parcel types.
 */
#include "siursettings.h"

#include "usersettings.h"

#include <QStringList>

namespace {

const QString kSection = QStringLiteral("Síur");
const QString kFrom = QStringLiteral("Frá svfn");
const QString kTo = QStringLiteral("Til svfn");
const QString kCategories = QStringLiteral("Síur");
const QString kTypes = QStringLiteral("Lóðir");

} // namespace

QString SiurSettings::fromMuni()
{
    return korvall::userSetting(kSection, kFrom);
}

QString SiurSettings::toMuni()
{
    return korvall::userSetting(kSection, kTo);
}

void SiurSettings::storeDefaultRange()
{
    // Only the lower bound is tested; when it is blank both bounds are written, even over a stored
    // upper one.
    if (!fromMuni().trimmed().isEmpty())
        return;
    // Not the user's choice: a store that does not keep it gives the same range again.
    korvall::saveUserSettings(kSection, {{kFrom, QStringLiteral("0000-00: Reykjavík")},
                                         {kTo, QStringLiteral("8999-99: Tilraunasveit")}});
}

void SiurSettings::saveRange(const QString &from, const QString &to)
{
    korvall::keepUserSettings(kSection, {{kFrom, from}, {kTo, to}});
}

QString SiurSettings::boundOf(const QString &stored)
{
    // Takes what stands before the first colon; a text without a colon comes back whole, trimmed.
    return stored.section(u':', 0, 0).trimmed();
}

QString SiurSettings::rangeLabel(const QString &from, const QString &to)
{
    return (from.isEmpty() ? QStringLiteral("0000-00 ") : from) + QStringLiteral(" til og með ")
        + (to.isEmpty() ? QStringLiteral("8999-99") : to);
}

QString SiurSettings::categoryMarks()
{
    return korvall::userSetting(kSection, kCategories, QStringLiteral(" "));
}

std::optional<bool> SiurSettings::storedTick(const QString &marks, int k)
{
    // The leading bar makes part 0 empty, so box k is part k: "|1|0|1" gives "", "1", "0", "1",
    // and box 2 is cleared. The default " " splits into one part and says nothing of any box.
    const QStringList parts = marks.split(u'|');
    if (parts.size() <= 1 || k >= parts.size())
        return std::nullopt;
    if (parts[k] == QLatin1String("1"))
        return true;
    if (parts[k] == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString SiurSettings::marksOf(const QList<korvall::CategoryBox> &boxes)
{
    QString marks;
    for (const korvall::CategoryBox &b : boxes)
        marks += QLatin1Char('|') + QLatin1String(b.ticked ? "1" : "0");
    return marks;
}

void SiurSettings::saveCategories(const QList<korvall::CategoryBox> &boxes)
{
    korvall::keepUserSettings(kSection, {{kCategories, marksOf(boxes)}});
}

korvall::ParcelTypes SiurSettings::storedTypes()
{
    return typesOf(korvall::userSetting(kSection, kTypes, QStringLiteral("1|1|1|1")));
}

korvall::ParcelTypes SiurSettings::typesOf(const QString &stored)
{
    QStringList parts = stored.split(u'|');
    // A value the dialog never wrote (too few parts, not 0 or 1) ticks every box.
    bool sound = parts.size() >= 2;
    for (const QString &p : parts)
        sound = sound && (p == QLatin1String("0") || p == QLatin1String("1"));
    // Three parts fit neither the two-box nor the four-box form, so "1|0|1" ticks all four.
    if (!sound || parts.size() == 3)
        parts = QStringList{"1", "1", "1", "1"};
    korvall::ParcelTypes t;
    t.ibudir = parts[0] == QLatin1String("1");
    t.idnadur = parts[1] == QLatin1String("1");
    // Two parts: a value of the dialog with two boxes; the later ones stay ticked.
    t.sumar = parts.size() == 2 || parts[2] == QLatin1String("1");
    t.jardir = parts.size() == 2 || parts[3] == QLatin1String("1");
    return t;
}

QString SiurSettings::textOf(const korvall::ParcelTypes &t)
{
    auto bit = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringList{bit(t.ibudir), bit(t.idnadur), bit(t.sumar), bit(t.jardir)}.join(u'|');
}

void SiurSettings::saveTypes(const korvall::ParcelTypes &types)
{
    korvall::keepUserSettings(kSection, {{kTypes, textOf(types)}});
}
