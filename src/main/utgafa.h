#pragma once
// The program's version and names as the version check and the About window report them.
#include "payload.h"

#include <QString>

namespace korvall {

struct ProgramVersion
{
    int majorVersion;
    int minorVersion;
    int revision;
};

ProgramVersion programVersion();
// The version as major.minor.revision ("1.3.35"); the main window makes it the
// application's version, which the splash window shows.
QString programVersionText();
// The product name of the version information, "Korvall".
QString productName();
// The file description of the version information.
QString programDescription();
// The legal-notice line of the version information.
QString programLegalNotice();

} // namespace korvall

// Tells the server this program's version and where it runs (request 657); offers the
// download of a newer version. May end the program.
void AthugaUtgafu(const QString &kerfi);

namespace korvall {
// The payload of request 657 for system key kerfi. The program's file name and
// folder are texts the server records: a ";" in them is cleaned rather than
// shifting the user number after them.
Payload versionCheckPayload(const QString &kerfi);
// Opens a download or guide address with the desktop, only when it is an http or
// https address; false when it was refused or could not be opened.
bool openWebAddress(const QString &address);
} // namespace korvall
