#pragma once
// The two colours of the "&Annað" menu: the toolbar and status-bar colour and the
// header colour of every grid. Each is chosen in the common dialog, kept in its
// global and in the user's settings ("Litir"), and shown at once.
#include <QColor>

class QWidget;

namespace korvall::main {

class CommonDialog;

// Toolbar colour: the dialog starts on gBakgrunnslitur; the outcome (the start
// colour again after a cancel) goes to gBakgrunnslitur, "Litir"/"Back" and the main
// window's panels.
void chooseToolbarColor(CommonDialog &dialog, QWidget *mainWindow);
// Grid header colour: the same for gSkuggalitur, "Litir"/"Shadow" and every grid of
// every loaded window.
void chooseShadowColor(CommonDialog &dialog);

// Paints the toolbar panel, the status bar, the task picture and the task frame.
// The attachment frame keeps the colour start-up gave it until the next start.
void applyToolbarColor(QWidget *mainWindow, const QColor &color);
// Gives every grid of every loaded window the header colour.
void applyShadowColor(const QColor &color);

} // namespace korvall::main
