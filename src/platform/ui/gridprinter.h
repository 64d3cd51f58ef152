#pragma once
// Printing a SpreadGrid range with page head and foot: the grid's own print action.
// Head and foot texts are written in head codes:
//   /n new line, /l /c /r left, centred, right-aligned text from here on the line,
//   /fn"name" font name, /fz"size" font size in points, /fb0 /fb1 bold, /fu0 /fu1
//   underline, /p the page number; every other character is printed as it stands.
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace korvall {

class SpreadGrid;

struct GridPrintSettings
{
    QString abortMessage;   // shown while printing, with a button that stops it
    int printType = 0;      // 0 all cells, 1 the range below
    bool shadows = true;    // shade the column heads
    bool border = true;     // frame around the table
    bool gridLines = true;  // lines between cells
    int marginLeftTwips = 0;
    QString header, footer; // head codes
    bool useDataMax = false; // stop at the last row holding data
    // Range, 1-based; -1 = all columns / all rows.
    int col = -1, row = -1, col2 = -1, row2 = -1;
};

class GridPrinter
{
public:
    // Prints onto the printer (the document is begun and ended here). Returns the
    // number of pages printed (a range without rows still prints its heads on one
    // page), -1 when the printer could not be opened.
    static int print(const SpreadGrid *grid, const GridPrintSettings &settings, QPrinter *printer);

    // The head codes of one line laid out: exposed for tests of the code reader.
    struct Segment
    {
        Qt::Alignment align;
        QString font;
        double size;
        bool bold, underline;
        QString text;
    };
    static QList<QList<Segment>> parseCodes(const QString &codes, int page);
};

// The program's printer (gPrentari's device). Tests and the settings window replace
// the factory, e.g. to print into a PDF file.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
std::unique_ptr<QPrinter> systemPrinter();
PrinterFactory setSystemPrinterFactory(PrinterFactory factory);

} // namespace korvall
