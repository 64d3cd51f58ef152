// The valuation unit's usage code and type, each read as it changes.
#include "typedon.h"

#include "valuationunitfixture.h"

#include <QLineEdit>

namespace {

class UnitWindow : public valuationunit::ValuationUnit
{
public:
    void TestBody() override {}
    using ValuationUnit::SetUp;
    using ValuationUnit::TearDown;
    using ValuationUnit::server;

    typedon::Outcome type(int hold, int read, const char *field, const typedon::Typing &t)
    {
        typedon::Outcome out;
        if (!open())
            return out;
        typedon::Typing typing = t;
        typing.field = c<QLineEdit>(field);
        out = typedon::typeOn(server, {read}, hold, typing);
        server.clearLog();
        click("OkCMD");
        out.saved = sent({576});
        return out;
    }
};

} // namespace

namespace typedon {

Outcome usageCode(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        w.server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
        return w.type(hold, 171, "NotKodi", {nullptr, QStringLiteral("320"), QStringLiteral("Sumarhús")});
    });
}

Outcome unitType(int hold)
{
    return inWindow<UnitWindow>([hold](UnitWindow &w) {
        return w.type(hold, 315, "GjaldFl", {nullptr, QStringLiteral("12"), QStringLiteral("40"), {Qt::Key_Backtab}});
    });
}

} // namespace typedon
