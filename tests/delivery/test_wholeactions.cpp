// The delivery window's group actions and the send-on window, each pressed as a user
// presses it, with a refused field and with the server refusing each write request in
// turn: from the server's log nothing goes out after the refusal but the rollback
// (where a transaction was begun), no state or log record names what was not made, one
// message says why, the window is as it was, and a second press starts clean.
#include "sendonfixture.h"

#include "faerslur.h"
#include "frmafhenda.h"
#include "notandarettindi.h"
#include "statusline.h"
#include "useraction.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

using namespace afh;

namespace {

// The requests that write: the action's own, the transaction's, the pending actions'.
const QList<int> kWrites = {803, 804, 503, 108, 257, 642, 722, 723, 732, 733, 406, 507, 875, 426};

int codeOf(const QString &line)
{
    return line.section(QLatin1Char('\t'), 0, 0).toInt();
}

QStringList writesOf(const QStringList &log)
{
    QStringList out;
    for (const QString &l : log)
        if (kWrites.contains(codeOf(l)))
            out << l;
    return out;
}

QList<int> codesOf(const QStringList &lines)
{
    QList<int> out;
    for (const QString &l : lines)
        out << codeOf(l);
    return out;
}

std::string listed(const QStringList &l)
{
    return "\n  " + l.join(QStringLiteral("\n  ")).toStdString();
}

// One press and what it left: the log, the boxes (but the group check's lists), the
// status line, the transaction,
// and where the window stood before and after; then a second press.
struct Outcome
{
    QStringList first;
    QStringList second;
    QStringList boxes;
    QString status;
    int open = 0;
    bool stayed = false;
    QString before;
    QString after;
};

QString whereIs(const frmAfhenda &w)
{
    QString buttons;
    for (int i = 1; i <= 4; ++i)
        if (w.Command1(i)->isVisible())
            buttons += QString::number(i);
    return w.landnr() + QLatin1Char('|') + w.windowTitle() + QLatin1Char('|') + buttons;
}

const QString kRefusedComment = QStringLiteral("Lokið við Łódź");

class WholeActions : public SendOn
{
public:
    QStringList shownBoxes() const
    {
        QStringList out;
        // The group check lists the members and a member's pending actions whatever
        // comes of the press: those are not the press's outcome.
        for (const auto &b : boxes->shown())
            if (b.title != QStringLiteral("Hópvinnsla") && !b.text.startsWith(QStringLiteral("Þetta landeignanr er hluti"))
                && !b.text.startsWith(QStringLiteral("Eftirfarandi aðgerðir á eftir að framkvæma:"))
                // What stood before a refusal is told as what it is.
                && b.text != QStringLiteral("Búið að breyta uppruna"))
                out << b.text;
        return out;
    }

    // The delivery window in a mode, its button pressed twice (the second only when
    // the window stayed); refuse: the first press with a comment the wire cannot carry.
    Outcome pressDelivery(int mode, int button, bool refuse)
    {
        Outcome o;
        EXPECT_TRUE(DeliveryWindow::open(mode, [&](frmAfhenda &w) {
            o.before = whereIs(w);
            if (refuse)
                w.fpAth()->setPlainText(kRefusedComment);
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            click(w, button);
            o.first = log();
            o.boxes = shownBoxes();
            o.status = korvall::statusLineText();
            o.open = gFaerslaOpin;
            o.stayed = w.isVisible();
            if (!o.stayed)
                return;
            o.after = whereIs(w);
            // Moved on, or an action that went through and is not offered again.
            if (o.after != o.before || !w.Command1(button)->isEnabled())
                return;
            w.fpAth()->setPlainText(kAth);
            server.clearLog();
            click(w, button);
            o.second = log();
        }));
        return o;
    }

    // The send-on window: a new origin and a recipient, confirmed twice.
    Outcome pressSendOn(bool refuse)
    {
        Outcome o;
        frmSenda *w = open();
        if (!w)
            return o;
        retype(w->txtIUppruni(), QStringLiteral("2060"));
        retype(w->txtINyrNot(), QStringLiteral("2050"));
        if (refuse)
            w->fpAth()->setPlainText(kRefusedComment);
        const auto where = [w] { return w->txtIUppruni()->text() + QLatin1Char('|') + w->txtINyrNot()->text(); };
        o.before = where();
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        confirm(w);
        o.first = log();
        o.boxes = shownBoxes();
        o.status = korvall::statusLineText();
        o.open = gFaerslaOpin;
        o.stayed = !closed();
        if (o.stayed) {
            o.after = where();
            w->fpAth()->setPlainText(kAth);
            server.clearLog();
            confirm(w);
            o.second = log();
        }
        frmSenda::unloadWindow();
        return o;
    }

    void reset()
    {
        frmSenda::unloadWindow();
        frmVMhl::unloadWindow();
        gFaerslaOpin = 0;
        server.clearRules();
    }
};

struct Scenario
{
    const char *name;
    std::function<void(korvall::fake::FakeServer &)> serve;
    std::function<Outcome(WholeActions &, bool refuse)> press;
    QList<int> writes; // of a press that goes through
    // The second press after the request at this position was refused, when what went
    // before it stands (no transaction): by default the whole action again.
    std::function<QStringList(const QStringList &writes, int failed)> again;
};

} // namespace

TEST_F(WholeActions, EachGroupActionAndTheSendOnAreWholeOrNothing)
{
    gZuzeraduraui = 0;
    const auto delivery = [](int mode, int button) {
        return [mode, button](WholeActions &t, bool refuse) { return t.pressDelivery(mode, button, refuse); };
    };
    const auto groupOf = [](bool confirmed, const char *scope) {
        return [confirmed, scope](korvall::fake::FakeServer &s) {
            s.on(720, kLandnr + QStringLiteral(";0;")).result(69);
            s.on(720, kLandnr + QLatin1Char(';') + QLatin1String(scope) + QLatin1Char(';')).result(69).reply(hopskra(confirmed));
        };
    };
    const Scenario scenarios[] = {
        {"confirmation of the group's last member",
         [&](korvall::fake::FakeServer &s) {
             groupOf(true, "1")(s);
             s.on(311, QStringLiteral("320101;")).reply({QStringLiteral("W;NYB;")});
             s.on(311, QStringLiteral("320102;")).reply({QStringLiteral("W;EYL;")});
         },
         delivery(3, 3), {803, 723, 723, 108, 723, 108, 723, 108, 733, 804}, {}},
        {"confirmation of a member before the rest of its group",
         [&](korvall::fake::FakeServer &s) {
             groupOf(false, "1")(s);
             s.on(721, kLandnr).reply({QStringLiteral("&&&")});
         },
         delivery(3, 3), {803, 723, 732, 733, 804}, {}},
        {"confirmation that turns to a member's commissioner delivery",
         [&](korvall::fake::FakeServer &s) {
             groupOf(true, "1")(s);
             s.on(721, QStringLiteral("320101")).reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
             s.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
             s.on(256, QStringLiteral("320101;2001;")).reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
         },
         delivery(3, 3), {803, 723, 732, 733}, {}},
        {"commissioner delivery of a complete group",
         groupOf(true, "1"), delivery(1, 2), {803, 642, 723, 722, 804}, {}},
        // The member's pending action moves to the commissioner whole: a refusal leaves
        // it waiting for its confirmation.
        {"commissioner delivery of a member before the rest of its group",
         groupOf(false, "1"), delivery(1, 2), {803, 723, 722, 732, 733, 804}, {}},
        // The parcel's pending actions are removed inside the transaction.
        {"land-information delivery of a member before the rest of its group",
         groupOf(false, "3"), delivery(2, 1), {803, 723, 723, 722, 732, 733, 804}, {}},
        {"land-information delivery of a parcel alone",
         [](korvall::fake::FakeServer &) {}, delivery(2, 1),
         {803, 723, 723, 257, 722, 804}, {}},
        {"send-on with a new origin",
         [](korvall::fake::FakeServer &) {},
         [](WholeActions &t, bool refuse) { return t.pressSendOn(refuse); }, {406, 507},
         // The origin change stands: the second press only sends on.
         [](const QStringList &writes, int failed) { return writes.mid(failed); }},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    for (const Scenario &sc : scenarios) {
        SCOPED_TRACE(sc.name);
        Notandarettindi.LANDUPPLYSINGAR = QString(sc.name).startsWith("land-information") ? -1 : 0;
        const auto serve = [&] {
            grant(true, false, {"2050"});
            sc.serve(server);
            serveParcel();
            serveSendOn();
        };

        // A press that goes through gives the action's requests.
        reset();
        serve();
        const QStringList writes = writesOf(sc.press(*this, false).first);
        ASSERT_EQ(codesOf(writes), sc.writes) << listed(writes);

        // A field the wire cannot carry: nothing at all is sent.
        {
            SCOPED_TRACE("the comment refused");
            reset();
            serve();
            const Outcome o = sc.press(*this, true);
            EXPECT_EQ(listed(writesOf(o.first)), listed({}));
            EXPECT_EQ(o.boxes.size(), 1) << listed(o.boxes);
            if (!o.boxes.isEmpty()) {
                EXPECT_TRUE(o.boxes.first().contains("Skýringar / Athugasemdir")) << o.boxes.first().toStdString();
            }
            EXPECT_TRUE(o.stayed);
            EXPECT_EQ(o.after, o.before);
            EXPECT_EQ(listed(writesOf(o.second)), listed(writes));
        }

        // The server refuses each write request in turn.
        for (int i = 0; i < writes.size(); ++i) {
            const QString failing = writes.at(i);
            SCOPED_TRACE("refused: " + failing.toStdString());
            reset();
            // Earlier requests alike go through; this one is refused.
            const int code = codeOf(failing);
            const QString payload = failing.section(QLatin1Char('\t'), 2);
            for (int k = 0; k < i; ++k)
                if (writes.at(k) == failing)
                    server.on(code, payload).once();
            server.on(code, payload).sql(-1).once();
            serve();
            const Outcome o = sc.press(*this, false);

            QStringList expected = writes.mid(0, i + 1);
            // A transaction begun before the refusal is rolled back.
            if (codesOf(writes.mid(0, i)).contains(803))
                expected << QStringLiteral("503\t0\t");
            EXPECT_EQ(listed(writesOf(o.first)), listed(expected));
            // After the refusal only the server's error text is read, and the rollback.
            const int at = int(o.first.lastIndexOf(failing));
            for (const QString &l : o.first.mid(at + 1))
                EXPECT_TRUE(codeOf(l) == 503 || codeOf(l) == 738) << "after the refusal: " << l.toStdString();
            EXPECT_LE(o.boxes.size(), 1) << listed(o.boxes);
            EXPECT_TRUE(o.boxes.size() == 1 || !o.status.isEmpty());
            // Nothing was made: the status line says no word of success.
            EXPECT_FALSE(korvall::useraction::isSuccessText(o.status)) << o.status.toStdString();
            EXPECT_EQ(o.open, 0);
            EXPECT_TRUE(o.stayed);
            EXPECT_EQ(o.after, o.before);
            const QStringList again = sc.again ? sc.again(writes, i) : writes;
            EXPECT_EQ(listed(writesOf(o.second)), listed(again));
        }
    }
    reset();
}

// A member that must first go to the district commissioner but is not in the working
// database: nothing is recorded for it, the transaction is rolled back, the message
// names the member, the window stays on the parcel, and a second press goes through.
TEST_F(WholeActions, MemberNotInTheWorkingDatabaseIsNamedAndNothingIsRecorded)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    server.on(720, kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(true));
    server.on(721, QStringLiteral("320101")).reply({QStringLiteral("Staðfesta hjá Sýslum;*;"), QStringLiteral("&&&")});
    server.on(684, QStringLiteral("320101;")).reply({QStringLiteral("Hólmavegur 7")});
    server.on(256, QStringLiteral("320101;2001;")).result(100).once();
    server.on(256, QStringLiteral("320101;2001;")).reply({QStringLiteral("320101\tHólmavegur 7\tÍbúðarhús\t01\t4")});
    const Outcome o = pressDelivery(3, 3, false);
    EXPECT_EQ(listed(writesOf(o.first)),
              listed({"803\t0\t", "723\t0\t320100;*;Staðfesta;", "503\t0\t"}));
    ASSERT_EQ(o.boxes.size(), 1) << listed(o.boxes);
    EXPECT_EQ(o.boxes.first(), "Landeign fannst ekki vinnugrunni: L320101");
    EXPECT_EQ(o.status, "Landeign fannst ekki vinnugrunni: L320101");
    EXPECT_EQ(o.open, 0);
    EXPECT_TRUE(o.stayed);
    EXPECT_EQ(o.after, o.before);
    // The second press starts clean, in a transaction of its own, and turns the window
    // into the member's delivery.
    EXPECT_EQ(listed(writesOf(o.second)),
              listed({"803\t0\t", "723\t0\t320100;*;Staðfesta;", "732\t0\t320100;2001;BYG;F;",
                      "733\t0\t320100;2001;;2001;642;BYG;" + kAthSent + ";RAU;"}));
}

// A group member's pending action is moved (removed, then recorded anew or replaced by
// its state record) in one transaction with the rest of the press: a refused step rolls
// back the removal with it, so the member still waits where it did. One message says
// why, the status line says no word of success, the window stays on the parcel, and
// "Til baka" has nothing left to undo.
TEST_F(WholeActions, ARefusedStepLeavesTheMembersPendingActionAsItWas)
{
    gZuzeraduraui = 0;
    struct Case
    {
        const char *name;
        int mode;
        int button;
        bool landInformation;
        std::function<void(korvall::fake::FakeServer &)> serve;
        int refused; // the nth write of the press
        QStringList writes;
    };
    const auto group = [](const char *scope, bool waits) {
        return [scope, waits](korvall::fake::FakeServer &s) {
            s.on(720, kLandnr + QStringLiteral(";0;")).result(69);
            s.on(720, kLandnr + QLatin1Char(';') + QLatin1String(scope) + QLatin1Char(';')).result(69).reply(hopskra(false));
            if (waits)
                s.on(721, kLandnr).reply({QStringLiteral("&&&")});
        };
    };
    const QString delivered = "257\t1\t2001;320100;0;" + kAthSent + ";BYG;RAU;1;";
    const Case cases[] = {
        {"commissioner delivery of a member: its new pending action refused", 1, 2, false, group("1", false), 3,
         {"803\t0\t", "723\t0\t320100;*;Staðfesta;", "722\t0\t320100;*;Staðfesta hjá Sýslum;", "503\t0\t"}},
        {"commissioner delivery of a member: its state record refused", 1, 2, false, group("1", false), 4,
         {"803\t0\t", "723\t0\t320100;*;Staðfesta;", "722\t0\t320100;*;Staðfesta hjá Sýslum;",
          "732\t0\t320100;2001;BYG;F;RAU;", "503\t0\t"}},
        {"confirmation of a member: its state record refused", 3, 3, false, group("1", true), 3,
         {"803\t0\t", "723\t0\t320100;*;Staðfesta;", "732\t0\t320100;2001;BYG;F;", "503\t0\t"}},
        {"land-information delivery: the second pending action refused", 2, 1, true,
         [](korvall::fake::FakeServer &) {}, 3,
         {"803\t0\t", "723\t0\t320100;*;Landupplýsingadeild;", "723\t0\t320100;*;Staðfesta;", "503\t0\t"}},
        {"land-information delivery: the delivery refused", 2, 1, true, [](korvall::fake::FakeServer &) {}, 4,
         {"803\t0\t", "723\t0\t320100;*;Landupplýsingadeild;", "723\t0\t320100;*;Staðfesta;", delivered, "503\t0\t"}},
        {"land-information delivery: the commit refused", 2, 1, true, [](korvall::fake::FakeServer &) {}, 6,
         {"803\t0\t", "723\t0\t320100;*;Landupplýsingadeild;", "723\t0\t320100;*;Staðfesta;", delivered,
          "722\t0\t320100;*;Staðfesta;", "804\t0\t", "503\t0\t"}},
    };
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Notandarettindi.LANDUPPLYSINGAR = c.landInformation ? -1 : 0;
        grant(true, false, {"2050"});
        c.serve(server);
        serveParcel();
        serveSendOn();
        QStringList writes, shown, back;
        QString status, before, after;
        bool stayed = false, closed = false;
        EXPECT_TRUE(DeliveryWindow::open(c.mode, [&](frmAfhenda &w) {
            before = whereIs(w);
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            server.script().refuseNth(korvall::isWriteRequest, c.refused, -1, 0);
            // Pressed as the user presses it: the boxes belong to the press.
            QTest::mouseClick(w.Command1(c.button), Qt::LeftButton);
            writes = writesOf(log());
            shown = shownBoxes();
            status = korvall::statusLineText();
            stayed = w.isVisible();
            if (!stayed)
                return;
            after = whereIs(w);
            server.clearLog();
            QTest::mouseClick(w.Command1(0), Qt::LeftButton);
            back = writesOf(log());
            closed = !w.isVisible();
        }));
        EXPECT_EQ(listed(writes), listed(c.writes));
        EXPECT_EQ(shown, QStringList{QStringLiteral("sqlvilla -1")});
        EXPECT_FALSE(korvall::useraction::isSuccessText(status)) << status.toStdString();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(after, before);
        EXPECT_EQ(gFaerslaOpin, 0);
        EXPECT_EQ(listed(back), listed({}));
        EXPECT_TRUE(closed);
    }
    reset();
}
