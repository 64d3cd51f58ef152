// korvall: the registration client.
#include "application.h"
#include "linkwindows.h"
#include "doors.h"
#include "dud.h"

#include <QApplication>
#include <QFont>

int main(int argc, char **argv)
{
    korvall::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvall"));
    QApplication::setApplicationName(QStringLiteral("Korvall"));
    korvall::installLinkWindows();
    korvall::registerAllDoors();
    // The windows are laid out for the narrow sans-serif of their design; DejaVu,
    // fontconfig's fallback, is a fifth wider and cuts the grids' texts short.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    // The main window is the start-up object: its load runs the whole start-up and
    // shows it; closing it ends the run.
    Dud dud;
    dud.MDIForm_Load();
    return app.exec();
}
