// A delivery rejected (897 in one transaction): the switch back to the register
// database (109) follows the result.
#include "resultrows.h"

#include "deliveryfixture.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "statusline.h"

#include <QCoreApplication>

namespace {

class Rejection : public afh::DeliveryWindow
{
public:
    void TestBody() override {}
    using DeliveryWindow::SetUp;
    using DeliveryWindow::TearDown;

    resultrows::Outcome reject()
    {
        resultrows::Outcome out;
        serveParcel();
        gAfgreitt = 0;
        open(4, [&](frmAfhenda &w) {
            server.clearLog();
            QCoreApplication::processEvents();
            click(w, 4);
        });
        out.followUps = sent({109});
        out.status = korvall::statusLineText();
        return out;
    }
};

} // namespace

namespace resultrows {

Outcome deliveryRejected()
{
    Rejection f;
    f.SetUp();
    const Outcome out = f.reject();
    f.TearDown();
    return out;
}

} // namespace resultrows
