// Executing the move window's pending list: taking the target in, one request per
// pending item by its colour, failures, the property check and the group log.
#include "movefixture.h"

#include "faerslur.h"
#include "frmfluttmats.h"
#include "hubstandin.h"
#include "sharedstate.h"
#include "statusline.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

using namespace flytja;

namespace {

const QList<int> kKodar{520, 740, 107, 741, 884, 707, 629};

class MoveExecution : public MoveTest
{
};

TEST_F(MoveExecution, ATargetHeldByTheUserIsNotTakenAgain)
{
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    c<QCheckBox>("chkHeiti")->setChecked(true);
    gFjoldiMhl = 4;
    server.clearLog();
    press("cmdFramkvaema");
    EXPECT_EQ(sent(kKodar), (QStringList{"520\t1\t310200;", "707\t0\t310100;310200;01;03;5;  ;  ;1;0;"}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(korvall::statusLineText(), "Matshluti fluttur");
    EXPECT_EQ(gFjoldiMhl, 0);
}

TEST_F(MoveExecution, AFreeTargetIsTakenInWithItsLinkedParcel)
{
    // Released by the user after it was chosen: nobody holds it at the execution.
    server.on(520, kTil + ";").once().reply({"5;;W;5;0;"});
    server.on(520, kTil + ";").sql(100);
    server.on(740, kTil + ";").reply({"310206;0;0;;0;;"});
    server.on(107).prefix().result(0);
    server.on(741).prefix().result(0);
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    server.clearLog();
    boxes->answer(1); // the linked parcel taken along
    press("cmdFramkvaema");
    EXPECT_EQ(sent(kKodar), (QStringList{"520\t1\t310200;", "740\t0\t310200;", "107\t0\t5;310200;",
                                         "107\t0\t5;310206;", "741\t0\t310200;310206;5;3100;",
                                         "707\t0\t310100;310200;01;03;5;  ;  ;0;0;"}));
}

// The window ties the target's linked parcel into the case of its own parcel, read as
// it opens: the hub's, when the hub holds the parcel under a case, else the one the
// parcel's state record names (311), whatever case another road made current before or
// after. When that cannot be read, or names no case (0), the window names its parcel,
// once, and takes and links nothing: no link goes under case 0 or another parcel's. A
// hub that holds another parcel under its case lends it none.
TEST_F(MoveExecution, ALinkedParcelGoesUnderItsOwnParcelsCaseOrNotAtAll)
{
    struct HubWithCase : korvall::test::HubStandIn
    {
        bool vinnuhamur() const override { return true; }
        int malsnr() const override { return mal; }
        int mal = 0;
    };
    const struct
    {
        const char *name;
        int hub;      // the case of a hub holding L310100 in working mode; -1 no hub
        int current;  // gMalsnr as the window opens
        int record;   // the case the state record names
        int sql;      // of the state record
        int result;
        QStringList sent; // 311, 107 and 741
    } cases[] = {
        {"another parcel's case current", -1, 4822, 3201, 0, 0,
         {"311\t40\t310100;", "107\t0\t5;310200;", "107\t0\t5;310206;", "741\t0\t310200;310206;5;3201;"}},
        {"no case current", -1, 0, 3201, 0, 0,
         {"311\t40\t310100;", "107\t0\t5;310200;", "107\t0\t5;310206;", "741\t0\t310200;310206;5;3201;"}},
        {"the hub's case", 4711, 4822, 3201, 0, 0,
         {"107\t0\t5;310200;", "107\t0\t5;310206;", "741\t0\t310200;310206;5;4711;"}},
        {"a hub without a case", 0, 4822, 3201, 0, 0,
         {"311\t40\t310100;", "107\t0\t5;310200;", "107\t0\t5;310206;", "741\t0\t310200;310206;5;3201;"}},
        {"a hub holding another parcel under its case", -2, 4822, 3201, 0, 0,
         {"311\t40\t310100;", "107\t0\t5;310200;", "107\t0\t5;310206;", "741\t0\t310200;310206;5;3201;"}},
        {"the state record names case 0", -1, 4822, 0, 0, 0, {"311\t40\t310100;"}},
        {"the state record names case 0, a hub on another parcel", -2, 4822, 0, 0, 0, {"311\t40\t310100;"}},
        {"the case read refused by SQL 239", -1, 4822, 3201, 239, 0, {"311\t40\t310100;"}},
        {"the case read refused by SQL -1", -1, 0, 3201, -1, 0, {"311\t40\t310100;"}},
        {"the case read refused in the result field", -1, 4822, 3201, 0, 5, {"311\t40\t310100;"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        server.clearRules();
        malsnr = c.record;
        HubWithCase hub;
        // -2: a hub that holds another parcel, L310300, under its own case.
        hub.txtPLandnr()->setProperty("tag", c.hub == -2 ? QStringLiteral("310300") : kFra);
        hub.mal = c.hub == -2 ? 4711 : c.hub;
        auto &wl = korvall::worklists::doors();
        const auto savedHub = wl.frmVMhl;
        if (c.hub >= 0 || c.hub == -2)
            wl.frmVMhl = [&hub]() -> korvall::worklists::HubWindow * { return &hub; };
        if (c.sql != 0)
            server.on(311, kFra + ";").sql(c.sql);
        else if (c.result != 0)
            server.on(311, kFra + ";").result(c.result);
        // Released by the user after it was chosen: nobody holds it at the execution.
        server.on(520, kTil + ";").once().reply({"5;;W;5;0;"});
        server.on(520, kTil + ";").sql(100);
        server.on(740, kTil + ";").reply({"310206;0;0;;0;;"});
        server.on(107).prefix().result(0);
        server.on(741).prefix().result(0);
        korvall::test::setShared(gMalsnr, c.current);
        serve();
        server.clearLog();
        window = std::make_unique<frmfluttmats>();
        window->Landnr = kFra;
        gOpidForm = window.get();
        window->show();
        QApplication::processEvents();
        // Another road makes another case current while the window is open.
        korvall::test::setShared(gMalsnr, 4822);
        typeTarget("310200");
        ASSERT_NO_FATAL_FAILURE(moveOne("01"));
        boxes->clear();
        boxes->answer(1); // the linked parcel taken along
        press("cmdFramkvaema");
        QCoreApplication::processEvents();
        EXPECT_EQ(sent({311, 107, 741}), c.sent);
        if (c.sent.size() == 1) {
            EXPECT_TRUE(sent({707}).isEmpty());
            // Told once, naming the parcel: no bare box of the read's code before it.
            QStringList told = boxes->texts();
            told.removeAll(boxes->shown().value(0).text); // the linked parcel's question
            EXPECT_EQ(told, QStringList{QStringLiteral(
                                "Ekki fannst málsnúmer landeignar L310100. Ekkert var sent sem skráist á málið.")})
                << boxes->texts().join(" | ").toStdString();
        }
        window.reset();
        gOpidForm = nullptr;
        wl.frmVMhl = savedHub;
    }
}

TEST_F(MoveExecution, ATargetHeldByAnotherUserStopsEverything)
{
    server.on(520, kTil + ";").once().reply({"5;;W;5;0;"});
    server.on(520, kTil + ";").reply({"7;;W;7;0;"});
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    server.clearLog();
    boxes->clear();
    press("cmdFramkvaema");
    EXPECT_EQ(sent(kKodar), QStringList{"520\t1\t310200;"});
    EXPECT_EQ(boxes->texts(), QStringList{"Vinsamlegast athugið að landeign er þegar í vinnugrunni.\nJón Jónsson(7) "
                                          "hefur landeignina í vinnugrunni. Flutningur verður ekki framkvæmdur"});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MoveExecution, AFailureStopsAndASecondPressSendsOnlyWhatIsLeft)
{
    server.on(707, "310100;310200;02;04;5;  ;  ;0;0;").once().result(3).reply({"Mhl 02 er læstur"});
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    ASSERT_NO_FATAL_FAILURE(moveOne("02"));
    ASSERT_NO_FATAL_FAILURE(moveOne("05"));
    server.clearLog();
    boxes->clear();
    press("cmdFramkvaema");
    EXPECT_EQ(sent({707}), (QStringList{"707\t0\t310100;310200;01;03;5;  ;  ;0;0;",
                                        "707\t0\t310100;310200;02;04;5;  ;  ;0;0;"}));
    EXPECT_EQ(boxes->texts(), QStringList{"Villa: Mhl 02 er læstur"});
    EXPECT_EQ(korvall::statusLineText(), "Villa: Mhl 02 er læstur");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02", "03<01 b", "04<02 g", "05<05 g"}));

    server.clearLog();
    press("cmdFramkvaema");
    EXPECT_EQ(sent({707}), (QStringList{"707\t0\t310100;310200;02;04;5;  ;  ;0;0;",
                                        "707\t0\t310100;310200;05;05;5;  ;  ;0;0;"}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(MoveExecution, PartsSharingPropertiesMoveTogether)
{
    // 01 and 02 share a property.
    server.on(884, "310100;01;").reply({"02;", "&&&"});
    server.on(884, "310100;02;").reply({"01;", "&&&"});
    open();
    typeTarget("310200");
    c<QCheckBox>("chkfasteign")->click();
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    EXPECT_EQ(boxes->texts(), QStringList{"Flytja verður einnig mhl 02\r\n"});
    EXPECT_EQ(boxes->last().title, "Flytja fasteign");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());

    boxes->clear();
    ASSERT_NO_FATAL_FAILURE(moveOne("02"));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());
    server.clearLog();
    press("cmdFramkvaema");
    // Every pending part is checked once, before the first move goes.
    EXPECT_EQ(sent({884, 707}),
              (QStringList{"884\t0\t310100;01;", "884\t0\t310100;02;", "707\t0\t310100;310200;01;03;5;  ;  ;0;1;",
                           "707\t0\t310100;310200;02;04;5;  ;  ;0;1;"}));
}

TEST_F(MoveExecution, APropertyWarningAtTheStartSendsNothing)
{
    // When the box is ticked the part shares nothing; by the execution it does.
    server.on(884, "310100;01;").once().reply({"&&&"});
    server.on(884, "310100;01;").reply({"02;", "&&&"});
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    c<QCheckBox>("chkfasteign")->click();
    EXPECT_EQ(boxes->count(), 0);
    server.clearLog();
    press("cmdFramkvaema");
    EXPECT_EQ(sent({884, 707}), QStringList{"884\t0\t310100;01;"});
    EXPECT_EQ(boxes->texts(), QStringList{"Flytja verður einnig mhl 02\r\n"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    // Cleared: "Framkvæma" again.
    c<QCheckBox>("chkfasteign")->click();
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());
}

TEST_F(MoveExecution, PendingItemsOfBothColoursGoEachByItsOwnRequest)
{
    open();
    // A renumbering (green) in move mode, then a merge (grey) after the switch.
    ASSERT_NO_FATAL_FAILURE(moveOne("02"));
    c<QCheckBox>("chkSameina")->click();
    ASSERT_TRUE(c<QCheckBox>("chkSameina")->isChecked());
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "05"));
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "01"));
    press("cmdBaetaVid");
    press("cmdStadfesta_1");
    server.clearLog();
    press("cmdStadfesta_0");
    // The merge runs at once, and with it the pending renumbering, as a move.
    EXPECT_EQ(sent(kKodar), (QStringList{"520\t1\t310100;", "629\t0\t310100;310100;05;01;5;;  ;",
                                         "707\t0\t310100;310100;02;06;5;  ;  ;0;0;"}));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(MoveExecution, TheGroupLogsUndoReloadsTheLists)
{
    for (const bool undone : {true, false}) {
        SCOPED_TRACE(undone ? "undone" : "left");
        window.reset();
        hopurKoll.clear();
        hopurAfturkallar = undone;
        open();
        typeTarget("310200");
        server.clearLog();
        press("cmdAdur");
        EXPECT_EQ(hopurHamur, 1);
        EXPECT_EQ(hopurKoll, QStringList{"310100;1; fill"});
        EXPECT_EQ(sent({660, 706, 720}),
                  undone ? (QStringList{"660\t40\t1;310100;", "660\t40\t1;310200;"}) : QStringList());
        // The reload keeps the target.
        EXPECT_EQ(c<QLineEdit>("tilLandnr")->property("tag").toString(), kTil);
    }
}

} // namespace

// The execution is whole or stops: every pending item's request is checked before the
// first request goes (a refused comment on the second item sends nothing at all), and
// a failure at any request (the take of the target or of its linked parcel, the link
// into the case, a move) sends nothing after it, with one message, the window open.
// There is no transaction: what went before the failure stays done.
// A refused take or move stops the execution; a refused link into the case is told,
// named with its parcel, and the moves go on.
TEST_F(MoveExecution, TheExecutionStopsAtAFailureButNotAtALink)
{
    const QStringList all{"520\t1\t310200;",
                          "740\t0\t310200;",
                          "107\t0\t5;310200;",
                          "107\t0\t5;310206;",
                          "741\t0\t310200;310206;5;3100;",
                          "707\t0\t310100;310200;01;03;5;  ;  ;0;0;",
                          "707\t0\t310100;310200;02;04;5;  ;  ;0;0;"};
    const struct
    {
        const char *name;
        QString comment; // of the second item
        int failing;     // the request position (in all) the server refuses; -1 none
        int sent;        // how many of all go out
        QString box;     // the one message after the linked parcel's question; empty: any one
        bool goesOn = false; // the moves are carried out and the window closes
    } cases[] = {
        {"a refused comment", "Łódź", -1, 0,
         "Reitur „Athugasemd / Lýsing“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána"},
        {"the target's take", "  ", 2, 3, "Villa: flytja í vinnugrunn"},
        {"the linked parcel's take", "  ", 3, 4, "Villa: flytja í vinnugrunn"},
        {"the link into the case", "  ", 4, 7, "", true},
        {"the first move", "  ", 5, 6, "Villa: Mhl 01 er læstur"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        if (k.failing >= 0) {
            const QString line = all.at(k.failing);
            server.on(line.section('\t', 0, 0).toInt(), line.section('\t', 2)).result(5).reply({"Mhl 01 er læstur"});
        }
        server.on(520, kTil + ";").once().reply({"5;;W;5;0;"});
        server.on(520, kTil + ";").sql(100);
        server.on(740, kTil + ";").reply({"310206;0;0;;0;;"});
        server.on(107).prefix().result(0);
        server.on(741).prefix().result(0);
        open();
        typeTarget("310200");
        ASSERT_NO_FATAL_FAILURE(moveOne("01"));
        c<QTextEdit>("txtAthugasemd")->setPlainText(k.comment);
        ASSERT_NO_FATAL_FAILURE(moveOne("02"));
        server.clearLog();
        boxes->clear();
        if (k.failing >= 0)
            boxes->answer(1); // the linked parcel taken along
        press("cmdFramkvaema");
        EXPECT_EQ(sent(kKodar), all.mid(0, k.sent));
        QStringList told = boxes->texts();
        if (k.failing >= 0 && !told.isEmpty())
            told.removeFirst(); // the question of the linked parcel
        EXPECT_EQ(told.size(), 1) << told.join('\n').toStdString();
        if (!k.box.isEmpty() && !told.isEmpty()) {
            EXPECT_EQ(told.first(), k.box);
        }
        EXPECT_EQ(window->isVisible(), !k.goesOn);
        EXPECT_EQ(window->result() == QDialog::Accepted, k.goesOn);
        if (k.goesOn) {
            const QString line = korvall::statusLineText();
            EXPECT_TRUE(line.contains(QStringLiteral("ekki tengt máli: 310206: ")) && line.contains("(beiðni 741)"))
                << line.toStdString();
        }
        window.reset();
    }
}
