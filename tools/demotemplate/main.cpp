// Writes the demo's invented registration workbook template:
//   korvall-demotemplate <file.xlsx>
#include "demotemplate.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Exit status is 0 once the template is written, 1 when writing fails, and 2 for a wrong argument
// count.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts too, so 2 means exactly one path.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvall-demotemplate <file.xlsx>\n");
        return 2;
    }
    QString error;
    if (!korvall::demo::writeRegistrationTemplate(args[1], &error)) {
        std::fprintf(stderr, "korvall-demotemplate: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
