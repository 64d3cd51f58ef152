// Requests of the main window whose fields come from the user or from a picker's
// line: a free text is cleaned so that the request keeps its fields; a key holding a
// ";", CR, LF or NUL never reaches the server and the one box names its field.
#include "mainfixture.h"

#include "frmskilabod.h"
#include "statusline.h"
#include "parcelmenu.h"
#include "requestfields.h"
#include "typing.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using namespace korvall::test;

namespace {

class RequestFields : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gNotandi = QStringLiteral("jon");
    }
    void TearDown() override
    {
        messages.reset();
        MainTest::TearDown();
    }

    // The messages window in writing mode, holding text with the cursor at position at.
    QPlainTextEdit *writeMessage(const QString &text, int at)
    {
        messages = std::make_unique<frmSkilabod>(dud.get());
        messages->show();
        messages->findChild<QPushButton *>(QStringLiteral("butHreinsa"))->click();
        auto *edit = messages->findChild<QPlainTextEdit *>(QStringLiteral("fpText1"));
        edit->setPlainText(text);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(at);
        edit->setTextCursor(cursor);
        return edit;
    }
    void send() { messages->findChild<QPushButton *>(QStringLiteral("butSenda"))->click(); }

    std::unique_ptr<frmSkilabod> messages;
};

} // namespace

// The message to another user (248) is free text: whatever is typed, pasted or
// dropped into it, the request keeps its two fields and is taken.
TEST_F(RequestFields, MessageTextIsCleanedIntoOneField)
{
    server.on(248).result(1);
    for (const ForbiddenChar &f : kForbiddenChars) {
        SCOPED_TRACE(f.name);
        server.clearLog();
        QPlainTextEdit *edit = writeMessage(QStringLiteral("Máég"), 2);
        pasteText(edit, QString(f.c));
        ASSERT_NE(edit->toPlainText(), QStringLiteral("Máég")) << "the field did not take it";
        send();
        const QStringList lines = server.requestLines();
        ASSERT_EQ(lines.size(), 1);
        const QString payload = payloadOf(lines[0]);
        EXPECT_EQ(fieldCount(payload), 2);
        EXPECT_EQ(payload.toStdString(), "jon;Má ég;");
        EXPECT_EQ(labelText("panBod"), QStringLiteral("Póstur sendur"));
    }
    // A line typed with Enter goes as one field too.
    server.clearLog();
    QPlainTextEdit *edit = writeMessage(QStringLiteral("Má"), 2);
    QTest::keyClick(edit, Qt::Key_Return);
    typeText(edit, QStringLiteral("ég"));
    send();
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("248\t0\tjon;Má ég;")});
    EXPECT_EQ(boxes->count(), 0);
}

// The user name of 248 is a key, taken up to a NUL: one that cannot be carried sends
// nothing (it used to add a field before the text), names its field once and keeps
// the text for another try.
TEST_F(RequestFields, MessageFromAUserNameThatCannotBeSentIsKept)
{
    server.on(248).result(1);
    const struct
    {
        QChar c;
        const char *sent; // the request, "" none
    } rows[] = {{u';', ""}, {u'\r', ""}, {u'\n', ""}, {QChar(u'\0'), "248\t0\tjo;Takk;"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.c.unicode()));
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        gNotandi = QStringLiteral("jo") + row.c + QStringLiteral("n");
        writeMessage(QStringLiteral("Takk"), 0);
        send();
        const bool sent = *row.sent != 0;
        EXPECT_EQ(server.requestLines().join(u'|').toStdString(), row.sent);
        EXPECT_EQ(boxes->texts(), sent ? QStringList() : QStringList{QStringLiteral("Reitur „Notandi“ inniheldur óleyfilegt tákn")});
        EXPECT_EQ(messages->findChild<QPlainTextEdit *>(QStringLiteral("fpText1"))->toPlainText(),
                  sent ? QString() : QStringLiteral("Takk"));
        EXPECT_EQ(messages->writing(), !sent);
        EXPECT_EQ(labelText("panBod") == QStringLiteral("Póstur sendur"), sent);
    }
}

// The category of the district commissioner's waiting list (876) comes from the
// picker's line: one holding what no key may is not sent (it used to add a field
// after the category) and only the field's box shows.
TEST_F(RequestFields, WaitingListCategoryFromThePickerLine)
{
    server.on(876).result(0);
    korvall::main::ParcelRow row;
    row.rowCount = 2;
    row.activeRow = 2;
    row.landnr = QStringLiteral("L200102");
    for (const ForbiddenChar &f : kForbiddenChars) {
        SCOPED_TRACE(f.name);
        korvall::test::endUserAction(); // each case is an action of its own
        boxes->clear();
        const QString line = QStringLiteral("SA") + f.c + QStringLiteral("L: Sala");
        const std::optional<int> result = korvall::main::SetjaIBidskra(row, [&](const QString &) { return line; });
        EXPECT_EQ(result, std::optional<int>(-1));
        EXPECT_TRUE(server.requestLines().isEmpty());
        EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Reitur „Flokkun vinnugrunns aðgerðar“ inniheldur óleyfilegt tákn")});
    }
}
