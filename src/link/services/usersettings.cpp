#include "usersettings.h"

#include "linksetup.h"
#include "msgbox.h"
#include "profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace korvall {

QString userSettingsPath()
{
    QString root = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (root.isEmpty())
        root = QDir::homePath() + QStringLiteral("/.config");
    return root + QStringLiteral("/Korvall/Korvall.ini");
}

namespace {

// A section or key name as the store of earlier versions wrote it: ASCII letters,
// digits, "_", "-" and "." as they are, any other character by its code ("%E1" for
// "á", "%20" for a blank, "%U0141" beyond Latin-1).
QString earlierName(const QString &name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
            || u == u'-' || u == u'.') {
            out += c;
        } else if (u <= 0xFF) {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[u >> 4]);
            out += QLatin1Char(hex[u & 0xF]);
        } else {
            out += QLatin1String("%U");
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(hex[(u >> shift) & 0xF]);
        }
    }
    return out;
}

// A value as the store of earlier versions wrote it, its quotes already taken off: a
// leading "@" doubled, and a back-slash and a quote each behind a back-slash. A value
// with any other back-slash (a path typed by hand, "C:\Forrit\") is the user's own
// and is read as it stands.
QString earlierValue(QString value)
{
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    if (!value.contains(QLatin1Char('\\')))
        return value;
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value.at(i);
        if (c == u'\\') {
            if (i + 1 >= value.size() || (value.at(i + 1) != u'\\' && value.at(i + 1) != u'"'))
                return value;
            c = value.at(++i);
        }
        out += c;
    }
    return out;
}

// The value as a line of the file holds it so that earlierValue() reads it back as it
// is: one the earlier store's escapes would read otherwise is written in them.
QString storedValue(const QString &value)
{
    if (earlierValue(value) == value)
        return value;
    QString out = value.startsWith(QLatin1Char('@')) ? QStringLiteral("@") : QString();
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"')
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

const QString &notWritable()
{
    static const QString why = QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar");
    return why;
}

} // namespace

QString userSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString path = userSettingsPath();
    bool found = false;
    QString doubt;
    const QString value = profileString(path, section, key, QString(), &found, &doubt);
    nameCodePageDoubt(doubt);
    if (found)
        return earlierValue(value);
    // A file an earlier version wrote names what is not plain ASCII by its codes: what
    // the user chose then is still theirs, until a save writes the name plainly.
    const QString earlierSection = earlierName(section), earlierKey = earlierName(key);
    if (earlierSection != section || earlierKey != key) {
        const QString earlier = profileString(path, earlierSection, earlierKey, QString(), &found);
        if (found)
            return earlierValue(earlier);
    }
    return defaultValue;
}

bool saveUserSetting(const QString &section, const QString &key, const QString &value, QString *failure)
{
    return saveUserSettings(section, {{key, value}}, failure);
}

bool saveUserSettings(const QString &section, const QList<std::pair<QString, QString>> &values, QString *failure)
{
    const QString path = userSettingsPath();
    QString why;
    if (!QDir().mkpath(QFileInfo(path).path()) || QFileInfo(path).isDir()) {
        why = notWritable();
    } else {
        QList<std::pair<QString, QString>> stored;
        for (const auto &[key, value] : values)
            stored.append({key, storedValue(value)});
        switch (writeUserProfileStrings(path, section, stored, &why)) {
        case ProfileWrite::Written:
            // Kept is what reads back: a name the file cannot hold as a name (an
            // equals sign in a key) is not kept, though the write was made.
            for (const auto &[key, value] : values) {
                if (userSetting(section, key) != value) {
                    why = QStringLiteral("stillingin var ekki lesin aftur eins og hún var skrifuð");
                    break;
                }
            }
            break;
        case ProfileWrite::NotWritten:
            why = notWritable();
            break;
        case ProfileWrite::NotHeld:
        case ProfileWrite::NotRead:
            break; // why says it
        }
    }
    if (failure)
        *failure = why;
    return why.isEmpty();
}

bool keepUserSettings(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    QString why;
    if (saveUserSettings(section, values, &why))
        return true;
    QStringList keys;
    for (const auto &v : values)
        keys << v.first;
    SynaSkilabod(userSettingNotKept(QStringLiteral("Stillingin"), section, keys.join(QStringLiteral(", ")), why)
                     + QStringLiteral(" Hún gildir þar til forritinu er lokað."),
                 48);
    return false;
}

QString userSettingNotKept(const QString &what, const QString &section, const QString &key, const QString &failure)
{
    return QStringLiteral("%1 var ekki geymd í %2 ([%3] %4): %5.").arg(what, userSettingsPath(), section, key, failure);
}

} // namespace korvall
