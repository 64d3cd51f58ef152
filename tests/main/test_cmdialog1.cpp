// The common dialog: what each dialog is asked, what a choice and a cancel leave in
// its properties, CancelError as a result, and the printer choice holding for the run.
#include "dialogstandins.h"

#include "cmdialog1.h"
#include "maindoors.h"

#include <gtest/gtest.h>

using namespace korvall::test;
using korvall::main::CMDialog1;
using korvall::main::CommonDialog;

TEST(CommonDialog, FilterPairsBecomeQtNameFilters)
{
    // The filter is a row of label|patterns pairs. Semicolons between patterns become spaces, and
    // brackets already in a label are replaced by the real patterns, so "Myndir (*.png)" with
    // "*.png; *.jpg" ends as "Myndir (*.png *.jpg)". A label without patterns is left out, whether
    // they are empty, as for Tómt, or missing at the end, as for Stakt.
    const struct
    {
        const char *filter;
        QStringList expected;
    } cases[] = {
        {"Excel (*.xls;*.xlsm)|*.xls;*.xlsm|Allt (*.*)|*.* ", {"Excel (*.xls *.xlsm)", "Allt (*.*)"}},
        {"Textaskrár|*.txt", {"Textaskrár (*.txt)"}},
        {"", {}},
        {"Eitt|*.a|Stakt", {"Eitt (*.a)"}},
        {"Tómt||Myndir (*.png)|*.png; *.jpg", {"Myndir (*.png *.jpg)"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(korvall::main::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(CommonDialog, OpenAndSaveFillFileNameOrLeaveItAndReportTheCancelError)
{
    // A cancel gives cdlCancel only when CancelError is set; otherwise the result is 0, the same
    // as for a choice, and the caller has to ask cancelled() to tell them apart.
    const struct
    {
        const char *name;
        int action;
        bool cancelError;
        // What the scripted user does: a file name is a choice, nullopt a cancel.
        std::optional<QString> answer;
        int expectedResult;
        const char *expectedFileName;
    } cases[] = {
        {"open chosen", CommonDialog::OpenDialog, false, QStringLiteral("/gogn/sniðmát.xlsm"), 0, "/gogn/sniðmát.xlsm"},
        {"open cancelled", CommonDialog::OpenDialog, false, std::nullopt, 0, "*.xlsm"},
        {"open cancelled, CancelError", CommonDialog::OpenDialog, true, std::nullopt, CommonDialog::cdlCancel, "*.xlsm"},
        {"save chosen, CancelError", CommonDialog::SaveDialog, true, QStringLiteral("/gogn/tafla.xlsm"), 0, "/gogn/tafla.xlsm"},
        {"save cancelled, CancelError", CommonDialog::SaveDialog, true, std::nullopt, CommonDialog::cdlCancel, "*.xlsm"},
    };
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.files.push_back(c.answer);
        CMDialog1 dialog;
        dialog.DialogTitle = QStringLiteral("Titill");
        dialog.DefaultExt = QStringLiteral(".xlsm");
        dialog.Filter = QStringLiteral("Excel|*.xlsm");
        // A pattern stands in FileName beforehand, so the cancelled rows can show that it is left
        // untouched and not emptied.
        dialog.FileName = QStringLiteral("*.xlsm");
        dialog.CancelError = c.cancelError;
        EXPECT_EQ(dialog.Action(c.action), c.expectedResult) << c.name;
        EXPECT_EQ(dialog.FileName, QString::fromUtf8(c.expectedFileName)) << c.name;
        EXPECT_EQ(dialog.cancelled(), !c.answer.has_value()) << c.name;
        // One dialog per call; the ASSERT also guards the first() below.
        ASSERT_EQ(dialogs.fileRequests.size(), 1) << c.name;
        const auto &asked = dialogs.fileRequests.first();
        EXPECT_EQ(asked.save, c.action == CommonDialog::SaveDialog) << c.name;
        EXPECT_EQ(asked.title, QStringLiteral("Titill")) << c.name;
        EXPECT_EQ(asked.defaultExt, QStringLiteral(".xlsm")) << c.name;
        EXPECT_EQ(asked.filter, QStringLiteral("Excel|*.xlsm")) << c.name;
        // The dialog was offered the name from before the choice, even in the rows where FileName
        // has since been overwritten.
        EXPECT_EQ(asked.fileName, QStringLiteral("*.xlsm")) << c.name;
    }
}

TEST(CommonDialog, PropertiesKeepTheirValuesForTheNextCaller)
{
    ScriptedDialogs dialogs;
    // The answers are used up in order: ShowOpen gets the file, ShowSave the cancel.
    dialogs.files = {QStringLiteral("/a/fyrsta.xls"), std::nullopt};
    CMDialog1 dialog;
    dialog.DialogTitle = QStringLiteral("Opna");
    dialog.Filter = QStringLiteral("Excel|*.xls");
    dialog.CancelError = true;
    EXPECT_EQ(dialog.ShowOpen(), 0);
    // The next caller sets nothing: it gets the last title, filter, name and CancelError.
    EXPECT_EQ(dialog.ShowSave(), CommonDialog::cdlCancel);
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[1].title, QStringLiteral("Opna"));
    EXPECT_EQ(dialogs.fileRequests[1].filter, QStringLiteral("Excel|*.xls"));
    // The second dialog starts on the file chosen in the first, as the choice was written back to
    // the same property.
    EXPECT_EQ(dialogs.fileRequests[1].fileName, QStringLiteral("/a/fyrsta.xls"));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/a/fyrsta.xls"));
}

TEST(CommonDialog, ColourStartsOnColorWithFlagOneAndAnswersAPlatformNumber)
{
    ScriptedDialogs dialogs;
    dialogs.colors = {QColor(10, 20, 30), std::nullopt, std::nullopt};
    CMDialog1 dialog;
    // Red is the lowest byte: 64 + 256 * 128 + 65536 * 128 = 8421440. Read the other way round,
    // red and blue would change places.
    dialog.Color = 8421440; // red 64, green 128, blue 128
    dialog.Flags = 1;
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialogs.colorStarts.last(), QColor(64, 128, 128));
    // The choice goes back in the same byte order, here 1971210.
    EXPECT_EQ(dialog.Color, 10 + 256 * 20 + 65536 * 30);
    // A cancel keeps the colour the dialog started on.
    EXPECT_EQ(dialog.ShowColor(), 0);
    EXPECT_EQ(dialog.Color, 10 + 256 * 20 + 65536 * 30);
    // Without the flag the dialog ignores Color and starts on black, though Color still holds 10,
    // 20, 30 from the first choice.
    dialog.Flags = 0;
    dialog.CancelError = true;
    EXPECT_EQ(dialog.ShowColor(), CommonDialog::cdlCancel);
    EXPECT_EQ(dialogs.colorStarts.last(), QColor(Qt::black));
}

TEST(CommonDialog, ThePrinterChosenHoldsForTheRunACancelKeepsTheCurrentOne)
{
    // Stands in for the system's printers and counts the changes of the current one.
    FakePrinters printers({{QStringLiteral("Prentari A"), {}}, {QStringLiteral("Prentari B"), {}}});
    printers.current = QStringLiteral("Prentari A");
    ScriptedDialogs dialogs;
    dialogs.printers = {QStringLiteral("Prentari B"), std::nullopt};
    CMDialog1 dialog;
    EXPECT_EQ(dialog.ShowPrinter(), 0);
    // The dialog opens on the current printer, so the second call below starts on Prentari B.
    EXPECT_EQ(dialogs.printerStarts.last(), QStringLiteral("Prentari A"));
    EXPECT_EQ(printers.current, QStringLiteral("Prentari B"));
    dialog.CancelError = true;
    EXPECT_EQ(dialog.ShowPrinter(), CommonDialog::cdlCancel);
    EXPECT_EQ(dialogs.printerStarts.last(), QStringLiteral("Prentari B"));
    EXPECT_EQ(printers.current, QStringLiteral("Prentari B"));
    // Only the choice sets a printer; the cancel does not even set the same one again.
    EXPECT_EQ(printers.changes, 1);
}

TEST(CommonDialog, OtherSubsystemsReachTheOneSharedDialogThroughTheDoor)
{
    // The test program registers the program's doors at start.
    ASSERT_TRUE(korvall::main::doors().CMDialog1);
    // Callers get a pointer to the program's one dialog, not one of their own, so the properties
    // one caller sets are there for the next.
    CommonDialog *shared = korvall::main::doors().CMDialog1();
    EXPECT_EQ(shared, &korvall::main::commonDialog());
    EXPECT_EQ(korvall::main::doors().CMDialog1(), shared);
}
