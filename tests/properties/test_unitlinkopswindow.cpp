// The property operations of the unit-linking window, driven as the user drives them
// on the fixture's parcel: the property menu, new properties from origins (787, 886),
// without origin, a property for a unit (787, 842, 541 in one transaction, then the
// execution), deactivation, new origins (787, 842, 446 in one transaction), the
// property dialog and the registered documents.
#include "unitlinkingfixture.h"

#include "boxloop.h"
#include "faerslur.h"
#include "frmfjoldi.h"
#include "frmnyfasteign.h"
#include "frmprentun.h"
#include "frmveljauppruna.h"
#include "statusline.h"
#include "whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using korvall::test::WhenModal;
using tengja::UnitLinking;

namespace {

const QString kWindowBegin = "501\t0\t";
const QString kWindowCommit = "502\t0\t";
const QString kWindowRollback = "503\t0\t";
const QString kWindowList = "537\t0\t100220;0;100220;";

class UnitLinkOperationsWindow : public UnitLinking
{
protected:
    void SetUp() override
    {
        UnitLinking::SetUp();
        for (int c : {501, 502, 503, 802})
            server.on(c).prefix();
    }
    // The operations' own requests go through (after any rule a test adds first).
    void serveOperations()
    {
        for (int c : {787, 886, 541, 842, 446})
            server.on(c).prefix();
    }
    QMenu *menu() const { return child<QMenu>("mnuBreyta"); }
    // The user right-clicks the property (selected first) and picks the entry.
    void rightClickProperty(const QString &text)
    {
        QTreeWidget *t = list("lstvFasteignir");
        click(t, row(t, text));
        rightClick(t, row(t, text));
    }
    void pick(const char *entry)
    {
        ASSERT_TRUE(menu()->isVisible());
        auto *a = child<QAction>(entry);
        ASSERT_TRUE(a->isVisible()) << entry;
        menu()->hide();
        a->trigger();
    }
    QStringList shownEntries() const
    {
        QStringList s;
        for (QAction *a : menu()->actions())
            if (a->isVisible())
                s << a->objectName();
        return s;
    }
};

TEST_F(UnitLinkOperationsWindow, TheMenuFollowsTheClickedProperty)
{
    server.on(114, "5;KORVALL;NYLODTAKKI;L;0;").result(1);
    fasteignir << eignir::Eign::of("2320009", "010109", "1", tengja::kTilLandnr);
    open();
    const QString right = "114\t0\t5;KORVALL;NYLODTAKKI;L;0;";
    const struct
    {
        const char *property;
        QStringList entries; // empty: no menu
        QStringList asked;   // 114
    } cases[] = {
        // New: deactivation and origins by its status, no right asked.
        {"F2320003",
         {"mnuBreytaFast", "mnuSameina", "mnuovirkja", "mnuuppruni", "mnuskodaskannad", "mnuskodauppruna"},
         {}},
        // Confirmed with units: no deactivation even with the right.
        {"F2320001", {"mnuBreytaFast", "mnuSameina", "mnuskodaskannad", "mnuskodauppruna"}, {right}},
        // Changed on its own parcel.
        {"F2320009", {}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.property);
        server.clearLog();
        rightClickProperty(k.property);
        EXPECT_EQ(menu()->isVisible(), !k.entries.isEmpty());
        if (menu()->isVisible()) {
            EXPECT_EQ(shownEntries(), k.entries);
        }
        EXPECT_EQ(server.requestLines({114}), k.asked);
        menu()->hide();
    }

    // While "++" pairs, the list has no menu.
    button("cmdTengjaMarga")->show();
    press(button("cmdTengjaMarga"));
    rightClickProperty("F2320001");
    EXPECT_FALSE(menu()->isVisible());
}

// Each operation's requests, in order, from the user's act to the lists shown again.
TEST_F(UnitLinkOperationsWindow, EachOperationSendsItsRecordInItsOrder)
{
    serveOperations();
    server.on(888, "2320003;100220;").reply({[] {
        eignir::Eign e = eignir::Eign::of("2320001", "010101");
        e.heinum = "1"; // ticked: an origin already
        return e.line();
    }()});
    const struct
    {
        const char *name;
        std::function<void()> act;
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {"new from two origins",
         [this] {
             click(list("lstvFasteignir"), 1, true);
             server.clearLog();
             press(button("cmdNyFasteign"));
             EXPECT_TRUE(button("cmdTengjaMarga")->isVisible());
         },
         {"787\t0\t1;16;2320001#2320002#;", "886\t0\t0;100220;5000221;0;  ;1110;Einbýlishús;0; ;NYF;1;", kWindowList,
          "538\t40\t2320002;"},
         {"Stofna fasteign uppúr eftirfarandi fasteignum F2320001\r\nF2320002"}},
        {"four at once",
         [this] {
             boxes->answer(7);
             WhenModal<frmfjoldi> count([](frmfjoldi &d) {
                 d.fpfjoldi()->setValue(4);
                 QTest::mouseClick(d.OKButton(), Qt::LeftButton);
             });
             server.clearLog();
             press(button("cmdNyFasteign"));
             EXPECT_EQ(count.shown(), 1);
         },
         {"787\t0\t1;8;2320001#;", "886\t0\t0;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;NYF;4;", kWindowList,
          "538\t40\t2320001;"},
         {"Stofna fasteign uppúr eftirfarandi fasteignum F2320001"}},
        {"the count cancelled",
         [this] {
             boxes->answer(7);
             WhenModal<frmfjoldi> count([](frmfjoldi &d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); });
             server.clearLog();
             press(button("cmdNyFasteign"));
         },
         {},
         {"Stofna fasteign uppúr eftirfarandi fasteignum F2320001"}},
        {"an unconfirmed origin",
         [this] {
             click(list("lstvFasteignir"), 2, true);
             server.clearLog();
             press(button("cmdNyFasteign"));
             EXPECT_EQ(rows(list("lstvFasteignir")), (QStringList{"F2320001*", "F2320002", "F2320003"}));
         },
         {},
         {"Ath ekki hægt að stofna nýja fasteign upp úr óstaðfestri fasteign."}},
        {"deactivation",
         [this] {
             rightClickProperty("F2320003");
             server.clearLog();
             pick("mnuovirkja");
         },
         {"541\t0\t2320003;100220;5000220; ;010103;1110;Einbýlishús;2; ;", kWindowList, "538\t40\t2320003;"},
         {}},
        {"new origins with their owners",
         [this] {
             rightClickProperty("F2320003");
             WhenModal<frmVeljaUppruna> picker([](frmVeljaUppruna &p) {
                 EXPECT_TRUE(p.chksaekjaeigendur()->isChecked());
                 QTest::mouseClick(p.cmdAfram(), Qt::LeftButton);
             });
             server.clearLog();
             pick("mnuuppruni");
             EXPECT_EQ(picker.shown(), 1);
             EXPECT_EQ(korvall::statusLineText(), "Uppruna breytt fyrir F2320003");
         },
         {"888\t0\t2320003;100220;", kWindowBegin, "787\t0\t1;8;2320001#;", "842\t0\t2320003;NYF;", "446\t0\t2320003;",
          kWindowCommit},
         {"Endurstilla uppruna fyrir F2320003"}},
        {"the property dialog",
         [this] {
             WhenModal<frmNyFasteign> dialog([](frmNyFasteign &d) {
                 EXPECT_EQ(d.windowTitle(), "Breyta fasteign");
                 EXPECT_EQ(d.OKButton()->text(), "Staðfesta");
                 EXPECT_EQ(d.lbluppruni()->text(), "F2320001");
                 EXPECT_EQ(d.lbluppruni()->property("tag").toString(), "2320001");
                 EXPECT_EQ(d.txtmerking()->text(), "010101");
                 EXPECT_EQ(d.lblsveit()->text(), "Lyngvíkurbær (Lyngvík)");
                 EXPECT_EQ(d.FasteignStada, 1);
                 d.reject();
             });
             server.clearLog();
             press(button("cmdBreyta"));
             EXPECT_EQ(dialog.shown(), 1);
         },
         {kWindowList},
         {}},
        {"the lineage of its origins",
         [this] {
             rightClickProperty("F2320001");
             server.clearLog();
             pick("mnuskodauppruna");
         },
         {"885\t0\t2320001;"},
         {"Upplýsingar um uppruna/úrtöku ekki til"}},
        {"the registered documents",
         [this] {
             rightClickProperty("F2320001");
             server.clearLog();
             pick("mnuskodaskannad");
         },
         {},
         {"Glugginn Þinglýst skjöl er ekki enn tiltækur."}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        open();
        boxes->clear();
        k.act();
        EXPECT_EQ(server.requestLines({888, 501, 502, 503, 787, 886, 541, 842, 446, 885, 537, 538}), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// The creation request (886) is checked before the origins go up (787): a class code
// read with a tab in it sends nothing, and only its field's box follows the question.
TEST_F(UnitLinkOperationsWindow, ANewPropertyWhoseRequestIsRefusedSendsNothing)
{
    serveOperations();
    fasteignir[0].ist120 = "11\t10";
    open();
    boxes->clear();
    server.clearLog();
    press(button("cmdNyFasteign"));
    EXPECT_EQ(server.requestLines({501, 502, 503, 787, 886, 541, 842, 446}), QStringList());
    EXPECT_EQ(boxes->texts(), (QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2320001",
                                           "Reitur „Flokkun“ inniheldur óleyfilegt tákn"}));
    EXPECT_FALSE(button("cmdTengjaMarga")->isVisible());
}

// "Fasteignanr. listi": the allocated-number list on the screen, read from this
// window's property list; Yes keeps only the new properties.
TEST_F(UnitLinkOperationsWindow, TheAllocatedNumberListShowsTheWindowsProperties)
{
    gPrentari = "Prentari";
    open();
    const struct
    {
        int answer;
        QStringList shown;
    } cases[] = {{6, {"F2320003"}}, {7, {"F2320001", "F2320002", "F2320003"}}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.answer);
        boxes->clear();
        boxes->answer(k.answer);
        QString text;
        WhenModal<frmPrentun> preview([&](frmPrentun &w) {
            text = w.texti();
            for (int i = 0; i < 2 && w.isVisible(); ++i)
                QTest::mouseClick(w.findChild<QPushButton *>("cmdTilBaka"), Qt::LeftButton);
        });
        press(button("cmdvottord"));
        EXPECT_EQ(preview.shown(), 1);
        EXPECT_EQ(boxes->texts().value(0), "Bara birta nýjar fasteignir ");
        QStringList shown;
        for (const QString &l : text.split('\n'))
            if (l.trimmed().startsWith("F23"))
                shown << l.trimmed().section(' ', 0, 0);
        EXPECT_EQ(shown, k.shown);
    }
    gPrentari.clear();
}

TEST_F(UnitLinkOperationsWindow, DeactivatingAPropertyWithUnitsSendsNothing)
{
    tengja::Tengd t;
    t.eining = "01040001";
    tengdar["2320003"] = {t};
    open();
    rightClickProperty("F2320003");
    server.clearLog();
    pick("mnuovirkja");
    EXPECT_EQ(boxes->texts(),
              QStringList{"Það verður fyrst að aftengja/flytja þær matseiningar sem eru á þessari fasteign"});
    EXPECT_EQ(boxes->last().style, 16);
    EXPECT_TRUE(server.requestLines().isEmpty());
}

TEST_F(UnitLinkOperationsWindow, APropertyWithoutOriginOnAParcelWithoutProperties)
{
    serveOperations();
    fasteignir.clear();
    server.on(114, "5;KORVALL;NYLODTAKKI;L;0;").result(1);
    server.on(877, "100220;").reply({"2320010"});
    open("0");
    ASSERT_TRUE(button("cmdNyAnUppruna")->isVisible());
    press(button("cmdNyAnUppruna"));
    EXPECT_EQ(server.requestLines({877, 501, 541, 502, 537}),
              (QStringList{"877\t1\t100220;", kWindowBegin, "541\t0\t2320010;100220;0;0;  ;9999; ;0; ;", kWindowCommit, kWindowList}));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

// A property whose commit the server refuses was not made: the transaction is rolled
// back, the failure is told and the list is not refilled as after a success.
TEST_F(UnitLinkOperationsWindow, APropertyWithoutOriginWhoseCommitFailsIsNotMade)
{
    server.clearRules();
    server.on(502).sql(555);
    for (int c : {501, 503, 802})
        server.on(c).prefix();
    serveOperations();
    fasteignir.clear();
    server.on(114, "5;KORVALL;NYLODTAKKI;L;0;").result(1);
    server.on(877, "100220;").reply({"2320010"});
    open("0");
    ASSERT_TRUE(button("cmdNyAnUppruna")->isVisible());
    // The answer to a box comes from the box's own loop, as in the program.
    const korvall::test::BoxesInTheirOwnLoop inTheirLoop;
    press(button("cmdNyAnUppruna"));
    EXPECT_EQ(server.requestLines({877, 501, 541, 502, 503, 537}),
              (QStringList{"877\t1\t100220;", kWindowBegin, "541\t0\t2320010;100220;0;0;  ;9999; ;0; ;", kWindowCommit,
                           kWindowRollback}));
    // Told once, in the words that name the property; the window's general words after
    // it would say the same again.
    EXPECT_EQ(boxes->texts(), QStringList{"Tókst ekki að búa til fasteign F2320010  villa 555     "});
    EXPECT_EQ(list("lstvFasteignir")->topLevelItemCount(), 0);
    EXPECT_EQ(gFaerslaOpin, 0);
}

// "Stofna fasteign" on a unit without property: the unit's number becomes a property
// (787, 842, 541 in one transaction), the unit its main unit, and the pending list is
// executed; the origins are current again afterwards.
TEST_F(UnitLinkOperationsWindow, APropertyForAUnitIsMadeAndTheUnitLinkedToIt)
{
    server.on(114, "5;KORVALL;FASTEIGNURFNUM;L;0;").result(1);
    server.on(520, "100220;").reply({"5;;W;5;0;"});
    server.on(727).prefix();
    server.on(728).prefix();
    serveOperations();
    QStringList before, after;
    for (const eignir::Eign &e : fasteignir)
        before << e.line();
    after = before;
    after << eignir::Eign::of("01030001", "  ", "0", tengja::kLandnr).line();
    server.on(537, "100220;0;100220;").once().reply(before << "&&&&;");
    server.on(537, "100220;0;100220;").reply(after << "&&&&;");
    open();
    QTreeWidget *fra = list("lstvFRA");
    click(fra, row(fra, "01030001"));
    rightClick(fra, row(fra, "01030001"));
    server.clearLog();
    boxes->answer(6);
    child<QMenu>("mnuStofna")->hide();
    child<QAction>("mnuStofnaFast")->trigger();

    EXPECT_EQ(boxes->texts(), QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2320001"});
    EXPECT_EQ(boxes->last().title, "Stofna nýja fasteign");
    EXPECT_EQ(server.requestLines({501, 502, 503, 787, 842, 541, 537, 538, 727}),
              (QStringList{kWindowBegin, "787\t0\t1;8;2320001#;", "842\t0\t01030001;NYF;",
                           "541\t0\t01030001;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;", kWindowCommit, kWindowList,
                           "538\t40\t01030001;", "727\t0\t5;01030001;01030001;1;", "538\t40\t01030001;", kWindowList,
                           kWindowList, "538\t40\t2320001;"}));
    // The origin is current again, with its own units.
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(rows(list("lstvFasteignir")).first(), "F2320001*");
}

// A failed "Stofna fasteign" ends as No does: the origin is current again, so the
// unit's number is never sent as a property by the next execution.
TEST_F(UnitLinkOperationsWindow, AFailedPropertyForAUnitLeavesTheOriginCurrent)
{
    server.on(114, "5;KORVALL;FASTEIGNURFNUM;L;0;").result(1);
    server.on(520, "100220;").reply({"5;;W;5;0;"});
    server.on(727).prefix();
    server.on(728).prefix();
    const struct
    {
        const char *name;
        int refused; // 787, 842 or 541 refused with SQL 244; 0: the user answers No
        QStringList requests;
        QString message;
    } cases[] = {
        {"No", 0, {}, ""},
        // Refused origins are told as a refused registration is.
        {"the upload", 787, {kWindowBegin, "787\t0\t1;8;2320001#;", kWindowRollback},
         "Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. 244"},
        {"842", 842, {kWindowBegin, "787\t0\t1;8;2320001#;", "842\t0\t01030001;NYF;", kWindowRollback},
         "Tókst ekki að skrá uppruna fasteignar, fasteign ekki stofnuð. 244"},
        {"541", 541,
         {kWindowBegin, "787\t0\t1;8;2320001#;", "842\t0\t01030001;NYF;",
          "541\t0\t01030001;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;", kWindowRollback},
         "Tókst ekki að breyta/búa til fasteign 244"},
        // A refused commit made nothing either.
        {"the commit", 502,
         {kWindowBegin, "787\t0\t1;8;2320001#;", "842\t0\t01030001;NYF;",
          "541\t0\t01030001;100220;5000220;2320001;  ;1110;Einbýlishús;0; ;", kWindowCommit, kWindowRollback},
         "Tókst ekki að breyta/búa til fasteign 244"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        if (k.refused == 502) {
            // The commit's refusal answers before the fixture's own rules.
            resetServer();
            server.on(502).prefix().sql(244).once();
            for (int c : {501, 502, 503, 802})
                server.on(c).prefix();
            server.on(114, "5;KORVALL;FASTEIGNURFNUM;L;0;").result(1);
            server.on(520, "100220;").reply({"5;;W;5;0;"});
            server.on(727).prefix();
            server.on(728).prefix();
        }
        // Exactly the requests the case sends, the last refused.
        for (const QString &r : k.requests) {
            const int code = r.section('\t', 0, 0).toInt();
            if (code == 787 || code == 842 || code == 541) {
                if (code == k.refused)
                    server.on(code).prefix().sql(244).once();
                else
                    server.on(code).prefix().once();
            }
        }
        open();
        QTreeWidget *fra = list("lstvFRA");
        click(fra, row(fra, "01030001"));
        rightClick(fra, row(fra, "01030001"));
        server.clearLog();
        boxes->clear();
        boxes->answer(k.refused ? 6 : 7);
        child<QMenu>("mnuStofna")->hide();
        child<QAction>("mnuStofnaFast")->trigger();
        EXPECT_EQ(server.requestLines({501, 502, 503, 787, 842, 541, 537, 538}),
                  QStringList(k.requests) << kWindowList << "538\t40\t2320001;");
        // Told once: the window's box, or the frame's box with the window's words on the
        // status line.
        if (!k.message.isEmpty()) {
            EXPECT_TRUE(boxes->texts().constLast() == k.message || korvall::statusLineText() == k.message)
                << boxes->texts().constLast().toStdString() << " / " << korvall::statusLineText().toStdString();
        }
        EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
        EXPECT_EQ(gFaerslaOpin, 0);

        // The next execution links to the origin.
        click(fra, row(fra, "01030001"));
        press(button("cmdBaetaVid"));
        server.clearLog();
        press(button("cmdFramkvaema"));
        EXPECT_EQ(server.requestLines({727}), QStringList{"727\t0\t5;2320001;01010001;1;01030001;"});
    }
}

// The origins go up (787) before the request that makes or merges from them: refused,
// each caller tells it once in its own words, sends nothing more and leaves the lists
// as they were.
TEST_F(UnitLinkOperationsWindow, ARefusedUploadOfTheOriginsIsToldOnceAndChangesNothing)
{
    const QString gerdFyrir = gerd;
    const QList<eignir::Eign> fasteignirFyrir = fasteignir;
    const QString upload = "787\t0\t1;8;2320001#;";
    const struct
    {
        const char *name;
        std::function<void()> data;    // the parcel's data before the window opens
        std::function<void()> prepare; // the user's selections
        std::function<void()> act;     // the press whose upload is refused
        QStringList requests;
        QStringList boxes;
    } cases[] = {
        {"new from the selected origins", [] {}, [] {},
         [this] { press(button("cmdNyFasteign")); },
         {upload},
         {"Stofna fasteign uppúr eftirfarandi fasteignum F2320001", "Tókst ekki að búa til fasteign 244     "}},
        {"adding another property's main unit merges it", [] {},
         [this] {
             QComboBox *cmb = child<QComboBox>("cmbheiti");
             cmb->setCurrentIndex(0);
             emit cmb->activated(0);
             QTreeWidget *fra = list("lstvFRA");
             click(fra, row(fra, "01020001"));
         },
         [this] {
             boxes->answer(6);
             press(button("cmdBaetaVid"));
         },
         {"787\t0\t1;8;2320002#;"},
         {"Er ætlunin að sameina fasteign F2320002 við F2320001", "Ekki tókst að sameina eignir"}},
        {"merging all of a farm",
         [this] {
             gerd = "J";
             fasteignir[1].merking = "00";
         },
         [] {},
         [this] { press(button("cmdSameinaJ")); },
         {"787\t0\t1;16;2320001#2320003#;"},
         {"Sameina fasteign F2320001\nF2320003\n Við F2320002", "Ekki tókst að sameina eignir"}},
        {"merging the selected",
         [this] {
             fasteignir[1].merking = "00";
             fasteignir << eignir::Eign::of("2320004", "010104", "1", tengja::kLandnr);
         },
         [this] { click(list("lstvFasteignir"), 3, true); },
         [this] { press(button("cmdSameina")); },
         {"787\t0\t1;16;2320001#2320004#;"},
         {"Sameina fasteignir F2320001\nF2320004\n Við F2320002", "Ekki tókst að sameina eignir"}},
        {"new origins", [] {}, [this] { rightClickProperty("F2320003"); },
         [this] {
             WhenModal<frmVeljaUppruna> picker(
                 [](frmVeljaUppruna &p) { QTest::mouseClick(p.cmdAfram(), Qt::LeftButton); });
             pick("mnuuppruni");
         },
         {kWindowBegin, upload, kWindowRollback},
         {"Endurstilla uppruna fyrir F2320003", "Tókst ekki að skrá uppruna fasteignar. 244     "}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        resetServer();
        gerd = gerdFyrir;
        fasteignir = fasteignirFyrir;
        k.data();
        server.on(787).prefix().sql(244);
        for (int c : {501, 502, 503, 802, 886, 842, 446, 199})
            server.on(c).prefix();
        // The origins offered for F2320003, F2320001 ticked.
        server.on(888, "2320003;100220;").reply({[] {
            eignir::Eign e = eignir::Eign::of("2320001", "010101");
            e.heinum = "1";
            return e.line();
        }()});
        open();
        k.prepare();
        const QStringList fyrir[] = {rows(list("lstvFasteignir")), rows(list("lstvTIL")), rows(list("lstvFRA"))};
        server.clearLog();
        boxes->clear();
        k.act();
        EXPECT_EQ(server.requestLines({501, 502, 503, 787, 886, 842, 446, 199, 537, 538, 726}), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        EXPECT_EQ(korvall::statusLineText(), "Tókst ekki að uppfæra færslu, sqlvilla: 244 (beiðni 787)");
        EXPECT_EQ(rows(list("lstvFasteignir")), fyrir[0]);
        EXPECT_EQ(rows(list("lstvTIL")), fyrir[1]);
        EXPECT_EQ(rows(list("lstvFRA")), fyrir[2]);
        EXPECT_FALSE(button("cmdTengjaMarga")->isVisible());
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// The property the window shows as current is the one the property dialog opens for,
// also when the user's last ctrl click took the focused row out of the selection.
TEST_F(UnitLinkOperationsWindow, ThePropertyDialogIsForThePropertyTheWindowShows)
{
    open();
    QTreeWidget *t = list("lstvFasteignir");
    click(t, 2);
    click(t, 0, true);
    click(t, 1, true);
    click(t, 1, true);
    EXPECT_EQ(rows(t), (QStringList{"F2320001*", "F2320002", "F2320003*"}));
    EXPECT_EQ(child<QLabel>("lbmatseining")->text(), "Fasteign: F2320003  010103  Sandvík 3");
    QString opened;
    WhenModal<frmNyFasteign> dialog([&opened](frmNyFasteign &d) {
        opened = d.lbluppruni()->text();
        d.reject();
    });
    server.clearLog();
    press(button("cmdBreyta"));
    EXPECT_EQ(dialog.shown(), 1);
    EXPECT_EQ(opened, "F2320003");
    EXPECT_EQ(server.requestLines({537, 538, 541}), QStringList{kWindowList});
}

} // namespace
