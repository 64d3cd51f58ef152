#pragma once
// A workbook handed to the spreadsheet program through the desktop's own opener, as
// every window that writes one hands it: the opener stood in, the press made as the
// user makes it, and what the user sees held over the whole press.
#include "boxes.h"
#include "desktopstandin.h"
#include "statusline.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace korvall::test {

// Makes press with the program taking the workbook (opens) or refusing it, and holds:
// while it has not answered, "Opna <workbook> …" on the line and no box; taken,
// "Prentun lokið", shown only then; refused, the box naming the workbook, which stays
// where it says, no "Prentun lokið" at any moment and the line emptied.
inline void expectWorkbookHandOff(bool opens, BoxAnswers &boxes, const std::function<void()> &press)
{
    SCOPED_TRACE(opens ? "the program takes it" : "no program takes it");
    const DesktopStandIn opener(opens);
    StatusTexts status(opener);
    boxes.clear();

    press();
    ASSERT_TRUE(opener.waitForHandOff());
    const QString workbook = opener.handed().first();
    EXPECT_TRUE(workbook.endsWith(".xlsx")) << workbook.toStdString();
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Opna %1 …").arg(workbook));
    EXPECT_EQ(boxes.count(), 0);

    opener.go();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return opens ? korvall::statusLineText() == "Prentun lokið" : boxes.count() > 0; }, 10000));
    QTest::qWait(50);
    if (opens) {
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(status.texts.filter("Prentun lokið"), QStringList{"Prentun lokið (after)"});
    } else {
        EXPECT_EQ(boxes.texts(),
                  QStringList{
                      QStringLiteral("Ekki tókst að opna vinnubókina %1: ekkert forrit á tölvunni tók við því.")
                          .arg(workbook)});
        EXPECT_TRUE(QFile::exists(workbook));
        EXPECT_TRUE(status.texts.filter("Prentun lokið").isEmpty()) << status.texts.join(u'|').toStdString();
        EXPECT_EQ(korvall::statusLineText(), QString());
    }
    QFile::remove(workbook);
}

} // namespace korvall::test
