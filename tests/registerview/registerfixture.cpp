/*
 * Puts a real main window, the program's doors and the fake server's rules in place for the
 * register view, and answers file dialogs from a queue. SetUp() saves the global doors and the
 * user's rights before changing them, and TearDown() puts them back. open() takes the user's way,
 * through the building table and its button, and clears the request log just before the press, so
 * sent() starts with what the press caused.
 */
#include "registerfixture.h"

#include "buildingtabledoors.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbsaga.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "maindoors.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "reportsdoors.h"
#include "sharedstate.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace skra {

namespace {
korvall::worklists::WorklistsDoors savedWorklists;
korvall::main::MainDoors savedMain;
UserRights savedRights;
} // namespace

int FileDialogs::Action(int dialog)
{
    // Noted before the answer is taken, so the name recorded is the one the program proposed.
    asked << QStringList{QString::number(dialog), DialogTitle, DefaultExt, Filter, FileName}.join(u'|');
    std::optional<QString> answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // An empty queue and a queued nullopt both cancel. A queued empty string is an answer: it sets
    // FileName to empty and returns 0.
    if (answer) {
        FileName = *answer;
        return 0;
    }
    // Without CancelError a cancel also returns 0, and the caller can tell it just by FileName
    // being unchanged.
    return CancelError ? cdlCancel : 0;
}

// Defined here, where Dud is a complete type: the header merely declares it, and unique_ptr needs
// the full type to delete it.
RegisterView::RegisterView() = default;
RegisterView::~RegisterView() = default;

void RegisterView::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    gDateSign = QStringLiteral(".");
    gBirtLandnr = kBirtLandnr;
    savedRights = Notandarettindi;
    Notandarettindi.SKR_SKRANINGARTOFLU = -1;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    dud = std::make_unique<Dud>();
    dud->show();
    QApplication::setActiveWindow(dud.get());
    korvall::setMainWindowHooks(dud.get());

    savedWorklists = korvall::worklists::doors();
    savedMain = korvall::main::doors();
    korvall::registerAllDoors();
    // A reload of the parcel with the working database selected is noted as "300300;1;0". The
    // lambda holds this fixture, so the door must be restored before the fixture is gone.
    korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
        hubReloads << QStringLiteral("%1;%2;%3").arg(landnr).arg(mode).arg(notOffered);
    };
    // The stand-in hub shows the parcel of every part window that closes, in the mode of
    // the link's database: the reload of that parcel goes to it as such.
    korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
        // Called through the door, so a test that puts its own BirtaMatshluta there receives these
        // reloads too.
        korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
        return true;
    };
    korvall::main::doors().CMDialog1 = [this] { return static_cast<korvall::main::CommonDialog *>(&dialogs); };

    // The working table's header and the code tables, on either database; the switch.
    server.on(612, kLykill).reply({QStringLiteral("7000101;Heiðarbýli;2;Lyngvíkurbær;12/06/2020;")});
    server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\nreply 2;Timbur;\n"
                                "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\nreply 7;Fullgert;\n"
                                "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\nreply 2;Metið;\n"
                                "when 109\nstatus result=0\n"));
}

void RegisterView::TearDown()
{
    frmNyRein2::unloadWindow();
    frmNyRein::unloadWindow();
    if (frmBSaga *saga = frmBSaga::loaded())
        delete saga;
    korvall::worklists::doors() = savedWorklists;
    korvall::main::doors() = savedMain;
    Notandarettindi = savedRights;
    // Cleared before the main window is destroyed, so the hooks are not left pointing at it.
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    // Objects given to deleteLater() are deleted now instead of living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gBirtLandnr.clear();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmNyRein2 *RegisterView::open()
{
    // Null comes back when the table does not open, its button is not found, or the press brings
    // up no view.
    QWidget *tafla = OpnaSkraningartoflu(kLandnr, QStringLiteral("01"));
    settle();
    if (!tafla)
        return nullptr;
    server.clearLog();
    auto *takki = tafla->findChild<QPushButton *>(QStringLiteral("skraningILF"));
    if (!takki)
        return nullptr;
    QTest::mouseClick(takki, Qt::LeftButton);
    QCoreApplication::processEvents();
    return frmNyRein2::loaded();
}

void RegisterView::serve(int code, const QStringList &lines, const QString &key)
{
    server.on(code, key).database(0).reply(lines);
}

void RegisterView::refuse(int code, int sql, const QString &key)
{
    server.on(code, key).database(0).sql(sql);
}

QStringList RegisterView::sent(std::initializer_list<int> codes) const
{
    // No codes means the whole log, which lets a test show that nothing else was sent.
    if (codes.size() == 0)
        return server.requestLines();
    return server.requestLines(QList<int>(codes));
}

void RegisterView::settle()
{
    QCoreApplication::processEvents();
}

void RegisterView::activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}

} // namespace skra
