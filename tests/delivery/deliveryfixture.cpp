/*
 * Builds the state the delivery window reads before a test opens it: the door table, the globals,
 * a main window with an MDI area, and canned server replies. SetUp fills these in that order and
 * TearDown undoes them, windows first. Between the two, open blocks in the modal window while the
 * test's callback runs inside it, and the fake server's log shows afterwards what was sent.
 */
#include "deliveryfixture.h"

#include "afhending.h"
#include "deliverydoors.h"
#include "doors.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmvilla.h"
#include "frmvmhl.h"
#include "groupsdoors.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"
#include "whenmodal.h"
#include "windowhelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>

namespace afh {

namespace {
// The door table as it stood before registration, put back by TearDown.
korvall::delivery::DeliveryDoors savedDoors;
}

QStringList hopskra(bool confirmed)
{
    // Fields: 1 from, 3 to, 6 group, 8 and 9 the confirmation marks of from and to,
    // 12 the kind, 18 and 19 the displayed land numbers.
    const QString mark = confirmed ? QStringLiteral("0") : QStringLiteral("1");
    // For 320101 unconfirmed this gives 320100 in field 1, 320101 in 3, 77 in 6, and 1 in both 8
    // and 9. Field 8 is 1 in either case; only field 9 follows confirmed, turning to 0.
    const auto row = [&](const QString &til) {
        return kLandnr + QStringLiteral(";;") + til + QStringLiteral(";;;77;;1;") + mark
            + QStringLiteral(";;;2;;;;;;") + kBirt + QStringLiteral(";L") + til + QLatin1Char(';');
    };
    return {row(QStringLiteral("320101")), row(QStringLiteral("320102")), QStringLiteral("&&&")};
}

void DeliveryWindow::SetUp()
{
    LinkTest::SetUp();
    openLink();
    // The copy is taken before registerAllDoors fills the table, and the receipt door is replaced
    // after it, so that registration cannot undo the replacement.
    savedDoors = korvall::delivery::doors();
    korvall::registerAllDoors();
    // The delivery tests print no receipt list: the receipt list has tests of its own.
    korvall::delivery::doors().PrentaMottokulista = [](QWidget *, int) {};
    gNotandanr = 2001;
    korvall::test::setShared(gMalsnr, 0);
    gAfgreitt = 0;
    Notandarettindi = UserRights{};
    korvall::groups::gEydingarstada() = korvall::groups::Eydingarstada{};
    boxes = std::make_unique<korvall::test::BoxAnswers>();

    main = std::make_unique<QMainWindow>();
    auto *mdi = new QMdiArea;
    main->setCentralWidget(mdi);
    for (const auto &[name, text] : {std::pair{"panVer", "2001 "}, std::pair{"panNot", "Dóra Demó"},
                                     std::pair{"panBas", "Vinnugrunnur"}}) {
        auto *panel = new QLabel(QString::fromUtf8(text));
        panel->setObjectName(QLatin1String(name));
        main->statusBar()->addWidget(panel);
    }
    main->resize(1100, 700);
    korvall::setMdiArea(mdi);
    main->show();

    server.setDefault("0", "0");
    serveParcel();
    SkrifaStodulinu(QString());
}

void DeliveryWindow::serveParcel()
{
    // The afh:: is needed: inside the class the plain name finds the member without parameters.
    afh::serveParcel(server);
}

void serveParcel(korvall::fake::FakeServer &server)
{
    server.on(256, kLandnr + QStringLiteral(";2001;"))
        .reply({kLandnr + QStringLiteral("\tHólmavegur 5\tÍbúðarhús\t01\t4"),
                kLandnr + QStringLiteral("\tHólmavegur 5\tBílskúr\t02\t4")});
    server.on(762, kLandnr + QStringLiteral(";")).reply({kAth});
    server.on(311, kLandnr + QStringLiteral(";")).reply({QStringLiteral("V;BYG;;;;7;4711;")});
    server.on(311, kLandnr + QStringLiteral(";2001;")).reply({QStringLiteral("V;BYG;")});
    server.on(752).reply({QStringLiteral("20;Breytingar;20;-1;"), QStringLiteral("BYG;Breytt bygging;21;1;"),
                          QStringLiteral("NYB;Nýbygging;21;1;"), QStringLiteral("GEY;Geymt;21;1;")});
    server.on(463).reply({QStringLiteral("&&&&&&&")});
}

void DeliveryWindow::TearDown()
{
    frmVMhl::unloadWindow();
    frmVilla::unloadWindow();
    frmFlokkar::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::delivery::doors() = savedDoors;
    // The MDI area is a child of main, so the program's pointer to it is cleared before main goes.
    korvall::setMdiArea(nullptr);
    main.reset();
    boxes.reset();
    gFaerslaOpin = 0;
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

bool DeliveryWindow::open(int mode, const std::function<void(frmAfhenda &)> &act)
{
    // The watcher must exist before UndirbuaAfhendingu, which does not return while the window is
    // modal. A window the callback left visible is closed here so that the call can return. A
    // second showing makes the result false too.
    korvall::test::WhenModal<frmAfhenda> when([&](frmAfhenda &w) {
        act(w);
        if (w.isVisible())
            leave(w);
    });
    UndirbuaAfhendingu(kLandnr, kHeiti, kSveit, mode, kBirt);
    return when.shown() == 1;
}

void DeliveryWindow::click(frmAfhenda &w, int index)
{
    auto *b = w.findChild<QPushButton *>(QStringLiteral("Command1_%1").arg(index));
    ASSERT_NE(b, nullptr);
    // Checked because click() does nothing on a disabled button but still fires on a hidden one.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << "Command1_" << index;
    b->click();
}

void DeliveryWindow::leave(frmAfhenda &w)
{
    gFaerslaOpin = 0;
    w.done(0);
}

QStringList DeliveryWindow::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

} // namespace afh
