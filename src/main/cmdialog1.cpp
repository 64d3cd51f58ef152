/*
 * Shows the shared file, colour and printer dialogs and brings their answers back to the caller.
 * Action reads the properties, asks the installed presenter, or the Qt dialogs when none is
 * installed, and stores a choice; a cancel arrives as an empty optional and stores nothing. The
 * free functions translate between the text and number forms of the properties and Qt's name
 * filters and colours. commonDialog() hands out one static object, so what one caller sets is
 * still there for the next.
 */
#include "cmdialog1.h"

#include "boxrunner.h"
#include "dialogtexts.h"
#include "prentarar.h"
#include "windowhelpers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace korvall::main {

namespace {

class PlatformDialogs : public CommonDialogPresenter
{
public:
    std::optional<QString> chooseFile(const FileDialogRequest &request) override
    {
        QFileDialog dialog(korvall::mainWindow(), request.title);
        // A native dialog would not show this object's own widgets, so changes made to its buttons
        // below would not be seen.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving may name a file that does not exist yet; opening must pick one that does.
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QString suffix = request.defaultExt.trimmed();
        // Both ".xlsm" and "xlsm" end up as the suffix "xlsm".
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        const QStringList filters = nameFilters(request.filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        // A pattern as the initial name ("*.xlsm") is what the filter already shows.
        if (!request.fileName.isEmpty() && !request.fileName.contains(QLatin1Char('*'))
            && !request.fileName.contains(QLatin1Char('?')))
            dialog.selectFile(request.fileName);
        korvall::translateStandardButtons(dialog);
        if (korvall::runBox(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QColor> chooseColor(const QColor &initial) override
    {
        QColorDialog dialog(initial, korvall::mainWindow());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        korvall::translateStandardButtons(dialog);
        if (korvall::runBox(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    std::optional<QString> choosePrinter(const QString &currentPrinter) override
    {
        QPrinter printer(QPrinter::HighResolution);
        if (!currentPrinter.isEmpty())
            printer.setPrinterName(currentPrinter);
        QPrintDialog dialog(&printer, korvall::mainWindow());
        korvall::translateStandardButtons(dialog);
        if (korvall::runBox(dialog) != QDialog::Accepted)
            return std::nullopt;
        // The print dialog writes its choices into the local printer, and only the name leaves
        // this function. Copies, page range and the like are gone when it returns.
        return printer.printerName();
    }
};

CommonDialogPresenter *&installedPresenter()
{
    static CommonDialogPresenter *p = nullptr;
    return p;
}

CommonDialogPresenter &presenter()
{
    static PlatformDialogs platform;
    // The platform's dialogs stand in whenever the installed pointer is null, so callers get a
    // usable presenter either way.
    return installedPresenter() ? *installedPresenter() : platform;
}

} // namespace

CommonDialogPresenter *setCommonDialogPresenter(CommonDialogPresenter *presenter)
{
    // The pointer is only stored and not deleted here: whoever installs a presenter owns it and
    // must keep it alive until it is replaced.
    CommonDialogPresenter *old = installedPresenter();
    installedPresenter() = presenter;
    return old;
}

QStringList nameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in twos, and a last one without a partner is ignored: "A|*.a|B" gives one
    // filter. An empty filter splits into a single part and gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        // Trimming can leave empty patterns, as in "*.xls; ", so they are removed before the test
        // for a pair without patterns.
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        // Qt reads the patterns from the last parentheses of the name.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Closing parentheses in the description give way to the real patterns, whatever they
        // held: "Excel (old)|*.xls" gives "Excel (*.xls)".
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

QColor colorOfNumber(qint64 number)
{
    // Red is the lowest byte: 33023 is 255 + 256 x 128, which gives red 255, green 128, blue 0.
    // Bits above the lowest 24 are dropped, so the parts stay within 0 to 255.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

int numberOfColor(const QColor &color)
{
    // The reverse of colorOfNumber, so 255, 128, 0 gives 33023 again. Alpha is not kept.
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

int CMDialog1::Action(int dialog)
{
    // Reset at each show, so cancelled() speaks of the last one and not of an earlier cancel.
    m_cancelled = false;
    switch (dialog) {
    case OpenDialog:
    case SaveDialog: {
        FileDialogRequest request;
        request.save = dialog == SaveDialog;
        request.title = DialogTitle;
        request.defaultExt = DefaultExt;
        request.filter = Filter;
        request.fileName = FileName;
        if (const std::optional<QString> chosen = presenter().chooseFile(request))
            FileName = *chosen;
        else
            m_cancelled = true;
        break;
    }
    case ColorDialog: {
        // Without flag 1 the dialog starts on black, as the platform's does.
        const QColor initial = (Flags & 1) ? colorOfNumber(Color) : QColor(Qt::black);
        if (const std::optional<QColor> chosen = presenter().chooseColor(initial))
            Color = numberOfColor(*chosen);
        else
            m_cancelled = true;
        break;
    }
    case PrinterDialog: {
        PrinterSystem &printers = printerSystem();
        // The printer choice goes to the printer system and not into a property of this dialog.
        if (const std::optional<QString> chosen = presenter().choosePrinter(printers.currentPrinter()))
            printers.setCurrentPrinter(*chosen);
        else
            m_cancelled = true;
        break;
    }
    default:
        // The font and help dialogs have no use here.
        break;
    }
    // Without CancelError a cancel returns 0 like a choice; cancelled() still tells them apart.
    return m_cancelled && CancelError ? cdlCancel : 0;
}

CMDialog1 &commonDialog()
{
    static CMDialog1 dialog;
    return dialog;
}

} // namespace korvall::main
