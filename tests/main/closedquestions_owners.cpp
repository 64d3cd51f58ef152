// An owner deleted from the owners tab of a link record (551), after "Staðfesta
// brottfellingu eiganda".
#include "closedquestions.h"

#include "frmtengi.h"
#include "linkrecordfixture.h"
#include "overviewfixture.h"
#include "spreadgrid.h"
#include "upphafsstada.h"
#include "yfirlitslina.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace closedquestions {
namespace {

// The using declaration makes the base SetUp callable from ownerDeletion, which drives the fixture
// by hand.
class OwnerDeletion : public tengi::LinkRecordWindow
{
public:
    void TestBody() override {}
    using LinkRecordWindow::SetUp;
    void TearDown() override
    {
        // gIst120Safn is global and would outlive this object, so it is emptied here for the next
        // test.
        gIst120Safn.clear();
        LinkRecordWindow::TearDown();
    }

    Outcome run(const Answer &answer)
    {
        namespace FastCol = korvall::owners::FastCol;
        Outcome out;
        korvall::SpreadGrid *g = openOnTab(2);
        if (!g)
            return out;
        // The rules that served the opening are dropped before the new ones go in. The 551 rule
        // has to come after this call, or it would be cleared with the rest.
        server.clearRules();
        serveAgain(0);
        server.on(551).aux(QStringLiteral("1"));
        click(g, FastCol::Nafn, yfirlit::Rod::Eig1a);
        // From here the log and the boxes belong to the deletion alone; the opening and the click
        // that picks the owner are left out.
        server.clearLog();
        boxes->clear();
        answer(*boxes);
        QCoreApplication::processEvents();
        QTest::mouseClick(button("butEEyda"), Qt::LeftButton);
        QCoreApplication::processEvents();
        out.boxes = boxes->shown();
        out.requests = server.requestLines();
        QStringList rows;
        // Each row is type, name and text colour, as in "A Jón #000000", so a row that stays but
        // is recoloured also changes the outcome.
        for (int r = 1; r <= g->maxRows(); ++r)
            rows << g->text(FastCol::Tegund, r) + u' ' + g->text(FastCol::Nafn, r) + u' '
                        + g->foreColor(FastCol::Nafn, r).name();
        out.window = rows.join(u'|');
        return out;
    }
};

} // namespace

Outcome ownerDeletion(const Answer &answer)
{
    OwnerDeletion f;
    f.SetUp();
    const Outcome out = f.run(answer);
    f.TearDown();
    return out;
}

} // namespace closedquestions
