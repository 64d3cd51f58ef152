#include "textorder.h"

#include <QLocale>

namespace korvall {

namespace {

QCollator makeIcelandicOrder()
{
    QCollator c{QLocale(QLocale::Icelandic, QLocale::Iceland)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

} // namespace

const QCollator &icelandicOrder()
{
    static const QCollator collator = makeIcelandicOrder();
    return collator;
}

void readIcelandicOrderAhead()
{
    // A collator of its own, made and dropped: the program's collator is never
    // touched here, only the library's shared tables it will read.
    makeIcelandicOrder().compare(u"a", u"b");
}

} // namespace korvall
