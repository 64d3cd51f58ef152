// A part window forms its new valuation unit under the name number of its own hub row,
// also when the hub opened another part of another name number after it. On the demo
// register the parking area (03) has the name number 4455015 and the other parts of
// L200102 4455014: each window below is opened from its row, a part of the other number
// is opened from the hub after it, and the first window then forms its unit; the name's
// text (684), the unit's number (166) and the unit (570) are asked under the first
// window's number, and the unit window shows it.
#include "whenmodal.h"

#include "demoscenarios.h"
#include "spreadgrid.h"

#include "boxes.h"
#include "dud.h"
#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmlandrett.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "frmvmhl.h"
#include "hubdemo.h"
#include "linkfixture.h"
#include "typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <functional>

using korvall::test::WhenModal;

// In a namespace of its own: the folder is built in batches of files.
namespace partnamenumber {

// The hub's rows (00 to 05): the parking area 03, the fishing right 04, the land rights 05.
constexpr int kFloturRow = 4;
constexpr int kHlunnindiRow = 5;
constexpr int kLandRettRow = 6;

class PartNameNumber : public ValuationHubDemo
{
protected:
    explicit PartNameNumber(bool hubInSetUp = true)
        : ValuationHubDemo(hubInSetUp)
    {
    }

    void unloadWindows() override
    {
        FastMynd::unloadWindow();
        frmSPlan::unloadWindow();
        frmSHlun::unloadWindow();
        frmLandRett::unloadWindow();
    }

public:
    template <typename T = QWidget>
    static T *child(QWidget *top, const char *name)
    {
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void press(QWidget *top, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(top, button), Qt::LeftButton);
        settle();
    }
    // Brings a window to the front as a click on it does.
    void activate(QWidget *w)
    {
        settle();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == w)
                dud->mdiArea()->setActiveSubWindow(sub);
        QCoreApplication::processEvents();
    }
    void open(int row) { openRow(row); }
    void answerYes() { boxes->answer(6); }
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }
};

// A part window of the demo hub that forms a new unit.
struct PartCase
{
    const char *name;
    // Opens the window from its hub row and brings it where its unit button forms a new unit.
    std::function<QWidget *(PartNameNumber &)> open;
    // The row of another name number opened from the hub afterwards.
    int otherRow;
    // Presses what forms the unit.
    std::function<void(PartNameNumber &, QWidget *)> formUnit;
    QString heinum;
    QString mhl;
};

QWidget *openSurface(PartNameNumber &t)
{
    t.open(kFloturRow);
    return frmSPlan::loaded();
}

QWidget *openLandRights(PartNameNumber &t)
{
    // No record yet: created on Yes and saved, so that it has none of its units yet.
    t.answerYes();
    t.open(kLandRettRow);
    QWidget *w = frmLandRett::loaded();
    if (!w)
        return nullptr;
    auto *size = PartNameNumber::child<QLineEdit>(w, "txtFFlm");
    size->setFocus(Qt::MouseFocusReason);
    size->selectAll();
    korvall::test::typeText(size, QStringLiteral("1200"));
    t.press(w, "butSam");
    return frmLandRett::loaded();
}

const PartCase kCases[] = {
    {"surface (Matseining)", openSurface, kHlunnindiRow,
     [](PartNameNumber &t, QWidget *w) { t.press(w, "Command1"); }, QStringLiteral("4455015"), QStringLiteral("03")},
    // "&Matseining" of a part without units runs "Ný".
    {"land rights (Ný)", openLandRights, kFloturRow, [](PartNameNumber &t, QWidget *w) { t.press(w, "Command1"); },
     QStringLiteral("4455014"), QStringLiteral("05")},
};

TEST_F(PartNameNumber, APartWindowFormsItsUnitUnderItsOwnRowsNameNumber)
{
    for (const PartCase &c : kCases) {
        SCOPED_TRACE(c.name);
        unloadWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes->clear();

        QWidget *part = c.open(*this);
        ASSERT_NE(part, nullptr);
        // Another part from the hub, of the other name number, left open.
        open(c.otherRow);
        ASSERT_NE(part, nullptr);

        activate(part);
        server.clearLog();
        c.formUnit(*this, part);
        FastMynd *unit = FastMynd::loaded();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->windowTitle(), "Mynda matseiningu");
        EXPECT_EQ(child<QLabel>(unit, "labHeinum")->text(), c.heinum);
        EXPECT_EQ(sent({684}), QStringList{"684\t1\t" + c.heinum + ";"});

        // A usage code typed and "Nýtt matsnr" with the reason "Breytt skipting": the
        // unit is numbered and formed under the part's own name number.
        auto *notkun = child<QLineEdit>(unit, "NotKodi");
        notkun->setFocus();
        notkun->selectAll();
        korvall::test::typeText(notkun, QStringLiteral("900"));
        server.clearLog();
        WhenModal<frmEydaFast> reason([](frmEydaFast &d) {
            d.findChild<QRadioButton *>(QStringLiteral("Option2_3"))->click();
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
        });
        press(unit, "OkCMD");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList numbered = sent({166});
        ASSERT_EQ(numbered.size(), 1) << server.requestLines().join('\n').toStdString();
        EXPECT_EQ(numbered.first(), "166\t1\t" + c.heinum + c.mhl);
        const QStringList formed = sent({570});
        ASSERT_EQ(formed.size(), 1) << server.requestLines().join('\n').toStdString();
        EXPECT_TRUE(formed.first().contains(';' + c.mhl + ';' + c.heinum + ";900;")) << formed.first().toStdString();
        unloadWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The demo hub with a second surface part (06) and a second benefits part (07), both
// of the name number 4466016 and without a unit yet, after the demo's parts 03
// (4455015) and 04 (4455014).
const char kPagedParts[] = R"(when 660 "1;200102;"
  reply 00;0;;;Íbúðarlóð;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;2301400;0;
  reply 01;1;310;M;Einbýlishús;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;612.4;10;62.5;0;R;200102;;
  reply 02;1;330;M;Bílskúr;2020-08-01;4455014;4455014;Lyngvíkurvegur;14;88.0;4;25.0;1;R;200102;;
  reply 03;0;900;P;Bílastæði;2020-08-01;4455015;4455014;Lyngvíkurvegur;14b;0;1;6.25;2;R;200102;;
  reply 04;0;910;O;Veiðiréttur;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;1;6.25;2;R;200102;;
  reply 05;0;920;R;Lóðarréttindi;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;200102;;
  reply 06;0;900;P;Bílastæði;2022-03-01;4466016;4455014;Lyngvíkurvegur;16;0;1;6.25;2;R;200102;;
  reply 07;0;910;O;Veiðiréttur;2022-03-01;4466016;4455014;Lyngvíkurvegur;16;0;1;6.25;2;R;200102;;
when 662 "200102;06;"
  reply 200102;06;m2;40,0;01/03/2022;G;0;2001;2001;0;0;150000;0;
when 663 "200102;07;"
  reply 200102;07;01/03/2022;M;40000;0,0650;2001;2001;600000;0;
)";

class PartPaging : public PartNameNumber
{
protected:
    PartPaging()
        : PartNameNumber(false)
    {
    }
    void SetUp() override
    {
        PartNameNumber::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, QString::fromUtf8(kPagedParts)))
            << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(openHub());
    }
};

// Page Down in a surface or benefits window brings the next part of its kind; the unit
// that part's "&Matseining" prepares is named by that part's own name number, not by
// the number of the part the window was opened on.
TEST_F(PartPaging, APagedToPartPreparesItsUnitUnderItsOwnNameNumber)
{
    struct Case
    {
        const char *name;
        int row; // the hub's row the window opens on
        std::function<QWidget *()> window;
        const char *partField;
        QString pagedTo;
    };
    const Case cases[] = {
        {"surface", kFloturRow, [] { return static_cast<QWidget *>(frmSPlan::loaded()); }, "txtPMhl", "06"},
        {"benefits", kHlunnindiRow, [] { return static_cast<QWidget *>(frmSHlun::loaded()); }, "txtPMhl", "07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unloadWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes->clear();
        open(c.row);
        QWidget *part = c.window();
        ASSERT_NE(part, nullptr);
        activate(part);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && part->isAncestorOf(focused));

        server.clearLog();
        QTest::keyClick(focused, Qt::Key_PageDown);
        settle();
        ASSERT_EQ(c.window(), part);
        EXPECT_EQ(child<QLineEdit>(part, c.partField)->text(), c.pagedTo);
        const korvall::SpreadGrid *hubGrid = frmVMhl::loaded()->sprVMhl();
        EXPECT_EQ(hubGrid->text(1, hubGrid->activeRow()), c.pagedTo) << "the hub's row marks the part shown";

        server.clearLog();
        press(part, "Command1");
        EXPECT_EQ(sent({684}), QStringList{"684\t1\t4466016;"}) << server.requestLines().join('\n').toStdString();
        if (FastMynd *unit = FastMynd::loaded()) {
            EXPECT_EQ(child<QLabel>(unit, "labHeinum")->text(), "4466016");
        }
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    }
}

} // namespace partnamenumber
