// The delivery window's close box pressed while a delivery waits on the server: the
// close waits until the press has ended, so the press runs as it runs without it (the
// same requests, the same boxes, the window left as it leaves it), and the window then
// answers the close as the user's: "Hætta við staðfestingu/afhendingu?" asked, if at
// all, only after the press, answered Yes or No.
#include "deliveryfixture.h"

#include "faerslur.h"
#include "frmafhenda.h"
#include "notandarettindi.h"
#include "sharedstate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <atomic>

using afh::DeliveryWindow;

namespace closeduringpress {

constexpr int kBegin = 803;
constexpr int kRollback = 503;
const QString kQuestion = QStringLiteral("Hætta við staðfestingu/afhendingu?");

// The group log (720) of 320100 asked in scope: its members confirmed or not.
std::function<void(korvall::fake::FakeServer &)> groupOf(bool confirmed, const char *scope)
{
    return [confirmed, scope](korvall::fake::FakeServer &s) {
        s.on(720, afh::kLandnr + QStringLiteral(";0;")).result(69);
        s.on(720, afh::kLandnr + QLatin1Char(';') + QLatin1String(scope) + QLatin1Char(';'))
            .result(69)
            .reply(afh::hopskra(confirmed));
    };
}

// What one press left: its requests, its boxes, and the window when it ended and once
// the events after it had run.
struct PressRun
{
    QStringList log;
    QStringList boxes;
    bool openAtTheEnd = false;
    bool workOpen = false; // a transaction still open as the press ended
    bool openAfter = false;
    QStringList after; // the requests after the press
};

class CloseDuringDelivery : public DeliveryWindow
{
protected:
    struct Row
    {
        const char *name;
        int mode;
        int button;
        bool landInformation;
        bool fees;
        int delivery; // the request that delivers
        std::function<void(korvall::fake::FakeServer &)> serve;
    };
    // The row's press alone, then with the close made while it waits, answered Yes and No.
    void walk(const Row &row)
    {
        gZuzeraduraui = 0;
        // closeAnswer 0: no close; else the question's answer should it be asked.
        const auto press = [&](int closeAnswer, int boxesBefore) {
            server.clearRules();
            server.setDefault("0", "0");
            if (row.serve)
                row.serve(server);
            serveParcel();
            // Answers of this press only: one left unused goes with it.
            boxes.reset();
            boxes = std::make_unique<korvall::test::BoxAnswers>();
            Notandarettindi.AFHENDA_KVD = -1;
            Notandarettindi.AFHENDA_SYSLARA = -1;
            Notandarettindi.LANDUPPLYSINGAR = row.landInformation ? -1 : 0;
            Notandarettindi.GJALDTAKA = row.fees ? -1 : 0;
            gFaerslaOpin = 0;
            gAfgreitt = 0;
            korvall::test::setShared(gGagnagrunnur, 1);
            PressRun run;
            EXPECT_TRUE(open(row.mode, [&](frmAfhenda &w) {
                server.clearLog();
                boxes->clear();
                if (closeAnswer) {
                    // The press's boxes as without the close, then the question's answer.
                    for (int i = 0; i < boxesBefore; ++i)
                        boxes->key(Qt::Key_Return);
                    boxes->answer(closeAnswer);
                    // The user's close, made while the press waits: once the transaction
                    // is begun, else at the delivery itself.
                    auto begun = std::make_shared<std::atomic<bool>>(false);
                    auto made = std::make_shared<std::atomic<bool>>(false);
                    QPointer<frmAfhenda> window = &w;
                    server.script().setRequestHook([=, delivery = row.delivery](int code) {
                        const bool now = code == delivery || begun->load();
                        if (code == kBegin)
                            begun->store(true);
                        if (!now || made->exchange(true))
                            return;
                        QMetaObject::invokeMethod(
                            qApp,
                            [window] {
                                if (!window || !window->windowHandle())
                                    return;
                                QCloseEvent close;
                                QCoreApplication::sendEvent(window->windowHandle(), &close);
                            },
                            Qt::QueuedConnection);
                    });
                }
                QTest::mouseClick(w.Command1(row.button), Qt::LeftButton);
                server.script().setRequestHook({});
                run.log = log();
                run.boxes = boxes->texts();
                run.openAtTheEnd = w.isVisible();
                run.workOpen = gFaerslaOpin != 0;
                QCoreApplication::processEvents();
                run.openAfter = w.isVisible();
                run.after = log().mid(run.log.size());
            }));
            return run;
        };
        SCOPED_TRACE(row.name);
        const PressRun alone = press(0, 0);
        ASSERT_EQ(alone.log.filter(QRegularExpression(QStringLiteral("^%1\t").arg(row.delivery))).size(), 1)
            << alone.log.join('\n').toStdString();
        for (const int answer : {6, 7}) {
            SCOPED_TRACE(answer == 6 ? "answered Yes" : "answered No");
            const PressRun closed = press(answer, int(alone.boxes.size()));
            // The press ran whole and alone: no rollback under it, the delivery once.
            EXPECT_EQ(closed.log.join('\n').toStdString(), alone.log.join('\n').toStdString());
            EXPECT_EQ(closed.boxes, alone.boxes);
            EXPECT_EQ(closed.openAtTheEnd, alone.openAtTheEnd);
            // Then the close is the window's: asked only where work is open (none is
            // left after a delivery), and the window goes unless the user said No.
            const bool asked = boxes->texts().mid(alone.boxes.size()).contains(kQuestion);
            EXPECT_EQ(asked, closed.openAtTheEnd && closed.workOpen);
            EXPECT_FALSE(closed.openAfter && !(asked && answer == 7));
            for (const QString &line : closed.after)
                EXPECT_TRUE(line.startsWith(QString::number(kRollback)) && asked && answer == 6) << line.toStdString();
        }
    }
};

} // namespace closeduringpress

using closeduringpress::CloseDuringDelivery;
using closeduringpress::groupOf;

TEST_F(CloseDuringDelivery, TheCloseBoxDuringADeliveryWaitsUntilItHasEnded)
{
    const CloseDuringDelivery::Row rows[] = {
        {"the register keeper's delivery with land information", 2, 1, true, false, 257, {}},
        {"the register keeper's delivery after the fee check", 2, 1, false, true, 257,
         [](korvall::fake::FakeServer &s) { s.on(410, afh::kLandnr + QStringLiteral(";")).result(1); }},
        {"the commissioner's lone parcel", 1, 2, false, false, 642, {}},
        {"the commissioner's delivery of a group member", 1, 2, false, false, 733, groupOf(false, "1")},
    };
    for (const Row &row : rows)
        walk(row);
}

// The confirmation that goes on to a member's commissioner delivery: the close the
// user made while the confirmation waited waits until the whole press has ended.
TEST_F(CloseDuringDelivery, TheCloseBoxWaitsForAConfirmationThatGoesOnToAMember)
{
    walk({"a member's delivery after its group's confirmation", 3, 3, false, false, 733,
         [](korvall::fake::FakeServer &s) {
             groupOf(true, "1")(s);
             s.on(721, QStringLiteral("320101"))
                 .reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
             s.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
             s.on(256, QStringLiteral("320101;2001;"))
                 .reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
         }});
}
