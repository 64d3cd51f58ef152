// The fee decision: its record, registering it (389) and showing the registered
// one (390) in a window's fee frame.
#include "boxes.h"
#include "faerslur.h"
#include "feeframe.h"
#include "gjaldtaka.h"
#include "linkfixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Opens the link for each test and records message boxes, so a test can also prove that nothing
// was reported.
class FeeDecision : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }
    BoxAnswers boxes;
};

// A window of its own design holding a fee frame under the names the routine looks for.
struct OwnWindow
{
    // Starts from a caption, "Upphaf", and a text, "fyrri", that no reply below carries, with the
    // frame hidden and yes checked. A case that must change nothing is then told apart from one
    // that wrote empty values.
    OwnWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        frame = new QGroupBox("Upphaf", &window);
        frame->setObjectName("frGjaldtaka");
        auto *inner = new QVBoxLayout(frame);
        yes = new QRadioButton("Já", frame);
        yes->setObjectName("opGjald_0");
        no = new QRadioButton("Nei", frame);
        no->setObjectName("opGjald_1");
        // A button group is exclusive by default, and Qt ignores setChecked(false) on the checked
        // button of such a group. The case that expects both options clear fails if the routine
        // merely unchecks them.
        group.addButton(yes);
        group.addButton(no);
        text = new QPlainTextEdit("fyrri", frame);
        text->setObjectName("txtSkyring");
        inner->addWidget(yes);
        inner->addWidget(no);
        inner->addWidget(text);
        layout->addWidget(frame);
        frame->hide();
        yes->setChecked(true);
    }
    QWidget window;
    QButtonGroup group;
    // Owned by window through Qt's parent chain, like the three widgets below, so these pointers
    // hold only as long as window does.
    QGroupBox *frame;
    QRadioButton *yes;
    QRadioButton *no;
    QPlainTextEdit *text;
};

} // namespace

TEST_F(FeeDecision, TheRegisteredDecisionInTheFrame)
{
    struct Case
    {
        QString landnr;
        QStringList reply; // empty: the request fails
        bool shown;
        QString caption;
        bool yes, no;
        QString text;
    };
    // A reply is read as letter, state, text and user number. For 101, J checks yes, N lets the
    // decision be shown and 12 goes into the caption; for 102 the user number 0 leaves the caption
    // as it was.
    const Case cases[] = {
        {"101", {"J;N;Greitt að hluta;12;"}, true, "Gjaldtaka skráð af notanda (12)", true, false, "Greitt að hluta"},
        {"102", {"N;N;Undanþegið;0;"}, true, "Upphaf", false, true, "Undanþegið"},
        // A letter other than J or N clears both options.
        {"103", {"X;N;;7;"}, true, "Gjaldtaka skráð af notanda (7)", false, false, ""},
        // A user number that is no number names nobody and stops nothing.
        {"104", {"N;N;Texti;abc;"}, true, "Upphaf", false, true, "Texti"},
        // Only a decision in state N is shown.
        {"105", {"N;J;Framkvæmt;12;"}, false, "Upphaf", true, false, "fyrri"},
        {"106", {}, false, "Upphaf", true, false, "fyrri"},
    };
    // 106 is answered with an SQL code instead of records, and the loop adds no rule for it. Both
    // frames must stay as built and no box may appear.
    server.on(390, "106;00;").sql(100);
    for (const Case &c : cases) {
        if (!c.reply.isEmpty())
            server.on(390, c.landnr + ";00;").reply(c.reply);
        OwnWindow own;
        QWidget host;
        FeeFrame &frame = *new FeeFrame(&host);
        // An empty part number becomes 00 in the key, so this request and the next are the same
        // and one rule answers both.
        SaekjaGjaldtoku(&own.window, korvall::gjaldtokuLykilBeidni(c.landnr, ""));
        SaekjaGjaldtoku(&host, korvall::gjaldtokuLykilBeidni(c.landnr, "00"));
        const std::string at = c.landnr.toStdString();
        // The windows are never shown, so isVisible() would be false in every case; isHidden()
        // reads the frame's own flag.
        EXPECT_EQ(!own.frame->isHidden(), c.shown) << at;
        EXPECT_EQ(own.frame->title(), c.caption) << at;
        EXPECT_EQ(own.yes->isChecked(), c.yes) << at;
        EXPECT_EQ(own.no->isChecked(), c.no) << at;
        EXPECT_EQ(own.text->toPlainText(), c.text) << at;
        // The project's own fee frame shows the same.
        EXPECT_EQ(!frame.isHidden(), c.shown) << at;
        // FeeFrame starts with an empty caption and text where OwnWindow has "Upphaf" and "fyrri",
        // hence the mapping here and for the text.
        EXPECT_EQ(frame.title(), c.caption == "Upphaf" ? "" : c.caption) << at;
        EXPECT_EQ(frame.opGjald(0)->isChecked(), c.yes) << at;
        EXPECT_EQ(frame.opGjald(1)->isChecked(), c.no) << at;
        EXPECT_EQ(frame.txtSkyring()->text(), c.text == "fyrri" ? "" : c.text) << at;
    }
    ASSERT_EQ(server.requestLines().size(), 12);
    EXPECT_EQ(server.requestLines().first(), "390\t0\t101;00;");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FeeDecision, AWindowWithoutTheFrameAsksNothing)
{
    QWidget window;
    // A text box with the right name is not enough: without frGjaldtaka no request goes out, and a
    // null window ends the same way.
    QLineEdit txtSkyring(&window);
    txtSkyring.setObjectName("txtSkyring");
    SaekjaGjaldtoku(&window, korvall::gjaldtokuLykilBeidni("101", "00"));
    SaekjaGjaldtoku(nullptr, korvall::gjaldtokuLykilBeidni("101", "00"));
    EXPECT_TRUE(server.requestLines().isEmpty());
}

TEST_F(FeeDecision, RegisteringSendsTheRecordAsGivenAndReportsARefusal)
{
    server.on(389, "101;00;J;105;Skýring;").result(0);
    // Two text fields make six fields where the record above has five, and it still goes out
    // unchanged: the routine does not check the shape of what it is handed. Result 5 gives false
    // and one box naming that number.
    server.on(389, "102;01;N;105;a;b;").result(5);
    EXPECT_TRUE(SkraGjaldtoku(korvall::Payload().key("101").key("00").key("J").key("105").text("Skýring")));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(SkraGjaldtoku(korvall::Payload().key("102").key("01").key("N").key("105").text("a").text("b")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Villa 5 ekki tókst að skrá gjaldtöku");
    EXPECT_EQ(boxes.last().style, 0);
    EXPECT_EQ(server.requestLines(),
              QStringList({"389\t0\t101;00;J;105;Skýring;", "389\t0\t102;01;N;105;a;b;"}));
}

TEST(FeeRecord, FieldsOfTheRecordAndTheKey)
{
    struct Case
    {
        QString landnr, mhl;
        bool ja;
        int notandanr;
        QString skyring, record;
    };
    // The land number is trimmed and a one-digit part padded, so " 101 " and "3" give "101;03";
    // the explanation keeps its blank. In "a;b;c" the first semicolon becomes a blank and the
    // second a comma.
    const Case cases[] = {
        {"101", "", true, 105, "Skýring", "101;00;J;105;Skýring;"},
        {" 101 ", "3", false, 7, "", "101;03;N;7;;"},
        {"101", "12", true, 105, " ", "101;12;J;105; ;"},
        // Free text cannot add fields to the record.
        {"101", "00", false, 105, "a;b;c", "101;00;N;105;a b,c;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(korvall::gjaldtokuBeidni(c.landnr, c.mhl, c.ja, c.notandanr, c.skyring).toString(), c.record)
            << c.record.toStdString();
    EXPECT_EQ(korvall::gjaldtokuLykilBeidni(" 101", "").toString(), "101;00;");
    EXPECT_EQ(korvall::gjaldtokuLykilBeidni("101", "02").toString(), "101;02;");
    // A part number of more than two characters is no part: the record and the key
    // refuse it by name.
    for (const auto &[mhl, extra] : {std::pair{"123", "3"}, std::pair{"1 2 3", "2"}}) {
        EXPECT_EQ(korvall::gjaldtokuBeidni("101", mhl, true, 105, "").refusedLabel(), "Matshluti") << mhl;
        // The message quotes the first character past the limit of two. Inner blanks count: the
        // third character of "1 2 3" is 2.
        EXPECT_EQ(korvall::gjaldtokuLykilBeidni("101", mhl).refusalMessage(),
                  QStringLiteral("Reitur „Matshluti“ tekur aðeins 2 tákn, ekki „%1“").arg(QString::fromUtf8(extra)))
            << mhl;
    }
}

TEST_F(FeeDecision, TheFrameShownRegisteredChangedAndRegisteredAgain)
{
    server.on(390, "101;00;").reply({"J;N;Gömul;12;"});
    // Any 389 record is accepted here, so the request line at the end is what proves the content
    // sent.
    server.on(389).prefix().result(0);
    // The new record carries this number, not the 12 of the user who registered the old decision.
    gNotandanr = 33;
    QWidget window;
    auto *frame = new FeeFrame(&window);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(frame->objectName(), "frGjaldtaka");
    EXPECT_EQ(frame->opGjald(0)->text(), "Já");
    EXPECT_EQ(frame->opGjald(1)->text(), "Nei");
    EXPECT_TRUE(frame->opGjald(0)->isChecked());
    EXPECT_EQ(frame->txtSkyring()->toolTip(), "Skýring með gjaldtöku");
    // Hidden, the frame holds nothing up.
    EXPECT_TRUE(frame->athugaAkvordun());

    SaekjaGjaldtoku(&window, korvall::gjaldtokuLykilBeidni("101", "00"));
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->title(), "Gjaldtaka skráð af notanda (12)");
    frame->opGjald(1)->setChecked(true);
    frame->txtSkyring()->setText("Ný; betri");
    ASSERT_TRUE(frame->athugaAkvordun());
    EXPECT_TRUE(SkraGjaldtoku(frame->faersla("101", "")));
    // The semicolon turns into a blank beside the one already typed, hence two blanks; N comes
    // from the option changed above.
    EXPECT_EQ(server.requestLines().last(), "389\t0\t101;00;N;33;Ný  betri;");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FeeDecision, AShownFrameWithNeitherOptionIsRefused)
{
    // Q is neither J nor N, so both options end up clear, while state N still shows the frame: the
    // combination athugaAkvordun() refuses.
    server.on(390, "101;00;").reply({"Q;N;;0;"});
    QWidget window;
    auto *frame = new FeeFrame(&window);
    SaekjaGjaldtoku(&window, korvall::gjaldtokuLykilBeidni("101", "00"));
    EXPECT_FALSE(frame->decided());
    EXPECT_FALSE(frame->athugaAkvordun());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Það á eftir að taka afstöðu til gjaldtöku");
    frame->opGjald(0)->setChecked(true);
    EXPECT_TRUE(frame->athugaAkvordun());
    EXPECT_EQ(boxes.count(), 1);
}
