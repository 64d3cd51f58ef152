// The rule every user action gets without asking: a window written with no call for
// it, pressed as a user presses it, stops at its first refused write (either way the
// server refuses), rolls back what it began, tells the refusal once and leaves no
// word of success on the status line.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "statusline.h"
#include "transactions.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <functional>

using korvall::Payload;
using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

// Writes and reads the tests send: 613, 614, 617 and 650 write, 622 reads.
constexpr int kFloor = 613;
constexpr int kSpace = 614;
constexpr int kComment = 617;
constexpr int kName = 650;
constexpr int kList = 622;

// A window of a new action's kind: one button, its handler as plain as new code is.
class PlainWindow : public QWidget
{
public:
    explicit PlainWindow(std::function<void()> press)
    {
        auto *layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Staðfesta"), this);
        button->setObjectName(QStringLiteral("cmdStadfesta"));
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, std::move(press));
        show();
    }
    void press() { QTest::mouseClick(button, Qt::LeftButton); }
    QPushButton *button;
};

class UserAction : public LinkTest
{
protected:
    // Stand-in codes: not recorded as the program's actions.
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        server.clearLog();
    }
    void TearDown() override
    {
        gFaerslaOpin = 0;
        LinkTest::TearDown();
    }
    QList<int> codes() const { return server.requestCodes(); }
    // The server refuses the nth write from now: by an SQL code or in the result field.
    void refuse(int n, bool sql)
    {
        server.script().refuseNth(korvall::isWriteRequest, n, sql ? 239 : 0, sql ? 0 : 5);
    }
    BoxAnswers boxes;
};

// Three writes, each sent as new code sends it, then its word of success.
void threeWrites()
{
    SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
    SendaBeidni(kList, Payload().key(QStringLiteral("1")), 40);
    SendaBeidni(kSpace, Payload().key(QStringLiteral("2")), 0);
    SendaBeidni(kComment, Payload().text(QStringLiteral("þrjú")), 0);
    SkrifaStodulinu(QStringLiteral("Færsla uppfærð"));
}

} // namespace

// Each write refused in turn, both ways: nothing written after it (a read still
// goes), one box, and the status line names the refusal, not the success.
TEST_F(UserAction, ANewActionStopsAtItsFirstRefusedWrite)
{
    PlainWindow w(threeWrites);
    const QList<int> all = {kFloor, kList, kSpace, kComment};
    const struct
    {
        int refused;
        QList<int> sent;
    } cases[] = {
        {1, {kFloor, kList}},
        {2, {kFloor, kList, kSpace}},
        {3, all},
    };
    for (const bool sql : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(sql ? "SQL code" : "result field") + ", write " + std::to_string(c.refused));
            server.clearLog();
            boxes.clear();
            SkrifaStodulinu(QString());
            refuse(c.refused, sql);
            w.press();
            EXPECT_EQ(codes(), c.sent);
            ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(boxes.last().text.trimmed().isEmpty());
            const QString status = korvall::statusLineText();
            EXPECT_FALSE(korvall::useraction::isSuccessText(status)) << status.toStdString();
            EXPECT_FALSE(status.trimmed().isEmpty());
            const int refusedCode = QList<int>{kFloor, kSpace, kComment}.at(c.refused - 1);
            if (!sql) {
                EXPECT_EQ(boxes.last().text, QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni ")
                                                 + QString::number(refusedCode) + QLatin1Char(')'));
            }
        }
    }
    // The next press is the user's next action: whole again.
    server.clearLog();
    boxes.clear();
    refuse(0, true);
    w.press();
    EXPECT_EQ(codes(), all);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
}

// An action that begins a transaction: a refusal inside it sends the rollback and
// nothing else, no commit; a rollback the window asks for after it sends nothing more.
// A refused commit is the end of its transaction as it was.
TEST_F(UserAction, ARefusalRollsBackTheTransactionTheActionBegan)
{
    PlainWindow w([] {
        if (!HefjaTransaction(0))
            return;
        SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
        SendaBeidni(kSpace, Payload().key(QStringLiteral("2")), 0);
        if (!StadfestaTransaction(0))
            AfturkallaTransaction();
    });
    const struct
    {
        int refused;
        QList<int> sent;
    } cases[] = {
        {1, {501}},
        {2, {501, kFloor, 503}},
        {3, {501, kFloor, kSpace, 503}},
        {4, {501, kFloor, kSpace, 502, 503}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refused);
        server.clearLog();
        boxes.clear();
        refuse(c.refused, true);
        w.press();
        EXPECT_EQ(codes(), c.sent);
        EXPECT_EQ(gFaerslaOpin, 0);
        EXPECT_EQ(boxes.count(), 1);
    }
}

// A question the action asks after the refusal is part of it: what the answer starts
// is not written. The window's own plain box after the frame's says nothing twice.
TEST_F(UserAction, ABoxOfTheActionBelongsToIt)
{
    PlainWindow w([] {
        if (SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0) != 0)
            SynaSkilabod(QStringLiteral("Hæð ekki vistuð"), 0);
        if (SynaSkilabod(QStringLiteral("Vista rýmin samt ?"), 4) == 6)
            SendaBeidni(kSpace, Payload().key(QStringLiteral("2")), 0);
    });
    refuse(1, true);
    boxes.answer(1).answer(6);
    w.press();
    EXPECT_EQ(codes(), QList<int>{kFloor});
    // The frame's box for 239 and the question; the window's own plain box is not
    // shown over the frame's.
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("sqlvilla 239"), QStringLiteral("Vista rýmin samt ?")}));

    // Told by the window in its own words when the frame said nothing of it.
    server.clearLog();
    boxes.clear();
    refuse(1, false);
    boxes.answer(1).answer(7);
    w.press();
    EXPECT_EQ(codes(), QList<int>{kFloor});
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Hæð ekki vistuð"), QStringLiteral("Vista rýmin samt ?")}));
}

// A dialog that stays open over a refusal: the user's next press in it is a new try,
// though the press that opened the dialog has not ended.
TEST_F(UserAction, ThePressInTheDialogAfterARefusalIsANewTry)
{
    QDialog *dialog = nullptr;
    QPushButton *save = nullptr;
    PlainWindow w([&] {
        QDialog d;
        dialog = &d;
        save = new QPushButton(QStringLiteral("Vista"), &d);
        QObject::connect(save, &QPushButton::clicked, &d, [] {
            SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
            SendaBeidni(kSpace, Payload().key(QStringLiteral("2")), 0);
        });
        d.exec();
        dialog = nullptr;
    });
    QList<QList<int>> sent;
    QTimer::singleShot(0, [&] {
        refuse(1, false);
        QTest::mouseClick(save, Qt::LeftButton);
        sent << codes();
        server.clearLog();
        QTest::mouseClick(save, Qt::LeftButton);
        sent << codes();
        dialog->reject();
    });
    w.press();
    EXPECT_EQ(sent, (QList<QList<int>>{{kFloor}, {kFloor, kSpace}}));
}

// Items that stand each on its own: a refused item stops only itself.
TEST_F(UserAction, IndependentItemsStopOnlyTheItemRefused)
{
    QStringList failed;
    PlainWindow w([&] {
        korvall::IndependentItems rows("test rows");
        for (const QString &row : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            rows.nextItem(row);
            SendaBeidni(kFloor, Payload().key(row), 0);
            SendaBeidni(kSpace, Payload().key(row), 0);
        }
        failed = rows.failedItems();
    });
    refuse(3, true);
    w.press();
    EXPECT_EQ(server.requestLines(), QStringList({"613\t0\ta;", "614\t0\ta;", "613\t0\tb;", "613\t0\tc;", "614\t0\tc;"}));
    EXPECT_EQ(failed, QStringList{QStringLiteral("b")});
}

// An answer the caller reads as one (the name is there: update it) is no refusal.
TEST_F(UserAction, AnAnswerTheCallerReadsIsNoRefusal)
{
    PlainWindow w([] {
        const korvall::WriteAnswer there(649, {1});
        if (SendaBeidni(649, Payload().key(QStringLiteral("1")), 0) == 1)
            SendaBeidni(kName, Payload().key(QStringLiteral("1")), 0);
        SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
    });
    server.on(649).result(1);
    w.press();
    EXPECT_EQ(codes(), (QList<int>{649, kName, kFloor}));
    EXPECT_EQ(boxes.count(), 0);
}

// Writes outside any press (a timer's step) are an action until control is back in
// the event loop; the long-text upload stops on a chunk refused in its result field.
TEST_F(UserAction, OutsideAPressTheActionEndsInTheEventLoop)
{
    server.on(787).result(3);
    EXPECT_FALSE(skrifalangan(QString(300, QLatin1Char('x'))));
    EXPECT_NE(SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0), 0);
    EXPECT_EQ(codes(), QList<int>{787});
    EXPECT_TRUE(korvall::useraction::failed());
    QCoreApplication::processEvents();
    EXPECT_FALSE(korvall::useraction::failed());
    // Nobody told it: the end of the action did.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 3 (beiðni 787)"));
    server.clearLog();
    EXPECT_EQ(SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0), 0);
    EXPECT_EQ(codes(), QList<int>{kFloor});
}

// An item refused by SQL code is told once, by its name: by the window's list of the
// refused items, or else by the wire's at the end; the frame's words of it go on the
// status line, not in a box, and name no item.
TEST_F(UserAction, AnItemRefusedBySqlCodeIsToldInOneBox)
{
    for (const bool windowList : {false, true}) {
        SCOPED_TRACE(windowList ? "the window names the refused items" : "the window says nothing");
        PlainWindow w([windowList] {
            QStringList refused;
            {
                korvall::IndependentItems rows("test rows");
                for (const QString &row : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
                    rows.nextItem(row);
                    SendaBeidni(kFloor, Payload().key(row), 0);
                    if (rows.itemFailed())
                        refused << row + QStringLiteral(" (") + korvall::useraction::refusalCause() + u')';
                }
            }
            if (windowList && !refused.isEmpty())
                SynaSkilabod(QStringLiteral("Ekki vistað: ") + refused.join(QStringLiteral(", ")), 48);
        });
        server.clearLog();
        boxes.clear();
        refuse(2, true);
        w.press();
        EXPECT_EQ(codes(), (QList<int>{kFloor, kFloor, kFloor}));
        const QString cause = QStringLiteral("sqlvilla: 239 (beiðni 613)");
        if (windowList) {
            ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Ekki vistað: b (")))
                << boxes.last().text.toStdString();
            EXPECT_TRUE(boxes.last().text.contains(cause)) << boxes.last().text.toStdString();
        } else {
            const QString named = QStringLiteral("b: Tókst ekki að uppfæra færslu, ") + cause;
            EXPECT_EQ(boxes.texts(), QStringList{named});
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("sqlvilla 239; ") + named);
        }
        refuse(0, true);
    }
}

// The cause of a refusal stays on the status line through a later press that closes a
// window, whose close writes and says "Færsla uppfærð"; the refused request going
// through in that close, or the user's next press that closes nothing, replaces it.
TEST_F(UserAction, ACauseStaysThroughAClosingPress)
{
    PlainWindow refused([] {
        SendaBeidni(kFloor, Payload().key(QStringLiteral("1")), 0);
        SkrifaStodulinu(QStringLiteral("Færsla uppfærð"));
    });
    const struct
    {
        const char *name;
        bool closes;
        int writes; // the request the next press writes
        bool causeStays;
    } cases[] = {
        {"a close that writes another request", true, kSpace, true},
        {"a close that writes the refused request", true, kFloor, false},
        {"a press that closes nothing", false, kSpace, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *closed = new QWidget;
        closed->setAttribute(Qt::WA_DeleteOnClose);
        closed->show();
        PlainWindow next([&c, closed] {
            if (c.closes)
                closed->close();
            SendaBeidni(c.writes, Payload().key(QStringLiteral("1")), 0);
            SkrifaStodulinu(QString());
            SkrifaStodulinu(QStringLiteral("Færsla uppfærð"));
        });
        SkrifaStodulinu(QString());
        boxes.clear();
        refuse(1, false);
        refused.press();
        const QString cause = korvall::statusLineText();
        EXPECT_TRUE(cause.contains(QStringLiteral("beiðni 613"))) << cause.toStdString();
        next.press();
        EXPECT_EQ(korvall::statusLineText(), c.causeStays ? cause : QStringLiteral("Færsla uppfærð"));
        if (!c.closes)
            delete closed;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
