#include "litir.h"

#include "cmdialog1.h"
#include "faerslur.h"
#include "spreadgrid.h"
#include "usersettings.h"

#include <QApplication>
#include <QWidget>

namespace korvall::main {

namespace {

// Opens the colour dialog on the colour and answers what it ends with: a cancel
// gives the start colour back, as the dialog's own Color does.
QColor askColor(CommonDialog &dialog, const QColor &start)
{
    dialog.Color = numberOfColor(start);
    dialog.Flags = 1;
    dialog.ShowColor(); // a cancel (also as CancelError) leaves Color as it started
    return colorOfNumber(dialog.Color);
}

} // namespace

void applyToolbarColor(QWidget *mainWindow, const QColor &color)
{
    if (!mainWindow)
        return;
    for (const char *name : {"PicToolBar", "Panel3D1", "picVerkefni", "frVinnufj"}) {
        auto *w = mainWindow->findChild<QWidget *>(QLatin1String(name));
        if (!w)
            continue;
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

void applyShadowColor(const QColor &color)
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *grid = qobject_cast<korvall::SpreadGrid *>(w))
            grid->setShadowColor(color);
    }
}

void chooseToolbarColor(CommonDialog &dialog, QWidget *mainWindow)
{
    gBakgrunnslitur = askColor(dialog, gBakgrunnslitur);
    korvall::keepUserSettings(QStringLiteral("Litir"),
                              {{QStringLiteral("Back"), QString::number(numberOfColor(gBakgrunnslitur))}});
    applyToolbarColor(mainWindow, gBakgrunnslitur);
}

void chooseShadowColor(CommonDialog &dialog)
{
    gSkuggalitur = askColor(dialog, gSkuggalitur);
    korvall::keepUserSettings(QStringLiteral("Litir"),
                              {{QStringLiteral("Shadow"), QString::number(numberOfColor(gSkuggalitur))}});
    applyShadowColor(gSkuggalitur);
}

} // namespace korvall::main
