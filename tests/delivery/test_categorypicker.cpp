// The classification picker: what it accepts, what it records on the server (611) and
// what it never sends; and its door for choosing only.
#include "errorcheckfixture.h"

#include "frmflokkar.h"
#include "msgbox.h"
#include "statusline.h"
#include "whenmodal.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace delivery_test;
using korvall::test::WhenModal;

namespace {

// Drives the category picker against a scripted server: serveTree puts the replies in place, hlada
// loads the window from them and velja selects a node by its text. A test then opens the window
// modally, and a WhenModal action presses OK or Esc while that call blocks. Afterwards the 611
// lines, the boxes and the status line are compared with what is expected. The window is a shared
// instance, so a case that needs a fresh one unloads the last one first.
class DeliveryCategoryPicker : public DeliveryTest
{
protected:
    void serveTree(const QString &present = {})
    {
        // With "MAT" the reply is "320100;MAT;", and the window then comes up with MAT:Endurmat
        // selected.
        if (!present.isEmpty())
            server.on(311).reply({QStringLiteral("320100;") + present + QLatin1Char(';')});
        server.on(752).reply(flokkalinur());
    }

    // Hamur 0 writes the choice with 611, 1 only picks it. The fields are filled in before the
    // tree is fetched. A failed fetch is recorded as a test failure, but the window is still
    // returned.
    frmFlokkar *hlada(int hamur)
    {
        frmFlokkar *p = frmFlokkar::instance();
        p->gstLandnr = delivery_test::kLandnr;
        p->allir = true;
        p->Hamur = hamur;
        EXPECT_TRUE(p->SaekjaFlokka());
        return p;
    }

    // The whole text of column 0 has to match, code and colon included. When nothing matches, the
    // selection stays as it was and no failure is recorded here.
    static void velja(frmFlokkar &p, const QString &texti)
    {
        for (QTreeWidgetItemIterator it(p.Flokkview()); *it; ++it)
            if ((*it)->text(0) == texti) {
                p.Flokkview()->setCurrentItem(*it);
                (*it)->setSelected(true);
            }
    }
};

TEST_F(DeliveryCategoryPicker, AcceptsACategoryAndRecordsItsCode)
{
    serveTree();
    server.on(611).result(0);
    const struct
    {
        const char *name;
        int hamur;
        QString node;
        // False when the first OK must leave the window open; the action then has to pick a real
        // category, or synaModal would not return.
        bool closes;
        QStringList sent;
        QStringList boxes;
    } cases[] = {
        {"a group node is refused", 0, QStringLiteral("Eignaskipti"), false, {},
         {QStringLiteral("Það verður að velja undirflokk")}},
        {"a category is written with its code", 0, QStringLiteral("ESK:Eignaskiptayfirlýsing"), true,
         {QStringLiteral("611\t0\tupdate mat:tlog set bflokkun = 'ESK' where landnr = 320100")}, {}},
        {"pick only writes nothing", 1, QStringLiteral("MAT:Endurmat"), true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmFlokkar *p = hlada(c.hamur);
        server.clearLog();
        boxes->clear();
        // Set up before synaModal, because that call blocks until the window is left and the
        // presses have to come from inside it.
        WhenModal<frmFlokkar> act([&](frmFlokkar &w) {
            velja(w, c.node);
            w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            if (!c.closes) {
                EXPECT_TRUE(w.isVisible());
                // The close box does not leave it.
                EXPECT_FALSE(w.close());
                EXPECT_TRUE(w.isVisible());
                velja(w, QStringLiteral("SAF:Samruni fasteigna"));
                w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            }
        });
        p->synaModal();
        EXPECT_EQ(act.shown(), 1);
        EXPECT_EQ(boxes->texts(), c.boxes);
        QStringList sent = server.requestLines({611});
        // The refused row leaves the window by choosing SAF, which writes one line of its own.
        // With that line taken out, the list is empty only if pressing OK on the group node wrote
        // nothing.
        if (!c.closes)
            sent.removeAll(QStringLiteral("611\t0\tupdate mat:tlog set bflokkun = 'SAF' where landnr = 320100"));
        EXPECT_EQ(sent, c.sent);
        // Hidden, not unloaded: the choice stays readable.
        ASSERT_EQ(frmFlokkar::loaded(), p);
        EXPECT_FALSE(p->isVisible());
        // The next row must not inherit this window and its selection. No event loop runs between
        // rows, so the pending deferred deletions are delivered by hand.
        frmFlokkar::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(frmFlokkar::instance()->windowFlags() & Qt::WindowCloseButtonHint);
}

// Esc backs out of the picker in either mode: it hides with no choice made and
// writes nothing, though the parcel's present category stood selected; shown again,
// that selection is still there to be chosen. The door for choosing only answers empty.
TEST_F(DeliveryCategoryPicker, EscBacksOutWithNoChoiceAndWritesNothing)
{
    serveTree(QStringLiteral("MAT"));
    server.on(611).result(0);
    const auto escOrChoose = [](frmFlokkar &w) {
        // The key goes to the tree, not to the window, so Esc has to work from the child widget as
        // well.
        QTest::keyClick(w.Flokkview(), Qt::Key_Escape);
        // A picker that ignores Esc is left by a choice, so that the case ends.
        if (w.isVisible())
            w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    };
    for (int hamur : {0, 1}) {
        SCOPED_TRACE(hamur);
        frmFlokkar *p = hlada(hamur);
        // The selection has to be there first, or the empty answer after Esc would prove nothing.
        ASSERT_EQ(p->valinnTexti(), QStringLiteral("MAT:Endurmat"));
        server.clearLog();
        boxes->clear();
        {
            // The inner block ends this action before the next one is made, so the two showings of
            // the same window do not share an action.
            WhenModal<frmFlokkar> act(escOrChoose);
            p->synaModal();
            EXPECT_EQ(act.shown(), 1);
        }
        EXPECT_FALSE(p->isVisible());
        // valinnTexti gives the choice made, not merely the selected node: it was MAT:Endurmat
        // before the window was shown and is empty after Esc.
        EXPECT_EQ(p->valinnTexti(), QString());
        EXPECT_TRUE(server.requestLines({611}).isEmpty());
        EXPECT_EQ(boxes->count(), 0);
        // Shown again and confirmed: the present category is chosen after all.
        WhenModal<frmFlokkar> again([](frmFlokkar &w) { w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click(); });
        p->synaModal();
        EXPECT_EQ(p->valinnTexti(), QStringLiteral("MAT:Endurmat"));
        // The log still runs from before the Esc, so the single line in mode 0 comes from this OK
        // alone; mode 1 writes none.
        EXPECT_EQ(server.requestLines({611}).size(), hamur == 1 ? 0 : 1);
        frmFlokkar::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    server.clearLog();
    WhenModal<frmFlokkar> door(escOrChoose);
    EXPECT_EQ(korvall::delivery::doors().frmFlokkar(delivery_test::kLandnr), QString());
    EXPECT_EQ(door.shown(), 1);
    // Only the two fetches, present category first and then the tree. A 611 would show up here as
    // a third code.
    EXPECT_EQ(server.requestCodes(), (QList<int>{311, 752}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DeliveryCategoryPicker, NeverSendsAStatementBuiltFromUnsafeInput)
{
    const struct
    {
        const char *code;
        const char *landnr;
        const char *statement; // empty: nothing may be sent
    } cases[] = {
        {"ESK", "320100", "update mat:tlog set bflokkun = 'ESK' where landnr = 320100"},
        {"NYL2", "1", "update mat:tlog set bflokkun = 'NYL2' where landnr = 1"},
        {"ES'K", "320100", ""},
        {"ESK", "320100 or 1=1", ""},
        {"ESK", "L320100", ""},
        {"", "320100", ""},
        {"E SK", "320100", ""},
        {"ESK", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code + std::string(" / ") + c.landnr);
        // An empty statement is the refusal. The rows accept letters and digits in the code and
        // digits alone in the parcel number; a quote, a space or an empty value in either gives
        // "". Qt counts a null and an empty QString as equal, so either passes.
        EXPECT_EQ(flokkunSkipun(QString::fromUtf8(c.code), QString::fromUtf8(c.landnr)), QString::fromUtf8(c.statement));
    }

    // Through the window: a node whose code is not plain sends nothing and says so.
    server.on(752).reply({QStringLiteral("20;Eignaskipti;20;-1;"), QStringLiteral("X';Skrýtinn;21;1;")});
    frmFlokkar *p = hlada(0);
    server.clearLog();
    WhenModal<frmFlokkar> act([&](frmFlokkar &w) {
        velja(w, QStringLiteral("X':Skrýtinn"));
        w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    p->synaModal();
    // The window still closes on this OK, since synaModal returns after the single press; the
    // failure is told on the status line and not by keeping the window open.
    EXPECT_TRUE(server.requestLines({611}).isEmpty());
    EXPECT_TRUE(korvall::statusLineText().startsWith(QStringLiteral("Tókst ekki að uppfæra færslu")));
}

TEST_F(DeliveryCategoryPicker, AFailedWriteIsReportedAndTheChoiceStands)
{
    serveTree(QStringLiteral("MAT"));
    // A result other than 0 is a refusal, and the same number has to come back at the end of the
    // status line text.
    server.on(611).result(7);
    frmFlokkar *p = hlada(0);
    // The parcel's present category comes selected.
    EXPECT_EQ(p->valinnTexti(), QStringLiteral("MAT:Endurmat"));
    WhenModal<frmFlokkar> act([](frmFlokkar &w) { w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click(); });
    p->synaModal();
    EXPECT_EQ(korvall::statusLineText().toStdString(), "Tókst ekki að uppfæra færslu, svarkóði 7");
    EXPECT_EQ(p->valinnTexti(), QStringLiteral("MAT:Endurmat"));
}

TEST_F(DeliveryCategoryPicker, TheDoorForChoosingOnlyGivesTheTextAndWritesNothing)
{
    serveTree();
    server.clearLog();
    WhenModal<frmFlokkar> act([](frmFlokkar &w) {
        velja(w, QStringLiteral("SAF:Samruni fasteigna"));
        w.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    EXPECT_EQ(korvall::delivery::doors().frmFlokkar(delivery_test::kLandnr), QStringLiteral("SAF:Samruni fasteigna"));
    EXPECT_EQ(server.requestCodes(), (QList<int>{311, 752}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The door gets rid of its window, unlike synaModal, which only hides it; the text therefore
    // has to be handed back as a value.
    EXPECT_EQ(frmFlokkar::loaded(), nullptr);

    // An empty tree is never shown: the door answers empty at once.
    server.clearRules();
    server.on(752).reply({});
    // Should the window be shown after all, reject ends the modal call, so the test fails on the
    // count instead of hanging.
    WhenModal<frmFlokkar> never([](frmFlokkar &w) { w.reject(); });
    EXPECT_EQ(korvall::delivery::doors().frmFlokkar(delivery_test::kLandnr), QString());
    EXPECT_EQ(never.shown(), 0);
}

} // namespace
