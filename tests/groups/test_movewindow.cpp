// The move window's frame: loading, the marks of the group log, the target checks and
// the two modes.
#include "movefixture.h"

#include "databaseowner.h"
#include "frmleit2.h"
#include "frmvland2.h"
#include "groupdemowalk.h"
#include "spreadgrid.h"
#include "typing.h"
#include "keyeditems.h"
#include "maskededit.h"
#include "opidform.h"
#include "notandarettindi.h"
#include "twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QApplication>

using namespace flytja;

namespace {

class MoveWindow : public MoveTest
{
};

TEST_F(MoveWindow, LoadsBothListsWithTheGroupLogsMarks)
{
    serve();
    window = std::make_unique<frmfluttmats>();
    window->Landnr = kFra;
    window->show();
    EXPECT_EQ(sent({879, 706, 660, 720}),
              (QStringList{"879\t0\t310100;", "706\t40\t310100;", "660\t40\t1;310100;", "660\t40\t1;310100;",
                           "706\t40\t310100;", "720\t0\t310100;1;", "720\t0\t310100;1;"}));
    EXPECT_EQ(c<QLineEdit>("intLandnr")->text(), "L310100");
    EXPECT_EQ(c<QLineEdit>("tilLandnr")->text(), "L310100");
    EXPECT_EQ(c<QLabel>("Label_FraHeiti")->text(), "Fjarðargata 7");
    EXPECT_EQ(c<QLabel>("Label_FraSvfn")->text(), "Lyngvíkurbær (Lyngvík)");
    // The part that came by the executed move is dimmed and says where it came from.
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"01", "02", "03 d", "05"}));
    EXPECT_EQ(korvall::itemTag(list("lstvFRA")->topLevelItem(2)), "Var áður mhl 04 á landeign:310200");
    EXPECT_TRUE(button("cmdAdur")->isEnabled());
    EXPECT_FALSE(button("cmdFramkvaema")->isEnabled());
    EXPECT_TRUE(c<QLineEdit>("tilLandnr")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("chkfasteign")->isVisibleTo(window.get()));
    EXPECT_EQ(window->height(), korvall::fromTwips(5895));

    // Without the right, only the source parcel itself.
    window.reset();
    Notandarettindi.FLYTJA_MILLI_LODA = 0;
    open();
    EXPECT_FALSE(c<QLineEdit>("tilLandnr")->isEnabled());
    EXPECT_FALSE(button("cmdFinnaLandnr")->isEnabled());
}

TEST_F(MoveWindow, TheTargetShowsWhereTheGroupsMoveCameFrom)
{
    // From 310200, the parcel part 04 was moved off, to 310100.
    open(kTil);
    typeTarget("310100");
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02", "03<04", "05"}));
    EXPECT_EQ(rows(list("lstvFRA")), (QStringList{"01", "02"}));
}

struct TargetCase
{
    const char *name;
    QString typed;
    QStringList sent520;    // the lookups of who holds it
    QStringList boxes;      // the messages shown
    QString textAfter;      // the target field then
    QStringList targetRows; // lstvTIL then
    bool propertiesOffered; // "Flytja fasteignir" shown
};

TEST_F(MoveWindow, TheTargetIsCheckedWhenItsSixthCharacterIsTyped)
{
    const QStringList own{"01", "02", "03", "05"};
    const QList<TargetCase> cases{
        {"five characters", "31020", {}, {}, "31020", {}, false},
        {"own parcel", "L310100", {}, {}, "L310100", own, false},
        {"held by the user", "310200", {"520\t1\t310200;"}, {}, "L310200", {"01", "02"}, true},
        {"another holder", "310201", {"520\t1\t310201;"}, {"Notandi Jón Jónsson er með eignina í vinnugrunn"},
         "L310100", own, false},
        {"not held", "310202", {"520\t1\t310202;"}, {"Landeign 310202 er ekki í vinnugrunni."}, "L310100", own,
         false},
        {"negative state", "310203", {"520\t1\t310203;"}, {}, "L310203", {"01"}, true},
        {"other municipality", "310204", {"520\t1\t310204;"},
         {"Ath. landeign 310204 og L310100 ekki í sama sveitarfélagi og byggð"}, "L310204", {"01"}, true},
        // The failed lookup's message is the request frame's.
        {"failed lookup", "310205", {"520\t1\t310205;"}, {"sqlvilla -243"}, "L310100", own, false},
    };
    for (const TargetCase &tc : cases) {
        SCOPED_TRACE(tc.name);
        window.reset();
        open();
        boxes->clear();
        typeTarget(tc.typed);
        EXPECT_EQ(sent({520}), tc.sent520);
        EXPECT_EQ(boxes->texts(), tc.boxes);
        EXPECT_EQ(c<QLineEdit>("tilLandnr")->text(), tc.textAfter);
        EXPECT_EQ(rows(list("lstvTIL")).replaceInStrings(QRegularExpression(" .*$"), ""), tc.targetRows);
        EXPECT_EQ(c<QCheckBox>("chkfasteign")->isVisibleTo(window.get()), tc.propertiesOffered);
        if (tc.textAfter == "L310100") {
            EXPECT_EQ(window->findChild<QLineEdit *>("tilLandnr")->property("tag").toString(), kFra);
        }
    }
}

TEST_F(MoveWindow, AnAcceptedTargetSwitchesToTheWorkingDatabaseAndIsShown)
{
    open();
    typeTarget("310200");
    EXPECT_EQ(sent({109, 882, 706}),
              (QStringList{"109\t0\t1", "882\t0\t310100;310200;", "706\t40\t310200;"}));
    EXPECT_EQ(c<QLabel>("Label_Heiti")->text(), "Fjarðargata 9");
    EXPECT_EQ(c<QLabel>("Label_Svfn")->text(), "Lyngvíkurbær");
    // Leaving the field again with the same text loads nothing.
    server.clearLog();
    c<QLineEdit>("tilLandnr")->setFocus(Qt::MouseFocusReason);
    list("lstvTIL")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(sent({660, 706}), QStringList());
}

TEST_F(MoveWindow, MergeModeOnlyWithinTheParcel)
{
    open();
    typeTarget("310200");
    auto *sameina = c<QCheckBox>("chkSameina");
    sameina->click();
    EXPECT_EQ(boxes->texts(), QStringList{"Aðeins er hægt að sameina matshluta innan sömu landeignar"});
    EXPECT_FALSE(sameina->isChecked());
    EXPECT_EQ(button("cmdBaetaVid")->text(), ">>");

    typeTarget("310100");
    server.clearLog();
    sameina->click();
    EXPECT_TRUE(sameina->isChecked());
    EXPECT_EQ(button("cmdBaetaVid")->text(), "=");
    EXPECT_EQ(button("cmdTakaAf")->text(), "<>");
    EXPECT_EQ(list("lstvTIL")->headerItem()->text(2), "+ Mhl");
    EXPECT_FALSE(c<QLineEdit>("tilLandnr")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("chkHeiti")->isVisibleTo(window.get()));
    EXPECT_TRUE(c<QLabel>("lblInfo")->text().startsWith("Hér er hægt að sameina"));
    // The option alone reloads nothing.
    EXPECT_EQ(sent({660, 720}), QStringList());

    sameina->click();
    EXPECT_EQ(button("cmdBaetaVid")->text(), ">>");
    EXPECT_EQ(list("lstvTIL")->headerItem()->text(2), "Var mhl");
    EXPECT_TRUE(c<QLineEdit>("tilLandnr")->isEnabled());
    EXPECT_TRUE(c<QCheckBox>("chkHeiti")->isVisibleTo(window.get()));
}

} // namespace

namespace {

TEST_F(MoveWindow, ThePickersParcelIsCheckedAndLoaded)
{
    open();
    // The search window, shown modally: the user picks L310200 there, which the picker
    // writes into the target field of the window in gOpidForm, and the search closes.
    int shown = 0;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *leit = qobject_cast<frmLeit2 *>(QApplication::activeModalWidget());
        if (!leit || !leit->isVisible())
            return;
        user.stop();
        ++shown;
        auto *til = gOpidForm->findChild<korvall::MaskedEdit *>("tilLandnr");
        til->setProperty("tag", kTil);
        til->setFieldText("L310200");
        leit->butTilbaka_Click();
    });
    user.start();
    press("cmdFinnaLandnr");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(sent({520, 109, 660}), (QStringList{"520\t1\t310200;", "109\t0\t1", "660\t40\t1;310100;",
                                                  "660\t40\t1;310200;", "109\t0\t1"}));
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02"}));
    EXPECT_EQ(gOpidForm.data(), window.get());
}

} // namespace

namespace {

// The target picked as the user picks it: "..", the search for 310200, the picker's row
// and "Velja". The picker writes it into the window's field from its own press; what
// the field's change reads (the same municipality, the holder, the target's parts) is
// the move window's work, on its own database, the working one, though the search and
// the picker read the register.
TEST_F(MoveWindow, ThePickedTargetIsReadOnTheWindowsDatabase)
{
    const auto parcel = [](const QString &landnr) {
        return QStringLiteral("9100;02;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;Fjarðargata;9;Lyngvíkurbær;0;0;;0;L%1;")
            .arg(landnr);
    };
    server.on(646, kTil + QStringLiteral("; ;")).reply({parcel(kTil)});
    open();
    ASSERT_EQ(korvall::windowDatabase(window.get()), 1);
    korvall::test::WhenShownNamed search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        korvall::test::typeText(leit.txtPLandnr(), kTil);
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    korvall::test::WhenShownNamed picker("frmVLand2", [](QWidget &w) {
        auto &p = static_cast<frmVLand2 &>(w);
        p.sprLand()->setActiveCell(4, 1);
        QTest::mouseClick(p.Command1(), Qt::LeftButton);
    });
    server.clearLog();
    press("cmdFinnaLandnr");
    EXPECT_EQ(search.shown(), 1);
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_EQ(c<QLineEdit>("tilLandnr")->property("tag").toString(), kTil);
    QStringList log;
    qsizetype first = -1;
    for (const korvall::fake::LoggedRequest &r : server.requests()) {
        if (r.code == 882 && first < 0)
            first = log.size();
        log << QStringLiteral("%1 [db%2] %3").arg(r.code).arg(r.database, r.payload);
    }
    ASSERT_GE(first, 0) << log.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("646 ")), QStringList{QStringLiteral("646 [db0] 310200; ;")});
    EXPECT_EQ(log.mid(first).filter(QStringLiteral(" [db0] ")), QStringList()) << log.join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(log.mid(first).filter(QStringLiteral("660 [db1] 1;310200;")).isEmpty())
        << log.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(rows(list("lstvTIL")), (QStringList{"01", "02"}));
}

} // namespace
