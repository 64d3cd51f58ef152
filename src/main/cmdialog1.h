#pragma once
// CMDialog1, the main window's common dialog: the file, colour and printer dialogs
// every window borrows. The dialogs themselves are shown by a presenter; the
// platform's runs the Qt dialogs (through korvall::runBox, so a test never waits
// on one), tests install their own.
#include "commondialog.h"

#include <QColor>
#include <QStringList>
#include <optional>

namespace korvall::main {

struct FileDialogRequest
{
    bool save = false;
    QString title;
    QString defaultExt;
    QString filter;   // as the caller set it: description|patterns pairs
    QString fileName; // the initial name
};

class CommonDialogPresenter
{
public:
    virtual ~CommonDialogPresenter() = default;
    // The chosen full path, or nothing when cancelled.
    virtual std::optional<QString> chooseFile(const FileDialogRequest &request) = 0;
    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    // The device name of the chosen printer, or nothing when cancelled; the dialog
    // starts on the current printer (empty: the platform's default).
    virtual std::optional<QString> choosePrinter(const QString &currentPrinter) = 0;
};

// Installs a presenter (nullptr: the platform's dialogs again); returns the one it
// replaces (nullptr when that was the platform's).
CommonDialogPresenter *setCommonDialogPresenter(CommonDialogPresenter *presenter);

// The filter's description|patterns pairs as Qt's name filters, e.g.
// "Excel (*.xls;*.xlsm)|*.xls;*.xlsm" gives "Excel (*.xls *.xlsm)". A pair without
// patterns is dropped.
QStringList nameFilters(const QString &filter);

// Colours as the settings store and the dialog's Color hold them.
QColor colorOfNumber(qint64 number);
int numberOfColor(const QColor &color);

class CMDialog1 : public CommonDialog
{
public:
    int Action(int dialog) override;
    // Whether the last show was cancelled (with or without CancelError).
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};

// The one common dialog of the program.
CMDialog1 &commonDialog();

} // namespace korvall::main
