// The send-on window's origin and recipient, each read from its third digit on.
#include "typedon.h"

#include "sendonfixture.h"

namespace {

// Made directly by inWindow instead of by GoogleTest, so it needs an empty TestBody and public
// SetUp and TearDown.
class SendOnWindow : public afh::SendOn
{
public:
    void TestBody() override {}
    using SendOn::SetUp;
    using SendOn::TearDown;

    typedon::Outcome type(int hold)
    {
        grant(true, false, {QStringLiteral("2050")});
        typedon::Outcome out;
        frmSenda *w = open();
        if (!w)
            return out;
        out = typedon::typeOn(server, {291}, hold, {w->txtIUppruni(), QStringLiteral("2060"), QStringLiteral("2050"), {Qt::Key_Tab, Qt::Key_Tab}});
        // The log is emptied after the typing, so saved holds what confirming sends and none of
        // the reads. A window that fails to open gives an Outcome with handedOver false.
        server.clearLog();
        confirm(w);
        out.saved = sent({406, 875, 507});
        return out;
    }
};

} // namespace

namespace typedon {

Outcome sendOnUsers(int hold)
{
    return inWindow<SendOnWindow>([hold](SendOnWindow &w) { return w.type(hold); });
}

} // namespace typedon
