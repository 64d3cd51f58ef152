#include "linkfixture.h"

#include "answeredrequest.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "login.h"
#include "mainhooks.h"
#include "mathead.h"
#include "messages.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "reportfiles.h"
#include "sharedstate.h"
#include "upphafsstada.h"
#include "useraction.h"
#include "windowrefs.h"

#include <QCoreApplication>

namespace korvall::test {

void resetRunState()
{
    // Every value as the program starts with it (faerslur.cpp): a test run in the same
    // process as others starts from the same state as one run alone.
    gSvarstada.clear();
    korvall::noteAnsweredRequest(0);
    gTengi = 0;
    gVilluBod.clear();
    gBidTeljari = 0;
    gPuls = 0;
    gListaflagg = 40;
    gRofiDebug = 0;
    gNotandi = QStringLiteral("Gestir");
    gNotandanr = 105;
    gAdgangsnr = 0;
    gZuzeraduraui = 0;
    gBodSvar = 0;
    gFaerslaOpin = 0;
    korvall::test::setShared(gGagnagrunnur, 0);
    korvall::workingDatabase::forget();
    gMaBreytaGognum = 1;
    gMaBreyta = 0;
    gValinSvfn.clear();
    korvall::test::setShared(gMalsnr, 0);
    korvall::test::setShared(gMalsnrLandnr, QString());
    gValmyndListi = 0;
    gSkuggalitur = QColor();
    gBakgrunnslitur = QColor();
    gPrentari.clear();
    gPropfont.clear();
    gFixfont.clear();
    gDateSign = QStringLiteral(".");
    gDecSign = QStringLiteral(",");
    gKortasjaSlod.clear();
    gLoftmyndaSlod.clear();
    gThrounarvel = 0;
    gAdgerdKodi = 0;
    gAfgreitt = 0;
    gSjalfgefidHnit = 0;
    gLinaBreytt = 0;
    gVelmatKeyrt = 0;
    korvall::test::setShared(gLandnr, QString());
    gBirtLandnr.clear();
    gLandeignHeiti.clear();
    gSvfnByggd.clear();
    gLodarnr.clear();
    gFjoldiMhl = 0;
    gStofnHamur = 0;
    gAdferdVantar = 0;
    gEigendaLandnr.clear();
    gValinLandnr.clear();
    gValinMhl.clear();
    gValinHaed.clear();
    gValinEining.clear();
    // The login's rights and the start switches and settings.
    Notandarettindi = UserRights();
    gStofnunNafn.clear();
    gRofiF = 0;
    gRofiS = -1;
    gDecSep = QStringLiteral(".");
    for (int i = 0; i < 10; ++i) {
        gKodabokstafir[i].clear();
        gEigandaTegundir[i].clear();
    }
    gIst120Safn.clear();
    // What a picker hands back.
    gVidtakandi = PickerTarget();
    gValidKodi = 0;
    gValidTexti.clear();
    gValidByggd.clear();
    gValidHeitinr.clear();
    // The default button of the last box and the windows handed on by reference.
    gSjalfgefinnHnappur = 0;
    gStofnFormid = nullptr;
    gFyrirspurnForm = nullptr;
    // The user action the test before left running, with any refusal of it.
    korvall::useraction::reset();
    SkrifaStodulinu(QString());
    // The program sets no documents folder of its own: one a test set and left would
    // have the next tests propose and write their files in a folder gone with it.
    korvall::setDocumentsFolder(QString());
}

void endUserAction()
{
    QCoreApplication::processEvents();
    korvall::useraction::endOutsidePress();
}

void LinkTest::SetUp()
{
    ASSERT_TRUE(tmp.isValid());
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
    korvall::setDebugLogPath(tmp.filePath(QStringLiteral("BGLOG.TXT")));
    resetRunState();
    korvall::setEndProgramHandler([] { throw korvall::ProgramEnded(); });
    ASSERT_TRUE(useTestTls(server)) << "test certificates missing in " << qPrintable(testCertDir());
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.writeClientIni(configDir()));
}

void LinkTest::TearDown()
{
    if (gTengi > 0) {
        Svarstada st;
        lokaQz(gTengi, st);
        gTengi = 0;
    }
    server.stop();
    korvall::setEndProgramHandler({});
    korvall::setDebugLogPath(QString());
    if (m_oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString testCertDir()
{
    return QStringLiteral(KORVALL_TEST_CERT_DIR);
}

bool useTestTls(fake::FakeServer &server)
{
    const QString dir = testCertDir() + QLatin1Char('/');
    return server.useTls(dir + QStringLiteral("server.pem"), dir + QStringLiteral("server.key"),
                         dir + QStringLiteral("ca.pem"));
}

QString LinkTest::configDir() const
{
    return tmp.filePath(QStringLiteral("config/korvall"));
}

void LinkTest::openLink()
{
    QByteArray number;
    gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
    ASSERT_GT(gTengi, 0);
}

} // namespace korvall::test
