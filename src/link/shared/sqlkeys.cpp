/*
 * Tests key texts character by character against fixed ASCII ranges, plus a short list of
 * Icelandic letters for the short keys, so digits of other scripts fail. Nothing is trimmed or
 * changed: the caller must test the very text it sends.
 */
#include "sqlkeys.h"

namespace korvall::worklists {

namespace {

bool tolustafur(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool stafurEdaTala(QChar c)
{
    return tolustafur(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

bool erTolustafir(const QString &texti)
{
    // The loop alone would accept empty text.
    if (texti.isEmpty())
        return false;
    for (QChar c : texti)
        if (!tolustafur(c))
            return false;
    return true;
}

bool erMhlnumer(const QString &texti)
{
    return texti.size() == 2 && stafurEdaTala(texti.at(0)) && stafurEdaTala(texti.at(1));
}

bool erStuttLykill(const QString &texti, int maxLengd)
{
    static const QString islenskir = QStringLiteral("ÁÐÉÍÓÚÝÞÆÖáðéíóúýþæö");
    if (texti.size() > maxLengd)
        return false;
    for (QChar c : texti)
        if (!stafurEdaTala(c) && c != QLatin1Char(' ') && !islenskir.contains(c))
            return false;
    return true;
}

} // namespace korvall::worklists
