#pragma once
// The platform's printers as the printer window and the printer dialog see them:
// their device names, their fonts, and the program's current printer (the one the
// printouts go to). Tests install a stand-in so that no real printer is needed.
#include <QString>
#include <QStringList>

namespace korvall::main {

class PrinterSystem
{
public:
    virtual ~PrinterSystem() = default;
    // Device names of the installed printers, in the platform's order.
    virtual QStringList deviceNames() const = 0;
    // The fonts a printer offers.
    virtual QStringList fonts(const QString &deviceName) const = 0;
    // The program's current printer (empty: the platform's default).
    virtual QString currentPrinter() const = 0;
    // Makes the printer the program's current one for the rest of the run.
    virtual void setCurrentPrinter(const QString &deviceName) = 0;
};

// The installed printer system; the platform's unless a stand-in is installed.
PrinterSystem &printerSystem();
// Installs a stand-in (nullptr: the platform's again); returns the one it replaces
// (nullptr when that was the platform's).
PrinterSystem *setPrinterSystem(PrinterSystem *system);

} // namespace korvall::main
