#pragma once
// The per-user settings store: sections and keys of the user's own settings (colours,
// printer, fonts, the chosen municipality, the pulse, the list filters). An INI file
// of Qt's settings class in the user's configuration folder, organisation and
// application "Korvall": $XDG_CONFIG_HOME/Korvall/Korvall.ini.
#include <QString>

namespace korvall {

// The file of the store, read afresh at each call so that a test (or a second
// installation) with its own XDG_CONFIG_HOME has its own store.
QString userSettingsPath();

// The value under section/key, or defaultValue when there is none.
QString userSetting(const QString &section, const QString &key, const QString &defaultValue = QString());

// Saves value under section/key at once.
void saveUserSetting(const QString &section, const QString &key, const QString &value);

} // namespace korvall
