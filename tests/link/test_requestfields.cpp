// Requests whose fields come from what the user typed, pasted or dropped: a ";", CR,
// LF or NUL in a key never reaches the server (the box names the field as the window
// labels it), and in a free text it is cleaned so that the request keeps its fields.
#include "boxes.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frmadg.h"
#include "gjaldtaka.h"
#include "linkfixture.h"
#include "login.h"
#include "lodastada.h"
#include "lookups.h"
#include "requestfields.h"
#include "rettindi.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace korvall::test;

namespace {

class RequestFields : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        HreinsaRettindi();
    }
    void TearDown() override
    {
        login.reset();
        LinkTest::TearDown();
    }

    frmAdg &openLogin(frmAdg::Mode mode)
    {
        login = std::make_unique<frmAdg>();
        login->setMode(mode);
        login->show();
        QApplication::setActiveWindow(login.get());
        return *login;
    }
    QLineEdit *field(const char *name) { return login->findChild<QLineEdit *>(name); }

    BoxAnswers boxes;
    std::unique_ptr<frmAdg> login;
};

} // namespace

// The login (111) and the switch of the acting user (291) carry the name, the
// password and the user number exactly as typed: a field holding a separator or a
// line end is named, the window stays for another try and nothing is sent. A line end
// used to go to the frame, whose refusal then read as a wrong password.
TEST_F(RequestFields, LoginAndSwitchNameTheFieldThatCannotBeSent)
{
    const struct
    {
        const char *request;
        frmAdg::Mode mode;
        const char *field; // the field that gets the character
        const char *label;
        const char *button;
    } rows[] = {
        {"111 name", frmAdg::Mode::Login, "txtNotandi", "Notandi", "butAdg_3"},
        {"111 password", frmAdg::Mode::Login, "txtPasswd", "Aðgangsorð", "butAdg_3"},
        {"291 user number", frmAdg::Mode::Switch, "txtPasswd", "Notandanúmer", "butAdg_0"},
        {"291 name", frmAdg::Mode::Switch, "txtNotandi", "Notandi", "butAdg_0"},
    };
    gNotandanr = 12;
    gNotandi = QStringLiteral("jon");
    for (const auto &row : rows) {
        for (const ForbiddenChar &f : kForbiddenChars) {
            SCOPED_TRACE(std::string(row.request) + " / " + f.name);
            boxes.clear();
            gNotandi = QStringLiteral("jon");
            openLogin(row.mode);
            const bool numberField = row.mode == frmAdg::Mode::Switch && QByteArray(row.field) == "txtPasswd";
            field("txtNotandi")->setText(QStringLiteral("anna"));
            field("txtPasswd")->setText(numberField ? QStringLiteral("12") : QStringLiteral("pw"));
            QLineEdit *target = field(row.field);
            target->setCursorPosition(1);
            pasteText(target, QString(f.c) + QStringLiteral("9"));
            ASSERT_TRUE(target->text().contains(f.c)) << "the field did not take the paste";
            QTest::mouseClick(login->findChild<QPushButton *>(row.button), Qt::LeftButton);

            EXPECT_TRUE(server.requestLines().isEmpty());
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(refusalShown(boxes, QString::fromUtf8(row.label)));
            EXPECT_TRUE(login->isVisible());
            EXPECT_EQ(target->selectedText(), target->text());
            EXPECT_EQ(gNotandanr, 12);
        }
    }
}

// The explanation of a fee decision (389) is free text: whatever the user puts in it,
// the record keeps its five fields.
TEST_F(RequestFields, FeeExplanationIsCleanedIntoOneField)
{
    server.on(389).prefix().result(0);
    gNotandanr = 33;
    QWidget window;
    auto *frame = new FeeFrame(&window);
    frame->opGjald(1)->setChecked(true);
    const struct
    {
        Entry how;
        const char *sent; // the paste goes in at the cursor, the drop where it falls (the end)
    } rows[] = {{Entry::Pasted, "Ný  betri"}, {Entry::Dropped, "Ný betri "}};
    for (const auto &[how, sent] : rows) {
        for (const ForbiddenChar &f : kForbiddenChars) {
            SCOPED_TRACE(std::string(entryName(how)) + " / " + f.name);
            server.clearLog();
            frame->txtSkyring()->setText(QStringLiteral("Ný betri"));
            frame->txtSkyring()->setCursorPosition(2);
            enterText(frame->txtSkyring(), QString(f.c), how);
            ASSERT_TRUE(frame->txtSkyring()->text().contains(f.c)) << "the field did not take it";
            EXPECT_TRUE(SkraGjaldtoku(frame->faersla(QStringLiteral("101"), QString())));
            const QStringList lines = server.requestLines();
            ASSERT_EQ(lines.size(), 1);
            const QString payload = payloadOf(lines[0]);
            EXPECT_EQ(fieldCount(payload), 5);
            EXPECT_EQ(payload.toStdString(), "101;00;N;33;" + std::string(sent) + ";");
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A fee record whose land or part number came from a cell holding a separator is
// never registered, and the one box is the field's (no second "ekki tókst"): the part
// number by its name, the land number by its place.
TEST_F(RequestFields, FeeRecordWithABrokenKeyIsNotRegistered)
{
    server.on(389).prefix().result(0);
    for (const ForbiddenChar &f : kForbiddenChars) {
        for (const bool inPart : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (inPart ? " in the part number" : " in the land number"));
            korvall::test::endUserAction();
            boxes.clear();
            const QString bad = QStringLiteral("1") + f.c + QStringLiteral("2");
            const korvall::Payload record = inPart ? korvall::gjaldtokuBeidni("101", bad, true, 5, "x")
                                                   : korvall::gjaldtokuBeidni(bad, "01", true, 5, "x");
            EXPECT_FALSE(SkraGjaldtoku(record));
            EXPECT_TRUE(server.requestLines().isEmpty());
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, QStringLiteral("Reitur ") + (inPart ? "„Matshluti“" : "1")
                                             + QStringLiteral(" inniheldur óleyfilegt tákn"));
        }
    }
}

// The lookups other windows make with a number the user typed: each names the field
// its caller gives, sends nothing and answers as for a failed request, without the
// not-found message after the field's.
TEST_F(RequestFields, LookupsOfATypedNumberNameTheField)
{
    const struct
    {
        int code;
        std::function<void(const QString &value, const QString &label)> ask;
    } rows[] = {
        {153, [](const QString &v, const QString &l) { EXPECT_EQ(FaNafnKennitolu(v, l), QString()); }},
        {684, [](const QString &v, const QString &l) { EXPECT_EQ(FaHeiti(v, l), QStringLiteral("Fannst ekki")); }},
        {171, [](const QString &v, const QString &l) { EXPECT_EQ(FaNotkunartexta(v, 1, l), QString()); }},
        {200, [](const QString &v, const QString &l) { EXPECT_EQ(FaSveitarfelag(v, QStringLiteral("L"), l), QString()); }},
        {269, [](const QString &v, const QString &l) { EXPECT_FALSE(AthugaFastanumer(v, l)); }},
    };
    for (const auto &row : rows) {
        for (const ForbiddenChar &f : kForbiddenChars) {
            SCOPED_TRACE(std::to_string(row.code) + " / " + f.name);
            boxes.clear();
            row.ask(QStringLiteral("2101") + f.c + QStringLiteral("69"), QStringLiteral("Númer"));
            EXPECT_TRUE(server.requestLines().isEmpty());
            EXPECT_EQ(boxes.texts(), QStringList{refusedFieldMessage(QStringLiteral("Númer"))});
        }
    }
}
