#include "textorder.h"

#include <QLocale>

namespace korvall {

const QCollator &icelandicOrder()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Icelandic, QLocale::Iceland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace korvall
