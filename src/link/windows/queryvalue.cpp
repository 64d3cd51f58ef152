/*
 * Encodes in one pass over the input, so a "%" it writes itself is not met again and encoded
 * twice.
 */
#include "queryvalue.h"

namespace korvall {

QString encodeQueryValue(const QString &value)
{
    static const QString kSpecial = QStringLiteral("%&#+=?");
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (kSpecial.contains(c))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace korvall
