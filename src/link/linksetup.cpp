/*
 * Prepares the connection to the server: it reads settings from INI files, asks a port service for
 * a service's port and stores the answer, and checks which database the link has reached.
 * SaekjaPort opens and closes a link of its own through the shared gTengi, whereas AthugaGrunn
 * needs gTengi to be open already. Ordinary failures return to the caller, but a port that cannot
 * be stored or a reply that names no database ends the program.
 */
#include "linksetup.h"

#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "paths.h"
#include "profile.h"
#include "qz.h"
#include "textutils.h"

namespace {

constexpr int32_t SAEKJA_GATT = 777;
constexpr int32_t HVADA_GRUNNUR = 708;

} // namespace

QString FaWindowsMoppu()
{
    return korvall::configFolder();
}

QString LesaIni(const QString &fileName, const QString &section, const QString &key)
{
    // Only the configuration folder: an INI file planted in the working folder must
    // never steer the program (Tvinnir.ini names the server the login goes to).
    const QString path = korvall::findFileNoCase(FaWindowsMoppu(), fileName);
    // A missing key and an empty value both come back as kIniUnknown, so callers test for that and
    // not for an empty string.
    const QString value = korvall::profileString(path, section, key).left(254);
    return value.isEmpty() ? korvall::kIniUnknown : value;
}

bool SaekjaPort(const QString &serviceName, int32_t windowHandle)
{
    QByteArray userNumber;
    userNumber.reserve(10);
    gTengi = opnaQz(windowHandle, "PortServer", "Gestir", userNumber, gSvarstada);
    SkrifaLog(QStringLiteral("búið að kalla á opna portserver"));
    if (gTengi <= 0) {
        SkrifaLog(QStringLiteral("fékk ekki port ") + QString::number(gTengi));
        return false;
    }
    // Each way out after a successful open must call this, including the one through endProgram,
    // which does not return.
    const auto closeLink = [] { lokaQz(gTengi, gSvarstada); };
    if (SendaBeidni(SAEKJA_GATT, serviceName, 1) != 0) {
        closeLink();
        return false;
    }
    QString line;
    if (LesaLinu(line, 20) != 0) {
        closeLink();
        return false;
    }
    // At most ten characters of the line are kept as the port, and it is stored with the service
    // name as its key.
    const QString port = line.left(10).trimmed();
    const QString ini = korvall::tvinnirIniPath();
    if (!korvall::writeProfileString(ini, QStringLiteral("Socket Tvinnir"), serviceName, port)) {
        const QString description = QStringLiteral("Ekki tókst að skrifa í ") + ini;
        SynaSkilabod(description, 16, QStringLiteral("Villuskilaboð"));
        SkrifaLog(description);
        closeLink();
        korvall::endProgram();
    }
    closeLink();
    return true;
}

void AthugaGrunn(bool &isDevelopment)
{
    SkrifaLog(QStringLiteral("AthugaGrunn"));
    isDevelopment = false;
    korvall::setIdleTimerActive(false);
    const int16_t linkResult = beidniQz(gTengi, HVADA_GRUNNUR, "", 0, gListaflagg, gSvarstada);
    // The timer is switched on again before the result is looked at, so that none of the early
    // returns below can leave it off.
    korvall::setIdleTimerActive(true);

    const QString done = QStringLiteral("AthugaGrunn klárar");
    if (linkResult <= 0) {
        QByteArray failure;
        bodQz(failure);
        SynaSkilabod(korvall::fromAnsi(failure), 16);
        SkrifaLog(done);
        return;
    }
    if (leadingNumber(gSvarstada.Villukodi()) != 0) {
        SynaSkilabod(QStringLiteral("Samskiptavilla við gagnagrunn "), 64);
        SkrifaLog(done);
        return;
    }
    // A nonzero reply code ends the check without a message, and isDevelopment stays false.
    if (leadingNumber(gSvarstada.Svarkodi()) != 0) {
        SkrifaLog(done);
        return;
    }
    // The buffer is zero-filled and the length is limited to its size, so the text ends at the
    // first zero byte or after 1024 bytes. A failed read leaves the line empty, which leads to the
    // ending below.
    QByteArray buffer(1024, '\0');
    QString line;
    if (lesaQz(gTengi, buffer) == 0)
        line = korvall::fromAnsi(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), buffer.size())));
    const QString first = FaSvid(line, 1);
    if (first.isEmpty()) {
        SynaSkilabod(QStringLiteral("VILLA í AthugaGrunn. Fallið skilaði ekki upplýsingum um tenginguna !")
                         + QLatin1Char('\n')
                         + QStringLiteral("Forritið hættir keyrslu.  Vinsamlegast reyndu aftur"),
                     48);
        SkrifaLog(done);
        korvall::endProgram();
    }
    // Only the end of the first field decides: "xkvd" marks a development database, "kvdx" does
    // not.
    if (first.endsWith(QLatin1String("kvd"))) {
        isDevelopment = true;
        gThrounarvel = -1;
        SynaSkilabod(QStringLiteral("Verið er að tengjast þróunarvél"), 64);
    }
    SkrifaLog(done);
}
