// Writes the demo's filled-in registration workbook:
//   korvall-demoworkbook <file.xlsx>
#include "demoworkbook.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Exit status is 0 once the workbook is written, 1 when writing fails, and 2 for a wrong argument
// count.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name is the first entry, the output path the second.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvall-demoworkbook <file.xlsx>\n");
        return 2;
    }
    QString error;
    if (!korvall::demo::writeRegistrationWorkbook(args[1], &error)) {
        std::fprintf(stderr, "korvall-demoworkbook: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
