#include "usersettings.h"

#include <QDir>
#include <QSettings>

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

void saveUserSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings store(userSettingsPath(), QSettings::IniFormat);
    store.setValue(settingKey(section, key), value);
    store.sync();
}

} // namespace korvall
