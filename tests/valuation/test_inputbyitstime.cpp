// What the user makes while a field's read waits on the server is judged by when the user
// made it, against when the read's answer came: the window system's clock stamps each
// input, and the moment the wait ended is read on it. Made before the answer, an input is
// one of the stream made during the wait (typing on taken, a click refused); made after,
// it is the user's own, save that a refusal ends what the user was doing: what the user
// makes on without a pause is refused with it, and told once. The user's clock here is
// the test's (TimedUser): every hold of the reads is tried in simulated time.
#include "valuationunitfixture.h"

#include "fastmynd.h"
#include "inputduringwait.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <random>
#include <vector>

using korvall::test::TimedUser;
using valuationunit::ValuationUnit;

namespace {

const QString kUnit = QStringLiteral("576\t0\t2001234;100200;01;02;03;010203;4455;");
const QString kShares = QStringLiteral(";S-77;12,5;50;05/03/2024;%1;0,5;33,3;");

class InputByItsTime : public ValuationUnit
{
protected:
    // The window opened on the unit, the keyboard in its usage code, the code selected as
    // the user selects it to type over it; nothing on the status line.
    FastMynd *start()
    {
        FastMynd *w = open();
        if (!w)
            return nullptr;
        settle();
        QLineEdit *code = field("NotKodi");
        code->setFocus(Qt::MouseFocusReason);
        code->selectAll();
        if (!korvall::test::waitForTheQueue())
            return nullptr;
        SkrifaStodulinu(QString());
        statusTexts.clear();
        server.clearLog();
        return w;
    }
    QLineEdit *field(const char *name) const { return c<QLineEdit>(name); }
    // How many times the status line was told that input was not taken.
    int toldNotTaken() const
    {
        return int(std::count_if(statusTexts.cbegin(), statusTexts.cend(), [](const QString &t) {
            return t.contains(korvall::useraction::notTakenDuringWait());
        }));
    }
    // The unit saved as the user saves it, after the typing; its 576.
    QStringList save()
    {
        server.clearLog();
        korvall::test::windowClick(c<QPushButton>("OkCMD"));
        settle();
        return sent({576});
    }
};

} // namespace

// "3", a click into the type, "12", at a user's pace while the read of "3" is held from 0
// to 400 ms: the code stays "3" whenever the answer comes. Made before the answer, the
// click is refused, and the keys after it, aimed at the type, with it (told once); made
// after, the click is the user's own and the keys go into the type.
TEST_F(InputByItsTime, ThreeAClickIntoTheTypeAndTwelveKeepTheCodeAtEveryHold)
{
    server.on(171, QStringLiteral("3;3;")).reply({QStringLiteral("Verslun")});
    for (int hold = 0; hold <= 400; hold += 10) {
        SCOPED_TRACE(testing::Message() << "the read held " << hold << " ms");
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *type = field("GjaldFl");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {80, korvall::test::clickOn(type)},
                                {80, korvall::test::typed(code, '1')},
                                {80, korvall::test::typed(code, '2')}});
        user.hold({171, 315}, hold);
        ASSERT_TRUE(user.run());
        const bool clickRefused = user.madeDuringWait()[1];
        EXPECT_EQ(code->text(), QStringLiteral("3"));
        EXPECT_EQ(type->text(), clickRefused ? QStringLiteral("4") : QStringLiteral("412"));
        EXPECT_EQ(toldNotTaken(), clickRefused ? 1 : 0);
        EXPECT_EQ(save(), QStringList{kUnit + "3;Verslun;A;" + (clickRefused ? "4" : "412") + kShares.arg(17)});
    }
}

// "320", a click into "Heimild", "45", a key every 150 ms with each read held 250 ms: the
// click made before the read's answer is refused and the "4" and "5" with it; the code
// stays "320" and "Heimild" "17". Read at once, "45" goes into "Heimild".
TEST_F(InputByItsTime, ThreeTwentyAClickIntoHeimildAndFortyFive)
{
    server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Sumarhús")});
    for (const int hold : {0, 250}) {
        SCOPED_TRACE(testing::Message() << "each read held " << hold << " ms");
        ASSERT_TRUE(start());
        QLineEdit *code = field("NotKodi");
        QLineEdit *heimild = field("HeimTexti");
        TimedUser user(server, {{0, korvall::test::typed(code, '3')},
                                {150, korvall::test::typed(code, '2')},
                                {150, korvall::test::typed(code, '0')},
                                {150, korvall::test::clickOn(heimild)},
                                {150, korvall::test::typed(code, '4')},
                                {150, korvall::test::typed(code, '5')}});
        user.hold({171, 315}, hold);
        ASSERT_TRUE(user.run());
        EXPECT_EQ(code->text(), QStringLiteral("320"));
        EXPECT_EQ(heimild->text(), hold == 0 ? QStringLiteral("1745") : QStringLiteral("17"));
        EXPECT_EQ(toldNotTaken(), hold == 0 ? 0 : 1);
        EXPECT_EQ(save(), QStringList{kUnit + "320;Sumarhús;A;4" + kShares.arg(hold == 0 ? "1745" : "17")});
    }
}
