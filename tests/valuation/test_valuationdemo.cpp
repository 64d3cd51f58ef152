// The valuation windows on the demo register, as the README's demo section walks a new
// user through them: from the hub of L200102 in the working database to the base
// record and the building part of the house, a missing part created, the farm record's
// unit, a unit of the house with its link units, a new unit formed with its reason, and
// the garage deleted after its unit.
#include "demoroads.h"
#include "sharedstate.h"
#include "valuationunitfixture.h"

#include "addtengi.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmeydafast.h"
#include "frmeydamhl.h"
#include "frmleit.h"
#include "frmsbygg.h"
#include "frmsmhl.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "partdeletionwalk.h"
#include "frmvmhl.h"
#include "hubopen.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using korvall::SpreadGrid;
using valuationunit::WhenModal;

namespace {

// The hub's rows: 00 to 05, then the empty row that opens a new part.
enum DemoHubRow { Jord = 1, Hus = 2, Bilskur = 3, Tom = 7 };

class ValuationDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        savedWorklists = korvall::worklists::doors();
        savedValuation = korvall::valuation::doors();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        // The demo user's rights, as the login reads them.
        ASSERT_TRUE(SaekjaRettindi());
        road = korvall::test::demoRoad("The valuation windows");

        // Search 200102, its row, "&Matshlutar", "&Vinnugrunnur" (the linked parcel along).
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        FastMynd::unloadWindow();
        frmSBygg::unloadWindow();
        frmSMhl::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::valuation::doors() = savedValuation;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    QPushButton *hubButton(const char *name) const
    {
        return frmVMhl::loaded()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Selects a row of the hub and presses one of its buttons, as the user does.
    void press(int row, const char *button)
    {
        settle();
        // The user works in the hub: its frame is the active one.
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == frmVMhl::loaded())
                dud->mdiArea()->setActiveSubWindow(sub);
        frmVMhl::loaded()->sprVMhl()->setActiveCell(1, row);
        QTest::mouseClick(hubButton(button), Qt::LeftButton);
        settle();
    }
    // A box that closed gives the activation back to the main window through events.
    void settle()
    {
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    template <typename T = QWidget>
    static T *child(QWidget *top, const char *name)
    {
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void retype(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        korvall::test::typeText(field, text);
    }
    // What was sent, but the rights checks (114).
    QStringList sent() const { return server.requestLinesBut({114}); }
    QStringList sent(std::initializer_list<int> codes) const
    {
        QStringList out;
        for (const QString &line : sent())
            if (std::find(codes.begin(), codes.end(), line.section(QLatin1Char('\t'), 0, 0).toInt()) != codes.end())
                out << line;
        return out;
    }
    void readmeNames(std::initializer_list<const char *> words) const
    {
        for (const char *w : words)
            EXPECT_TRUE(road.says(QString::fromUtf8(w).remove(u'&'))) << w;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::test::DemoRoad road;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::valuation::ValuationDoors savedValuation;
};

// The closing button of the unit window, as the user leaves it.
void closeUnit()
{
    if (FastMynd *u = FastMynd::loaded())
        QTest::mouseClick(u->findChild<QPushButton *>(QStringLiteral("HaettaCMD")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The hub's rows: part number and kind.
QStringList hubParts()
{
    QStringList out;
    const SpreadGrid *g = frmVMhl::loaded() ? frmVMhl::loaded()->sprVMhl() : nullptr;
    for (int r = 1; g && r <= g->maxRows(); ++r)
        out << g->text(1, r) + u'|' + g->text(5, r);
    return out;
}

} // namespace

TEST_F(ValuationDemo, ANewUserSavesThePartsAndCreatesAMissingOne)
{
    // "S&tofn" of the house: its base record, a text changed and saved.
    press(Hus, "butBreyta");
    frmSMhl *stofn = frmSMhl::loaded();
    ASSERT_NE(stofn, nullptr);
    EXPECT_EQ(sent({160}), QStringList{"160\t1\t20010201;1;"});
    EXPECT_EQ(child<QLineEdit>(stofn, "txtTexti")->text(), "Einbýlishús");
    server.clearLog();
    retype(child<QLineEdit>(stofn, "txtTexti"), QStringLiteral("Einbýlishús með bílskúr"));
    QTest::mouseClick(child<QPushButton>(stofn, "butNyskra"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent(), (QStringList{"559\t0\t200102;01;4455014;1;2;AM;M;4;310;Einbýlishús með bílskúr;2001;0;0;",
                                   "660\t40\t1;200102;"}));
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // "&Skráning" of the house (method 0): the building part, saved as it is.
    server.clearLog();
    press(Hus, "butSkra");
    frmSBygg *bygg = frmSBygg::loaded();
    ASSERT_NE(bygg, nullptr);
    EXPECT_EQ(sent({290}), QStringList{"290\t1\t200102;01;"});
    server.clearLog();
    QTest::mouseClick(child<QPushButton>(bygg, "butBreyta"), Qt::LeftButton);
    settle();
    const QStringList saved = sent({422});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().startsWith("422\t0\t200102;01; ;12/06/2019; ;12.06.2019;7;N;2019;")) << saved.first().toStdString();
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // "S&tofn" on the empty row: no such part; Yes creates 06 after the hub's last, 05.
    server.clearLog();
    boxes->answer(6);
    press(Tom, "butBreyta");
    stofn = frmSMhl::loaded();
    ASSERT_NE(stofn, nullptr);
    EXPECT_EQ(boxes->texts(), QStringList{"Færsla fannst ekki,\nskrá nýjan matshluta ?"});
    EXPECT_EQ(sent(), (QStringList{"160\t1\t200102;1;", "654\t1\t200102;1;"}));
    EXPECT_EQ(child<QLineEdit>(stofn, "txtPMhl")->text(), "06");
    EXPECT_EQ(child<QLineEdit>(stofn, "txtPHeinum")->text(), "4455014");
    server.clearLog();
    retype(child<QLineEdit>(stofn, "txtIGerd"), QStringLiteral("4"));
    QTest::mouseClick(child<QPushButton>(stofn, "butNyskra"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sent(), (QStringList{"558\t0\t200102;06;4455014;0;2;SV;M;4;0;;2001;0;1;", "660\t40\t1;200102;"}));
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 1);
    // The hub read again lists the new part, of the kind it was saved with.
    EXPECT_EQ(hubParts(), (QStringList{"00|", "01|M", "02|M", "03|P", "04|O", "05|R", "06|M", "|"}));

    readmeNames({"S&tofn", "&Skráning", "&Staðfesta", "Færsla uppfærð", "skrá nýjan matshluta ?"});
}

TEST_F(ValuationDemo, ANewUserOpensUnitsLinksOneFormsOneAndDeletesAPart)
{
    // "&Skráning" of the farm record 00: its unit 2301400, view-only.
    press(Jord, "butSkra");
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(sent({661}), QStringList{"661\t1\tF;200102;00;* ;* ;2301400;"});
    EXPECT_EQ(child<QLabel>(unit, "FnrTexti")->text(), "2301400");
    EXPECT_FALSE(child<QPushButton>(unit, "OkCMD")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(unit, "cmdTengja")->isEnabled());
    // Its lookups are answered as the register does: the unit's type, its link units
    // (the lot, part 00, itself) and its property number; nothing was "not found".
    EXPECT_EQ(sent({315, 176, 269}), (QStringList{"315\t40\tMHLGERD;", "176\t40\t2301400", "269\t40\t2301400;"}));
    EXPECT_EQ(child<SpreadGrid>(unit, "EinSpread")->text(1, 1).left(2) + '|'
                  + child<SpreadGrid>(unit, "EinSpread")->text(2, 1),
              "00|Íbúðarlóð");
    EXPECT_NE(korvall::statusLineText(), "Fann ekki færslu");
    server.clearLog();
    closeUnit();
    // Back in the hub, still in the working database: closing a view sends nothing.
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(FastMynd::loaded(), nullptr);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(gGagnagrunnur, 1);

    // The house's unit 2301401, as its usage-unit list opens it: link the storage room
    // 01 00 02, then unlink it.
    server.clearLog();
    korvall::valuation::doors().LesaMatseiningu("200102", "01", QString(), QString(), 0, true, "2301401",
                                                "Matshlutar");
    settle();
    unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    SpreadGrid *links = child<SpreadGrid>(unit, "EinSpread");
    EXPECT_EQ(links->text(1, 1) + '|' + links->text(2, 1), "01  00 01|Einbýlishús");
    server.clearLog();
    WhenModal<AddTengi> add([](AddTengi &w) {
        QApplication::setActiveWindow(&w);
        auto *field = w.findChild<QLineEdit *>(QStringLiteral("MhlTxt"));
        field->setFocus();
        korvall::test::typeText(field, QStringLiteral("0002"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(child<QPushButton>(unit, "cmdTengja"), Qt::LeftButton);
    settle();
    EXPECT_EQ(add.shown(), 1);
    EXPECT_EQ(sent(), (QStringList{"177\t1\t200102010002", "571\t0\t200102;01;00;02;R;0;T;0;2301401;",
                                   "574\t0\t200102010002+"}));
    EXPECT_EQ(links->text(1, 2) + '|' + links->text(2, 2), "01  00 02|Geymsla");
    server.clearLog();
    boxes->answer(6);
    links->setActiveCell(1, 2);
    QTest::mouseClick(child<QPushButton>(unit, "Command1"), Qt::LeftButton);
    settle();
    EXPECT_EQ(boxes->texts(), QStringList{"Viltu eyða tengi-einingu 01  00 02"});
    EXPECT_EQ(sent(), (QStringList{"575\t0\t2001020100022301401", "574\t0\t200102010002-"}));
    EXPECT_EQ(links->text(1, 2), "");
    closeUnit();

    // A new unit of the house formed: "Nýtt matsnr" numbers it, the reason confirmed.
    boxes->clear();
    server.clearLog();
    korvall::valuation::doors().OpnaNyjaMatseiningu(korvall::worklists::nyMatseining(
        "310", "Einbýlishús", "01", "4455014", "L200102", "200102"));
    settle();
    unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(child<QPushButton>(unit, "OkCMD")->text(), "Nýtt matsnr");
    server.clearLog();
    QString reasonTitle;
    WhenModal<frmEydaFast> reason([&](frmEydaFast &d) {
        reasonTitle = d.windowTitle();
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(unit, "OkCMD"), Qt::LeftButton);
    settle();
    EXPECT_EQ(reasonTitle, "Mynda fasteign");
    EXPECT_EQ(sent({166, 570, 595}),
              (QStringList{"166\t1\t445501401", "570\t0\t2301402;200102;01;;;01;4455014;310;Einbýlishús;A; ;;;;;2001;;;",
                           "595\t0\t200102;2301402;N;0;Nýbygging;"}));
    EXPECT_EQ(FastMynd::loaded(), nullptr);
    EXPECT_EQ(sent({660}), QStringList{"660\t40\t1;200102;"});

    // The garage (02): "S&tofn", "&Eyða færslu", its unit deleted with a reason, then the part.
    boxes->clear();
    press(Bilskur, "butBreyta");
    frmSMhl *stofn = frmSMhl::loaded();
    ASSERT_NE(stofn, nullptr);
    server.clearLog();
    const korvall::test::PartDeletionSeen del = korvall::test::deletePartWithItsUnit(*stofn);
    settle();
    EXPECT_EQ(del.shown, 1);
    EXPECT_EQ(del.listed, 1);
    EXPECT_EQ(del.left, 0);
    EXPECT_EQ(del.municipality, "Lyngvíkurbær");
    EXPECT_EQ(sent({387, 592, 388}), (QStringList{"387\t40\t02;200102;", "592\t0\t200102;2301403;0;Rifin;",
                                                  "387\t40\t02;200102;", "388\t40\t02;200102;"}));
    EXPECT_EQ(boxes->texts(), QStringList{"Mhl 02 eytt"});
    // The hub read again lists the garage no more.
    EXPECT_EQ(hubParts(), (QStringList{"00|", "01|M", "03|P", "04|O", "05|R", "|"}));

    readmeNames({"&Tengja", "Nýtt matsnr", "Nýbygging", "&Eyða færslu", "&Eyða matseiningu", "Rifin", "Eyða &mhl",
                 "Mhl 02 eytt"});
}

// Make docs/base-record.png and docs/valuation-unit.png from the demo data: run under
// Xvfb with the variable set to the file to write, e.g. (one command line)
//   KORVALL_BASERECORD_SCREENSHOT=$PWD/docs/base-record.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/valuation/tests_valuation
//   --gtest_filter=ValuationDemo.BaseRecordScreenshot
// and KORVALL_VALUATIONUNIT_SCREENSHOT with ValuationDemo.ValuationUnitScreenshot.
TEST_F(ValuationDemo, BaseRecordScreenshot)
{
    press(Hus, "butBreyta");
    ASSERT_NE(frmSMhl::loaded(), nullptr);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frmSMhl::loaded());
    const QString shot = qEnvironmentVariable("KORVALL_BASERECORD_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frmSMhl::loaded()->grab().save(shot));
}

TEST_F(ValuationDemo, ValuationUnitScreenshot)
{
    korvall::valuation::doors().LesaMatseiningu("200102", "01", QString(), QString(), 0, true, "2301401",
                                                "Matshlutar");
    settle();
    ASSERT_NE(FastMynd::loaded(), nullptr);
    // As it opens: no key, label or date cut, every button inside the window.
    // "Mhl-hæð-ein." and "Heildarhús%" meet their fields: no room to widen them.
    korvall::test::expectNothingCut(FastMynd::loaded());
    const QString shot = qEnvironmentVariable("KORVALL_VALUATIONUNIT_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(FastMynd::loaded()->grab().save(shot));
}

} // namespace

// "&Skráning" of the house: the building part's figures read with a decimal comma, as
// every number of the program does; a user who tabs through them and saves sends the
// server the figures as it wrote them, or with a comma where the field always sent one.
TEST_F(ValuationDemo, TheBuildingPartShowsItsFiguresWithADecimalComma)
{
    press(Hus, "butSkra");
    frmSBygg *bygg = frmSBygg::loaded();
    ASSERT_NE(bygg, nullptr);
    const struct
    {
        const char *control;
        const char *shown;
    } cases[] = {
        {"txtFBrm2", "180,4"}, {"txtFKjalm2", "0"},   {"txtFSvalm2", "8"},   {"txtFSerm2", "170,2"},
        {"txtFSamm2", "10,2"}, {"txtFSamflm", "0"},   {"txtFSkflm", "180,4"}, {"txtFBrm3", "612,4"},
        {"txtFSerm3", "560"},  {"txtFUmmal", "52"},   {"txtFMhaed", "2,7"},  {"txtFUtvm2", "140"},
    };
    QApplication::setActiveWindow(bygg->window());
    for (const auto &c : cases) {
        auto *field = child<QLineEdit>(bygg, c.control);
        EXPECT_EQ(field->text(), c.shown) << c.control;
        field->setFocus(Qt::TabFocusReason);
    }
    server.clearLog();
    QTest::mouseClick(child<QPushButton>(bygg, "butBreyta"), Qt::LeftButton);
    settle();
    const QStringList saved = sent({422});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first(), "422\t0\t200102;01; ;12/06/2019; ;12.06.2019;7;N;2019;2;0;1;1;1;2;0;180,4;0;8;170,2;10,2;0;"
                             "180,4;1;1;612.4;560;52;2,7;140,4;0;05.09.2019;2001;E;1;0;A;1;3;0;A;0;1;2;;;1;0;"
                             "15.01.2020;M;1;2019;01;2001;1,00;48200;3100;");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}
