// korvall: the registration client.
#include "faerslur.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvall"));
    QApplication::setApplicationName(QStringLiteral("Korvall"));
    return 0;
}
