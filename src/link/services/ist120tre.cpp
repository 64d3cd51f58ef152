/*
 * Turns the flat class collection into tree nodes in two passes. The first sorts classes into
 * roots and candidates; the second attaches a candidate when its root was seen.
 */
#include "ist120tre.h"

#include "upphafsstada.h"

#include <QSet>

namespace korvall {

namespace {

// The first digit of a four-digit code, and whether the code is its main class d000.
bool classify(const QString &code, int &digit, bool &main)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    // The digit is computed from the first character, so that must be 0 to 9: "+110" parses as a
    // number but is turned away here.
    if (!ok || value < 0 || code.isEmpty() || !code.at(0).isDigit() || code.at(0).unicode() > '9')
        return false;
    digit = code.at(0).unicode() - '0';
    // "3000" equals 3 * 1000 and is a main class; "3110" is not.
    main = value == digit * 1000;
    return true;
}

} // namespace

QList<Ist120Hnutur> ist120Hnutar(const Ist120Safn &safn, QStringList *leftOut)
{
    QList<Ist120Hnutur> roots;
    QList<Ist120Hnutur> classes;
    QSet<QString> rootKeys;
    for (const clsist120 &c : safn.items()) {
        int digit = 0;
        bool main = false;
        const QString code = c.ist120.trimmed();
        if (!classify(code, digit, main)) {
            if (leftOut)
                leftOut->append(c.ist120);
            continue;
        }
        const QString rootKey = QLatin1Char('K') + QString::number(digit);
        Ist120Hnutur node;
        node.text = code + QLatin1Char(':') + c.heiti;
        node.lysing = c.lysing;
        if (main) {
            node.key = rootKey;
            // A main class that may not be chosen still becomes a root, so its classes keep a
            // parent.
            node.red = c.leyfd == 0;
            rootKeys.insert(rootKey);
            roots.append(node);
        } else if (c.leyfd == 1) {
            node.key = QLatin1Char('K') + code;
            node.parentKey = rootKey;
            classes.append(node);
        }
    }
    QList<Ist120Hnutur> out = roots;
    for (const Ist120Hnutur &node : classes) {
        // mid(1) drops the "K" of the key, so the trimmed code is reported.
        if (rootKeys.contains(node.parentKey))
            out.append(node);
        else if (leftOut)
            leftOut->append(node.key.mid(1));
    }
    return out;
}

} // namespace korvall
