// An address of a parcel deleted on its addresses tab (653), after "Eyða staðfangi, ...".
#include "closedquestions.h"

#include "../land/test_stofn2_changefixture.h"
#include "faerslur.h"
#include "maindoors.h"
#include "sharedstate.h"
#include "spreadgrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace closedquestions {
namespace {

// Run by hand from addressDeletion instead of by the test runner. The empty TestBody is there only
// to make the class concrete.
class AddressDeletion : public stofn2::Stofn2ChangeTest
{
public:
    void TestBody() override {}
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        // The doors are copied before the test runs, and TearDown puts the copy back before the
        // base fixture is torn down, so no door change reaches the next test.
        m_mainDoors = korvall::main::doors();
        korvall::test::setShared(gGagnagrunnur, 1);
    }
    void TearDown() override
    {
        korvall::main::doors() = m_mainDoors;
        Stofn2ChangeTest::TearDown();
    }

    Outcome run(const Answer &answer)
    {
        Outcome out;
        // A parcel that does not open gives an empty outcome: no boxes, no requests, no window
        // text.
        if (!openParcel())
            return out;
        showAddressTab();
        server.on(653, "4455202;1;").sql(0).once();
        korvall::SpreadGrid *list = grid("sprStadfong");
        doubleClickCell(list, 3, 2);
        // Both logs are emptied after the window is set up, so the outcome holds only what the
        // click on cmdEyda brings about. The answer is queued after that and before the click,
        // since the question comes up during it.
        server.clearLog();
        boxes.clear();
        answer(boxes);
        QCoreApplication::processEvents();
        QTest::mouseClick(c<QPushButton>("cmdEyda"), Qt::LeftButton);
        QCoreApplication::processEvents();
        out.boxes = boxes.shown();
        out.requests = requests();
        QStringList addresses;
        for (int r = 1; r <= list->maxRows(); ++r)
            addresses << list->text(3, r);
        // Column 3 of every row, then the text field: rows "A" and "B" with "A" in the field give
        // "A|B; shown A".
        out.window = addresses.join(u'|') + QStringLiteral("; shown ") + c<QLineEdit>("txtIHeinum")->text();
        return out;
    }

private:
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

Outcome addressDeletion(const Answer &answer)
{
    AddressDeletion f;
    f.SetUp();
    const Outcome out = f.run(answer);
    f.TearDown();
    return out;
}

} // namespace closedquestions
