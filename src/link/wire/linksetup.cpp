#include "linksetup.h"

#include "answeredrequest.h"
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

#include <QSet>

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
    QString doubt;
    const QString value = korvall::profileString(path, section, key, QString(), nullptr, &doubt).left(korvall::kIniValueMax);
    korvall::nameCodePageDoubt(doubt);
    return value.isEmpty() ? korvall::kIniUnknown : value;
}

void korvall::nameCodePageDoubt(const QString &doubt)
{
    // Once a run: the file is read again and again, and a word the user has seen is
    // not news. The word names the file and its line, so a file changed is told anew.
    static QSet<QString> named;
    if (doubt.isEmpty() || named.contains(doubt))
        return;
    named.insert(doubt);
    SynaSkilabod(doubt, 48);
}

namespace {

// A port as the port query may write it: digits only, 1 to 65535.
bool validPort(const QString &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const qlonglong port = text.toLongLong();
    return port >= 1 && port <= 65535;
}

} // namespace

bool SaekjaPort(const QString &serviceName, int32_t windowHandle, QString *failure)
{
    const auto failed = [failure](const QString &why) {
        SkrifaLog(why);
        if (failure)
            *failure = why;
        return false;
    };
    if (failure)
        failure->clear();
    QByteArray userNumber;
    userNumber.reserve(10);
    gTengi = opnaQz(windowHandle, "PortServer", "Gestir", userNumber, gSvarstada);
    SkrifaLog(QStringLiteral("búið að kalla á opna portserver"));
    if (gTengi <= 0) {
        SkrifaLog(QStringLiteral("fékk ekki port ") + QString::number(gTengi));
        return failed(korvall::linkFailureText());
    }
    const auto closeLink = [] { lokaQz(gTengi, gSvarstada); };
    // The service name becomes a key of Tvinnir.ini too: a line end in it is refused.
    const int32_t result = SendaBeidni(SAEKJA_GATT, korvall::Payload().fixed(serviceName, QStringLiteral("Þjónusta")), 1);
    if (result != 0) {
        closeLink();
        return failed(QStringLiteral("Portþjónninn svaraði ekki með porti fyrir %1 (svar %2)")
                          .arg(serviceName)
                          .arg(result));
    }
    QString line;
    if (LesaLinu(line, 20) != 0) {
        const QString why = korvall::linkIsOpen(gTengi)
            ? QStringLiteral("Portþjónninn svaraði ekki með porti fyrir %1").arg(serviceName)
            : korvall::linkFailureText();
        closeLink();
        return failed(why);
    }
    const QString port = line.left(10).trimmed();
    // Only a port goes into Tvinnir.ini: the answer is written there as a value.
    if (!validPort(port)) {
        closeLink();
        QString shown = port;
        for (QChar &c : shown) {
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char(' ');
        }
        return failed(QStringLiteral("Portþjónninn sendi ógilt port fyrir %1: \"%2\"")
                          .arg(serviceName, shown.simplified()));
    }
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
    korvall::noteAnsweredRequest(HVADA_GRUNNUR);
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
    if (leadingNumber(gSvarstada.Svarkodi()) != 0) {
        SkrifaLog(done);
        return;
    }
    QByteArray buffer(1024, '\0');
    QString line;
    if (lesaQz(gTengi, buffer) == 0)
        line = korvall::fromAnsi(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), buffer.size())));
    const QString first = FaSvid(line, 1);
    if (first.isEmpty()) {
        QString text = QStringLiteral("VILLA í AthugaGrunn. Fallið skilaði ekki upplýsingum um tenginguna !")
            + QLatin1Char('\n') + QStringLiteral("Forritið hættir keyrslu.  Vinsamlegast reyndu aftur");
        // The link broke while the answer came: that is why.
        if (!korvall::linkIsOpen(gTengi))
            text += QLatin1Char('\n') + korvall::linkFailureText();
        SynaSkilabod(text, 48);
        SkrifaLog(done);
        korvall::endProgram();
    }
    if (first.endsWith(QLatin1String("kvd"))) {
        isDevelopment = true;
        gThrounarvel = -1;
        SynaSkilabod(QStringLiteral("Verið er að tengjast þróunarvél"), 64);
    }
    SkrifaLog(done);
}
