// An owner deleted from the owners tab of a link record (551): the buttons are then
// judged again (288).
#include "resultrows.h"

#include "eigendastada.h"
#include "upphafsstada.h"
#include "yfirlitslina.h"
#include "frmtengi.h"
#include "linkrecordfixture.h"
#include "overviewfixture.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

class OwnerDeletion : public tengi::LinkRecordWindow
{
public:
    void TestBody() override {}
    using LinkRecordWindow::SetUp;
    void TearDown() override
    {
        gIst120Safn.clear();
        LinkRecordWindow::TearDown();
    }

    resultrows::Outcome remove()
    {
        resultrows::Outcome out;
        korvall::SpreadGrid *g = openOnTab(2);
        if (!g)
            return out;
        server.clearRules();
        serveAgain(0);
        server.on(551).aux(QStringLiteral("1"));
        click(g, korvall::owners::FastCol::Nafn, yfirlit::Rod::Eig1a);
        server.clearLog();
        boxes->answer(6);
        QCoreApplication::processEvents();
        QTest::mouseClick(button("butEEyda"), Qt::LeftButton);
        out.followUps = sent({288});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

    // The owners of one property dragged onto another (632): the tab is read again (539).
    resultrows::Outcome copy()
    {
        resultrows::Outcome out;
        korvall::SpreadGrid *g = openOnTab(2);
        if (!g)
            return out;
        server.clearRules();
        serveAgain(0);
        server.on(632).result(0);
        server.clearLog();
        boxes->answer(6);
        QCoreApplication::processEvents();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(1, yfirlit::Rod::Eign1).center());
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(2, yfirlit::Rod::Eign2).center());
        if (sent({632}).isEmpty())
            return out;
        out.followUps = sent({539});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

    // The loader for a parcel the register does not find (result 100), or finds
    // without records (fjoldi): the rights check (114) follows its word.
    resultrows::Outcome load(int result, const QString &fjoldi)
    {
        resultrows::Outcome out;
        server.clearRules();
        server.on(516, tengi::kLandnr + ";").result(result).reply(
            {tengi::kHeiti + ";" + tengi::kHeinum + ";Sveitabær;" + fjoldi + ";"});
        server.on(114).result(0);
        server.clearLog();
        QCoreApplication::processEvents();
        open();
        out.followUps = sent({114});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }
};

} // namespace

namespace resultrows {

namespace {

// Runs one action in a fresh owners fixture.
template <typename Act>
Outcome inFixture(Act act)
{
    OwnerDeletion f;
    f.SetUp();
    const Outcome out = act(f);
    f.TearDown();
    return out;
}

} // namespace

Outcome ownerDeleted()
{
    return inFixture([](OwnerDeletion &f) { return f.remove(); });
}

Outcome linkRecordParcelNotFound()
{
    return inFixture([](OwnerDeletion &f) { return f.load(100, QStringLiteral("0")); });
}

Outcome linkRecordWithoutRecords()
{
    return inFixture([](OwnerDeletion &f) { return f.load(0, QStringLiteral("3")); });
}

Outcome ownersCopied()
{
    return inFixture([](OwnerDeletion &f) { return f.copy(); });
}

} // namespace resultrows
