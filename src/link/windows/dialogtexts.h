#pragma once
// The standard dialogs the program borrows from Qt (colour, file, printer) speak
// Icelandic like every other window: Qt ships no Icelandic catalogue of its own.
class QDialog;

namespace korvall {

// Puts the dialogs' Icelandic texts in place for the rest of the run, at its start;
// later calls do nothing.
void installDialogTexts();

// The dialog's OK and Cancel buttons: their texts are shared with every button box of
// the program, so they are set on this dialog alone, once it is set up to be shown.
void translateStandardButtons(QDialog &dialog);

} // namespace korvall
