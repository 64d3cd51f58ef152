// What a write through the frame came to: a field the program refused before anything
// went out, and a server's answer of -1 (in the SQL field or in the result field), read
// as the same number by callers that compare with 0, and told apart by the result.
#include "boxes.h"
#include "frame.h"
#include "linkfixture.h"
#include "rawframe.h"
#include "recordingoff.h"
#include "statusline.h"
#include "useraction.h"

#include <QCoreApplication>

#include <functional>

using korvall::Payload;
using korvall::SendResult;

namespace {

// A write the tests send (the building table's floor row).
constexpr int kWrite = 613;

class SendResults : public korvall::test::LinkTest
{
protected:
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
    }
    korvall::test::BoxAnswers boxes;
};

} // namespace

TEST(SendResult, AFieldRefusalIsNoServerCode)
{
    EXPECT_TRUE(SendResult::refusedField().fieldRefused());
    EXPECT_EQ(int32_t(SendResult::refusedField()), -1);
    EXPECT_FALSE(SendResult(-1).fieldRefused());
    EXPECT_FALSE(SendResult(0).fieldRefused());
    EXPECT_EQ(SendResult(-1).code(), SendResult::refusedField().code());
}

// Each way a write ends in -1, and the write after it in the same action, held back:
// only the program's own refusal of a field says fieldRefused(); the server's -1 is
// sent, logged and told by its cause when the action ends.
TEST_F(SendResults, AServersMinusOneIsNeverTheProgramsOwnRefusal)
{
    const struct
    {
        const char *name;
        std::function<void(korvall::fake::FakeServer &)> rule;
        std::function<SendResult()> send;
        bool fieldRefused;
        bool sent;
        const char *told; // on the status line when the action has ended
    } cases[] = {
        {"SQL code -1", [](auto &s) { s.on(kWrite).sql(-1); },
         [] { return SendaBeidni(kWrite, Payload().key(QStringLiteral("1")), 0); }, false, true,
         "Tókst ekki að uppfæra færslu, sqlvilla: -1 (beiðni 613)"},
        {"result -1 with SQL 0", [](auto &s) { s.on(kWrite).result(-1); },
         [] { return SendaBeidni(kWrite, Payload().key(QStringLiteral("1")), 0); }, false, true,
         "Tókst ekki að uppfæra færslu, svarkóði -1 (beiðni 613)"},
        {"a key refused", {}, [] { return SendaBeidni(kWrite, Payload().key(QStringLiteral("1;2"), QStringLiteral("Hæð")), 0); },
         true, false, "Reitur „Hæð“ inniheldur óleyfilegt tákn"},
        {"a raw text with a line end", {}, [] { return SendaBeidni(kWrite, QStringLiteral("1\n2;"), 0); }, true,
         false, "Beiðni 613 inniheldur óleyfilegt tákn"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        boxes.clear();
        SkrifaStodulinu(QString());
        if (c.rule)
            c.rule(server);
        const SendResult first = c.send();
        EXPECT_EQ(first, -1);
        EXPECT_EQ(first.fieldRefused(), c.fieldRefused);
        EXPECT_EQ(server.requestCodes(), c.sent ? QList<int>{kWrite} : QList<int>{});
        // Held back by the refusal before it: read as that refusal was.
        const SendResult held = SendaBeidni(kWrite, Payload().key(QStringLiteral("2")), 0);
        EXPECT_TRUE(korvall::useraction::lastBlocked());
        EXPECT_EQ(held, -1);
        EXPECT_EQ(held.fieldRefused(), c.fieldRefused);
        korvall::test::endUserAction();
        QCoreApplication::processEvents();
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.told));
    }
}
