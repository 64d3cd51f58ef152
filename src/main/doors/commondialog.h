#pragma once
// The main window's common dialog as every window uses it: set the properties, then
// show one of its dialogs. The properties are shared by all callers and keep their
// last values between uses, so a caller sets every one it relies on.
#include <QString>

namespace korvall::main {

class CommonDialog
{
public:
    virtual ~CommonDialog() = default;

    // What a show returns when it was cancelled while CancelError is set.
    static constexpr int cdlCancel = 32755;
    // The dialogs by their Action numbers.
    enum Dialog { OpenDialog = 1, SaveDialog = 2, ColorDialog = 3, PrinterDialog = 5 };

    QString DialogTitle;
    QString DefaultExt;  // ".xlsm" or "xlsm": added to a typed name without one
    QString Filter;      // description|patterns pairs, e.g. "Excel (*.xls)|*.xls|Allt (*.*)|*.*"
    QString FileName;    // the initial name; after an open or save the chosen full path
    bool CancelError = false;
    int Flags = 0;       // colour dialog: 1 starts on Color
    int Color = 0;       // red + 256 x green + 65536 x blue

    // Shows the dialog. A choice fills FileName (open, save) or Color (colour), or
    // makes the chosen printer the program's current one (printer). A cancel leaves
    // the properties as they were, and returns cdlCancel when CancelError is set, else
    // 0 as a choice does.
    virtual int Action(int dialog) = 0;
    int ShowOpen() { return Action(OpenDialog); }
    int ShowSave() { return Action(SaveDialog); }
    int ShowColor() { return Action(ColorDialog); }
    int ShowPrinter() { return Action(PrinterDialog); }
};

} // namespace korvall::main
