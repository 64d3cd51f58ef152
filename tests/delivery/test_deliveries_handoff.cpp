// The deliveries' workbook handed to the spreadsheet program through the desktop's
// own opener, which takes its time and may refuse it: "Prentun lokið" only once the
// program has the workbook, the wait in its own words meanwhile, a refusal in their
// place.
#include "test_deliveries_fixture.h"

#include "desktopstandin.h"
#include "frmafhendingar.h"
#include "reportfiles.h"
#include "statusline.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using korvall::test::DesktopStandIn;
using korvall::test::StatusTexts;

namespace {

class DeliveriesHandOff : public afhl::Deliveries
{
protected:
    void SetUp() override
    {
        Deliveries::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
    }
    void TearDown() override
    {
        korvall::setDocumentsFolder(previousFolder);
        Deliveries::TearDown();
    }

    QTemporaryDir dir;
    QString previousFolder;
};

TEST_F(DeliveriesHandOff, PrentunLokidOnlyOnceTheWorkbookIsOpened)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    fetch(*w, {{"910101", "Holt", "03.02.2026", "Skipt", "9100", "01", "ESK", "A", "1"}});
    if (!w->chkexcel()->isChecked())
        QTest::mouseClick(w->chkexcel(), Qt::LeftButton);
    ASSERT_TRUE(w->chkexcel()->isChecked());
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the program takes it" : "no program takes it");
        const DesktopStandIn opener(opens);
        StatusTexts status(opener);
        boxes->clear();

        QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
        ASSERT_TRUE(opener.waitForHandOff());
        const QString workbook = opener.handed().first();
        EXPECT_TRUE(workbook.endsWith(".xlsx")) << workbook.toStdString();
        // The program has not taken it yet: the wait, and nothing more.
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Opna %1 …").arg(workbook));
        EXPECT_EQ(boxes->count(), 0);

        opener.go();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return opens ? korvall::statusLineText() == "Prentun lokið" : boxes->count() > 0; }, 10000));
        QTest::qWait(50);
        if (opens) {
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(status.texts.filter("Prentun lokið"), QStringList{"Prentun lokið (after)"});
        } else {
            // The workbook is written: the box says where it is.
            EXPECT_EQ(boxes->texts(),
                      QStringList{QStringLiteral("Ekki tókst að opna vinnubókina %1: ekkert forrit á tölvunni tók við "
                                                 "því.")
                                      .arg(workbook)});
            EXPECT_TRUE(QFile::exists(workbook));
            EXPECT_TRUE(status.texts.filter("Prentun lokið").isEmpty()) << status.texts.join(u'|').toStdString();
            EXPECT_EQ(korvall::statusLineText(), QString());
        }
        QFile::remove(workbook);
    }
}

} // namespace
