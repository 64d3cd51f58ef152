#include "sveitarfelog.h"

#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "textutils.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>

namespace korvall {

void addSortedItem(QComboBox *combo, const QString &text, qlonglong itemData)
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Icelandic, QLocale::Iceland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // After the equal ones, as a sorted list adds them.
    int lo = 0, hi = combo->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (collator.compare(combo->itemText(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    combo->insertItem(lo, text, itemData);
}

QString startupSearchArea(qlonglong itemData)
{
    const QString data = QString::number(itemData);
    if (itemData < 10)
        return data + QStringLiteral("*    ");
    if (data.endsWith(QLatin1String("00")))
        return data.left(4) + QLatin1Char('*');
    return data;
}

} // namespace korvall

void FyllaSveitarfelog(QComboBox *combo, int index)
{
    static const struct
    {
        const char *text;
        int data;
    } regions[] = {
        {"1  Reykjavík", 0}, {"2  Reykjanes", 2}, {"3  Vesturland", 3}, {"4  Vestfirðir", 4},
        {"5  Norðurland", 5}, {"6  Austurland", 7}, {"7  Suðurland", 8},
    };
    for (const auto &r : regions)
        korvall::addSortedItem(combo, QString::fromUtf8(r.text), r.data);

    if (SendaBeidni(664, QString(), gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, 256) == 0) {
            // Municipality and settlement numbers together; leading zeros are lost.
            bool ok = false;
            const qlonglong data = (FaSvid(line, 1) + FaSvid(line, 2)).toLongLong(&ok);
            korvall::addSortedItem(combo, FaSvid(line, 3), ok ? data : 0);
            if (!ok)
                SynaVillu(13, QStringLiteral("Type mismatch"));
        }
    }

    // A stored index beyond the list takes the default, so a changed list never leaves
    // the searches without an area.
    if (index < 0 || index >= combo->count())
        index = korvall::kDefaultSveitIndex;
    gValinSvfn = korvall::startupSearchArea(combo->itemData(index).toLongLong());
    combo->setCurrentIndex(index);
}
