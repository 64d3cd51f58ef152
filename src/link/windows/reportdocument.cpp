/*
 * Lays out text and tables in twips as drawing operations kept page by page, and plays them back
 * through a QPainter to a printer or a PDF. Between startDoc and endDoc output goes to the last
 * page, with a new one started when a line or row finds no room; afterwards startOverlay can
 * reopen one finished page. Text moves a shared cursor (m_x, m_y, m_lineOpen). Tables become
 * segments, laid out at once or held after beginTable so that single cells can still be changed.
 * Operations name their font by its index in m_fonts.
 */
#include "reportdocument.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace korvall {

namespace {

constexpr double kCellPadX = 60;  // text to the column's edge
constexpr double kCellPadY = 15;  // text to the row's edge
constexpr double kLineWidth = 10; // table lines, half a point
constexpr double kTwipsPerInch = 1440;
constexpr double kLeastShrink = 0.7; // a one-line cell's text shrinks whole down to this share of its size

QPageSize::PageSizeId paperId(int code)
{
    switch (code) {
    case 1: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    case 8: return QPageSize::A3;
    default: return QPageSize::A4;
    }
}

// Letter, 8.5 by 11 inches, gives 12240 by 15840 twips, and orientation 1 swaps the two.
QSizeF paperTwips(int code, int orientation)
{
    const QSizeF inches = QPageSize(paperId(code)).size(QPageSize::Inch);
    const QSizeF size(inches.width() * kTwipsPerInch, inches.height() * kTwipsPerInch);
    return orientation == 1 ? size.transposed() : size;
}

// Longest start of s no wider than avail, ended where a blank begins; with
// mustTake, a word wider than avail is cut between characters (at least one).
template <typename Measure>
int fitText(const Measure &width, const QString &s, double avail, bool mustTake)
{
    if (width(s) <= avail)
        return int(s.size());
    // The places where a line may end: the first blank of each run of blanks. "ab  cd" gives only
    // 2. A blank at index 0 is not one, so a cut at a blank always takes some text.
    QList<int> ends;
    for (int i = 1; i < s.size(); ++i)
        if (s[i] == u' ' && s[i - 1] != u' ')
            ends << i;
    // Binary search for the last end that fits. It relies on the width not shrinking as the text
    // gets longer.
    int lo = 0, hi = int(ends.size()) - 1, best = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (width(s.left(ends[mid])) <= avail) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best >= 0)
        return ends[best];
    // No whole word fits. Without mustTake the caller gets 0 and must deal with the text some
    // other way.
    if (!mustTake)
        return 0;
    // cbest starts at 1, so even a zero or negative avail takes one character and the callers'
    // loops move on.
    int clo = 1, chi = int(s.size()), cbest = 1;
    while (clo <= chi) {
        const int mid = (clo + chi) / 2;
        if (width(s.left(mid)) <= avail) {
            cbest = mid;
            clo = mid + 1;
        } else {
            chi = mid - 1;
        }
    }
    return cbest;
}

// Breaks s into lines no wider than avail where that can be done. Blanks at a break are dropped on
// both sides of it, while those at the very start of s stay. Each pass takes at least one
// character, as fitText is called with mustTake, so the loop ends.
template <typename Measure>
QStringList wrapText(const Measure &width, const QString &s, double avail)
{
    QStringList lines;
    QString rest = s;
    while (!rest.isEmpty()) {
        const int n = fitText(width, rest, avail, true);
        if (n >= rest.size()) {
            lines << rest;
            break;
        }
        QString piece = rest.left(n);
        while (piece.endsWith(u' '))
            piece.chop(1);
        lines << piece;
        rest = rest.mid(n);
        qsizetype blanks = 0;
        while (blanks < rest.size() && rest[blanks] == u' ')
            ++blanks;
        rest = rest.mid(blanks);
    }
    // An empty text still makes one empty line.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The first word of s, with the blanks it starts with.
QString firstWord(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    while (i < s.size() && s[i] != u' ')
        ++i;
    return s.left(i);
}

// Width of the widest piece of s that wrapping at blanks cannot break: its words,
// the first with the blanks it starts with.
template <typename Measure>
double widestWord(const Measure &width, const QString &s)
{
    // The leading blanks count with the first word because fitText never breaks there: "  123 45"
    // can be cut only after "  123".
    const QString first = firstWord(s);
    double widest = width(first);
    for (const QString &word : s.mid(first.size()).split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, width(word));
    return widest;
}

// Decides whether text on this background turns white. qGray weighs green most and blue least, so
// pure blue (39) and pure red (87) are dark and pure green (127) is not.
bool isDark(const QColor &c)
{
    return qGray(c.rgb()) < 100;
}

// Whole numbers are kept away from the QColor conversion and read as colour numbers: 255 is red,
// 16711680 is blue.
QColor colorOf(const QVariant &v)
{
    if (v.canConvert<QColor>() && v.userType() != QMetaType::Int && v.userType() != QMetaType::LongLong)
        return v.value<QColor>();
    // The reports' colour numbers: red + 256 green + 65536 blue.
    const qlonglong n = v.toLongLong();
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

} // namespace

ReportDocument::ReportDocument() = default;

// Widths add up glyph by glyph (the fonts are drawn without kerning), from a table
// filled as characters are met; other scripts are measured whole.
double ReportDocument::FontEntry::width(const QString &text) const
{
    // Only characters below this have a slot in the table. One character at or above it sends the
    // whole text to the font metrics, and the sum so far is dropped.
    constexpr char16_t kTable = 0x250;
    if (advances.empty())
        advances.assign(kTable, -1.0);
    double sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kTable)
            return metrics.horizontalAdvance(text);
        double &a = advances[u];
        // -1 marks a character not measured yet, so "AAB" on a fresh table asks the metrics twice,
        // not three times.
        if (a < 0)
            a = metrics.horizontalAdvance(c);
        sum += a;
    }
    return sum;
}

// Swaps the three font names known here, in any case, for Liberation families, whose character
// widths match theirs; no name at all counts as Arial. Other names pass through trimmed, with
// their case kept.
QString ReportDocument::fontFamily(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n.isEmpty() || n == u"arial")
        return QStringLiteral("Liberation Sans");
    if (n == u"arial narrow")
        return QStringLiteral("Liberation Sans Narrow");
    if (n == u"courier new")
        return QStringLiteral("Liberation Mono");
    return name.trimmed();
}

// ---- settings --------------------------------------------------------------

void ReportDocument::setOrientation(int orientation)
{
    m_orientation = orientation == 1 ? 1 : 0;
}

// Kept as given; paperId turns a code it does not know into A4. As with the orientation, a page
// copies the value when it starts, so a change shows from the next page on.
void ReportDocument::setPaperSize(int code)
{
    m_paperSize = code;
}

// The width the settings give now, which differs from the current page's if paper or orientation
// changed since that page began.
double ReportDocument::pageWidth() const
{
    return paperTwips(m_paperSize, m_orientation).width();
}

double ReportDocument::pageHeight() const
{
    return paperTwips(m_paperSize, m_orientation).height();
}

// The cursor follows the margin only while no line is open and no x was set; otherwise the new
// margin counts from the next line.
void ReportDocument::setMarginLeft(double twips)
{
    m_marginLeft = twips;
    if (!m_lineOpen && !m_xSet)
        m_x = twips;
}

void ReportDocument::setMarginTop(double twips)
{
    // At the top of a page that holds nothing yet, the output starts at the new margin.
    const bool atTop = m_open && m_overlay < 0 && !m_pageHasBody && !m_lineOpen && m_y == m_marginTop;
    m_marginTop = twips;
    if (atTop)
        m_y = twips;
}

void ReportDocument::setMarginRight(double twips)
{
    m_marginRight = twips;
}

void ReportDocument::setMarginBottom(double twips)
{
    m_marginBottom = twips;
}

void ReportDocument::setFontName(const QString &name)
{
    m_fontName = name;
    m_fontFamily = fontFamily(name);
}

// Zero and negative sizes are ignored and the former size stays.
void ReportDocument::setFontSize(double points)
{
    if (points > 0)
        m_fontSize = points;
}

double ReportDocument::textWidth(const QString &text) const
{
    return fontEntry(fontIndex(m_bold)).width(text);
}

// Drops the open line without adding its height: the next output starts exactly at this y, and x
// stays where it was.
void ReportDocument::setCurrentY(double twips)
{
    m_y = twips;
    m_lineOpen = false;
    m_lineHeight = 0;
}

// Finds the font or adds it. Entries are only appended here, so an index already stored in a
// ReportOp keeps meaning the same font.
int ReportDocument::fontIndex(const QString &family, int size, bool bold, bool italic) const
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const FontEntry &e = m_fonts[i];
        if (e.size == size && e.bold == bold && e.italic == italic && e.family == family)
            return int(i);
    }
    QFont f(family);
    f.setPixelSize(std::max(size, 1)); // twips: the painter's unit
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning a text is as wide as its characters' advances added up, which is what
    // FontEntry::width counts on.
    f.setKerning(false);
    const QFontMetricsF fm(f);
    m_fonts.push_back(FontEntry{family, size, bold, italic, f, fm, fm.ascent(), fm.lineSpacing(), {}});
    return int(m_fonts.size() - 1);
}

// The font like `font` in the largest size, no larger, in which need() is at most
// avail; -1 when not even minSize (twips) will do.
int ReportDocument::fittingFont(int font, double avail, const std::function<double(const FontEntry &)> &need,
                                int minSize) const
{
    const FontEntry &fe = fontEntry(font);
    const double wide = need(fe);
    if (wide <= avail)
        return font;
    // Copied out of the entry first, because fontIndex may add to m_fonts during the search.
    const QString family = fe.family;
    const bool bold = fe.bold, italic = fe.italic;
    minSize = std::max(minSize, 1);
    // Width grows nearly in step with size, so the search starts at the proportional size and
    // steps down from there. Size 200 with a need of 3000 in 2400 starts at 160.
    int size = std::min(fe.size - 1, int(fe.size * avail / wide));
    for (; size > minSize; --size) {
        const int f = fontIndex(family, size, bold, italic);
        if (need(fontEntry(f)) <= avail)
            return f;
    }
    const int least = fontIndex(family, minSize, bold, italic);
    // With minSize at 1 or less the smallest font is returned even when it is too wide, so such a
    // call never gives -1.
    return minSize == 1 || need(fontEntry(least)) <= avail ? least : -1;
}

int ReportDocument::fontIndex(bool bold) const
{
    // Points to twips: 10.5 points make size 210.
    return fontIndex(m_fontFamily, qRound(m_fontSize * 20), bold, m_italic);
}

// ---- pages -----------------------------------------------------------------

ReportPage *ReportDocument::target()
{
    // An overlay page comes before the open document's last page. Null means there is nowhere to
    // draw, and addOp then drops the operation.
    if (m_overlay >= 0 && size_t(m_overlay) < m_pages.size())
        return &m_pages[size_t(m_overlay)];
    if (m_open && !m_pages.empty())
        return &m_pages.back();
    return nullptr;
}

// An overlay must stay on its own page, and a break inside the page-start callback would start the
// callback again from within itself.
bool ReportDocument::canBreak() const
{
    return m_open && m_overlay < 0 && !m_inPageStart;
}

// What the page-start callback prints does not count as body. If it did, a page holding only its
// heading could break again before any body text was placed.
void ReportDocument::markBody()
{
    if (canBreak())
        m_pageHasBody = true;
}

void ReportDocument::addOp(ReportOp op)
{
    if (ReportPage *p = target())
        p->ops.push_back(std::move(op));
}

void ReportDocument::ensureRoom(double height)
{
    // A page without body never breaks, so something taller than the paper is put there and runs
    // over, rather than starting empty pages without end.
    if (!canBreak() || !m_pageHasBody)
        return;
    // The 0.01 twip forgives rounding in summed heights, so a line that ends exactly at the bottom
    // margin still fits.
    if (m_y + height > m_pages.back().height - m_marginBottom + 0.01)
        startNewPage();
}

// Adds a page with the present paper settings and puts the cursor at its top. The callback runs
// last, when target() already gives the new page, and the body goes on from wherever the callback
// leaves the cursor.
void ReportDocument::startNewPage()
{
    ReportPage page;
    page.paperSize = m_paperSize;
    page.orientation = m_orientation;
    const QSizeF size = paperTwips(m_paperSize, m_orientation);
    page.width = size.width();
    page.height = size.height();
    m_pages.push_back(std::move(page));
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_xSet = false;
    m_lineOpen = false;
    m_lineHeight = 0;
    m_paragraphStart = true;
    m_pageHasBody = false;
    if (m_onNewPage) {
        // Clears the flag even if the callback throws; left set, it would stop all further page
        // breaks.
        struct Guard
        {
            bool &flag;
            ~Guard() { flag = false; }
        } guard{m_inPageStart};
        m_inPageStart = true;
        m_onNewPage(pageCount());
    }
}

// Throws away the former pages and waiting tables. Fonts, margins and the other settings carry
// over.
void ReportDocument::startDoc()
{
    m_pages.clear();
    m_pending.clear();
    m_collecting = false;
    m_lastFormat.reset();
    m_overlay = -1;
    // Must come before startNewPage, or target() would be null and the first page's callback would
    // draw nothing.
    m_open = true;
    startNewPage();
}

void ReportDocument::endDoc()
{
    if (!m_open)
        return;
    // Waiting tables have to be laid out while the document is open, as target() gives no page
    // afterwards.
    flushPending();
    m_collecting = false;
    if (m_lineOpen)
        endLine(0);
    m_open = false;
}

// Finishes waiting tables and the open line first, so that they stay on the page they belong to.
// It does nothing in an overlay or in the page-start callback.
void ReportDocument::newPage()
{
    if (!canBreak())
        return;
    flushPending();
    if (m_lineOpen)
        endLine(0);
    startNewPage();
}

// Reopens a finished page, counted from 1, to draw over it. It is ignored while the document is
// open or when there is no such page. Nothing breaks in an overlay, so output past the bottom
// stays on this page.
void ReportDocument::startOverlay(int page)
{
    if (m_open || page < 1 || page > pageCount())
        return;
    m_overlay = page - 1;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_xSet = false;
    m_lineOpen = false;
    m_lineHeight = 0;
    m_paragraphStart = true;
}

void ReportDocument::endOverlay()
{
    m_overlay = -1;
    m_lineOpen = false;
    m_lineHeight = 0;
}

// ---- text ------------------------------------------------------------------

void ReportDocument::endLine(double minHeight)
{
    // An open line had its room checked when its first piece was placed, so only an empty line
    // asks for room here. An empty line counts as body too.
    if (m_lineOpen) {
        m_y += std::max(m_lineHeight, minHeight);
    } else {
        ensureRoom(minHeight);
        m_y += minHeight;
        markBody();
    }
    m_lineOpen = false;
    m_lineHeight = 0;
    m_xSet = false;
    m_x = m_marginLeft;
}

void ReportDocument::text(const QString &text)
{
    layoutText(text, false);
}

void ReportDocument::paragraph(const QString &text)
{
    layoutText(text, true);
}

// Common to text() and paragraph(). text("a\nb") ends the line after "a" and leaves "b" open, so
// the next text() goes on right behind it; paragraph() closes the last line as well.
void ReportDocument::layoutText(const QString &text, bool endLineAfter)
{
    if (!target())
        return;
    flushPending();
    // Text between two tables parts them: the next addTable prints its heading again even with
    // append. Text from the page-start callback or an overlay leaves the join alone.
    if (!m_inPageStart && m_overlay < 0)
        m_lastFormat.reset();
    const int f = fontIndex(m_bold);
    // "\r\n" stands first so that the pair counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(breaks);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            placeRun(lines[i], f);
        if (i + 1 < lines.size() || endLineAfter) {
            endLine(fontEntry(f).lineHeight);
            m_paragraphStart = true;
        }
    }
}

// Each pass places the piece of the run that fits on the current line, then ends that line if text
// is left over.
void ReportDocument::placeRun(const QString &run, int font)
{
    const FontEntry &fe = fontEntry(font);
    QString rest = run;
    while (!rest.isEmpty()) {
        if (!m_lineOpen)
            ensureRoom(fe.lineHeight);
        const double left = m_marginLeft + m_indentLeft + (m_paragraphStart ? m_indentFirst : 0);
        const double startX = (m_lineOpen || m_xSet) ? m_x : left;
        // Read after ensureRoom, as a break may have moved to a page with other paper.
        const double right = target()->width - m_marginRight;
        const double avail = right - startX;
        const auto measure = [&fe](const QString &t) { return fe.width(t); };
        const int n = fitText(measure, rest, avail, !m_lineOpen);
        if (n == 0) { // the open line takes no more: go on under it
            endLine(fe.lineHeight);
            continue;
        }
        QString piece = rest.left(n);
        rest = rest.mid(n);
        bool wrapped = !rest.isEmpty();
        if (wrapped) {
            while (piece.endsWith(u' '))
                piece.chop(1);
            qsizetype blanks = 0;
            while (blanks < rest.size() && rest[blanks] == u' ')
                ++blanks;
            rest = rest.mid(blanks);
            // If only blanks were left the text did not really wrap, and the line stays open for
            // what follows.
            wrapped = !rest.isEmpty();
        }
        const double w = fe.width(piece);
        double x = startX;
        if (m_align == 1 && avail > w)
            x = startX + (avail - w) / 2;
        else if (m_align == 2)
            x = right - w;
        const QStringList words = piece.split(u' ', Qt::SkipEmptyParts);
        // Justified: the blanks are replaced by equal gaps. With 1000 to fill and three words of
        // 200, each of the two gaps is 200. The last line of a text is not wrapped, so it stays
        // left-aligned.
        if (m_align == 3 && wrapped && words.size() > 1) {
            double used = 0;
            for (const QString &word : words)
                used += fe.width(word);
            const double gap = (avail - used) / double(words.size() - 1);
            double wx = startX;
            for (const QString &word : words) {
                const double ww = fe.width(word);
                addOp(ReportOp{ReportOp::Kind::Text, quint16(font), 0xff000000, wx, m_y, ww, 0, word});
                wx += ww + gap;
            }
        } else {
            addOp(ReportOp{ReportOp::Kind::Text, quint16(font), 0xff000000, x, m_y, w, 0, piece});
        }
        m_lineOpen = true;
        m_xSet = false;
        m_lineHeight = std::max(m_lineHeight, fe.lineHeight);
        // For a justified line this is not the true end, but such a line is ended just below,
        // which resets m_x.
        m_x = x + w;
        m_paragraphStart = false;
        markBody();
        if (wrapped)
            endLine(fe.lineHeight);
    }
}

// ---- tables ----------------------------------------------------------------

ReportDocument::Segment ReportDocument::makeSegment(const ReportFormat &format, QList<ReportRow> rows,
                                                    bool head, std::optional<QColor> shade) const
{
    // Takes down font, alignment and border as they are now, so changes made while the segment
    // waits do not touch it. The left margin is not among them: it is read when the segment is
    // laid out.
    Segment s;
    s.format = format;
    s.rows = std::move(rows);
    s.head = head;
    s.shade = shade;
    const QString &family = m_fontFamily;
    const int size = qRound(m_fontSize * 20);
    s.plainFont = fontIndex(family, size, false, m_italic);
    s.boldFont = fontIndex(family, size, true, m_italic);
    s.font = m_bold ? s.boldFont : s.plainFont;
    s.align = m_align;
    s.border = m_border;
    return s;
}

// The format the next table would follow: that of the last waiting segment, else of the last one
// laid out. The pointer goes into those members, so use it before queueing anything.
const ReportFormat *ReportDocument::lastFormat() const
{
    if (m_collecting && !m_pending.isEmpty())
        return &m_pending.last().format;
    return m_lastFormat ? &*m_lastFormat : nullptr;
}

void ReportDocument::queueSegment(Segment segment)
{
    if (m_collecting) {
        m_pending << std::move(segment);
        return;
    }
    if (!target())
        return;
    layoutSegment(segment);
    m_lastFormat = segment.format;
}

void ReportDocument::flushPending()
{
    if (m_pending.isEmpty())
        return;
    // The list is emptied before the layout begins, since a page break in it runs the callback,
    // whose output may come back here and would lay out the same segments again.
    const QList<Segment> pending = std::move(m_pending);
    m_pending.clear();
    for (const Segment &s : pending) {
        layoutSegment(s);
        m_lastFormat = s.format;
    }
}

void ReportDocument::printTable(const QString &table)
{
    const ReportTableString t = parseReportTableString(table);
    queueSegment(makeSegment(t.format, t.rows, false, std::nullopt));
}

void ReportDocument::printTable(const QString &format, const QList<ReportRow> &rows)
{
    queueSegment(makeSegment(parsedFormat(format), rows, false, std::nullopt));
}

void ReportDocument::addTable(const QString &format, const QString &header, const QString &body,
                              std::optional<QColor> headShade, std::optional<QColor> bodyShade, bool append)
{
    // Only the first row of the heading text is used.
    const QList<ReportRow> heads = splitReportBody(header);
    addTable(format, heads.isEmpty() ? ReportRow() : heads.first(), splitReportBody(body), headShade,
             bodyShade, append);
}

const ReportFormat &ReportDocument::parsedFormat(const QString &format)
{
    // Reports add row after row in one format.
    if (format != m_formatText || m_formatText.isNull()) {
        // A null text marks that nothing was parsed yet. A null format is therefore stored as "",
        // which compares equal to it but is not null.
        m_formatText = format.isNull() ? QStringLiteral("") : format;
        m_formatParsed = parseReportFormat(format);
    }
    return m_formatParsed;
}

void ReportDocument::addTable(const QString &format, const ReportRow &header, const QList<ReportRow> &body,
                              std::optional<QColor> headShade, std::optional<QColor> bodyShade, bool append)
{
    // A copy, because queueSegment may start a page whose callback parses another format into
    // m_formatParsed.
    const ReportFormat f = parsedFormat(format);
    const ReportFormat *last = lastFormat();
    // A table of the same format goes on without a heading if append is set or a held table
    // already has segments. Several addTable calls of one format after beginTable so share the
    // first heading.
    const bool joins = last && *last == f && (append || (m_collecting && !m_pending.isEmpty()));
    if (!joins && !header.isEmpty())
        queueSegment(makeSegment(f, {header}, true, headShade));
    queueSegment(makeSegment(f, body, false, bodyShade));
}

void ReportDocument::beginTable()
{
    flushPending();
    m_collecting = true;
}

void ReportDocument::endTable()
{
    // Switched off before the layout, so that a table printed by the page-start callback is drawn
    // at once instead of being queued.
    m_collecting = false;
    flushPending();
}

// Changes one cell of a held table; it does nothing when no table is being collected. Row 0 is the
// first heading, rows from 1 count through all the body segments, and columns count from 1.
void ReportDocument::setTableCell(CellSetting setting, int row, int column, const QVariant &value)
{
    if (!m_collecting || column < 1)
        return;
    Segment *seg = nullptr;
    int inSeg = -1;
    int body = 0;
    for (Segment &s : m_pending) {
        if (s.head) {
            if (row == 0 && !seg) {
                seg = &s;
                inSeg = 0;
            }
            continue;
        }
        if (row >= 1 && row <= body + s.rows.size()) {
            seg = &s;
            // With bodies of two and three rows, row 4 lands in the second at index 4 - 2 - 1 = 1.
            inSeg = row - body - 1;
            break;
        }
        body += int(s.rows.size());
    }
    if (!seg)
        return;
    // One entry per cell: different settings add up in it, and setting the same one again replaces
    // it.
    const QPair<int, int> key(inSeg, column - 1);
    CellStyle *style = nullptr;
    for (auto &entry : seg->cells)
        if (entry.first == key)
            style = &entry.second;
    if (!style) {
        seg->cells.append({key, CellStyle()});
        style = &seg->cells.last().second;
    }
    switch (setting) {
    case CellSetting::Text: style->text = value.toString(); break;
    case CellSetting::Align: style->align = value.toInt(); break;
    case CellSetting::Bold: style->bold = value.toBool(); break;
    case CellSetting::BackColor: style->back = colorOf(value); break;
    case CellSetting::ForeColor: style->fore = colorOf(value); break;
    }
}

// Draws a segment row by row: every cell is measured and wrapped first, as the tallest one sets
// the row's height, then fills and texts are added. A row is never split over two pages.
void ReportDocument::layoutSegment(const Segment &seg)
{
    if (!target())
        return;
    if (m_lineOpen)
        endLine(0);
    m_xSet = false;
    double total = 0;
    for (const ReportColumn &c : seg.format)
        total += c.width;
    const FontEntry &plain = fontEntry(seg.font);
    // The taller of plain and bold, so lines stand level across a row whichever of the two a cell
    // uses.
    const double lineH = std::max(plain.lineHeight, fontEntry(seg.boldFont).lineHeight);

    double pieceTop = m_y;
    QList<double> rowBottoms;
    const int columns = int(seg.format.size());
    struct Line
    {
        QString text;
        double width;
    };
    QList<QList<Line>> cellLines(columns);
    QList<int> cellFont(columns);
    QList<double> cellRise(columns);
    for (int r = 0; r < seg.rows.size(); ++r) {
        const ReportRow &row = seg.rows[r];
        int lines = 1;
        for (int c = 0; c < columns; ++c) {
            const ReportColumn &col = seg.format[c];
            // A row shorter than the format leaves its last cells empty; extra values are not
            // printed.
            QString text = c < row.size() ? row[c] : QString();
            int font = seg.font;
            for (const auto &entry : seg.cells) {
                if (entry.first != QPair<int, int>(r, c))
                    continue;
                if (entry.second.text)
                    text = *entry.second.text;
                if (entry.second.bold)
                    font = *entry.second.bold ? seg.boldFont : seg.plainFont;
            }
            // A column of 1000 twips leaves 880 for text.
            const double avail = col.width - 2 * kCellPadX;
            QList<Line> &out = cellLines[c];
            out.clear();
            cellRise[c] = 0;
            if (avail > 0 && !text.isEmpty()) {
                // Each text is measured once; only the ones too wide are measured again.
                const double width = fontEntry(font).width(text);
                if (width <= avail) {
                    out.append({text, width});
                } else {
                    // A word is never broken: a number or a key that the column cannot
                    // hold is set smaller. One line keeps whole words; a short text
                    // shrinks whole rather than lose its end.
                    const int normal = font;
                    if (col.single) {
                        // First the whole text may shrink, but only to 70 percent: size 200 goes
                        // down to 140 at the least.
                        font = fittingFont(normal, avail, [&text](const FontEntry &e) { return e.width(text); },
                                           qRound(fontEntry(normal).size * kLeastShrink));
                        // Still too wide: now only the first word has to fit, and the words that
                        // do not fit beside it are dropped.
                        if (font < 0) {
                            const QString first = firstWord(text);
                            font = fittingFont(normal, avail, [&first](const FontEntry &e) { return e.width(first); });
                        }
                        const FontEntry &fe = fontEntry(font);
                        const auto measure = [&fe](const QString &t) { return fe.width(t); };
                        QString kept = text.left(fitText(measure, text, avail, false));
                        while (kept.endsWith(u' '))
                            kept.chop(1);
                        out.append({kept, fe.width(kept)});
                    } else {
                        font = fittingFont(normal, avail, [&text](const FontEntry &e) {
                            return widestWord([&e](const QString &t) { return e.width(t); }, text);
                        });
                        const FontEntry &fe = fontEntry(font);
                        const auto measure = [&fe](const QString &t) { return fe.width(t); };
                        for (const QString &line : wrapText(measure, text, avail))
                            out.append({line, fe.width(line)});
                    }
                    // The smaller text stands on the row's line of writing.
                    cellRise[c] = fontEntry(normal).ascent - fontEntry(font).ascent;
                }
            }
            cellFont[c] = font;
            lines = std::max(lines, int(out.size()));
        }
        // Two lines of 230 make a row of 490.
        const double rowH = lines * lineH + 2 * kCellPadY;
        // Tested here and not through ensureRoom, because the borders of the rows so far must be
        // drawn while target() is still the old page.
        if (canBreak() && m_pageHasBody && m_y + rowH > m_pages.back().height - m_marginBottom + 0.01) {
            flushBorders(seg, pieceTop, m_y, rowBottoms);
            startNewPage();
            // The callback may have left a line open; the table goes on below it.
            if (m_lineOpen)
                endLine(0);
            pieceTop = m_y;
            rowBottoms.clear();
        }
        const double x0 = m_marginLeft;
        // Operations are drawn in the order they are added, so the row's fill comes first, then a
        // cell's own fill, then the text.
        if (seg.shade)
            addOp(ReportOp{ReportOp::Kind::Fill, 0, seg.shade->rgba(), x0, m_y, total, rowH, QString()});
        double cx = x0;
        for (int c = 0; c < columns; ++c) {
            const ReportColumn &col = seg.format[c];
            std::optional<QColor> back = seg.shade;
            std::optional<QColor> fore;
            // A column without an alignment of its own follows the segment, but only for centre
            // and right; a justified segment (3) gives left.
            int align = col.align == ReportColumn::Align::Left     ? 0
                        : col.align == ReportColumn::Align::Centre ? 1
                        : col.align == ReportColumn::Align::Right  ? 2
                                                                   : (seg.align == 1 || seg.align == 2 ? seg.align : 0);
            for (const auto &entry : seg.cells) {
                if (entry.first != QPair<int, int>(r, c))
                    continue;
                if (entry.second.back) {
                    back = entry.second.back;
                    addOp(ReportOp{ReportOp::Kind::Fill, 0, back->rgba(), cx, m_y, double(col.width), rowH, QString()});
                }
                if (entry.second.fore)
                    fore = entry.second.fore;
                if (entry.second.align)
                    align = *entry.second.align;
            }
            // A colour set for the cell wins. Otherwise the text is white on a dark background,
            // the cell's own if it has one, and black everywhere else.
            const QRgb color = fore ? fore->rgba() : (back && isDark(*back) ? 0xffffffff : 0xff000000);
            double ty = m_y + kCellPadY + cellRise[c];
            for (const Line &line : std::as_const(cellLines[c])) {
                if (!line.text.isEmpty()) {
                    const double w = line.width;
                    double tx = cx + kCellPadX;
                    if (align == 1)
                        tx = cx + (col.width - w) / 2;
                    else if (align == 2)
                        tx = cx + col.width - kCellPadX - w;
                    addOp(ReportOp{ReportOp::Kind::Text, quint16(cellFont[c]), color, tx, ty, w, 0, line.text});
                }
                ty += lineH;
            }
            cx += col.width;
        }
        m_y += rowH;
        rowBottoms << m_y;
        markBody();
    }
    flushBorders(seg, pieceTop, m_y, rowBottoms);
    // Text after the table starts at the left margin as a new paragraph.
    m_x = m_marginLeft;
    m_paragraphStart = true;
}

// Draws the lines around the rows from top to bottom on the current page; a table over several
// pages gets this once for each part.
void ReportDocument::flushBorders(const Segment &seg, double top, double bottom, const QList<double> &rowBottoms)
{
    const int b = seg.border;
    if (b <= 0 || bottom <= top)
        return;
    const double x0 = m_marginLeft;
    double total = 0;
    for (const ReportColumn &c : seg.format)
        total += c.width;
    const auto line = [this](double x1, double y1, double x2, double y2) {
        // A line's w and h hold its end point, not a size.
        addOp(ReportOp{ReportOp::Kind::Line, 0, 0xff000000, x1, y1, x2, y2, QString()});
    };
    // 1 draws the bottom line, 2 the top, 3 both, 4 a box; 5 draws the column lines alone, 6 adds
    // top and bottom to them, and 7 also the lines between rows.
    const bool above = b == 2 || b == 3 || b == 4 || b == 6 || b == 7;
    const bool under = b == 1 || b == 3 || b == 4 || b == 6 || b == 7;
    if (above)
        line(x0, top, x0 + total, top);
    if (under)
        line(x0, bottom, x0 + total, bottom);
    if (b == 4) {
        line(x0, top, x0, bottom);
        line(x0 + total, top, x0 + total, bottom);
    }
    if (b >= 5) {
        double x = x0;
        line(x, top, x, bottom);
        for (const ReportColumn &c : seg.format) {
            x += c.width;
            line(x, top, x, bottom);
        }
    }
    // The last row's bottom is left out, as the bottom line is already there.
    if (b == 7)
        for (int i = 0; i + 1 < rowBottoms.size(); ++i)
            line(x0, rowBottoms[i], x0 + total, rowBottoms[i]);
}

// ---- output ----------------------------------------------------------------

QPageLayout ReportDocument::pageLayout(int index) const
{
    // An index with no page gets the present settings. The layout has no margins because the
    // operations' positions already include them.
    int paper = m_paperSize, orientation = m_orientation;
    if (index >= 0 && size_t(index) < m_pages.size()) {
        paper = m_pages[size_t(index)].paperSize;
        orientation = m_pages[size_t(index)].orientation;
    }
    return QPageLayout(QPageSize(paperId(paper)),
                       orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void ReportDocument::render(QPainter &painter, int index) const
{
    if (index < 0 || size_t(index) >= m_pages.size())
        return;
    const QPaintDevice *device = painter.device();
    painter.save();
    // From twips to the device's dots: at 1440 dots an inch the scale is 1, at 720 it is 0.5.
    painter.scale(device->logicalDpiX() / kTwipsPerInch, device->logicalDpiY() / kTwipsPerInch);
    int font = -1;
    QRgb pen = 0;
    // A line sets a pen of its own colour and width, so the next text must set its pen again even
    // if the colour is the same.
    bool penIsText = false;
    for (const ReportOp &op : m_pages[size_t(index)].ops) {
        switch (op.kind) {
        case ReportOp::Kind::Text: {
            if (op.font != font) {
                font = op.font;
                painter.setFont(m_fonts[size_t(font)].font);
            }
            if (!penIsText || pen != op.color) {
                painter.setPen(QColor::fromRgba(op.color));
                pen = op.color;
                penIsText = true;
            }
            // drawText takes the baseline while op.y is the top of the text, so the ascent is
            // added.
            painter.drawText(QPointF(op.x, op.y + m_fonts[size_t(font)].ascent), op.text);
            break;
        }
        case ReportOp::Kind::Fill:
            painter.fillRect(QRectF(op.x, op.y, op.w, op.h), QColor::fromRgba(op.color));
            break;
        case ReportOp::Kind::Line:
            painter.setPen(QPen(QColor::fromRgba(op.color), kLineWidth));
            penIsText = false;
            painter.drawLine(QLineF(op.x, op.y, op.w, op.h));
            break;
        }
    }
    painter.restore();
}

bool ReportDocument::renderAll(QPainter &painter, QPrinter *printer) const
{
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            if (printer && !printer->newPage())
                return false;
        }
        render(painter, i);
    }
    return true;
}

bool ReportDocument::print(QPrinter &printer) const
{
    // With no pages it fails before touching the printer.
    if (m_pages.empty())
        return false;
    printer.setDocName(m_docName);
    // Puts the origin at the paper's edge, from which the operations are measured.
    printer.setFullPage(true);
    return renderPages(printer);
}

bool ReportDocument::writePdf(QIODevice *device, const QString &title) const
{
    // A closed device is opened here and stays open afterwards; closing it is up to the caller.
    if (!device || (!device->isOpen() && !device->open(QIODevice::WriteOnly)) || !device->isWritable())
        return false;
    QPdfWriter writer(device);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Korvall"));
    writer.setResolution(1440); // one unit a twip: the pages draw untransformed
    return renderPages(writer);
}

bool ReportDocument::renderPages(QPagedPaintDevice &device) const
{
    // Set before the painter begins, since begin starts the first page.
    device.setPageLayout(pageLayout(0));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            // A new layout must be in place before newPage to hold for the page that call starts,
            // as when a landscape page follows a portrait one.
            if (!(pageLayout(i) == pageLayout(i - 1)))
                device.setPageLayout(pageLayout(i));
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        render(painter, i);
    }
    return painter.end();
}

} // namespace korvall
