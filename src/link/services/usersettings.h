#pragma once
// The per-user settings store: sections and keys of the user's own settings (colours,
// printer, fonts, the chosen municipality, the pulse, the list filters). An INI file in
// the user's configuration folder, $XDG_CONFIG_HOME/Korvall/Korvall.ini, read and
// written by the program's own INI reader (profile.h) as the user's editor left it:
// its encoding, mark, line ends, comments and other lines stay as they stand, names are
// found without regard to case and a value is what the user wrote.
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
// folder or file cannot be written, the file was not read whole, its encoding cannot
// hold the value, or the value does not read back as written); *failure then says
// why, in words for the user, and the file is as it was.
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
