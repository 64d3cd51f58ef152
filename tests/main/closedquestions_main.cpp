// The rejection from the parcel menu of the land-parcel list, of a parcel the user is
// the originator of: the question, then the delivery window in its rejection mode,
// which reads the parcel's delivery state (256) and state record (311) as it opens.
#include "closedquestions.h"

#include "faerslur.h"
#include "frmafhenda.h"
#include "frmvland.h"
#include "landbeidnir.h"
#include "mainfixture.h"
#include "notandarettindi.h"
#include "parcelmenuwalk.h"
#include "spreadgrid.h"
#include "whenmodal.h"

#include <QCoreApplication>
#include <QMenu>

namespace closedquestions {
namespace {

const QString kParcel =
    QStringLiteral("1000;01;  000102;200102;Atvinnulóð;G;640.0;m2;11.03.2024;0;Lyngbrekka;6;Kópavogur;5;;x;0;L200102;");

class Rejection : public korvall::test::MainTest
{
public:
    void TestBody() override {}
    using MainTest::SetUp;
    using MainTest::TearDown;

    Outcome run(const Answer &answer)
    {
        Outcome out;
        openLink();
        gNotandanr = 321;
        Notandarettindi = UserRights();
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        Notandarettindi.TEIKN = -1;
        gValmyndListi = 0;
        server.setDefault("0", "0");
        server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;"});
        server.on(645, "1000*;1000*;").reply({kParcel});
        // The parcel came from this user.
        server.on(520, "200102;").reply({"0;x;A;321;"});
        dud->resize(1400, 900);
        dud->show();
        frmVLand *list = frmVLand::instance();
        list->opnaLeit(QStringLiteral("1000*"), LEITA_STADGREINI);
        korvall::SpreadGrid *grid = list->sprLand();
        // The delivery window, should it open, goes back at once.
        korvall::test::WhenModal<frmAfhenda> delivery([](frmAfhenda &w) { w.Command1(0)->click(); });
        server.clearLog();
        boxes->clear();
        answer(*boxes);
        korvall::test::chooseOnParcelMenu(*dud, grid, 1, "mnuFravisa");
        QCoreApplication::processEvents();
        out.boxes = boxes->shown();
        out.requests = server.requestLines();
        out.window = QStringLiteral("delivery window shown %1 times; list %2 rows")
                         .arg(delivery.shown())
                         .arg(grid->maxRows());
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        frmVLand::unloadWindow();
        return out;
    }
};

} // namespace

Outcome rejection(const Answer &answer)
{
    Rejection f;
    f.SetUp();
    const Outcome out = f.run(answer);
    f.TearDown();
    return out;
}

} // namespace closedquestions
