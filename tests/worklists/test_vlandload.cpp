// Long land-parcel lists loaded one over another: every row as its line says, and the
// cells' texts sound strings whatever storage they share.
#include "vlandfixture.h"

#include "colors.h"
#include "frmvland.h"
#include "landlisti.h"
#include "spreadgrid.h"

using korvall::SpreadGrid;
using vland::Work;

namespace {

class VLandLoad : public vland::ListTest
{
protected:
    // Lines with many distinct values: more than one block of texts and more values
    // than a column keeps shared.
    static QList<Work> parcels(int count, int seed)
    {
        QList<Work> out;
        for (int i = 0; i < count; ++i) {
            Work w;
            w.landnr = QString::number(100000 + seed * 10000 + i);
            w.status = QString::number((i + seed) % 17);
            w.usage = QString::number((i * 7 + seed) % 5000);
            w.area = i % 3 == 0 ? QString("%1,%2").arg(i).arg(seed) : QString("%1.5").arg(i + seed);
            w.date = QString("20%1-%2-%3")
                         .arg(10 + i % 14)
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + (i / 12) % 28, 2, 10, QLatin1Char('0'));
            w.group = i % 5 == 0 ? QString() : QString::number(i % 4);
            w.back = i % 11 == 0 ? "14" : "";
            out << w;
        }
        return out;
    }
    void load(const QList<Work> &rows)
    {
        QStringList lines;
        for (const Work &w : rows)
            lines << w.line();
        server.on(193).once().reply(lines);
        SaekjaLandeignalista(grid, "321", 193, 0);
    }
    void expectRows(const QList<Work> &rows)
    {
        ASSERT_EQ(grid->maxRows(), rows.size());
        for (int r = 1; r <= rows.size(); ++r) {
            const Work &w = rows[r - 1];
            SCOPED_TRACE(r);
            QString area = w.area;
            if (!area.contains(u'.'))
                area.replace(u',', u'.');
            const QStringList expected{"1000-01", "Kópavogur", "L" + w.landnr, "Álfhólsvegur 12", w.group == "0" ? "" : w.group,
                                       area, w.usage, "L" + w.landnr.right(3), QString(w.date).replace(u'-', u'/'), w.landnr};
            const QStringList got{grid->value(1, r), grid->value(2, r),  grid->value(4, r),  grid->value(5, r),
                                  grid->value(6, r), grid->value(8, r),  grid->value(11, r), grid->value(13, r),
                                  grid->value(15, r), grid->value(18, r)};
            ASSERT_EQ(got, expected);
            const int status = w.status.toInt();
            if (status <= 15)
                ASSERT_EQ(grid->foreColor(2, r), korvall::standardColor(status));
            else
                ASSERT_FALSE(grid->foreColor(2, r).isValid());
            ASSERT_EQ(grid->backColor(2, r).isValid(), !w.back.isEmpty());
        }
    }
    SpreadGrid *grid = nullptr;
};

} // namespace

TEST_F(VLandLoad, ALongListReloadedOverALongerOneShowsOnlyItsOwnRows)
{
    grid = frmVLand::instance()->sprLand();
    const QList<Work> first = parcels(6000, 1);
    load(first);
    expectRows(first);
    const QString kept = grid->value(5, 1); // a copy outlives the list it came from

    const QList<Work> second = parcels(2500, 2);
    load(second);
    expectRows(second);
    EXPECT_EQ(kept, "Álfhólsvegur 12");

    // Cell texts are whole strings: ended by a '\0', and a change of a copy is its own.
    QString copy = grid->value(18, 2);
    EXPECT_EQ(copy.constData()[copy.size()], QChar(0));
    EXPECT_EQ(grid->value(4, 2).utf16()[7], 0);
    copy[0] = u'9';
    copy.append(u'x');
    EXPECT_EQ(grid->value(18, 2), second[1].landnr);
    grid->setValue(2, 1, "Annað");
    EXPECT_EQ(grid->value(2, 2), "Kópavogur");

    load({});
    EXPECT_EQ(grid->maxRows(), 0);
}
