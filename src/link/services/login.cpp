/*
 * Logs the user in and looks up user names and groups. SkraInn sends the credentials, reads one
 * reply line and decides by its first word: "tengdur" fills the globals, and a known refusal word
 * brings up its message. The two lookups return the reply line trimmed, or a fixed text when the
 * request fails.
 */
#include "login.h"

#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"

QString gStofnunNafn;

namespace korvall {
Payload loginPayload(const QString &userName, const QString &password)
{
    return Payload().key(userName, userNameLabel()).key(password, passwordLabel());
}
} // namespace korvall

bool SkraInn(const QString &userName, const QString &password)
{
    const int32_t result = SendaBeidni(SKRA_INN, korvall::loginPayload(userName, password), 1);
    // A positive result does not end the login, because the word in the reply line decides the
    // outcome.
    if (result < 0)
        return false;
    QString line;
    // A link that failed while the answer came is no wrong password: say what broke.
    if (LesaLinu(line, 1024) != 0 && !korvall::linkIsOpen(gTengi))
        korvall::endOnLinkFailure();
    const QString word = FaSvid(line, 1);
    if (word == QLatin1String("tengdur")) {
        if (const auto number = korvall::wholeNumber16OrReport(FaSvid(line, 2)))
            gAdgangsnr = *number;
        gStofnunNafn = FaSvid(line, 5);
        return true;
    }
    static const struct
    {
        const char *word;
        const char *message;
    } refusals[] = {
        {"password", "Lykilorð rangt"},
        {"lokun", "Aðgangi hefur verið lokað"},
        {"Vantar rettindi", "Hefur ekki réttindi í þessu kerfi"},
        {"timeout", "Aðgangur útrunninn"},
        {"Notandi fannst ekki", "Notandi fannst ekki"},
        {"no connect", "Gat ekki tengst gagnagrunni"},
    };
    // The words must match exactly, case included. A word that is not in the table ends the login
    // as refused without a message.
    for (const auto &r : refusals) {
        if (word == QLatin1String(r.word)) {
            // The messages hold Icelandic letters and need fromUtf8; the words are plain ASCII, so
            // Latin-1 is enough for them.
            SynaSkilabod(QString::fromUtf8(r.message), 0);
            break;
        }
    }
    return false;
}

QString FaNotanda(const QString &number)
{
    return FaNotanda(korvall::Payload().key(number.trimmed()));
}

QString FaNotanda(const korvall::Payload &who)
{
    SkrifaLog(QStringLiteral("FaNotanda"));
    QString name = QStringLiteral("Fannst ekki");
    // The copy lets the current user name be appended while the caller's payload stays as it was.
    if (SendaBeidni(SAEKJA_NOTANDANAFN, korvall::Payload(who).key(gNotandi), 1) == 0) {
        QString line;
        LesaLinu(line, 256);
        name = line.trimmed();
    }
    SkrifaLog(QStringLiteral("Fanotanda líkur"));
    return name;
}

QString FaNotendahop(const QString &number)
{
    if (SendaBeidni(SAEKJA_NOTENDAHOP, korvall::Payload().key(number.trimmed()), 1) != 0)
        return QStringLiteral("Fannst ekki");
    QString line;
    LesaLinu(line, 0);
    return line.trimmed();
}
