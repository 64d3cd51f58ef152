/*
 * Runs the program's message box without a user and checks what it shows and answers. Tests of the
 * answers queue a press, a key or a close in `boxes`, then call SynaSkilabod, whose return value
 * has to agree with gBodSvar, while boxes.last() tells how the box looked. Tests of the layout set
 * up a frmBodBox directly and measure it in twips, 15 to a pixel. The style number is a sum of
 * parts: the button set, the icon in steps of 16 and the default button in steps of 256.
 */
#include "boxes.h"
#include "faerslur.h"
#include "frmbodbox.h"
#include "msgbox.h"
#include "nothingcut.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>

using korvall::test::BoxAnswers;

namespace {

class MessageBox : public ::testing::Test
{
protected:
    // The answer is a global that outlives a test, so each test starts from 0, which is no
    // button's code.
    void SetUp() override { gBodSvar = 0; }
    BoxAnswers boxes;
};

struct StyleCase
{
    int style;
    QStringList captions;
    // Steps of 16 in the style, with none of them shown as 4: 53 is 5 + 3 * 16 and gives 3, while
    // 0 and 4096 give 4.
    int icon;
    // Object name of the button Enter presses, from the steps of 256 in the style: 292 has one and
    // gives cmd2, 579 has two and gives cmd3.
    QString defaultButton;
    QList<int> results;   // result of cmd1, cmd2, cmd3 as shown
    int escResult;        // Esc presses the safe button: this is its answer
};

} // namespace

TEST_F(MessageBox, EachStyleShowsItsButtonsAndAnswersWithTheirCodes)
{
    const QString ok = QStringLiteral("Í &lagi"), cancel = QStringLiteral("Hætta við");
    const QString yes = QStringLiteral("&Já"), no = QStringLiteral("&Nei");
    // Button sets 0 to 5 each have a row. Set 9 is none of them and falls back to a single button,
    // whose caption has no mnemonic.
    const StyleCase cases[] = {
        {0, {ok}, 4, "cmd1", {1}, 1},
        {1, {ok, cancel}, 4, "cmd1", {1, 2}, 2},
        {2, {"&Hætta", "&Aftur", "H&unsa"}, 4, "cmd1", {3, 4, 5}, 3},
        {3, {yes, no, cancel}, 4, "cmd1", {6, 7, 2}, 2},
        {36, {yes, no}, 2, "cmd1", {6, 7}, 7},
        {292, {yes, no}, 2, "cmd2", {6, 7}, 7},
        {5 + 48, {"&Aftur", cancel}, 3, "cmd1", {4, 2}, 2},
        {4096, {ok}, 4, "cmd1", {1}, 1},
        {16, {ok}, 1, "cmd1", {1}, 1},
        {64 + 512 + 3, {yes, no, cancel}, 4, "cmd3", {6, 7, 2}, 2},
        {9, {QStringLiteral("Í lagi")}, 4, "cmd1", {1}, 1},
        {256, {ok}, 4, "cmd1", {1}, 1},  // default names a hidden button: cmd1 stays
        {80, {ok}, 5, "cmd1", {1}, 1},   // icon part 5: no picture
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.style);
        // Each button by its name, then Esc.
        for (int k = 1; k <= c.results.size(); ++k) {
            // 99 is no button's code, so a box that left gBodSvar alone would fail the comparison
            // below.
            gBodSvar = 99;
            boxes.press(QStringLiteral("cmd%1").arg(k));
            EXPECT_EQ(SynaSkilabod(QStringLiteral("Spurning"), c.style), c.results[k - 1]);
            EXPECT_EQ(gBodSvar, c.results[k - 1]);
            EXPECT_EQ(boxes.last().captions, c.captions);
            EXPECT_EQ(boxes.last().icon, c.icon);
            EXPECT_EQ(boxes.last().defaultButton, c.defaultButton);
        }
        gBodSvar = 99;
        boxes.key(Qt::Key_Escape);
        EXPECT_EQ(SynaSkilabod(QStringLiteral("Spurning"), c.style), c.escResult);
        // Enter presses the default button.
        boxes.key(Qt::Key_Return);
        // The digit after "cmd" is the button's number: "cmd3" gives 3, so for style 579 Enter has
        // to answer results[2], which is 2.
        const int def = c.defaultButton.mid(3).toInt();
        EXPECT_EQ(SynaSkilabod(QStringLiteral("Spurning"), c.style), c.results[def - 1]);
    }
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(MessageBox, DefaultButtonPartIsKeptForTheWindow)
{
    boxes.answer(7);
    // The sum is 292, with one step of 256, so the global holds 1: it counts from 0 where the
    // button names count from 1.
    EXPECT_EQ(SynaSkilabod(QStringLiteral("?"), 4 + 32 + 256), 7);
    EXPECT_EQ(gSjalfgefinnHnappur, 1);
    SynaSkilabod(QStringLiteral("!"), 4096 + 512 + 3);
    EXPECT_EQ(gSjalfgefinnHnappur, 2);
    EXPECT_EQ(gBodSvar, 2); // unanswered: the default button, cmd3 "Hætta við"
}

TEST_F(MessageBox, TitleIsTheProgramsWhenEmpty)
{
    SynaSkilabod(QStringLiteral("Villa"), 16);
    EXPECT_EQ(boxes.last().title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(boxes.last().text, QStringLiteral("Villa"));
    SynaSkilabod(QStringLiteral("Villa"), 16, QStringLiteral("Villuskilaboð"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Villuskilaboð"));
}

TEST_F(MessageBox, CustomCaptionsKeepTheButtonResults)
{
    // Replies are used in the order they are queued, one for each box, and here they name the
    // buttons by caption instead of object name.
    boxes.press(QStringLiteral("Sækja")).press(QStringLiteral("Hætta"));
    EXPECT_EQ(SynaSkilabod(QStringLiteral("?"), 4, QString(), QStringLiteral("Sækja"),
                           QStringLiteral("Hætta")),
              6);
    EXPECT_EQ(boxes.last().captions, (QStringList{"Sækja", "Hætta"}));
    EXPECT_EQ(SynaSkilabod(QStringLiteral("?"), 4, QString(), QStringLiteral("Sækja"),
                           QStringLiteral("Hætta")),
              7);
    // A caption for a button the style hides leaves it hidden.
    SynaSkilabod(QStringLiteral("?"), 0, QString(), QString(), QStringLiteral("Annað"));
    EXPECT_EQ(boxes.last().captions, QStringList{QStringLiteral("Í &lagi")});
}

// A box closed without a button answers as its safe button does, never with the answer
// a box before it was given: "Nei" of a question, "Hætta við" where there is one.
TEST_F(MessageBox, ClosedWithoutAButtonAnswersItsSafeButton)
{
    // `safe` is an answer code, not a button's position: set 2 expects 3, the code of its first
    // button.
    const struct
    {
        const char *name;
        int style;
        int safe;
    } styles[] = {
        {"Í lagi", 0, 1},
        {"Í lagi / Hætta við", 1, 2},
        {"Hætta / Aftur / Hunsa", 2, 3},
        {"Já / Nei / Hætta við", 3 + 32, 2},
        {"Já / Nei", 4 + 32, 7},
        {"Já / Nei, Nei the default", 4 + 32 + 256, 7},
        {"Aftur / Hætta við", 5, 2},
        {"one button of no set", 9, 1},
    };
    const struct
    {
        const char *name;
        std::function<void(BoxAnswers &)> close;
    } ways[] = {
        {"its close box", [](BoxAnswers &b) { b.closeBox(); }},
        {"Esc", [](BoxAnswers &b) { b.key(Qt::Key_Escape); }},
        {"the program's close", [](BoxAnswers &b) { b.dismiss(); }},
    };
    for (const auto &s : styles) {
        for (const auto &w : ways) {
            SCOPED_TRACE(std::string(s.name) + ", " + w.name);
            // No style here has 6 or 4 as its safe code, so an answer left over from an earlier
            // box cannot pass for the right one.
            for (const int before : {6, 1, 4}) {
                gBodSvar = before;
                w.close(boxes);
                EXPECT_EQ(SynaSkilabod(QStringLiteral("?"), s.style), s.safe);
                EXPECT_EQ(gBodSvar, s.safe);
                EXPECT_EQ(boxes.last().result, s.safe);
            }
        }
    }
    EXPECT_EQ(boxes.pending(), 0);
    // Closed without a button, it is gone as after a press.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<frmBodBox *>(w)) << "a box stayed open";
}

// Each style's buttons and a question of the program's, whole, as the box opens.
TEST_F(MessageBox, EachStyleShowsItsTextAndButtonsWhole)
{
    for (const int style : {0, 1, 2, 3, 5 + 48, 64 + 512 + 3}) {
        SCOPED_TRACE(style);
        frmBodBox box;
        box.setup(QStringLiteral("Prenta afhendingarlista fyrir sýslumann"), style, QString(), QString(), QString(),
                  QString());
        box.show();
        korvall::test::expectNothingCut(&box);
    }
}

TEST_F(MessageBox, SizesItselfToItsText)
{
    frmBodBox small;
    small.setup(QStringLiteral("Stutt"), 0, QString(), QString(), QString(), QString());
    auto *smallLabel = small.findChild<QWidget *>(QStringLiteral("lblSkilabod"));
    ASSERT_TRUE(smallLabel);
    // 360 and 1280 are the room around the label. A label of 20 pixels gives 300 + 360 + 1280 =
    // 1940; the floor of 1665 counts only for a label under two pixels high.
    EXPECT_EQ(small.heightTwips(), std::max(1665, smallLabel->height() * 15 + 360 + 1280));
    // Positions are whole pixels, so a distance given in twips can be off by up to one pixel, 15
    // twips.
    EXPECT_NEAR(small.cmd(1)->y() * frmBodBox::kTwipsPerPixel, small.heightTwips() - 1080, 15);
    // The lone button is centred.
    const int w = small.widthTwips();
    const int left = small.cmd(1)->x() * frmBodBox::kTwipsPerPixel;
    // 500 is half the usual button width of 1000 twips, so left + 500 is the button's middle.
    EXPECT_NEAR(left + 500, w / 2, 20);

    frmBodBox three;
    three.setup(QStringLiteral("x"), 3, QString(), QString(), QString(), QString());
    // The text is a single letter, so the width must come from the row of buttons: at least 3600
    // for three, 2600 for two.
    EXPECT_GE(three.widthTwips(), 3600);
    EXPECT_LT(three.cmd(1)->geometry().right(), three.cmd(2)->x());
    EXPECT_LT(three.cmd(2)->geometry().right(), three.cmd(3)->x());
    EXPECT_LE(three.cmd(3)->geometry().right(), three.width());

    frmBodBox two;
    two.setup(QStringLiteral("x"), 4, QString(), QString(), QString(), QString());
    EXPECT_GE(two.widthTwips(), 2600);

    // No picture for an icon part of 5 or more.
    frmBodBox noPicture;
    noPicture.setup(QStringLiteral("x"), 80, QString(), QString(), QString(), QString());
    auto *picture = noPicture.findChild<QLabel *>(QStringLiteral("imgBodMynd"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->pixmap().isNull());

    // Wider than 0.8 of the screen: wraps, and the window grows in height.
    const int screenTw = QGuiApplication::primaryScreen()->geometry().width() * 15;
    frmBodBox wide;
    wide.setup(QString(QStringLiteral("orð ")).repeated(400), 0, QString(), QString(), QString(),
               QString());
    auto *label = wide.findChild<QWidget *>(QStringLiteral("lblSkilabod"));
    ASSERT_TRUE(label);
    // On a screen 1920 pixels wide the limit is 28800 * 0.8 = 23040 twips, or 1536 pixels, with
    // one pixel allowed for rounding.
    EXPECT_LE(label->width() * 15, screenTw * 0.8 + 15);
    EXPECT_GT(wide.heightTwips(), 1665);
    EXPECT_GE(wide.heightTwips(), label->height() * 15 + 360 + 1280 - 15);
    EXPECT_NEAR(wide.cmd(1)->y() * 15, wide.heightTwips() - 1080, 15);
    EXPECT_GT(wide.cmd(1)->y(), label->geometry().bottom());

    // A long custom caption widens its button.
    frmBodBox custom;
    custom.setup(QStringLiteral("x"), 4, QString(), QStringLiteral("Sækja öll gögnin aftur núna"),
                 QString(), QString());
    EXPECT_GT(custom.cmd(1)->width() * 15, 1000);
    // 1000 twips is no whole number of pixels: the button becomes 67 pixels, which is 1005 twips.
    // The second button keeps that width, as only the first got a long caption.
    EXPECT_EQ(custom.cmd(2)->width() * 15, 1005 / 15 * 15);
    EXPECT_LT(custom.cmd(1)->geometry().right(), custom.cmd(2)->x());
}
