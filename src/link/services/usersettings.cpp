#include "usersettings.h"

#include "msgbox.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace korvall {

QString userSettingsPath()
{
    QString root = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (root.isEmpty())
        root = QDir::homePath() + QStringLiteral("/.config");
    return root + QStringLiteral("/Korvall/Korvall.ini");
}

static QString settingKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

QString userSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const QSettings store(userSettingsPath(), QSettings::IniFormat);
    return store.value(settingKey(section, key), defaultValue).toString();
}

bool saveUserSetting(const QString &section, const QString &key, const QString &value, QString *failure)
{
    return saveUserSettings(section, {{key, value}}, failure);
}

bool saveUserSettings(const QString &section, const QList<std::pair<QString, QString>> &values, QString *failure)
{
    QSettings store(userSettingsPath(), QSettings::IniFormat);
    for (const auto &[key, value] : values)
        store.setValue(settingKey(section, key), value);
    store.sync();
    QString why;
    switch (store.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        why = QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar");
        break;
    case QSettings::FormatError:
        why = QStringLiteral("skráin er ekki stillingaskrá");
        break;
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
