// Start-up: from the user's settings to the main window in use.
#include "dud.h"

#include "databaseowner.h"
#include "debuglog.h"
#include "frame.h"
#include "frmadg.h"
#include "frmsplash.h"
#include "linksetup.h"
#include "login.h"
#include "lookups.h"
#include "notandarettindi.h"
#include "runtimeerror.h"
#include "statusline.h"
#include "textutils.h"
#include "windowhelpers.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "profile.h"
#include "sveitarfelog.h"
#include "upphafsgogn.h"
#include "upphafsstada.h"
#include "usersettings.h"
#include "utgafa.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <exception>
#include <memory>

namespace {

const QString kServiceName = QStringLiteral("LFkorvall");

// A colour of the settings store: a Long in the platform's blue-green-red order.
QColor settingColor(const QString &key)
{
    bool ok = false;
    // The value goes through a 64-bit number, so a colour above the int range still converts. Text
    // that is no number gives the same colour as a missing setting.
    qlonglong value = korvall::userSetting(QStringLiteral("Litir"), key, QStringLiteral("8421440")).toLongLong(&ok);
    if (!ok)
        value = 8421440;
    // The lowest byte is red, the highest of the three is blue. The default 8421440 is hex 808040,
    // so it gives red 64, green 128 and blue 128. The masks also keep each part within 0 to 255
    // when the stored number is negative or has higher bits set.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The server choice of the run in Tvinnir.ini: the live value, the current value
// and the chosen value.
struct ServerChoice
{
    // What the file names as the live server. It is written back as the server in use before
    // current is read.
    QString live;
    // The server the file named just before the command line was looked at; restore() puts this
    // one back.
    QString current;
    // The server this run connects to: the live one, unless /udo replaces it.
    QString chosen;

    void writeServer(const QString &value) const
    {
        // A file that already names the server is left as it is (writeProfileString
        // writes nothing the file already holds).
        korvall::writeProfileString(korvall::tvinnirIniPath(), QStringLiteral("Socket Tvinnir"),
                                    QStringLiteral("Server"), value);
    }
    // After a run with /udo the file holds the live server again.
    void restore() const
    {
        // With current "A" and chosen "B" the file gets "A" back; without /udo the two are
        // normally equal and nothing is written. All fields start out empty and therefore equal,
        // so a failure before the file has been read leaves it untouched. An unknown value must
        // never be written as a server name.
        if (current != korvall::kIniUnknown && chosen != korvall::kIniUnknown && current != chosen)
            writeServer(current);
    }
};

// Sets the warning line and paints it at once. Start-up blocks in long calls without returning to
// the event loop, so a text merely set could stay unseen until the next step. Without a splash
// window it does nothing.
void splashCaption(frmSplash *splash, const QString &text)
{
    if (!splash)
        return;
    splash->lblWarning()->setText(text);
    splash->repaint();
}

} // namespace

// Runs the numbered steps in one pass, because each leans on globals set by earlier ones:
// settings, server choice, port, link, login, then the data and looks of the main window. A failed
// port, link or login ends the program on the spot, and an exception from any step ends in the
// handlers at the bottom. From step 15 until step 20 the ini file may name another server than
// usual, so an exit between them has to call restore() first.
void Dud::MDIForm_Load()
{
    // Declared outside the try block, like the two windows below, so that the handlers can still
    // restore the file and take the windows down.
    ServerChoice server;
    // Unloaded by their steps, or by any end of start-up.
    std::unique_ptr<frmSplash> splash;
    std::unique_ptr<frmAdg> login;
    try {
        // 1-2
        gRofiDebug = 0;
        gRofiF = 0;
        gThrounarvel = 0;
        gSkuggalitur = settingColor(QStringLiteral("Shadow"));
        gBakgrunnslitur = settingColor(QStringLiteral("Back"));
        // 3
        login = std::make_unique<frmAdg>(this);
        splash = std::make_unique<frmSplash>();
        QCoreApplication::processEvents();
        // 4
        gDecSign = korvall::userSetting(QStringLiteral("Intl"), QStringLiteral("DecSign"), QStringLiteral(","));
        gDecSep = korvall::userSetting(QStringLiteral("Intl"), QStringLiteral("DecSep"), QStringLiteral("."));
        gDateSign = korvall::userSetting(QStringLiteral("Intl"), QStringLiteral("DateSign"), QStringLiteral("."));
        // 5: the INI reader's "unknown" means no printer, and is never saved.
        gPrentari = korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"));
        // A printer in the user's settings wins. The ini file is asked only when there is none,
        // and its answer is saved, so the next start finds it in the settings.
        if (gPrentari.isEmpty()) {
            const QString fromIni = LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Prt"), QStringLiteral("Prentari"));
            if (fromIni != korvall::kIniUnknown) {
                gPrentari = fromIni;
                korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), gPrentari);
            }
        }
        // 6-7
        gPropfont = korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Propfont"), QStringLiteral("Arial"));
        gFixfont = korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Fixfont"), QStringLiteral("Courier New"));
        // Later requests, such as those for the municipalities and the task count, pass this value
        // along, so it must be set before step 30.
        gListaflagg = 40;
        // 8-9
        QString helpFolder = korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Skráarsafn"),
                                                  QCoreApplication::applicationDirPath());
        const QString helpName = korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Hjálparskrá"),
                                                      QStringLiteral("mat.hlp"));
        // Makes the folder ready to have the file name put after it: "C:/gogn" becomes "C:/gogn/",
        // while one that already ends in a slash is kept as it stands. The reader's unknown mark
        // is dropped, which leaves the bare file name.
        if (!helpFolder.endsWith(QLatin1Char('/')) && !helpFolder.trimmed().isEmpty()) {
            helpFolder = helpFolder.trimmed() == korvall::kIniUnknown ? QString() : helpFolder.trimmed() + QLatin1Char('/');
        }
        m_helpFile = helpFolder + helpName;
        // 10
        splash->show();
        SkrifaLog(QStringLiteral("Splash skjár birtur"));
        splashCaption(splash.get(), QStringLiteral("Sæki tenginúmer....."));
        // 11
        server.live = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("GRUNNUR"), QStringLiteral("LIVE"));
        // The live server is written before the current one is read, so a different server left in
        // the file by an earlier run is replaced and is not taken for the current one.
        if (server.live != korvall::kIniUnknown)
            server.writeServer(server.live);
        server.current = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("Socket Tvinnir"), QStringLiteral("Server"));
        server.chosen = server.live;
        // 12
        gZuzeraduraui = 0;
        gRofiS = -1;
        // Only noted here; step 27 turns it into gZuzeraduraui after the login.
        bool switchB = false;
        // A command line held in m_commandLine takes the place of the one SkiptaSkipanalinu finds
        // by itself. Words are compared trimmed and in lower case, so "/UDO" works too, and a word
        // that matches no switch is passed over.
        for (const QString &raw : m_commandLine ? SkiptaSkipanalinu(*m_commandLine, 10) : SkiptaSkipanalinu(10)) {
            const QString word = raw.trimmed().toLower();
            if (word == QLatin1String("/debug")) {
                gRofiDebug = -1;
            } else if (word == QLatin1String("/udo")) {
                // Changes only the choice in memory. The file follows at step 15, and restore()
                // undoes it after the connection attempt.
                server.chosen = LesaIni(QStringLiteral("tvinnir.ini"), QStringLiteral("GRUNNUR"), QStringLiteral("UDO"));
                SkrifaLog(QStringLiteral("UDO rofin er á"));
                SkrifaLog(QStringLiteral("stGrunnur=") + server.chosen);
            } else if (word == QLatin1String("/f")) {
                gRofiF = -1;
            } else if (word == QLatin1String("/s")) {
                gRofiS = -1;
            } else if (word == QLatin1String("/b")) {
                switchB = true;
            }
        }
        // 13-14
        const QString service = kServiceName;
        // Looked up by name and tested, as the splash window need not have such a label.
        if (auto *beta = splash->findChild<QWidget *>(QStringLiteral("LabBeta")))
            beta->hide();
        splash->labLf()->show();
        // 15
        if (server.chosen != korvall::kIniUnknown && server.current != korvall::kIniUnknown)
            server.writeServer(server.chosen);
        // 16
        QCoreApplication::processEvents();
        SkrifaLog(QStringLiteral("Fá port ") + service);
        // The work behind m_tlsReady has to be finished before the port is fetched. valid() is
        // asked first because a future without a shared state must not be waited on.
        if (m_tlsReady.valid())
            m_tlsReady.wait();
        QString portFailure;
        if (!SaekjaPort(service, 0, &portFailure)) {
            // The splash is taken down before the message is shown, and the file is restored
            // before the program ends, or the next reader would find the server of /udo in it.
            splash.reset();
            // The reason follows, so that a refused link (certificate, settings) says why.
            SynaSkilabod(QStringLiteral("Tókst ekki að opna port")
                             + (portFailure.isEmpty() ? QString() : QLatin1Char('\n') + portFailure),
                         16);
            SkrifaLog(QStringLiteral("Keyrslu hætt"));
            server.restore();
            korvall::endProgram();
        }
        SkrifaLog(QStringLiteral("Faportnr tókst"));
        splashCaption(splash.get(), QStringLiteral("Opna tengingu....."));
        // 17
        SetjaStundaglas(splash.get());
        splash->lblWarning()->setText(QStringLiteral("Opna tengingu og stilli á dulkóðun"));
        SkrifaLog(QStringLiteral("frmsplash.refresh"));
        splash->repaint();
        SkrifaLog(QStringLiteral("doevents"));
        QCoreApplication::processEvents();
        splash->repaint();
        // 18
        SkrifaLog(QStringLiteral("Reyni að opna samband..."));
        // Filled by opnaQz; it is read only when the link opened.
        QByteArray userNumber;
        // A handle above 0 means an open link. The ini file is restored below whatever the
        // outcome, so both branches of step 21 start with the file in order.
        gTengi = opnaQz(0, service.toLatin1(), "gestir", userNumber, gSvarstada);
        QCoreApplication::processEvents();
        // 19-20
        server.restore();
        SkrifaLog(QStringLiteral("Tengi (%1): 0, %2").arg(gTengi).arg(service));
        // 21
        if (gTengi > 0) {
            SkrifaLog(QStringLiteral("áfram"));
            // The lock stands for a verified encrypted link only.
            m_picLock->setVisible(korvall::linkIsEncrypted(gTengi));
            // A number padded with blanks, such as " 217 ", gives 217; an answer that is no number
            // gives user 105.
            bool numeric = false;
            const int number = QString::fromLatin1(userNumber).trimmed().toInt(&numeric);
            gNotandanr = numeric ? number : 105;
            userNumber.clear();
            splashCaption(splash.get(), QStringLiteral("Sambandi náð"));
            SkrifaLog(QStringLiteral("Sambandi náð"));
        } else {
            SkrifaLog(QStringLiteral("Splash"));
            splashCaption(splash.get(), QStringLiteral("Fékk ekki samband"));
            splash.reset();
            // The reason goes to both the log and the user. No restore() is needed on this path,
            // as step 20 has already done it.
            const QString why = korvall::linkFailureText();
            SkrifaLog(why);
            SynaSkilabod(QStringLiteral("Fékk ekki samband") + QLatin1Char('\n') + why, 16);
            korvall::endProgram();
        }
        // 22
        gNotandi = QStringLiteral("Gestir");
        m_panVer->setText(QString::number(gNotandanr));
        // 23
        bool indexOk = false;
        int sveitIndex = korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"), QStringLiteral("1"))
                             .trimmed()
                             .toInt(&indexOk);
        // Catches only what can be judged without the list. An index that is too high passes here
        // and is replaced by FyllaSveitarfelog, which knows how many items there are.
        if (!indexOk || sveitIndex < 0)
            sveitIndex = korvall::kDefaultSveitIndex;
        SkrifaLog(QStringLiteral("Sjálfgefið svæði %1").arg(sveitIndex));
        // 24
        login->setMode(frmAdg::Mode::Login);
        // The connections must be in place before exec(), which returns only when the login window
        // closes.
        connectLoginWindow(login.get());
        login->exec();
        // Read before the window is destroyed on the next line.
        const bool linkCut = login->linkCut();
        login.reset();
        // Tested before gBodSvar, so a broken link is reported as such and not as a refused login.
        if (linkCut) {
            splash.reset();
            m_unloading = true;
            close();
            korvall::endOnLinkFailure(QStringLiteral("Sambandið við þjóninn rofnaði"));
        }
        // 6 is the only answer that lets start-up go on.
        if (gBodSvar != 6) {
            SynaSkilabod(QStringLiteral("Tengingu hafnað "), 0);
            // The link is closed while its handle is still known, and gTengi takes the result.
            gTengi = lokaQz(gTengi, gSvarstada);
            splash.reset();
            // The municipality combo was never filled: the unload's save and its 999 on
            // the closed link would only lose the stored choice.
            m_unloading = true;
            close();
            korvall::endProgram();
        }
        // 25
        korvall::writeStatusProgress(QStringLiteral("Sæki sveitarfélag og önnur gögn"));
        // 26
        bool development = false;
        AthugaGrunn(development);
        if (development) {
            setWindowTitle(windowTitle() + QStringLiteral(" - ÞRÓUNARVÉL"));
            // Keeps the title with the development mark but without the suffix that step 27 may
            // add.
            m_tag = windowTitle();
            setWorkspaceColor(QColor(0xC0, 0xC0, 0xFF)); // &HFFC0C0
        }
        // 27
        if (switchB)
            gZuzeraduraui = -1;
        if (gZuzeraduraui != 0)
            setWindowTitle(windowTitle() + QStringLiteral(" - Byggingarfulltrúar"));
        // 28-29
        SaekjaIst120();
        // The ÍST 120 classes are loaded by now. A class with an unreadable number throws, and
        // start-up then ends before the main window has been shown.
        show();
        // 30-31
        FyllaSveitarfelog(m_cmbSveit, sveitIndex);
        // Needs the splash alive, so it comes before the reset.
        FelaStundaglas(splash.get());
        splash.reset();
        // 32-34
        korvall::workingDatabase::linkOpened();
        TeljaVerkefni();
        showSearchWindow();
        // 35-37
        m_panNot->setText(FaNotanda(QString::number(gNotandanr)));
        SaekjaUpphafstexta();
        // Both tables get the same ten entries: index 0 gives "E", index 5 gives "R" and index 4 a
        // blank.
        static const char *const letters[10] = {"E", "A", "U", "G", " ", "R", " ", " ", " ", ""};
        for (int i = 0; i < 10; ++i)
            gKodabokstafir[i] = gEigandaTegundir[i] = QString::fromLatin1(letters[i]);
        // 38-39
        AthugaUtgafu(QStringLiteral("KORVALL"));
        gKortasjaSlod = FaSlod(QStringLiteral("Kortasja"));
        gLoftmyndaSlod = FaSlod(QStringLiteral("Loftmyndir"));
        // 40
        const bool notifications = Notandarettindi.STADFESTA_MANNVIRKI != 0;
        applyMenuChanges(korvall::main::MenuRules::afterLogin(notifications));
        m_picVerkefni->setVisible(notifications);
        m_frVinnufj->setVisible(notifications);
        // 41-44
        SkrifaStodulinu(QString());
        gMaBreytaGognum = 1;
        SmidaSkyrsluvalmynd();
        SkrifaLog(QStringLiteral("Main lokið"));
        // 45-46
        setWorkspaceColor(m_workspaceBrush);
        // The casts give the list one common element type. A child widget lets its parent show
        // through unless it fills its own background, so the palette colour alone would not be
        // seen.
        for (QWidget *w : {static_cast<QWidget *>(m_toolBar), static_cast<QWidget *>(m_statusBar),
                           static_cast<QWidget *>(m_frame1), static_cast<QWidget *>(m_picVerkefni),
                           static_cast<QWidget *>(m_frVinnufj)}) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, gBakgrunnslitur);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
        // 47
        gPuls = korvall::userSetting(QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("0")).trimmed().toInt();
    } catch (const korvall::RunTimeError &e) {
        // Both windows go before the error is shown. Calling restore() again after step 20 does no
        // harm, since the file then already holds the current server.
        splash.reset();
        login.reset();
        SynaVillu(e.number(), e.description());
        server.restore();
        korvall::endProgram();
    } catch (const std::exception &e) {
        splash.reset();
        login.reset();
        // A standard exception carries no error number, so 0 is shown with its text.
        SynaVillu(0, QString::fromLocal8Bit(e.what()));
        server.restore();
        korvall::endProgram();
    }
}
