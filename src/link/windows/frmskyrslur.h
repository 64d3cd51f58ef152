#pragma once
// The report preview: the one window in which every report is laid out, shown,
// printed and saved as PDF. A report sets the members, drives the report surface
// (VSskyrsla()) page by page, draws its page blocks and shows the window. At the
// start of every page the window prints its fixed top lines and, once per setting of
// sNewPageTable, the section head and column head of the table in progress.
#include "reportdocument.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QPrinter;

namespace Ui {
class frmskyrslur;
}

class frmskyrslur : public QDialog
{
    Q_OBJECT
public:
    explicit frmskyrslur(QWidget *parent = nullptr);
    ~frmskyrslur() override;

    // The shared window, made at first use. Closing it keeps it and its members; a
    // report's startDoc replaces the document it holds.
    static frmskyrslur *instance();

    // Set by the reports (a new window holds empty texts and zeros).
    QString sHeader;           // head row of the table in progress, cells split by "|"
    QString sFormat;           // its column format, ended by ";"
    int HausFontsize = 0;      // section head: size
    QString HausFontName;      // section head: font
    QString sHaus;             // section head; also the PDF's title when not empty
    int sAukalinur = 0;        // empty lines at the top of every page after the two fixed ones
    int sMarginTop = 0;        // twips, set at the start of every page
    int sMarginLeft = 0;       // twips, set at the start of every page
    bool sNewPageTable = false; // the next page start repeats the heads, then clears this
    QString vidbskra;          // added to the PDF's title
    bool sEinhlida = false;    // printed on one side of the paper only

    korvall::ReportDocument &VSskyrsla() { return m_doc; }

    // A new report's start: clears the heads, section title and title suffix an earlier
    // report left here, and its pending head, so that none of it heads this report's
    // pages or names its PDF.
    void hreinsaFyrriSkyrslu()
    {
        sHaus.clear();
        sHeader.clear();
        sFormat.clear();
        vidbskra.clear();
        sNewPageTable = false;
        sEinhlida = false;
    }

    // The common page block, drawn over every page once the content is complete.
    struct PageBlock
    {
        QString title;        // Arial 16 bold, centred beside the block
        QString subtitle;     // a second, smaller title line under it (some reports)
        int keeperRow = 1;    // the row (1 or 2) holding the register keeper's name
        QString format;       // empty: by orientation, "8500|+>1150|+>1250;" or "13000|+>1150|+>1250;"
        QString thirdRowLead; // first cell of the time row
        struct Line
        {
            QString format;
            korvall::ReportRow cells;
        };
        QList<Line> lines;    // one-row tables under the block
    };
    // Ends the document, sets the top margin to 400 and draws the block on every page
    // with the date and time of `printed` (taken once for all pages).
    void drawPageBlocks(const PageBlock &block, const QDateTime &printed = QDateTime::currentDateTime());

    // Not modal, placed over the main window.
    void Show();
    // Modal over owner (owned by it while shown); returns when the window closes.
    void ShowModal(QWidget *owner);

    // What the PDF button does: the file written, or empty after a message that says
    // why it could not be.
    QString savePdf();
    // What the print button does: true when the document went to the printer.
    bool printReport();

    // Closing the preview ends its report: the caption the report gave it goes too,
    // so the next report that names none shows the window's own.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void pageStart();
    void prepareShow();
    void relayout();

    std::unique_ptr<Ui::frmskyrslur> ui;
    korvall::ReportDocument m_doc;
    QString m_ownTitle;
};

namespace korvall {

// The register keeper's name in the page blocks.
inline constexpr char16_t kRegisterKeeper[] = u"Hvelvang";

// Asks the user where and how to print; false when the user cancelled. The default
// shows the print dialog (through the program's box runner, so a test's box
// responder answers it); tests replace it to print without asking. Returns the one
// it replaces.
using PrintDialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;
PrintDialogRunner setPrintDialogRunner(PrintDialogRunner runner);

} // namespace korvall
