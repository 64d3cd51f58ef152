// Linking a common part on the link-record window: the panel, the unit list, the
// upload of the list in chunks (787), the link (522) and the refusals.
#include "linkrecordfixture.h"

#include "frmtengi.h"
#include "messages.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tengi;

namespace {

class CommonPart : public LinkRecordWindow
{
protected:
    // The window loaded and the panel opened on the common part (row 3); 352 answers
    // these units ("mhl-ein;usage;number;").
    void openPanel(const QStringList &units)
    {
        serveParcel();
        server.on(352, kLandnr + ";010001;").reply(units);
        open();
        grid("sprStengi")->setActiveCell(1, 3);
        button("butTengja")->click();
        server.clearLog();
    }
    // The upload and the link go through.
    void accept()
    {
        server.on(787);
        server.on(522);
    }
    QFrame *panel() const { return window()->findChild<QFrame *>("panTengi"); }
    void method(int n) const
    {
        window()->findChild<QRadioButton *>(n == 0 ? "optAdferd_0" : "optAdferd_1")->setChecked(true);
    }
    QStringList listColumn() const
    {
        QStringList l;
        for (int r = 1; r <= grid("sprSaman")->maxRows(); ++r)
            l << grid("sprSaman")->value(1, r);
        return l;
    }
};

// Nine units whose numbers make the list `length` characters long (250 or 251).
QStringList unitsOfLength(int length)
{
    QStringList lines;
    for (int i = 1; i <= 9; ++i) {
        const QString numer = i < 9 ? QStringLiteral("10%1%1").arg(i).left(4)
                                    : (length == 251 ? QStringLiteral("999") : QStringLiteral("99"));
        lines << QStringLiteral("01-01%1;Íbúð;%2;").arg(i, 2, 10, QLatin1Char('0')).arg(numer);
    }
    return lines;
}

QString itemOf(const QString &line)
{
    const QStringList f = line.split(';');
    return "'" + f[0].left(2) + "','" + f[0].mid(3, 2) + "','" + f[0].right(2) + "','0.0','" + f[2] + "'#";
}

TEST_F(CommonPart, OpensOnlyOnACommonPartAndFetchesItsUnits)
{
    openPanel({"01-0101;Íbúð;2301501;", "02-0101;Íbúð;2301502;"});
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(window()->findChild<QLineEdit *>("txtSameign")->text(), "01-0001");
    EXPECT_EQ(listColumn(), (QStringList{"01-0101", "02-0101"}));
    EXPECT_EQ(grid("sprSaman")->value(3, 2), "2301502");
    EXPECT_TRUE(grid("sprSaman")->isLocked(1, 1));

    // A record that is a valuation unit of its own is refused.
    button("Command2")->click();
    grid("sprStengi")->setActiveCell(1, 1);
    button("butTengja")->click();
    EXPECT_EQ(korvall::statusLineText(), "Ekki leyfileg tenging");
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_TRUE(sent({352}).isEmpty());
}

TEST_F(CommonPart, DoubleClicksAddARecordOnceAndRemoveListRows)
{
    openPanel({"02-0101;Íbúð;2301502;"});
    korvall::SpreadGrid *s = grid("sprStengi");
    emit s->dblClick(2, 1);
    emit s->dblClick(2, 1);
    EXPECT_EQ(listColumn(), (QStringList{"02-0101", "01-0101", ""}));
    EXPECT_EQ(grid("sprSaman")->value(3, 2), "2301501");
    // Already in the list.
    emit s->dblClick(1, 2);
    EXPECT_EQ(listColumn(), (QStringList{"02-0101", "01-0101", ""}));

    emit grid("sprSaman")->dblClick(1, 3); // the empty last row
    EXPECT_EQ(listColumn(), (QStringList{"02-0101", "01-0101", ""}));
    emit grid("sprSaman")->dblClick(2, 1);
    EXPECT_EQ(listColumn(), (QStringList{"01-0101", ""}));
}

TEST_F(CommonPart, ARecordHoldingAQuoteIsNeverListed)
{
    server.on(516, kLandnr + ";").reply({kHeiti + ";" + kHeinum + ";Sveitabær;0;", "01-0101\tE\tO'Hara\t10\t5\t7",
                                         "01-0001\tS\tSameign\t12\t0\t0"});
    server.on(352).reply({});
    server.on(114).result(0);
    open();
    grid("sprStengi")->setActiveCell(1, 2);
    button("butTengja")->click();
    emit grid("sprStengi")->dblClick(1, 1);
    EXPECT_EQ(listColumn().join(QString()), QString());
}

TEST_F(CommonPart, ConfirmingNeedsAMethodAndAList)
{
    openPanel({});
    button("Command3")->click();
    EXPECT_EQ(korvall::statusLineText(), "Verður að velja aðferð!!");
    method(1);
    SkrifaStodulinu(QString());
    button("Command3")->click();
    EXPECT_TRUE(sent({787, 522}).isEmpty());
    EXPECT_EQ(korvall::statusLineText(), QString());
    EXPECT_FALSE(panel()->isHidden());
}

TEST_F(CommonPart, TheListGoesUpInChunksThenTheLinkAndAReload)
{
    struct Case
    {
        int length;
        int method;
        QStringList chunks; // payload prefixes with the lengths
    };
    const Case cases[] = {
        {250, 0, {"1;250;"}},
        {251, 1, {"1;250;", "0;1;"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        const QStringList units = unitsOfLength(c.length);
        QString list;
        for (const QString &u : units)
            list += itemOf(u);
        ASSERT_EQ(list.size(), c.length);
        server.clearRules();
        openPanel(units);
        accept();
        method(c.method);
        button("Command3")->click();

        QStringList expected;
        qsizetype at = 0;
        for (const QString &prefix : c.chunks) {
            const int n = prefix.section(';', 1, 1).toInt();
            expected << "787\t0\t" + prefix + list.mid(at, n);
            at += n;
        }
        expected << "522\t0\t100230;01;00;01;" + QString(c.method == 0 ? "J" : "L") + ";";
        expected << "516\t40\t100230;";
        EXPECT_EQ(sent({787, 522, 516}), expected);
        EXPECT_TRUE(panel()->isHidden());
    }
}

TEST_F(CommonPart, ARefusedChunkSaysWhyAndStops)
{
    for (const char *refused : {"1;", "0;"}) {
        SCOPED_TRACE(refused);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        server.on(787, refused).prefix().sql(275);
        openPanel(unitsOfLength(251));
        accept();
        method(0);
        const int before = boxes->count();
        button("Command3")->click();
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_EQ(boxes->last().text, "Engin 'INSERT' réttindi á töflu");
        EXPECT_TRUE(sent({522}).isEmpty());
        EXPECT_FALSE(panel()->isHidden());
    }
}

TEST_F(CommonPart, ARefusedLinkBeepsAndKeepsThePanel)
{
    openPanel({"01-0101;Íbúð;2301501;"});
    server.on(522).result(-5);
    accept();
    method(0);
    const int beeps = korvall::beepCount();
    button("Command3")->click();
    EXPECT_EQ(korvall::statusLineText(), "Tenging mistókst!!!(-5)");
    EXPECT_GT(korvall::beepCount(), beeps);
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_TRUE(sent({516}).isEmpty());
}

TEST_F(CommonPart, OnlyAUnitsFormReachesTheRequests)
{
    openPanel({"01-0101;Íbúð;2301501;"});
    auto *edit = window()->findChild<QLineEdit *>("txtSameign");
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, "01-0001';");
    EXPECT_EQ(edit->text(), "01-0001");
    // Text set past the field's own check is refused at confirmation.
    edit->setText("01-0;DROP");
    method(0);
    button("Command3")->click();
    EXPECT_EQ(korvall::statusLineText(), "Ekki leyfileg tenging");
    EXPECT_TRUE(sent({787, 522}).isEmpty());
}

// The list (787) and the link (522) are one action: the link's fields are checked
// before the list goes up, and a failure at either step sends nothing after it and
// shows one message.
TEST_F(CommonPart, TheListAndTheLinkAreCheckedBeforeTheListGoesAndStopAtTheFirstFailure)
{
    const QString list = "787\t0\t1;31;'01','01','01','0.0','2301501'#";
    const QString link = "522\t0\t100230;01;00;01;J;";
    struct Case
    {
        const char *name;
        QString landnr;   // the parcel's land number as the window holds it
        QString unit;     // the unit in the list
        int failAt;       // the request the server refuses; 0 none
        QStringList sent; // 787, 522 and the reload 516
        QString box;      // the one box; empty none
        QString status;
        QString cell = QString(); // the list's unit cell as code puts it there, past the grid's checks
    };
    const QString refusedLand = "Reitur „Landeignanúmer“ inniheldur óleyfilegt tákn";
    const Case cases[] = {
        {"a land number no key may hold", "1002;30", "01-0101", 0, {}, refusedLand, refusedLand},
        {"a land number with a tab", "1002\t30", "01-0101", 0, {}, refusedLand, refusedLand},
        {"a list the register cannot hold", "100230", "01-0101", 0, {},
         "Reitur „Fasteignanúmer“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána", "", "01-01Ł1"},
        {"787 refused", "100230", "01-0101", 787, {list}, "Engin 'INSERT' réttindi á töflu", ""},
        {"522 refused", "100230", "01-0101", 522, {list, link}, "Engin 'INSERT' réttindi í töflu",
         "Tenging mistókst!!!(275)"},
        {"made", "100230", "01-0101", 0, {list, link, "516\t40\t100230;"}, "", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        korvall::test::endUserAction(); // each case is an action of its own
        server.clearRules();
        openPanel({k.unit + ";Íbúð;2301501;"});
        for (int code : {787, 522}) {
            if (code == k.failAt)
                server.on(code).prefix().sql(275);
            else
                server.on(code);
        }
        window()->findChild<QLabel *>("labLandnr")->setProperty("Tag", k.landnr);
        if (!k.cell.isEmpty())
            grid("sprSaman")->setText(1, 1, k.cell);
        method(0);
        boxes->clear();
        SkrifaStodulinu(QString());
        button("Command3")->click();
        EXPECT_EQ(sent({787, 522, 516}), k.sent);
        EXPECT_EQ(boxes->texts(), k.box.isEmpty() ? QStringList() : QStringList{k.box});
        if (!k.status.isEmpty()) {
            EXPECT_EQ(korvall::statusLineText(), k.status);
        }
        EXPECT_EQ(panel()->isHidden(), k.box.isEmpty());
        button("Command2")->click();
    }
}

} // namespace
