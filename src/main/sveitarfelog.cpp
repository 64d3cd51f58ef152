#include "sveitarfelog.h"

#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "textorder.h"
#include "textutils.h"

#include <QCollator>
#include <QComboBox>
#include <QStandardItemModel>

#include <algorithm>
#include <numeric>
#include <vector>

namespace korvall {

void fillSorted(QComboBox *combo, const QList<ComboItem> &items)
{
    const QCollator &collator = icelandicOrder();
    // The items already there (in sorted order) come first, so that a new item sorts
    // after the equal ones, as a sorted list adds them.
    QList<ComboItem> all;
    all.reserve(combo->count() + items.size());
    for (int i = 0; i < combo->count(); ++i)
        all.append({combo->itemText(i), combo->itemData(i).toLongLong()});
    all.append(items);

    // One sort on the collation keys instead of a place sought for each item: a list
    // of a million lines fills in seconds, not minutes.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(all.size()));
    for (const ComboItem &item : all)
        keys.push_back(collator.sortKey(item.text));
    std::vector<qsizetype> order(size_t(all.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });

    combo->clear();
    if (auto *model = qobject_cast<QStandardItemModel *>(combo->model())) {
        QList<QStandardItem *> rows;
        rows.reserve(all.size());
        for (qsizetype i : order) {
            auto *row = new QStandardItem(all.at(i).text);
            row->setData(all.at(i).data, Qt::UserRole);
            rows.append(row);
        }
        model->invisibleRootItem()->appendRows(rows);
    } else {
        for (qsizetype i : order)
            combo->addItem(all.at(i).text, all.at(i).data);
    }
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
    QList<korvall::ComboItem> items;
    for (const auto &r : regions)
        items.append({QString::fromUtf8(r.text), r.data});

    if (SendaBeidni(664, korvall::Payload(), gListaflagg) == 0) {
        QString line;
        while (LesaLinu(line, 256) == 0) {
            // Municipality and settlement numbers together; leading zeros are lost.
            bool ok = false;
            const QString number = FaSvid(line, 1) + FaSvid(line, 2);
            const qlonglong data = number.toLongLong(&ok);
            items.append({FaSvid(line, 3), ok ? data : 0});
            if (!ok) {
                const korvall::ConversionFault f = korvall::conversionFault(number, -9.2e18, 9.2e18);
                SynaVillu(f.number, f.description);
            }
        }
    }
    korvall::fillSorted(combo, items);

    // A stored index beyond the list takes the default, so a changed list never leaves
    // the searches without an area.
    if (index < 0 || index >= combo->count())
        index = korvall::kDefaultSveitIndex;
    gValinSvfn = korvall::startupSearchArea(combo->itemData(index).toLongLong());
    combo->setCurrentIndex(index);
}
