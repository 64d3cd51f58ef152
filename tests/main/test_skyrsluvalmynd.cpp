// The report entries of "&Skrár" from KORVALLREPORT.
#include "mainfixture.h"

#include <QAction>
#include <QMenu>

using namespace korvall::test;

namespace {

// Captions of the visible report entries, in menu order.
QStringList reportCaptions(const Dud &dud)
{
    QStringList out;
    for (QAction *a : dud.mnugs()->actions()) {
        // The name prefix keeps the separator and mnuHae out of the result, and an entry that is
        // present but hidden counts as missing.
        if (a->objectName().startsWith(QLatin1String("mnuReport_")) && a->isVisible())
            out << a->objectName() + QLatin1Char('=') + a->text();
    }
    return out;
}

} // namespace

TEST_F(MainTest, ReportMenuGetsOneEntryPerReportRow)
{
    // In the last case the second 101 row adds neither a menu entry nor a list item, and the entry
    // numbers run on without a gap: 101, 102 and 103 give 0, 1 and 2. Row 103 has no name field
    // and still gets an entry, with an empty caption.
    const struct
    {
        const char *rule;
        QStringList entries;
        int listed;
    } cases[] = {
        {"when 315\nstatus sql=100", {}, 0},
        {"when 315\nreply 101;Landeignir;", {"mnuReport_0=Landeignir"}, 1},
        {"when 315\nreply 101;Landeignir;x;\nreply 102;Matshlutar;\nreply 101;Tvítekin;\nreply 103",
         {"mnuReport_0=Landeignir", "mnuReport_1=Matshlutar", "mnuReport_2="},
         3},
    };
    openLink();
    for (const auto &c : cases) {
        server.clearRules();
        server.clearLog();
        // A new window for each case, so that entries made for the case before cannot be counted
        // in this one.
        Dud window;
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rule)));
        window.SmidaSkyrsluvalmynd();
        EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("315\t40\tKORVALLREPORT;")});
        EXPECT_EQ(reportCaptions(window), c.entries) << c.rule;
        EXPECT_EQ(window.reportList().count(), c.listed) << c.rule;
        if (c.listed > 0) {
            EXPECT_EQ(window.reportList().Item(1).Tegund(), QStringLiteral("KORVALLREPORT"));
            // The key is the list's name followed by the row's first field. The row kept whole is
            // the first with that number, so the text is "Landeignir" and not "Tvítekin".
            EXPECT_EQ(window.reportList().Item(QStringLiteral("KORVALLREPORT101")).Gildi(),
                      QStringLiteral("101;Landeignir;") + (c.listed == 3 ? QStringLiteral("x;") : QString()));
        }
        // The entries stand before the separator and "H&ætta".
        const QList<QAction *> all = window.mnugs()->actions();
        EXPECT_EQ(all.at(all.size() - 1)->objectName(), QStringLiteral("mnuHae"));
        EXPECT_EQ(all.at(all.size() - 2)->objectName(), QStringLiteral("lina2"));
        EXPECT_EQ(boxes->count(), 0);
    }
}
