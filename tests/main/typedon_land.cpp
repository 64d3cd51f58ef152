// The parcel form's location key, read at its 7th character.
#include "typedon.h"
#include "inputduringwait.h"

#include "../land/stofn2fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class NewParcel : public stofn2::Stofn2Test
{
public:
    void TestBody() override {}
    using Stofn2Test::SetUp;
    using Stofn2Test::TearDown;

    typedon::Outcome type(int hold, Qt::Key on = Qt::Key_Tab)
    {
        server.on(200, "1000;01;S;").reply({"Kópavogur"});
        server.on(851, "100001;").reply({"5;"});
        server.on(852, "1000;01;").reply({"5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;", "&&&"});
        server.on(171, "15;1;").reply({"Íbúðarhúsalóð"});
        server.on(796).reply({"4711;"});
        server.on(637).prefix().reply({"123456;L123456;"});
        typedon::Outcome out;
        if (!openNew())
            return out;
        out = typedon::typeOn(server, {200, 851, 852}, hold,
                              {c<QLineEdit>("txtSvfnb"), QStringLiteral("100001"), QStringLiteral("12"), {on}});
        // The rest of the new parcel, and its land number asked for.
        typeInto("txtINotk", "15");
        QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
        typeInto("txtFFlmal", "812,5");
        server.clearLog();
        // The user's click comes once what the typing's reads queued has come in.
        EXPECT_TRUE(korvall::test::waitForTheQueue());
        korvall::test::windowClick(c<QPushButton>("butLandnr_0"));
        out.saved = requestsOf(637);
        return out;
    }
};

} // namespace

namespace typedon {

Outcome locationKey(int hold)
{
    return inWindow<NewParcel>([hold](NewParcel &w) { return w.type(hold); });
}

Outcome locationKeyThenEnter(int hold)
{
    return inWindow<NewParcel>([hold](NewParcel &w) { return w.type(hold, Qt::Key_Return); });
}

} // namespace typedon
