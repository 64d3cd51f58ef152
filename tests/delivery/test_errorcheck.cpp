// The error check of a parcel before its confirmation, run through its door as the
// link-record window runs it: the findings and the comparison in the error list, and
// the confirmation each road through the server's answers leaves offered.
#include "errorcheckfixture.h"

#include "frmflokkar.h"
#include "frmvilla.h"
#include "messages.h"
#include "statusline.h"
#include "whenmodal.h"

#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace delivery_test;
using korvall::test::WhenModal;

namespace {

// Runs the check through its door against scripted answers and reads the result from the error
// list window. A test sets the server's rules, arms the picker with velja if the check may ask for
// a category, calls keyra, and then compares the requests sent, the list's lines and the state of
// the confirmation buttons.
class ErrorCheck : public DeliveryTest
{
protected:
    void keyra() { korvall::delivery::doors().KeyraVilluleit(delivery_test::kLandnr, kBirtLandnr); }

    // The picker, when it shows, takes the node whose text begins with pick; kEsc:
    // the user presses Esc (a picker that stays open then takes the first category).
    static constexpr const char *kEsc = "<Esc>";
    // Call this before keyra and keep the result until keyra has returned: the picker is modal, so
    // only a handler already in place can answer it. The text is captured by copy because the
    // handler runs after velja has returned.
    static std::unique_ptr<WhenModal<frmFlokkar>> velja(const QString &pick)
    {
        return std::make_unique<WhenModal<frmFlokkar>>([pick](frmFlokkar &p) {
            if (pick == QLatin1String(kEsc)) {
                QTest::keyClick(p.Flokkview(), Qt::Key_Escape);
                // If Esc closed the picker there is nothing left to do. Otherwise a category is
                // chosen so that the modal window ends; the case then fails on its extra requests
                // instead of hanging.
                if (!p.isVisible())
                    return;
                // The categories are children of the top-level nodes, so the first one is child 0
                // of node 0.
                p.Flokkview()->setCurrentItem(p.Flokkview()->topLevelItem(0)->child(0));
                p.Flokkview()->currentItem()->setSelected(true);
                p.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
                return;
            }
            // The search goes on after a match, so if several nodes begin with the text the last
            // one becomes current. A three-letter code such as "MAT" is enough to find its node.
            for (QTreeWidgetItemIterator it(p.Flokkview()); *it; ++it)
                if ((*it)->text(0).startsWith(pick)) {
                    p.Flokkview()->setCurrentItem(*it);
                    (*it)->setSelected(true);
                }
            p.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        });
    }
};

// What is expected of buttons 2 and 5 after the check. {true, false, true, true} means that button
// 2 shows but is disabled, while button 5 shows and can be pressed.
struct HnappaStada
{
    bool synilegur2, virkur2, synilegur5, virkur5;
};

TEST_F(ErrorCheck, EachRoadLeavesItsConfirmationOffered)
{
    // Building blocks for the cases. A V line in the reply to 292 is an error, an A line is not.
    // For 640, a reply line is a difference and sql=100 means none. For 841, 0 lets the check go
    // on and 1 stops it.
    const QString villulina = QStringLiteral("when 292\n reply V;Vantar stærð;\n");
    const QString anVillu = QStringLiteral("when 292\n reply A;Allt í lagi;\n");
    const QString breytt = QStringLiteral("when 640\n reply 1;1;Matshluti 01 breyttur;\n");
    const QString obreytt = QStringLiteral("when 640\n status sql=100\n");
    const QString opid = QStringLiteral("when 841\n reply 0;\n");
    // Gives each category its own reply line: the entries a and b become "when 752", " reply a"
    // and " reply b".
    const QString flokkar = QStringLiteral("when 752\n") + QStringLiteral(" reply ") + flokkalinur().join(QStringLiteral("\n reply ")) + QLatin1Char('\n');
    const struct
    {
        const char *name;
        QString rules;
        QString pick;         // the picker's choice; empty: it must not show
        // The order is part of the check. 118 is asked only when there is a difference and no
        // error, 841 comes before the categories are fetched, and 611 follows the choice. Where
        // the check stops early, as when it is closed, refused or left without a category, the
        // closing 721 is absent.
        QList<int> codes;     // the requests, in order
        // With MAT, button 2 is the one offered; with SAF and ESK it is button 5, and a 117 is
        // sent first. An error line, a failed 118 or a pending action disables button 2 and leaves
        // button 5 hidden.
        HnappaStada stada;
        QString status;       // the status line at the end
    } cases[] = {
        {"an error line blocks both whatever changed", villulina + breytt, {}, {292, 640, 721}, {true, false, false, false}, {}},
        {"no part changed: the register, classified", anVillu + obreytt + opid + flokkar, QStringLiteral("MAT"),
         {292, 640, 841, 311, 752, 611, 721}, {true, true, false, false}, {}},
        {"changed and in the land book (9999): the commissioner, recorded", anVillu + breytt + QStringLiteral("when 118\n status sql=9999\n"),
         {}, {292, 640, 118, 117, 721}, {true, false, true, true}, {}},
        {"changed, not in the land book: the register", anVillu + breytt + QStringLiteral("when 118\n") + opid + flokkar,
         QStringLiteral("SAF"), {292, 640, 118, 841, 311, 752, 611, 117, 721}, {true, false, true, true}, {}},
        {"the land-book check failing offers nothing", anVillu + breytt + QStringLiteral("when 118\n status result=5\n"), {},
         {292, 640, 118, 721}, {true, false, false, false}, {}},
        {"confirmations closed (841)", anVillu + obreytt + QStringLiteral("when 841\n reply 1;\n"), {}, {292, 640, 841},
         {true, false, false, false}, QStringLiteral("Lokað er fyrir staðfestingar sem stendur")},
        {"ESK goes to the commissioner", anVillu + obreytt + opid + flokkar, QStringLiteral("ESK"),
         {292, 640, 841, 311, 752, 611, 117, 721}, {true, false, true, true}, {}},
        {"117 failing shows the error log and offers nothing",
         anVillu + breytt + QStringLiteral("when 118\n status sql=9999\nwhen 117\n status result=1\nwhen 738\n reply 1;-243;Læst;\n"), {},
         {292, 640, 118, 117, 738, 721}, {true, false, true, false},
         // The line keeps the refusal's cause while the box shows the server's log of it.
         QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 117)")},
        {"pending actions of the group (721) block both", anVillu + obreytt + opid + flokkar + QStringLiteral("when 721\n reply Skipting;01;\n"),
         QStringLiteral("MAT"), {292, 640, 841, 311, 752, 611, 721}, {true, false, false, false}, {}},
        // The classification refused: the check stops there, nothing recorded (117) and no
        // route offered, the refusal's cause left on the line.
        {"the classification refused (result 5)", anVillu + breytt + QStringLiteral("when 118\nwhen 611\n status result=5\n") + opid + flokkar,
         QStringLiteral("SAF"), {292, 640, 118, 841, 311, 752, 611}, {true, false, false, false},
         QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 5")},
        {"the classification refused (SQL code)", anVillu + breytt + QStringLiteral("when 118\nwhen 611\n status sql=-1\n") + opid + flokkar,
         QStringLiteral("SAF"), {292, 640, 118, 841, 311, 752, 611}, {true, false, false, false},
         QStringLiteral("Tókst ekki að uppfæra færslu, sql-villa -1")},
        {"Esc in the picker: no classification, no route", anVillu + obreytt + opid + flokkar, QString::fromLatin1(kEsc),
         {292, 640, 841, 311, 752}, {true, false, false, false}, QStringLiteral("Vantar flokkun á afhendingu")},
        {"no category to offer: no route, no picker", anVillu + obreytt + opid + QStringLiteral("when 752\n"), {},
         {292, 640, 841, 311, 752}, {true, false, false, false}, QStringLiteral("Vantar flokkun á afhendingu")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rules are cleared for each case because an earlier answer would otherwise still match.
        // In the text loaded next the case's own rules stand before the plain answers, so a
        // refused 117 or 611 takes precedence over the default result=0.
        server.clearRules();
        // Recording the check, the classification and the pending actions answer plainly unless a case says otherwise.
        ASSERT_TRUE(server.rules(c.rules + QStringLiteral("when 117\n status result=0\nwhen 721\n status result=0\nwhen 611\n status result=0\n")));
        // The requests and the status line are compared whole below, so anything left from the
        // previous case would fail this one.
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        // Armed for every case, even those that expect no picker: an unexpected one is then
        // answered and counted rather than blocking the run.
        const auto picker = velja(c.pick);
        keyra();
        EXPECT_EQ(picker->shown(), c.pick.isEmpty() ? 0 : 1);
        EXPECT_EQ(kodar(), c.codes);
        ASSERT_NE(villa(), nullptr);
        EXPECT_EQ(villa()->windowTitle(), QStringLiteral("L320100 - Villuleit"));
        // isVisibleTo asks whether the button would show along with its window, so the answer does
        // not depend on the window itself being on screen.
        EXPECT_EQ(hnappur(2)->isVisibleTo(villa()), c.stada.synilegur2);
        EXPECT_EQ(hnappur(2)->isEnabled(), c.stada.virkur2);
        EXPECT_EQ(hnappur(5)->isVisibleTo(villa()), c.stada.synilegur5);
        EXPECT_EQ(hnappur(5)->isEnabled(), c.stada.virkur5);
        EXPECT_EQ(korvall::statusLineText().toStdString(), c.status.toStdString());
        if (c.codes.contains(117)) {
            EXPECT_EQ(sent({117}), QStringList{QStringLiteral("117\t0\t5;320100;ERR;")});
        }
        // 738 is sent only after 117 has been refused, to fetch the log that the box shows.
        if (c.codes.contains(738)) {
            EXPECT_EQ(sent({738}), QStringList{QStringLiteral("738\t40\t320100;%;108;")});
        }
        // The category's code goes into the statement as picked: MAT gives "set bflokkun = 'MAT'".
        if (c.codes.contains(611)) {
            EXPECT_EQ(sent({611}), QStringList{QStringLiteral("611\t0\tupdate mat:tlog set bflokkun = '") + c.pick
                                               + QStringLiteral("' where landnr = 320100")});
        }
        // Both windows must be gone before the next case, or villa() could return the old list
        // with its old button states.
        frmVilla::unloadWindow();
        frmFlokkar::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Follows two replies line by line into the list: which lines are indented, which are coloured or
// bold, which key each gets, and that nothing after the "&&&&" or "&&" line is shown.
TEST_F(ErrorCheck, TheListShowsFindingsByKindThenTheComparison)
{
    ASSERT_TRUE(server.rules(QStringLiteral(
        "when 292 \"5;320100;\"\n"
        " reply C;Landeign;\n"          // first line: no blank before it
        " reply A;\tStærð\t1200;\n"     // tabs of a remark become blanks
        " reply C;Matshlutar\tallir;\n" // third line on: a blank before the heading
        " reply V;\tVantar byggingarstig;\n"
        " reply X;Annað\tóbreytt;\n"
        " reply V;Vantar notkun;\n"
        " reply &&&&\n"
        " reply V;Kemur ekki;\n"
        "when 640 \"320100;\"\n"
        " reply 0;1;Matshluti 01;\n"
        " reply 2;2;Stærð breytt;\n"
        " reply 0;;Óbreytt;\n"
        " reply &&\n"
        " reply 1;1;Kemur ekki;\n")));
    server.clearLog();
    keyra();
    EXPECT_EQ(sent({292, 640}), (QStringList{QStringLiteral("292\t40\t5;320100;"), QStringLiteral("640\t40\t320100;")}));
    // A tab in an A or V line becomes four blanks, so "\tStærð\t1200" reads "    Stærð    1200",
    // while the C and X lines keep theirs. In the comparison the second field decides the indent:
    // 1 gives none, 2 and an empty field give four blanks.
    EXPECT_EQ(linur(), (QStringList{QStringLiteral("Landeign"), QStringLiteral("    Stærð    1200"), QStringLiteral(" "),
                                    QStringLiteral("Matshlutar\tallir"), QStringLiteral("    Vantar byggingarstig"),
                                    QStringLiteral("Annað\tóbreytt"), QStringLiteral("Vantar notkun"),
                                    QStringLiteral("Stofnhlutabreytingar"), QStringLiteral("Matshluti 01"),
                                    QStringLiteral("    Stærð breytt"), QStringLiteral("    Óbreytt")}));
    // K is followed by the line's position in the list, V by a count of the errors alone. An error
    // still uses up a position: V1 stands fifth, so the next line is K6, and V2 stands seventh, so
    // the heading after it is K8.
    EXPECT_EQ(lyklar(), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K4"),
                                     QStringLiteral("V1"), QStringLiteral("K6"), QStringLiteral("V2"), QStringLiteral("K8"),
                                     QStringLiteral("K9"), QStringLiteral("K10"), QStringLiteral("K11")}));
    // Items count from 0, so 4 and 6 are the errors V1 and V2, and 7 is the heading of the
    // comparison. Of the compared lines, the one whose first field is 2 is blue and the one with 0
    // is not.
    QListWidget *l = villa()->Lstvilla();
    const QColor rautt(255, 0, 0), blatt(0, 0, 255);
    EXPECT_TRUE(l->item(0)->font().bold());
    EXPECT_TRUE(l->item(3)->font().bold());
    EXPECT_FALSE(l->item(4)->font().bold());
    EXPECT_EQ(l->item(4)->foreground().color(), rautt);
    EXPECT_EQ(l->item(6)->foreground().color(), rautt);
    EXPECT_TRUE(l->item(7)->font().bold());
    EXPECT_NE(l->item(8)->foreground().color(), blatt);
    EXPECT_EQ(l->item(9)->foreground().color(), blatt);
    // The window keeps the parcel in two forms: the bare number as the label's Tag and the form
    // shown to the user as its text.
    EXPECT_EQ(villa()->lbLandnr()->property("Tag").toString(), delivery_test::kLandnr);
    EXPECT_EQ(villa()->lbLandnr()->text(), kBirtLandnr);
    // Two errors block both confirmations.
    EXPECT_FALSE(hnappur(2)->isEnabled());
    EXPECT_TRUE(hnappur(5)->isHidden());
}

TEST_F(ErrorCheck, NothingDiffersSaysSoAndAFailedCheckShowsNoWindow)
{
    // Answering 841 with 1 ends the check before any category is asked for, so this test needs no
    // handler for the picker.
    ASSERT_TRUE(server.rules(QStringLiteral("when 292\n reply A;Í lagi;\nwhen 640\n status sql=100\nwhen 841\n reply 1;\n")));
    keyra();
    EXPECT_EQ(linur(), (QStringList{QStringLiteral("Í lagi"), QString(), QStringLiteral("Stofnhlutabreytingar"),
                                    QStringLiteral("Engin breyting á stofnhluta")}));
    // The window of the first half has to be gone, since the second half expects that none is
    // opened.
    frmVilla::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral("when 292\n status result=3\n")));
    server.clearLog();
    boxes->clear();
    keyra();
    // A failed 292 ends the check at once: the comparison (640) is not requested, and the result
    // code 3 appears in the one box shown.
    EXPECT_EQ(kodar(), QList<int>{292});
    EXPECT_EQ(boxes->texts().join(QLatin1Char('|')).toStdString(), "Villa: svarkóði 3 lesa skýringaskrá");
    EXPECT_EQ(villa(), nullptr);
}

// Replaces the two doors with recorders, so only the buttons' calls and their arguments are tested
// and no other window opens.
TEST_F(ErrorCheck, TheButtonsOpenTheDeliveryInTheirModeAndTheComparison)
{
    // The recorders hold this list by reference, so they must not be called once the test body has
    // ended.
    QStringList opnad;
    korvall::delivery::doors().UndirbuaAfhendingu = [&](const QString &landnr, const QString &heiti, const QString &svfn,
                                                        int hamur, const QString &birt) {
        opnad << QStringList{landnr, heiti, svfn, QString::number(hamur), birt}.join(QLatin1Char('|'));
    };
    korvall::delivery::doors().BeraSamanEignir = [&](const QString &landnr) { opnad << QStringLiteral("641|") + landnr; };
    // The answers to 684 and 200 are the second and third arguments the delivery door is expected
    // to receive.
    ASSERT_TRUE(server.rules(QStringLiteral("when 684 \"320100;\"\n reply Lækjarbakki\n"
                                            "when 200 \"320100; ;L;\"\n reply Vesturbyggð\n")));
    for (int index : {2, 5}) {
        SCOPED_TRACE(index);
        // No check is run here. The parcel is set and the button shown and enabled by hand,
        // because click() does nothing on a disabled button.
        frmVilla *v = frmVilla::instance();
        v->setWindowTitle(QStringLiteral("L320100 - Villuleit"));
        v->setjaLandnr(delivery_test::kLandnr, kBirtLandnr);
        v->butBod(index)->show();
        v->butBod(index)->setEnabled(true);
        // The comparison is pressed first because it leaves the list open, while the confirmation
        // button closes it. In the second round instance() therefore starts from a new window.
        v->butBod(4)->click();
        v->butBod(index)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The list goes once the delivery window has returned.
        EXPECT_EQ(villa(), nullptr);
    }
    // Button 2 opens the delivery in mode 3 and button 5 in mode 1. The door gets the bare parcel
    // number first and the displayed form last.
    EXPECT_EQ(opnad, (QStringList{QStringLiteral("641|320100"), QStringLiteral("320100|Lækjarbakki|Vesturbyggð|3|L320100"),
                                  QStringLiteral("641|320100"), QStringLiteral("320100|Lækjarbakki|Vesturbyggð|1|L320100")}));
}

} // namespace
