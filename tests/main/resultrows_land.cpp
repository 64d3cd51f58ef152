// An address of a parcel deleted (653): the parcel's addresses are read again (648 and
// the name's own requests after it).
#include "resultrows.h"

#include "../land/test_stofn2_changefixture.h"
#include "faerslur.h"
#include "maindoors.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AddressDeletion : public stofn2::Stofn2ChangeTest
{
public:
    void TestBody() override {}
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_mainDoors = korvall::main::doors();
        gGagnagrunnur = 1;
    }
    void TearDown() override
    {
        korvall::main::doors() = m_mainDoors;
        gKortasjaSlod.clear();
        Stofn2ChangeTest::TearDown();
    }

    resultrows::Outcome remove()
    {
        resultrows::Outcome out;
        if (!openParcel())
            return out;
        showAddressTab();
        server.on(653, "4455202;1;").sql(0).once();
        doubleClickCell(grid("sprStadfong"), 3, 2);
        server.clearLog();
        boxes.clear();
        boxes.answer(6);
        QCoreApplication::processEvents();
        QTest::mouseClick(c<QPushButton>("cmdEyda"), Qt::LeftButton);
        out.followUps = requestsAmong({648});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

private:
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

namespace resultrows {

Outcome parcelAddressDeleted()
{
    AddressDeletion f;
    f.SetUp();
    const Outcome out = f.remove();
    f.TearDown();
    return out;
}

} // namespace resultrows
