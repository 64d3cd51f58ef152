// The target parcel of the unit-linking window (typed, picked through the search and
// the parcel picker, refused) and its layout on resizing.
#include "unitlinkingfixture.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "frmleit2.h"
#include "frmvland2.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "twips.h"
#include "typing.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using korvall::fromTwips;
using tengja::UnitLinking;
using tengja::WhenShown;

namespace {

class UnitLinkingTarget : public UnitLinking
{
protected:
    QLineEdit *field() const { return child<QLineEdit>("tilLandnr"); }
    // Clears the field and types text as the user does.
    void type(const QString &text)
    {
        QLineEdit *f = field();
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
    }
};

TEST_F(UnitLinkingTarget, TheSixthCharacterLoadsTheTarget)
{
    open();
    type("L10022");
    EXPECT_TRUE(server.requestLines().isEmpty());
    QTest::keyClicks(field(), "1");
    EXPECT_EQ(server.requestLines({882, 520, 730, 729, 706, 538}),
              (QStringList{"882\t0\t100220;100221;", "520\t1\t100221;", "730\t40\t100221", "729\t40\t100221;",
                           "729\t40\t100221;", "706\t40\t100221;", "538\t40\t2320001;"}));
    EXPECT_EQ(field()->property("tag").toString(), tengja::kTilLandnr);
    EXPECT_EQ(child<QComboBox>("cmbheiti")->currentText(), "Öll heiti");
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"F2320011b", "F2320011h", "F0h"}));
    EXPECT_EQ(child<QLabel>("Label_Heiti")->text(), "Sandvík ytra");
    EXPECT_EQ(child<QLabel>("Label_Svfn")->text(), "Lyngvíkurbær");
    EXPECT_EQ(boxes->count(), 0);
    // Leaving the field loads nothing again.
    server.clearLog();
    list("lstvFRA")->setFocus();
    EXPECT_TRUE(server.requestLines().isEmpty());
}

// Leaving the field loads what it shows; a message box or another window taking the
// activation is no leaving.
TEST_F(UnitLinkingTarget, LeavingTheFieldLoadsItsParcel)
{
    open();
    type("L10022");
    QFocusEvent virkjun(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field(), &virkjun);
    EXPECT_TRUE(server.requestLines().isEmpty());
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field(), &tab);
    EXPECT_EQ(server.requestLines({726, 729, 706}), (QStringList{"726\t40\t5000220;", "706\t40\t10022;"}));
}

// A new target while units are pending drops them as a property click does: the
// pending list shows the linked units again, nothing is left to execute, and the count
// of pending units starts again.
TEST_F(UnitLinkingTarget, ANewTargetDropsThePendingUnitsAsAPropertyClickDoes)
{
    lausarEiningar(28);
    open();
    auto add = [this](const QString &unit) {
        QTreeWidget *fra = list("lstvFRA");
        const int r = row(fra, unit);
        ASSERT_GE(r, 0) << unit.toStdString();
        click(fra, r);
        press(button("cmdBaetaVid"));
    };
    for (int i = 1; i <= 27; ++i)
        add(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')));
    ASSERT_EQ(button("cmdhaetta")->text(), "&Hætta við");
    QCoreApplication::processEvents();

    type("L100221");
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01010001b", "01010002g"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"F2320011b", "F2320011h", "F0h"}));
    EXPECT_EQ(button("cmdhaetta")->text(), "Til &baka");
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    EXPECT_EQ(boxes->count(), 0);
    QCoreApplication::processEvents();

    // Nothing pending: "&Framkvæma" sends nothing.
    server.clearLog();
    press(button("cmdFramkvaema"));
    EXPECT_TRUE(server.requestLines({727, 728}).isEmpty());
    QCoreApplication::processEvents();

    // Back on the own parcel the next 27 are taken.
    type("L100220");
    for (int i = 1; i <= 27; ++i)
        add(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(" | ").toStdString();
    EXPECT_EQ(list("lstvTIL")->topLevelItemCount(), 2 + 27);
}

TEST_F(UnitLinkingTarget, TheOwnParcelTypedLoadsAtOnce)
{
    open();
    type("L100220");
    EXPECT_TRUE(server.requestLines({882, 520}).isEmpty());
    EXPECT_EQ(server.requestLines({730}), QStringList{"730\t40\t100220"});
}

// Only an optional leading letter and digits are taken, typed or written by the
// picker: no ";" reaches a request.
TEST_F(UnitLinkingTarget, NoSemicolonReachesARequest)
{
    open();
    type("L100;2;21");
    EXPECT_EQ(field()->text(), "L100221");
    EXPECT_EQ(server.requestLines({882}), QStringList{"882\t0\t100220;100221;"});

    resetServer();
    open();
    // As the picker writes it: the tag, then the text.
    field()->setProperty("tag", "10;0221");
    field()->setText("L10;0221");
    for (const QString &r : server.requestLines({882, 520, 730, 729, 706}))
        EXPECT_FALSE(r.contains("10;0221")) << r.toStdString();
    EXPECT_EQ(server.requestLines({882}), QStringList{"882\t0\t100220;100221;"});
    EXPECT_EQ(field()->property("tag").toString(), tengja::kTilLandnr);
}

TEST_F(UnitLinkingTarget, ARefusedTargetGoesBackToTheOwnParcel)
{
    struct Case
    {
        const char *name;
        std::function<void()> rules;
        int handhafi;
        QString text;
        int style;
        QString title;
    };
    const QList<Case> cases = {
        {"another_municipality",
         [this] { server.on(882, "100220;100221;").reply({"0;"}); }, 5,
         "Landeign L100221 og L100220 ekki í sama sveitarfélagi og byggð", 48, QString()},
        {"in_no_working_database", [] {}, 0, "Landeign L100221 er ekki í vinnugrunni.", 64, QString()},
        {"held_by_another", [this] { server.on(291, "7;").prefix().reply({"Jóna Jónsdóttir"}); }, 7,
         "Notandi Jóna Jónsdóttir er með eignina í vinnugrunn", 16, "Í vinnugrunni"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetServer();
        boxes->clear();
        c.rules();
        handhafiTil = c.handhafi;
        open();
        type("L100221");
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, c.text);
        EXPECT_EQ(boxes->last().style, c.style);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(boxes->last().title, c.title);
        }
        EXPECT_EQ(field()->text(), tengja::kBirtLandnr);
        EXPECT_EQ(field()->property("tag").toString(), tengja::kLandnr);
        // The target's units are not loaded; the own parcel's stay.
        EXPECT_TRUE(server.requestLines({729, 706}).filter("100221").isEmpty());
        EXPECT_GE(row(list("lstvFRA"), "01010001"), 0);
    }
}

TEST_F(UnitLinkingTarget, ADeliveredTargetIsAccepted)
{
    handhafiTil = -1;
    open();
    type("L100221");
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"F2320011b", "F2320011h", "F0h"}));
}

// The picked parcel is written into the window's field from the picker's press: what
// the field's change reads (the same-municipality check, the holder, the target's parts
// and units) is the unit-linking window's work, read on its own database, the working
// one, though the picker and the search read the register.
TEST_F(UnitLinkingTarget, TheParcelPickedInTheSearchBecomesTheTarget)
{
    auto parcel = [](const QString &landnr) {
        return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;Sandvík;ytra;Lyngvíkurbær;0;0;;0;L%1;")
            .arg(landnr);
    };
    server.on(646, "100221; ;").reply({parcel("100221"), parcel("100222")});
    // The window works on the working database, as the hub that opens it does.
    server.on(109).result(0);
    korvall::selectDatabase(1);
    open();
    ASSERT_EQ(korvall::windowDatabase(window.get()), 1);
    WhenShown search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        korvall::test::typeText(leit.txtPLandnr(), QStringLiteral("100221"));
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    WhenShown picker("frmVLand2", [](QWidget &w) {
        auto &p = static_cast<frmVLand2 &>(w);
        p.sprLand()->setActiveCell(4, 1);
        QTest::mouseClick(p.Command1(), Qt::LeftButton);
    });
    server.clearLog();
    press(button("cmdFinnaLandnr"));
    EXPECT_EQ(search.shown(), 1);
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_EQ(field()->text(), tengja::kBirtTilLandnr);
    EXPECT_EQ(field()->property("tag").toString(), tengja::kTilLandnr);
    // The search on the register; then the window's own reads of the target, each once,
    // on the working database.
    QStringList sent;
    for (const korvall::fake::LoggedRequest &r : server.requests())
        sent << QStringLiteral("%1 [db%2]").arg(r.code).arg(r.database);
    qsizetype first = 0;
    while (first < sent.size() && !sent[first].startsWith(QLatin1String("882 ")))
        ++first;
    EXPECT_EQ(sent.filter(QStringLiteral("646 ")), QStringList{QStringLiteral("646 [db0]")});
    EXPECT_EQ(sent.mid(first).filter(QStringLiteral(" [db0]")), QStringList())
        << sent.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(sent.mid(first).filter(QRegularExpression(QStringLiteral("^(882|520|706|538) "))),
              (QStringList{"882 [db1]", "520 [db1]", "706 [db1]", "538 [db1]"}))
        << sent.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"F2320011b", "F2320011h", "F0h"}));
}

// The window keeps its width and at least its designed height; the two lists of the
// property side keep their shares of the frame's height.
TEST_F(UnitLinkingTarget, ResizingKeepsTheWidthAndTheListsProportions)
{
    open();
    auto *frame = child<QFrame>("Frame1");
    QTreeWidget *eignir = list("lstvFasteignir");
    QTreeWidget *til = list("lstvTIL");
    struct Case
    {
        int width, height;
        int expectedHeight;
    };
    for (const Case c : {Case{500, 300, fromTwips(8715)}, Case{1400, 800, 800}, Case{900, 1000, 1000}}) {
        SCOPED_TRACE(c.height);
        window->resize(c.width, c.height);
        QApplication::processEvents();
        EXPECT_EQ(window->width(), fromTwips(14070));
        EXPECT_EQ(window->height(), c.expectedHeight);
        const double f = frame->height();
        EXPECT_NEAR(til->height(), 0.292 * f, 1.5);
        // What is left under the pending list goes to the property list.
        EXPECT_NEAR(til->y() + til->height(), f - fromTwips(90), 1.5);
        EXPECT_NEAR(til->y() - (eignir->y() + eignir->height()), fromTwips(1125), 1.5);
        EXPECT_GE(eignir->height(), 0.4673 * f - 1.5);
        EXPECT_NEAR(list("lstvFRA")->height(), child<QFrame>("Frame2")->height() - fromTwips(1740), 1.5);
        EXPECT_EQ(button("cmdFramkvaema")->y(), button("cmdAdur")->y());
    }
}

} // namespace
