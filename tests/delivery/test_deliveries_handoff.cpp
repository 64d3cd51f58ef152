// The deliveries' workbook handed to the spreadsheet program through the desktop's
// own opener, which takes its time and may refuse it: "Prentun lokið" only once the
// program has the workbook, the wait in its own words meanwhile, a refusal in their
// place.
#include "test_deliveries_fixture.h"

#include "frmafhendingar.h"
#include "reportfiles.h"
#include "workbookhandoff.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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
    for (const bool opens : {true, false})
        korvall::test::expectWorkbookHandOff(opens, *boxes,
                                             [&] { QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton); });
}

} // namespace
