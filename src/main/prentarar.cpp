#include "prentarar.h"

#include "gridprinter.h"

#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace korvall::main {

namespace {

class PlatformPrinters : public PrinterSystem
{
public:
    QStringList deviceNames() const override { return QPrinterInfo::availablePrinterNames(); }
    // The printer draws with the system's font families.
    QStringList fonts(const QString &) const override { return QFontDatabase::families(); }
    QString currentPrinter() const override { return m_current; }
    void setCurrentPrinter(const QString &deviceName) override
    {
        m_current = deviceName;
        // Every printout of the run asks the program's printer factory.
        korvall::setSystemPrinterFactory([deviceName] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            // Qt switches a QPrinter to PDF output when given an empty name, so the platform's
            // default is kept by not setting one.
            if (!deviceName.isEmpty())
                printer->setPrinterName(deviceName);
            return printer;
        });
    }

private:
    QString m_current;
};

PrinterSystem *&installedPrinterSystem()
{
    static PrinterSystem *s = nullptr;
    return s;
}

} // namespace

PrinterSystem &printerSystem()
{
    static PlatformPrinters platform;
    return installedPrinterSystem() ? *installedPrinterSystem() : platform;
}

PrinterSystem *setPrinterSystem(PrinterSystem *system)
{
    PrinterSystem *old = installedPrinterSystem();
    installedPrinterSystem() = system;
    return old;
}

} // namespace korvall::main
