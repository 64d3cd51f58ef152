// korvall: the registration client.
#include "dud.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvall"));
    QApplication::setApplicationName(QStringLiteral("Korvall"));
    // The main window is the start-up object: its load runs the whole start-up and
    // shows it; closing it ends the run.
    Dud dud;
    dud.MDIForm_Load();
    return app.exec();
}
