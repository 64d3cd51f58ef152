// The move window's detail panel and pending list: new numbers, the fee decision,
// duplicates, renumbering and taking back, refusals of dimmed parts, the merge overview
// and the label edits of the pending list.
#include "flutningur.h"
#include "movefixture.h"

#include "keyeditems.h"
#include "typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace flytja;

namespace {

class PendingMove : public MoveTest
{
};

TEST_F(PendingMove, AMoveToAnotherParcelWaitsGreenWithItsFeeDecision)
{
    open();
    typeTarget("310200");
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "01"));
    press("cmdBaetaVid");
    // No decision stored (390 finds none): the user must take one.
    EXPECT_EQ(sent({390}), QStringList{"390\t0\t310100;01;"});
    EXPECT_EQ(c<QLineEdit>("txtMhl")->text(), "03");
    EXPECT_EQ(c<QLabel>("lblMhlfra")->text(), "Matshlutanúmer var: 01");
    EXPECT_FALSE(c<QWidget>("pnlFlutningur")->isEnabled());
    EXPECT_TRUE(c<QGroupBox>("frGjaldtaka")->isEnabled());
    EXPECT_EQ(button("cmdStadfesta_0")->text(), "Áfram");
    press("cmdStadfesta_0");
    EXPECT_EQ(boxes->texts(), QStringList{"Það á eftir að taka afstöðu til gjaldtöku"});
    EXPECT_EQ(sent({389}), QStringList());

    c<QRadioButton>("opGjald_0")->setChecked(true);
    press("cmdStadfesta_0");
    EXPECT_EQ(sent({389}), QStringList{"389\t0\t310100;01;J;5; ;"});
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02", "03<01 g"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"02", "03 d", "05"}));
    EXPECT_TRUE(c<QWidget>("pnlFlutningur")->isEnabled());
    EXPECT_TRUE(button("cmdFramkvaema")->isEnabled());

    // A number already on the target: refused before the decision is written; the
    // panel stays.
    server.clearLog();
    boxes->clear();
    ASSERT_NO_FATAL_FAILURE(moveOne("02", "03"));
    EXPECT_EQ(sent({389}), QStringList());
    EXPECT_EQ(boxes->texts(),
              QStringList{"Mhl númer 03 er til fyrir á landeign nr:L310200 vinsamlegast leiðréttið"});
    EXPECT_FALSE(c<QWidget>("pnlFlutningur")->isEnabled());
    press("Command2");
    EXPECT_TRUE(c<QWidget>("pnlFlutningur")->isEnabled());
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"02", "03 d", "05"}));

    // Taken back: off the target, back in the source without its method.
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "03"));
    press("cmdTakaAf");
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"02", "03 d", "05", "01"}));
    EXPECT_EQ(list("lstvFRA")->topLevelItem(3)->text(4), "");
}

// A fee decision the server refuses is told once, and the move waits all the same: the
// part leaves the source for the pending list and the panel closes.
TEST_F(PendingMove, ARefusedFeeDecisionIsToldAndTheMoveWaitsAllTheSame)
{
    server.on(389).result(7);
    open();
    typeTarget("310200");
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    EXPECT_EQ(sent({389}), QStringList{"389\t0\t310100;01;J;5; ;"});
    EXPECT_EQ(boxes->texts(), QStringList{"Villa 7 ekki tókst að skrá gjaldtöku"});
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02", "03<01 g"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"02", "03 d", "05"}));
    EXPECT_TRUE(c<QWidget>("pnlFlutningur")->isEnabled());
}

TEST_F(PendingMove, TheNewNumberFollowsTheHighestTextOfTheTarget)
{
    const struct
    {
        QStringList texts;
        QString next;
    } cases[] = {
        {{}, "01"},
        {{"01", "09"}, "10"},
        {{"99"}, "100"},
        // Text order: "9" stands above "10".
        {{"02", "10", "9"}, "10"},
    };
    for (const auto &tc : cases)
        EXPECT_EQ(korvall::groups::nyttMhlNumer(tc.texts), tc.next) << tc.texts.join(',').toStdString();

    // An empty target, through the window.
    tilHlutar.clear();
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "01"));
    press("cmdBaetaVid");
    EXPECT_EQ(c<QLineEdit>("txtMhl")->text(), "01");
}

TEST_F(PendingMove, TheStoredFeeDecisionIsShown)
{
    struct Case
    {
        const char *name;
        int result;         // of 390
        QString line;       // its reply
        bool ja, nei;       // the options then
        bool frameEnabled;  // the frame's state then
        bool doneShown;     // "Gjaldtaka þegar framkv."
        QString title;      // the frame's caption
        QStringList sent389;
    };
    const QList<Case> cases{
        {"carried out", 0, "J;J;;7;", true, false, false, true, "", {}},
        {"not carried out", 0, "N;N;;7;", false, true, true, false, "Gjaldtaka skráð af notanda (7)",
         {"389\t0\t310100;01;N;5; ;"}},
        // Nothing changes: the label stands as designed.
        {"lookup failed", 5, "", false, false, false, true, "", {}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        window.reset();
        server.clearRules();
        server.on(390, "310100;01;").result(tc.result).reply({tc.line});
        open();
        typeTarget("310200");
        ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "01"));
        press("cmdBaetaVid");
        EXPECT_EQ(c<QRadioButton>("opGjald_0")->isChecked(), tc.ja);
        EXPECT_EQ(c<QRadioButton>("opGjald_1")->isChecked(), tc.nei);
        EXPECT_EQ(c<QGroupBox>("frGjaldtaka")->isEnabled(), tc.frameEnabled);
        EXPECT_EQ(c<QLabel>("lblgjald")->isVisibleTo(window.get()), tc.doneShown);
        EXPECT_EQ(c<QGroupBox>("frGjaldtaka")->title(), tc.title);
        server.clearLog();
        press("cmdStadfesta_0");
        EXPECT_EQ(sent({389}), tc.sent389);
        EXPECT_EQ(rows(list("lstvTIL")).last(), "03<01 g");
    }
}

TEST_F(PendingMove, RenumberingWithinTheParcelReplacesThePartsItemAndIsTakenBackInPlace)
{
    open();
    ASSERT_NO_FATAL_FAILURE(moveOne("02"));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "03", "05", "06<02 g"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"01", "03 d", "05"}));
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "06"));
    press("cmdTakaAf");
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "03", "05", "02 b"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"01", "03 d", "05", "02"}));
    // A black item is no pending change.
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "02"));
    EXPECT_FALSE(button("cmdTakaAf")->isEnabled());
}

TEST_F(PendingMove, APartThatCameByAMoveIsRefused)
{
    struct Case
    {
        const char *name;
        bool merge;
        QString fra, til; // selected parts ("" none)
        QString box;
    };
    const QString box = "Var áður mhl 04 á landeign:310200\nVerður að taka aftur eða klára síðasta flutning fyrst!";
    const QList<Case> cases{
        {"moved", false, "03", "", box},
        {"merged into another part", true, "03", "01", box},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        window.reset();
        open();
        boxes->clear();
        if (tc.merge)
            c<QCheckBox>("chkSameina")->click();
        ASSERT_NO_FATAL_FAILURE(select("lstvFRA", tc.fra));
        if (!tc.til.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(select("lstvTIL", tc.til));
        }
        press("cmdBaetaVid");
        ASSERT_GE(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, tc.box);
        EXPECT_EQ(boxes->last().title, "Athugasemd");
        EXPECT_TRUE(c<QWidget>("pnlFlutningur")->isEnabled());
        EXPECT_EQ(sent({390, 725}), QStringList());
    }
}

TEST_F(PendingMove, AMergeShowsItsOverviewFirst)
{
    open();
    c<QCheckBox>("chkSameina")->click();
    // Into itself: nothing.
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "01"));
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "01"));
    press("cmdBaetaVid");
    EXPECT_TRUE(c<QWidget>("pnlFlutningur")->isEnabled());

    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "02"));
    press("cmdBaetaVid");
    // Methods 1 and 0: said, and on.
    EXPECT_EQ(boxes->texts(), QStringList{"Athugið að þar sem skráningaraðferð er ekki sú sama á mhl 02 og mhl 01 "
                                          "verða einungis matseiningar sameinaðar"});
    EXPECT_EQ(c<QLabel>("lblMhlfra")->text(), "Sameina matshluta 02 við matshluta 01");
    EXPECT_FALSE(button("cmdStadfesta_0")->isVisibleTo(window.get()));
    EXPECT_TRUE(c<QLabel>("lblAth")->isVisibleTo(window.get()));
    c<QCheckBox>("chkRod")->setChecked(true);
    press("cmdStadfesta_1");
    EXPECT_EQ(sent({725}), QStringList{"725\t0\t310100;02;01;1;"});
    EXPECT_TRUE(c<QWidget>("pnlListi")->isVisibleTo(window.get()));
    EXPECT_EQ(list("lstvEiningar")->topLevelItemCount(), 1);
    EXPECT_EQ(button("cmdStadfesta_0")->text(), "Framkvæma");

    // A failing overview: said; "Framkvæma" is shown all the same.
    window.reset();
    server.clearRules();
    server.on(725).prefix().result(5);
    open();
    boxes->clear();
    c<QCheckBox>("chkSameina")->click();
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "05"));
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "01"));
    press("cmdBaetaVid");
    press("cmdStadfesta_1");
    EXPECT_EQ(boxes->texts(), QStringList{"Villa: 5, sækja breytingar"});
    EXPECT_FALSE(c<QWidget>("pnlListi")->isVisibleTo(window.get()));
    EXPECT_TRUE(button("cmdStadfesta_0")->isVisibleTo(window.get()));

    // One the database refuses names its SQL code as one, never as the server's answer.
    window.reset();
    server.clearRules();
    server.on(725).prefix().sql(-1);
    open();
    boxes->clear();
    QTest::mouseClick(c<QCheckBox>("chkSameina"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "05"));
    ASSERT_NO_FATAL_FAILURE(select("lstvTIL", "01"));
    press("cmdBaetaVid");
    press("cmdStadfesta_1");
    // The frame's own word of the code, then the window's.
    EXPECT_EQ(boxes->texts(), (QStringList{"sqlvilla -1", "Villa: sqlvilla -1, sækja breytingar"}));
}

TEST_F(PendingMove, OnlyAGreenItemsNumberIsEditedAndOnlyToAFreeNumberOfLettersAndDigits)
{
    open();
    typeTarget("310200");
    ASSERT_NO_FATAL_FAILURE(moveOne("01"));
    QTreeWidget *til = list("lstvTIL");
    struct Case
    {
        QString typed;
        QString after;
        int boxes;
    };
    const QList<Case> cases{
        {"01", "03", 1}, // on the target
        {"03", "03", 1}, // its own number
        {"7;", "7", 0},  // ";" is not taken
        {"A8", "A8", 0},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.typed.toStdString());
        boxes->clear();
        QTreeWidgetItem *item = til->topLevelItem(2);
        til->setCurrentItem(item);
        til->editItem(item, 0);
        auto *ritill = til->findChild<QLineEdit *>("lstvTIL_ritill");
        ASSERT_NE(ritill, nullptr);
        ritill->selectAll();
        korvall::test::typeText(ritill, tc.typed);
        QTest::keyClick(ritill, Qt::Key_Return);
        // The commit, then a refusal's box.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(item->text(0), tc.after);
        EXPECT_EQ(boxes->count(), tc.boxes);
    }
    // A loaded part is not edited.
    EXPECT_FALSE(til->topLevelItem(0)->flags() & Qt::ItemIsEditable);
    // Nor does the new-number field take a ";".
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", "02"));
    press("cmdBaetaVid");
    auto *txt = c<QLineEdit>("txtMhl");
    txt->selectAll();
    korvall::test::typeText(txt, "4;");
    EXPECT_EQ(txt->text(), "4");
}

} // namespace
