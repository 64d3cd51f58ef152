#pragma once
// The report surface: lays paragraphs and tables out into pages of drawing
// operations in twips. One layout gives the page count, takes overlays on finished
// pages, and feeds every output: the preview, the printer and the PDF file.
//
// Output runs from the current position down the page; when a line or a table row
// no longer fits above the bottom margin a new page starts and the new-page handler
// runs, printing into the page that starts (its own output never breaks a page).
// Tables use the notation of reportnotation.h; docs/report-notation.md tells what
// the marks, the alignment codes and the border codes do.
#include "reportnotation.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <deque>
#include <optional>
#include <vector>

class QIODevice;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace korvall {

// One drawing operation of a page, in twips from the page's top left corner.
struct ReportOp
{
    enum class Kind : quint8 { Text, Fill, Line };
    Kind kind = Kind::Text;
    quint16 font = 0;  // Text: index into the document's fonts
    QRgb color = 0xff000000;
    double x = 0, y = 0; // Text: start of the text and top of its line; Fill: corner; Line: start
    double w = 0, h = 0; // Fill: size; Line: end point; Text: width of the text
    QString text;
};

struct ReportPage
{
    double width = 0, height = 0; // twips
    int paperSize = 9;
    int orientation = 0;
    std::vector<ReportOp> ops;
};

class ReportDocument
{
public:
    // Per-cell settings of a table collected between beginTable and endTable.
    enum class CellSetting { Text = 0, Align = 1, Bold = 2, BackColor = 3, ForeColor = 4 };

    using NewPageHandler = std::function<void(int page)>;

    ReportDocument();

    // Runs at the start of every page (page numbers from 1), the first one included.
    void setNewPageHandler(NewPageHandler handler) { m_onNewPage = std::move(handler); }

    // Document. startDoc drops the previous document; endDoc lays out a table still
    // being collected. Output before startDoc or after endDoc (outside an overlay)
    // goes nowhere.
    void startDoc();
    void endDoc();
    bool isDocOpen() const { return m_open; }
    void newPage();
    int pageCount() const { return int(m_pages.size()); }
    void setDocName(const QString &name) { m_docName = name; }
    QString docName() const { return m_docName; }

    // Page: orientation 0 portrait, 1 landscape; paper codes 1 Letter, 5 Legal,
    // 8 A3, 9 A4 (any other code keeps A4). Both take effect from the next page.
    void setOrientation(int orientation);
    int orientation() const { return m_orientation; }
    void setPaperSize(int code);
    int paperSize() const { return m_paperSize; }
    double pageWidth() const;
    double pageHeight() const;

    void setMarginLeft(double twips);
    void setMarginTop(double twips);
    void setMarginRight(double twips);
    void setMarginBottom(double twips);
    double marginLeft() const { return m_marginLeft; }
    double marginTop() const { return m_marginTop; }
    double marginRight() const { return m_marginRight; }
    double marginBottom() const { return m_marginBottom; }

    // Font: "Arial", "Arial Narrow" and "Courier New" are drawn in Liberation Sans,
    // Liberation Sans Narrow and Liberation Mono; a size of 0 or less is ignored.
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold) { m_bold = bold; }
    void setFontItalic(bool italic) { m_italic = italic; }
    // Width of a text in the current font, in twips.
    double textWidth(const QString &text) const;
    QString fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_bold; }
    bool fontItalic() const { return m_italic; }

    // Text alignment: 0 left, 1 centred, 2 right, 3 justified (a paragraph's wrapped
    // lines fill the width; its last line stands at the left).
    void setTextAlign(int align) { m_align = align; }
    int textAlign() const { return m_align; }
    // The two paragraph settings: the indent of a paragraph's lines from the left
    // margin, and the further indent of its first line.
    void setIndentLeft(double twips) { m_indentLeft = twips; }
    void setIndentFirst(double twips) { m_indentFirst = twips; }
    double indentLeft() const { return m_indentLeft; }
    double indentFirst() const { return m_indentFirst; }
    // 0 none, 1 a line under the rows, 2 above, 3 both, 4 a box, 5 lines beside every
    // column, 6 as 5 with lines above and under, 7 every cell boxed.
    void setTableBorder(int border) { m_border = border; }
    int tableBorder() const { return m_border; }

    // The position where the next output starts, in twips.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double twips)
    {
        m_x = twips;
        m_xSet = true;
    }
    void setCurrentY(double twips);

    // A title text: printed from the current position, the line left open so that
    // what follows goes on it.
    void text(const QString &text);
    // A paragraph: the text, then the line ends. An empty paragraph ends the open
    // line, or on an empty line adds one empty line.
    void paragraph(const QString &text);
    void emptyParagraph() { paragraph(QString()); }

    // A table from one table string (format ";" rows), or from a format and the
    // rows as cell lists, so that no "|" or ";" in a cell text splits it.
    void printTable(const QString &table);
    void printTable(const QString &format, const QList<ReportRow> &rows);

    // Adds a table: the head row (none when empty) with headShade, the body rows with
    // bodyShade; no shade when nullopt. With append, rows whose format is that of
    // the table just laid out join it: its head is not printed again. Between
    // beginTable and endTable rows of one format always join one table and are laid
    // out when the table ends.
    void addTable(const QString &format, const QString &header, const QString &body,
                  std::optional<QColor> headShade, std::optional<QColor> bodyShade, bool append);
    void addTable(const QString &format, const ReportRow &header, const QList<ReportRow> &body,
                  std::optional<QColor> headShade, std::optional<QColor> bodyShade, bool append);
    void beginTable();
    void endTable();
    // A setting of one cell of the table being collected: row 0 is its head row, the
    // body rows count from 1, columns from 1. Outside a table it does nothing.
    void setTableCell(CellSetting setting, int row, int column, const QVariant &value);

    // Draws over a finished page (1 to pageCount) from the left and top margins;
    // nothing breaks a page while it is open.
    void startOverlay(int page);
    void endOverlay();
    bool inOverlay() const { return m_overlay >= 0; }

    // What was laid out.
    const ReportPage &page(int index) const { return m_pages[size_t(index)]; }
    const QFont &font(int index) const { return m_fonts[size_t(index)].font; }

    // Outputs. render draws page `index` (from 0) with the painter on any paged
    // device; print and writePdf return false when the device could not be written.
    void render(QPainter &painter, int index) const;
    bool renderAll(QPainter &painter, QPrinter *printer) const;
    QPageLayout pageLayout(int index) const;
    bool print(QPrinter &printer) const;
    bool writePdf(QIODevice *device, const QString &title) const;

    // Family drawn for a font name of the reports.
    static QString fontFamily(const QString &name);

private:
    // Draws every page onto a printer or a PDF writer, each page in its own layout.
    bool renderPages(QPagedPaintDevice &device) const;

    struct FontEntry
    {
        QString family;
        int size; // twips
        bool bold, italic;
        QFont font;
        QFontMetricsF metrics;
        double ascent, lineHeight;
        mutable std::vector<double> advances;
        double width(const QString &text) const;
    };
    struct CellStyle
    {
        std::optional<QString> text;
        std::optional<int> align;
        std::optional<bool> bold;
        std::optional<QColor> back, fore;
    };
    struct Segment
    {
        ReportFormat format;
        QList<ReportRow> rows;
        bool head = false;
        std::optional<QColor> shade;
        int font = 0, boldFont = 0, plainFont = 0;
        int align = 0;
        int border = 0;
        QList<QPair<QPair<int, int>, CellStyle>> cells; // (row in segment, column from 0)
    };

    int fontIndex(bool bold) const;
    int fittingFont(int font, double avail, const std::function<double(const FontEntry &)> &need,
                    int minSize = 1) const;
    int fontIndex(const QString &family, int size, bool bold, bool italic) const;
    const FontEntry &fontEntry(int index) const { return m_fonts[size_t(index)]; }
    ReportPage *target();
    bool canBreak() const;
    void ensureRoom(double height);
    void startNewPage();
    void endLine(double minHeight);
    void layoutText(const QString &text, bool endLine);
    void placeRun(const QString &run, int font);
    void flushBorders(const Segment &segment, double top, double bottom, const QList<double> &rowBottoms);
    Segment makeSegment(const ReportFormat &format, QList<ReportRow> rows, bool head,
                        std::optional<QColor> shade) const;
    void queueSegment(Segment segment);
    void layoutSegment(const Segment &segment);
    void flushPending();
    void beforeTable();
    const ReportFormat *lastFormat() const;
    const ReportFormat &parsedFormat(const QString &format);
    void markBody();
    void addOp(ReportOp op);

    NewPageHandler m_onNewPage;
    QString m_docName;
    int m_orientation = 0;
    int m_paperSize = 9;
    double m_marginLeft = 720, m_marginTop = 720, m_marginRight = 720, m_marginBottom = 720;
    QString m_fontName = QStringLiteral("Arial");
    QString m_fontFamily = QStringLiteral("Liberation Sans");
    double m_fontSize = 10;
    bool m_bold = false, m_italic = false;
    int m_align = 0;
    double m_indentLeft = 0, m_indentFirst = 0;
    int m_border = 0;

    std::vector<ReportPage> m_pages;
    mutable std::deque<FontEntry> m_fonts; // references stay valid as fonts are added
    bool m_open = false;
    int m_overlay = -1;
    bool m_inPageStart = false;
    bool m_pageHasBody = false;
    double m_x = 0, m_y = 0;
    bool m_lineOpen = false;
    double m_lineHeight = 0;
    bool m_paragraphStart = true;
    bool m_xSet = false; // the next line starts at m_x, as the caller placed it

    std::optional<ReportFormat> m_lastFormat; // the table just laid out, for appending
    QString m_formatText;                     // the format last parsed, and its columns
    ReportFormat m_formatParsed;
    bool m_collecting = false;
    QList<Segment> m_pending;
};

} // namespace korvall
