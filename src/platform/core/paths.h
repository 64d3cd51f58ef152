#pragma once
#include <QString>

// Where this installation keeps its files on Linux.
namespace korvall {

// The user's configuration folder, $XDG_CONFIG_HOME/korvall (by default
// ~/.config/korvall), ending in "/". It stands where the original program looked
// for its Windows folder: Tvinnir.ini and dovazu.ini live here.
QString configFolder();

// The per-user data folder, $XDG_DATA_HOME/korvall, ending in "/".
QString dataFolder();

// Finds fileName inside folder without regard to case (the INI files are named
// "Tvinnir.ini" in some places and "tvinnir.ini" in others). Returns the path of the
// existing file, or folder + fileName when there is none.
QString findFileNoCase(const QString &folder, const QString &fileName);

} // namespace korvall
