#pragma once
// The per-user settings store: sections and keys of the user's own settings (colours,
// printer, fonts, the chosen municipality, the pulse, the list filters). An INI file
// of Qt's settings class in the user's configuration folder, organisation and
// application "Korvall": $XDG_CONFIG_HOME/Korvall/Korvall.ini.
#include <QList>
#include <QString>

#include <utility>

namespace korvall {

// The file of the store, read afresh at each call so that a test (or a second
// installation) with its own XDG_CONFIG_HOME has its own store.
QString userSettingsPath();

// The value under section/key, or defaultValue when there is none.
QString userSetting(const QString &section, const QString &key, const QString &defaultValue = QString());

// Saves value under section/key at once. False when the store did not keep it (its
// folder or file cannot be written, or the file is not a settings file); *failure
// then says why, in words for the user.
bool saveUserSetting(const QString &section, const QString &key, const QString &value, QString *failure = nullptr);
// The same for several keys of one section, written together.
bool saveUserSettings(const QString &section, const QList<std::pair<QString, QString>> &values,
                      QString *failure = nullptr);

// Saves as saveUserSettings does; values the store did not keep are told, once, where
// they were chosen: which settings, the store's file and why, and that they hold for
// this run only.
bool keepUserSettings(const QString &section, const QList<std::pair<QString, QString>> &values);

// The text that tells what of the user's own was not kept, where and why: "what" is
// the choice as the user knows it ("Stillingin", "Skráningartaflan X").
QString userSettingNotKept(const QString &what, const QString &section, const QString &key, const QString &failure);

} // namespace korvall
