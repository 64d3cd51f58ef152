// A valuation unit saved (576) or deleted through its reasons (592): the unit window
// closes and its opener, the hub, is read again.
#include "resultrows.h"

#include "frmeydafast.h"
#include "statusline.h"
#include "valuationunitfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class UnitWindow : public valuationunit::ValuationUnit
{
public:
    void TestBody() override {}
    using ValuationUnit::SetUp;
    using ValuationUnit::TearDown;

    resultrows::Outcome remove()
    {
        resultrows::Outcome out;
        server.on(592).prefix();
        if (!open())
            return out;
        boxes->answer(6);
        click("DelFasteCMD");
        frmEydaFast *d = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *r = qobject_cast<frmEydaFast *>(w); r && r->isVisible())
                d = r;
        }
        if (!d)
            return out;
        choose(d->findChild<QRadioButton *>(QStringLiteral("Option1_0")));
        reloads.clear();
        QCoreApplication::processEvents();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
        settle();
        // The opener's reload runs through the program's hooks here.
        for (const QString &r : reloads)
            out.followUps << r;
        out.status = korvall::statusLineText();
        return out;
    }

    // A unit's changes saved (576): the window closes and its opener is read again.
    resultrows::Outcome save()
    {
        resultrows::Outcome out;
        server.on(576).prefix().result(0);
        if (!open())
            return out;
        retype("txtPEpilog", QStringLiteral("0102"));
        reloads.clear();
        server.clearLog();
        QCoreApplication::processEvents();
        click("OkCMD");
        settle();
        if (sent({576}).isEmpty())
            return out;
        for (const QString &r : reloads)
            out.followUps << r;
        out.status = korvall::statusLineText();
        return out;
    }
};

} // namespace

namespace resultrows {

Outcome valuationUnitDeleted()
{
    UnitWindow f;
    f.SetUp();
    const Outcome out = f.remove();
    f.TearDown();
    return out;
}

Outcome valuationUnitSaved()
{
    UnitWindow f;
    f.SetUp();
    const Outcome out = f.save();
    f.TearDown();
    return out;
}

} // namespace resultrows
