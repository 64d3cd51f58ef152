// Work that takes a parcel's working data out of the working database (the rejection,
// the send-on, the delivery, the confirmation) closes the windows that showed them. A
// window holding a change the user typed is closed as the user closes it, before
// anything of the work goes out: its field in hand is stored and its question asked
// first, so that the work carries the answer; a window kept open keeps the work back.
// Walked on the demo hub of 200102 with the benefits part 04 open, its figure typed.
#include "workinghubwalk.h"

#include "benefitstyped.h"
#include "deliverydoors.h"
#include "deliveryfixture.h"
#include "sharedstate.h"

#include "frmafhenda.h"
#include "frmsenda.h"
#include "frmshlun.h"
#include "frmvmhl.h"
#include "valuationdoors.h"
#include "faerslur.h"
#include "matshlutistofn.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "typing.h"
#include "whenmodal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace workbeforeclose {

namespace {

const QString kQuestion = QStringLiteral("Færslu breytt, geyma breytingar ?");

// The demo hub of 320100 in the working database, and the parcel's benefits part 04
// open beside it, its required yield typed over and the field still in hand.
class WorkBeforeClose : public korvall::test::WorkingHubDemo
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WorkingHubDemo::SetUp());
        ASSERT_NO_FATAL_FAILURE(afh::openBenefitsTyped(server));
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        frmSHlun::unloadWindow();
        WorkingHubDemo::TearDown();
    }
};

// The work's roads from the hub, each to its first write.
// Whether the work's own window stayed open for another try (then left by "Til baka").
bool s_workWindowStayed = false;

void reject()
{
    korvall::test::WhenModal<frmAfhenda> w([](frmAfhenda &d) {
        d.Command1(4)->click();
        s_workWindowStayed = d.isVisible();
        if (s_workWindowStayed)
            d.Command1(0)->click();
    });
    QTest::mouseClick(frmVMhl::loaded()->cmdFravisa(), Qt::LeftButton);
}

void sendOn()
{
    QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
    frmSenda *w = frmSenda::loaded();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->butLNot(), Qt::LeftButton);
    korvall::test::doubleClickRow(w->lstNot(), 1);
    QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
    s_workWindowStayed = frmSenda::loaded() && frmSenda::loaded()->isVisible();
}

struct Case
{
    const char *name;
    void (*run)();
    int firstWrite; // the work's first write
    int answer;     // to the benefits' question
    bool saveRefused;
};

int indexOf(const QStringList &log, int code)
{
    const QString head = QString::number(code) + u'\t';
    for (int i = 0; i < log.size(); ++i)
        if (log[i].startsWith(head))
            return i;
    return -1;
}

class WorkAsksFirst : public WorkBeforeClose, public ::testing::WithParamInterface<Case>
{
};

} // namespace

// "Já" saves the typed figure before the work's first write and the window goes; "Nei"
// drops it and the work goes; a save refused keeps the window, and nothing of the work
// goes out.
TEST_P(WorkAsksFirst, TheWindowWithAChangeAsksBeforeTheWorkGoes)
{
    const Case &c = GetParam();
    if (c.saveRefused)
        server.on(568).sql(692);
    else
        server.on(568);
    boxes->answer(c.answer);
    s_workWindowStayed = false;
    ASSERT_NO_FATAL_FAILURE(c.run());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList log = server.requestLines();
    const std::string all = log.join(u'\n').toStdString() + "\n--\n" + boxes->texts().join(u'\n').toStdString();
    EXPECT_EQ(boxes->texts().value(0), kQuestion) << all;
    const int save = indexOf(log, 568);
    const int work = indexOf(log, c.firstWrite);
    if (c.answer == 7) {
        EXPECT_EQ(save, -1) << all;
    } else {
        ASSERT_GE(save, 0) << all;
        EXPECT_TRUE(log[save].contains(QStringLiteral("0,0800"))) << all;
    }
    if (c.saveRefused) {
        EXPECT_EQ(work, -1) << all;
        EXPECT_TRUE(s_workWindowStayed);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        ASSERT_NE(frmSHlun::loaded(), nullptr);
        EXPECT_TRUE(frmSHlun::loaded()->isVisible());
        EXPECT_EQ(frmSHlun::loaded()->findChild<QLineEdit *>(QStringLiteral("txtFAkrafa"))->text(),
                  QStringLiteral("0,0800"));
    } else {
        ASSERT_GE(work, 0) << all;
        EXPECT_LT(save, work) << all;
        EXPECT_EQ(frmSHlun::loaded(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, WorkAsksFirst,
                         ::testing::Values(Case{"RejectionYes", reject, 897, 6, false},
                                           Case{"RejectionNo", reject, 897, 7, false},
                                           Case{"RejectionSaveRefused", reject, 897, 6, true},
                                           Case{"SendOnYes", sendOn, 507, 6, false},
                                           Case{"SendOnNo", sendOn, 507, 7, false},
                                           Case{"SendOnSaveRefused", sendOn, 507, 6, true}),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

namespace {

// The delivery window's own parcel (320100) with its benefits part 04 open beside it,
// the yield typed and the field still in hand.
class DeliveryWorkBeforeClose : public afh::DeliveryWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeliveryWindow::SetUp());
        server.on(663, "320100;04;").reply({"320100;04;10/02/2021;M;85000;0,0650;2001;2001;1300000;0;"});
        server.on(568);
    }
    void TearDown() override
    {
        frmSHlun::unloadWindow();
        DeliveryWindow::TearDown();
    }
    // The parcel in the user's working database, open for changes.
    static void openBenefitsTyped()
    {
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreyta = 1;
        gMaBreytaGognum = 1;
        korvall::valuation::doors().OpnaHlunnindi(afh::kLandnr, QStringLiteral("04"), UPPFAERA_HLUNNINDI);
        QCoreApplication::processEvents();
        ASSERT_NE(frmSHlun::loaded(), nullptr);
        auto *field = frmSHlun::loaded()->findChild<QLineEdit *>(QStringLiteral("txtFAkrafa"));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        korvall::test::typeText(field, QStringLiteral("0,0800"));
        ASSERT_EQ(field->text(), QStringLiteral("0,0800"));
    }
};

} // namespace

// The delivery to the register keeper and the confirmation: the benefits' question is
// the first thing of the work, its "Já" the first request, before the server's checks
// read the working data.
TEST_F(DeliveryWorkBeforeClose, TheDeliveryAndTheConfirmationAskBeforeTheirFirstRequest)
{
    struct Way
    {
        const char *name;
        int mode;
        int button;
    };
    gZuzeraduraui = -1;
    Notandarettindi.AFHENDA_KVD = -1;
    server.on(898, afh::kLandnr + QStringLiteral(";")).reply({QStringLiteral("F;Teikningar yfirfarnar;11;;1;")});
    for (const Way &way : {Way{"delivery", 2, 1}, Way{"confirmation", 3, 3}}) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(openBenefitsTyped());
        afh::WhenShown checklist(QStringLiteral("FrmTekklisti"), [](QWidget &t) {
            t.findChild<QPushButton *>(QStringLiteral("cmdStadfesta"))->click();
        });
        QStringList log;
        QStringList asked;
        EXPECT_TRUE(open(way.mode, [&](frmAfhenda &w) {
            server.clearLog();
            boxes->clear();
            boxes->answer(6);
            click(w, way.button);
            log = server.requestLines();
            asked = boxes->texts();
            if (w.isVisible())
                leave(w);
        }));
        EXPECT_EQ(asked.value(0), kQuestion) << asked.join(u'\n').toStdString();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("568\t"))) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log[0].contains(QStringLiteral("0,0800"))) << log[0].toStdString();
        EXPECT_EQ(frmSHlun::loaded(), nullptr);
        frmVMhl::unloadWindow();
    }
}

} // namespace workbeforeclose
