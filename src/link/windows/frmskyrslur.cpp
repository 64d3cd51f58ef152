/*
 * Keeps one report document and puts its pages to three uses: the preview paints them, the print
 * button sends them to the system printer, and the PDF button writes them to the documents folder.
 * The document calls pageStart() as a page begins, which reads the public members, so a report
 * must set them before that page. When the content is complete, drawPageBlocks() ends the document
 * and overlays the title block. Show() or ShowModal() then has the preview painted anew. The
 * window is shared, so its members and document last from one report to the next.
 */
#include "frmskyrslur.h"
#include "ui_frmskyrslur.h"

#include "gridprinter.h"
#include "boxrunner.h"
#include "dialogtexts.h"
#include "msgbox.h"
#include "reportfiles.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace korvall {

namespace {

// Held as a function's static, so it exists at first use, and returned by reference, so that
// setPrintDialogRunner() can replace it. It is empty until one is set.
PrintDialogRunner &printDialogRunner()
{
    static PrintDialogRunner runner;
    return runner;
}

bool askPrinter(QPrinter &printer, QWidget *parent)
{
    // An empty runner tests false and falls through to the print dialog.
    if (const PrintDialogRunner &runner = printDialogRunner())
        return runner(printer, parent);
    QPrintDialog dialog(&printer, parent);
    translateStandardButtons(dialog);
    return runBox(dialog) == QDialog::Accepted;
}

} // namespace

// Passing an empty runner brings the print dialog back; passing the returned one restores what was
// in force before.
PrintDialogRunner setPrintDialogRunner(PrintDialogRunner runner)
{
    PrintDialogRunner previous = std::move(printDialogRunner());
    printDialogRunner() = std::move(runner);
    return previous;
}

} // namespace korvall

using korvall::ReportDocument;

frmskyrslur::frmskyrslur(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmskyrslur>())
{
    ui->setupUi(this);
    // Read after setupUi has applied the form's caption and before a report can change it; done()
    // puts it back.
    m_ownTitle = windowTitle();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ui->VSskyrsla->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Reads m_doc at the moment the preview asks for its pages, so it paints whichever report the
    // document holds then.
    connect(ui->VSskyrsla, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        printer->setFullPage(true);
        printer->setPageLayout(m_doc.pageLayout(0));
        QPainter painter(printer);
        if (painter.isActive())
            m_doc.renderAll(painter, printer);
    });
    connect(ui->butTilbaka, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdPDF, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(ui->cmdPrenta, &QPushButton::clicked, this, [this] { printReport(); });
    m_doc.setNewPageHandler([this](int) { pageStart(); });
    relayout();
}

// Defined here, where Ui::frmskyrslur is a complete type, as the unique_ptr needs to delete it.
frmskyrslur::~frmskyrslur() = default;

void frmskyrslur::done(int result)
{
    QDialog::done(result);
    setWindowTitle(m_ownTitle);
}

frmskyrslur *frmskyrslur::instance()
{
    // The window has no parent except while ShowModal() runs. Should it be destroyed with its
    // owner then, the QPointer turns null and the next call makes a new window with empty members.
    static QPointer<frmskyrslur> shared;
    if (!shared)
        shared = new frmskyrslur;
    return shared;
}

// Every page begins with two empty lines (the band the page blocks are drawn in) and
// the report's extra lines; a table announced with sNewPageTable gets its section
// head and column head here once.
void frmskyrslur::pageStart()
{
    ReportDocument &d = m_doc;
    d.setMarginRight(540);
    d.setMarginTop(sMarginTop);
    d.setMarginLeft(sMarginLeft);

    // The text settings are kept here and put back at the end, since a page can begin in the
    // middle of a report's text, which must go on looking the same.
    const int size = qRound(d.fontSize()); // held as a whole number: 9.75 comes back as 10
    const bool bold = d.fontBold();
    const int align = d.textAlign();
    const QString name = d.fontName();
    const double indent = d.indentLeft();

    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(17);
    d.emptyParagraph();
    d.emptyParagraph();
    for (int i = 0; i < sAukalinur; ++i)
        d.emptyParagraph();

    if (sNewPageTable) {
        d.emptyParagraph();
        // Cleared before the heads are printed, so a page start reached while they print does not
        // print them again.
        sNewPageTable = false;
        if (!sHaus.isEmpty()) {
            d.setTextAlign(3);
            d.setIndentLeft(0);
            d.setIndentFirst(0);
            d.setFontBold(true);
            d.setFontName(HausFontName);
            d.setFontSize(HausFontsize);
            d.text(sHaus);
            d.emptyParagraph();
        }
        // Without both a format and a head row there is no table to print, and the section head
        // stands alone.
        if (!sFormat.isEmpty() && !sHeader.isEmpty()) {
            d.setIndentLeft(0);
            d.setIndentFirst(0);
            d.setTextAlign(1);
            d.setFontSize(8);
            d.setFontBold(true);
            d.setTableBorder(1);
            // A format that lacks its ";" would swallow the head row.
            d.printTable(sFormat.contains(u';') ? sFormat + sHeader : sFormat + u';' + sHeader);
            d.setTableBorder(5);
            d.setFontBold(false);
            d.setFontSize(4);
            d.addTable(sFormat, sHeader, QStringLiteral(";"), QColor(255, 255, 255), QColor(0, 0, 0), true);
            d.setFontBold(false);
        }
    }

    d.setFontSize(size);
    d.setFontBold(bold);
    d.setTextAlign(align);
    d.setFontName(name);
    d.setIndentLeft(indent);
}

void frmskyrslur::drawPageBlocks(const PageBlock &block, const QDateTime &printed)
{
    ReportDocument &d = m_doc;
    // The document must be ended before the pages are counted below: the total goes into every
    // page's "1 af 3".
    d.endDoc();
    d.setMarginTop(400);
    const QString date = printed.toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = printed.toString(QStringLiteral("hh:mm"));
    const QString format = !block.format.isEmpty() ? block.format
                           : d.orientation() == 1  ? QStringLiteral("13000|+>1150|+>1250;")
                                                   : QStringLiteral("8500|+>1150|+>1250;");
    const korvall::ReportFormat columns = korvall::parseReportFormat(format);
    const QString keeper = QString::fromUtf16(korvall::kRegisterKeeper);

    // The title stands in the band beside the block, clear of the keeper's name and
    // of the page and date columns, so the two never overlap.
    QFont small(ReportDocument::fontFamily(QStringLiteral("Arial")));
    // Ten points are 200 twips, so the first cells are measured at the size the rows are printed
    // in further down.
    small.setPixelSize(200);
    const double left = d.marginLeft();
    const QFontMetricsF fm(small);
    // The keeper's name counts only when row 1 or 2 will hold it; with any other keeperRow it is
    // not printed. When the first cells are all empty, the title band starts at the left margin
    // with no gap.
    double firstCell = block.keeperRow == 1 || block.keeperRow == 2 ? fm.horizontalAdvance(keeper) : 0;
    firstCell = std::max(firstCell, fm.horizontalAdvance(block.thirdRowLead));
    const double keeperWidth = firstCell > 0 ? firstCell + 320 : 0;
    const double bandLeft = left + keeperWidth;

    const int pages = d.pageCount();
    for (int i = 1; i <= pages; ++i) {
        d.startOverlay(i);
        d.setTableBorder(0);
        // The band ends 200 short of the second column. With a left margin of 500 and a first
        // column of 8500 it ends at 8800, and on a page 12000 wide the right margin becomes 3200
        // while the title is set.
        const double bandRight = columns.isEmpty() ? d.pageWidth() - d.marginRight()
                                                   : left + columns.first().width - 200;
        const double rightMargin = d.marginRight();
        d.setMarginRight(std::max(0.0, d.pageWidth() - bandRight));
        d.setIndentLeft(keeperWidth);
        d.setIndentFirst(0);
        d.setCurrentX(bandLeft);
        d.setCurrentY(d.marginTop() + 200);
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(16);
        d.setFontBold(true);
        d.setFontItalic(false);
        d.setTextAlign(1);
        d.paragraph(block.title);
        if (!block.subtitle.isEmpty()) {
            d.setFontBold(false);
            d.setFontSize(10);
            d.paragraph(block.subtitle);
        }
        d.setMarginRight(rightMargin);
        d.setFontBold(false);
        d.setFontSize(10);
        d.setTextAlign(0);
        d.setIndentLeft(0);
        d.setIndentFirst(0);
        // Back to the top of the band, so the rows stand beside the title and not under it.
        d.setCurrentY(d.marginTop());
        const QString count = QStringLiteral("%1 af %2").arg(i).arg(pages);
        d.printTable(format, {{block.keeperRow == 1 ? keeper : QString(), QStringLiteral("Síða: "), count}});
        d.printTable(format, {{block.keeperRow == 2 ? keeper : QString(), QStringLiteral("Prentað: "), date}});
        d.printTable(format, {{block.thirdRowLead, QStringLiteral(" "), u' ' + time}});
        for (const PageBlock::Line &line : block.lines)
            d.printTable(line.format, {line.cells});
        d.endOverlay();
    }
}

void frmskyrslur::prepareShow()
{
    // Makes the preview ask for its pages again; without this it could go on showing the pages
    // painted for an earlier report.
    ui->VSskyrsla->updatePreview();
}

void frmskyrslur::Show()
{
    if (isModal() && isVisible())
        return; // already shown modally: its caller is waiting on it
    setWindowModality(Qt::NonModal);
    prepareShow();
    show();
    raise();
    activateWindow();
    MidjaGlugga(this);
}

void frmskyrslur::ShowModal(QWidget *owner)
{
    // Kept because setParent() replaces the window flags along with the parent; handing them back
    // keeps the title bar buttons chosen in the constructor.
    const Qt::WindowFlags flags = windowFlags();
    // Asked for while the preview itself is the active window, it has no other owner:
    // a window cannot be its own child.
    QWidget *ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == this)
        ownerWindow = nullptr;
    // Qt applies a change of modality only to a hidden window, so one left open by Show() must be
    // hidden before it becomes modal.
    hide();
    setParent(ownerWindow, flags);
    setWindowModality(Qt::ApplicationModal);
    prepareShow();
    MidjaGlugga(this);
    korvall::runBox(*this);
    // The shared window outlives its owner of the moment.
    hide();
    setParent(nullptr, flags);
    setWindowModality(Qt::NonModal);
}

QString frmskyrslur::savePdf()
{
    const QString folder = korvall::documentsFolder();
    // The window title is one of the sources of the name, so a caption set by the report counts
    // only until done() takes it away.
    const QString title = korvall::pdfTitle(sHaus, windowTitle(), vidbskra);
    const QString path = folder + u'/' + korvall::pdfFileName(title);
    bool written = false;
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure on
        // the way leaves an earlier PDF of the same name as it was.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            if (m_doc.writePdf(&file, title))
                written = file.commit();
            else
                file.cancelWriting();
        }
    }
    if (!written) {
        SynaSkilabod(QStringLiteral("Ekki tókst að vista skjalið sem ") + path, 48);
        return QString();
    }
    SynaSkilabod(QStringLiteral("Ath skjalið var vistað sem ") + path, 64);
    return path;
}

bool frmskyrslur::printReport()
{
    // No printer, an empty document and a cancelled dialog all return false without a message;
    // only a failed print shows one.
    std::unique_ptr<QPrinter> printer = korvall::systemPrinter();
    if (!printer || m_doc.pageCount() == 0)
        return false;
    printer->setDocName(m_doc.docName());
    // Set before the dialog opens, so that it starts from the report's own page size and
    // orientation.
    printer->setPageLayout(m_doc.pageLayout(0));
    // A one-sided report comes to the print dialog with the printer set so.
    if (sEinhlida)
        printer->setDuplex(QPrinter::DuplexNone);
    if (!korvall::askPrinter(*printer, this))
        return false;
    if (!m_doc.print(*printer)) {
        SynaSkilabod(QStringLiteral("Ekki tókst að prenta skýrsluna"), 48);
        return false;
    }
    return true;
}

void frmskyrslur::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    relayout();
}

// In twips, as the window was designed: the preview fills the window less 600 across
// and 1500 down; the buttons stand 200 under it from the right, 1620 apart.
void frmskyrslur::relayout()
{
    // For a window of 12000 by 9000 twips the preview is 11400 by 7500 and the buttons stand at
    // 255 + 7500 + 200 = 7955. With a "Til baka" button 1500 wide, the three start at 9900, 8280
    // and 6660. A window smaller than the margins gives a preview of size zero, not a negative
    // one.
    const double w = width() * korvall::kTwipsPerPixel;
    const double h = height() * korvall::kTwipsPerPixel;
    const double top = 255, left = 165;
    const double previewW = std::max(0.0, w - 600), previewH = std::max(0.0, h - 1500);
    ui->VSskyrsla->setGeometry(korvall::fromTwips(left), korvall::fromTwips(top), korvall::fromTwips(previewW),
                               korvall::fromTwips(previewH));
    const double buttonW = ui->butTilbaka->width() * korvall::kTwipsPerPixel;
    const double buttonTop = top + previewH + 200;
    const double back = w - (buttonW + 600);
    ui->butTilbaka->move(korvall::fromTwips(back), korvall::fromTwips(buttonTop));
    ui->cmdPDF->move(korvall::fromTwips(back - 1620), korvall::fromTwips(buttonTop));
    ui->cmdPrenta->move(korvall::fromTwips(back - 3240), korvall::fromTwips(buttonTop));
}
