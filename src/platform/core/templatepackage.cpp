/*
 * Holds a spreadsheet template, a zip of XML parts, in memory and writes copies of it with given
 * cells laid over its sheets. read() fills the part list and the sheet tables, and write() works
 * from those alone, so a read that returned true must come first. write() gathers the formulas,
 * has FormulaEvaluator compute them with CopyInputs supplying the values, then passes each
 * affected sheet through rewriteSheet, which adds the cell formats it needs to one shared Styles.
 * The styles part, the relationships and the content types follow from that, and the archive is
 * packed last. XML is edited rather than generated anew: Tokens gives offsets into a part's text,
 * and Splice copies the spans between the places replaced.
 */
#include "templatepackage.h"

#include "formulaevaluator.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>
#include <functional>
#include <optional>

namespace korvall {

namespace {

// Endings of relationship types. read() compares them with endsWith because the transitional and
// strict forms of the format put different prefixes before the same last word.
const QString kRelOffice = QStringLiteral("/officeDocument");
const QString kRelVba = QStringLiteral("/vbaProject");
const QString kRelCalcChain = QStringLiteral("/calcChain");
const QString kRelStyles = QStringLiteral("/styles");
const QString kMainMacros = QStringLiteral("application/vnd.ms-excel.sheet.macroEnabled.main+xml");
const QString kMainPlain = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
// The 1904 date system counts 1462 days fewer than the 1900 one.
constexpr double k1904Shift = 1462;
// The first number format id a workbook may define for itself.
constexpr int kFirstOwnFormat = 164;

// One file entry of the archive. The name is the entry's own ("xl/workbook.xml"), and resolve()
// takes the leading slash off absolute targets so that they compare equal to it.
struct Part
{
    QString name;
    QByteArray data;
};

// A part's text as the stream reader counts its offsets (UTF-16 units).
QString partText(const QByteArray &data)
{
    // One decoded string must serve both Tokens and Splice, since offsets found by the first are
    // used to cut the second. A byte order mark is not put back: Splice::finish() writes plain
    // UTF-8.
    QString s = QString::fromUtf8(data);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

// The rels part of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
QString relsOf(const QString &part)
{
    // Without a slash lastIndexOf gives -1, so left(0) is empty and the result starts at "_rels/":
    // "a.xml" gives "_rels/a.xml.rels".
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship's target as a part name, from the folder of the part that holds it.
QString resolve(const QString &fromPart, const QString &target)
{
    // An absolute target only loses its slash: "/xl/styles.xml" becomes "xl/styles.xml". A
    // relative one is joined to the holder's folder and its dots folded: "../media/a.png" held by
    // "xl/worksheets/sheet1.xml" becomes "xl/media/a.png". An empty fromPart stands for the
    // package root.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const int slash = fromPart.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(fromPart.left(slash + 1) + target);
}

// Serves attribute values and element text alike. Tab, line feed and carriage return become
// character references because an XML reader turns them into blanks in an attribute value, and a
// bare carriage return into a line feed in text.
QString escaped(QStringView v)
{
    QString out;
    out.reserve(v.size() + 8);
    for (QChar c : v) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

// A start tag written again from what the reader saw, with one attribute set (or
// dropped when value is null) and others dropped.
QString startTag(const QXmlStreamReader &x, const QString &setName = QString(), const QString &setValue = QString(),
                 const QStringList &drop = {}, bool close = false)
{
    // The reader reports namespace declarations apart from the attributes, so they are written
    // back separately. Without them the prefixes used on this element and inside it would be
    // unbound.
    QString t = QLatin1Char('<') + x.qualifiedName().toString();
    for (const QXmlStreamNamespaceDeclaration &n : x.namespaceDeclarations()) {
        t += n.prefix().isEmpty() ? QStringLiteral(" xmlns") : QStringLiteral(" xmlns:") + n.prefix().toString();
        t += QStringLiteral("=\"") + escaped(n.namespaceUri()) + QLatin1Char('"');
    }
    bool set = false;
    for (const QXmlStreamAttribute &a : x.attributes()) {
        const QString q = a.qualifiedName().toString();
        if (drop.contains(q))
            continue;
        if (!setName.isEmpty() && q == setName) {
            set = true;
            // A null value and an empty one differ here: null drops the attribute, while an empty
            // string that is not null writes it as "".
            if (setValue.isNull())
                continue;
            t += QLatin1Char(' ') + q + QStringLiteral("=\"") + escaped(setValue) + QLatin1Char('"');
            continue;
        }
        t += QLatin1Char(' ') + q + QStringLiteral("=\"") + escaped(a.value()) + QLatin1Char('"');
    }
    // The attribute to set was not on the tag, so it is added at the end. Setting "count"
    // therefore works whether or not the template had one.
    if (!set && !setName.isEmpty() && !setValue.isNull())
        t += QLatin1Char(' ') + setName + QStringLiteral("=\"") + escaped(setValue) + QLatin1Char('"');
    t += close ? QStringLiteral("/>") : QStringLiteral(">");
    return t;
}

// The prefix comes with its colon, so callers put it straight before a local name: "x" gives "x:",
// and no prefix gives an empty string. New elements need it to fall into the same namespace as
// their neighbours.
QString prefixOf(const QXmlStreamReader &x)
{
    const QString p = x.prefix().toString();
    return p.isEmpty() ? QString() : p + QLatin1Char(':');
}

// The output of a part rewritten as spans of its text copied and spans replaced.
struct Splice
{
    // To replace a span, call copyTo(start), append the new text to out, then skipTo(end). With
    // "<a>1</a>", copyTo(3), appending "2" and skipTo(4) make finish() give "<a>2</a>".
    explicit Splice(QString text)
        : src(std::move(text))
    {
        out.reserve(src.size() + src.size() / 8);
    }
    void copyTo(qsizetype pos)
    {
        // A position already passed copies nothing, so callers may ask for the same place twice,
        // as rewriteSheet does at the start of a cell.
        if (pos > copied) {
            out += QStringView(src).mid(copied, pos - copied);
            copied = pos;
        }
    }
    void skipTo(qsizetype pos) { copied = qMax(copied, pos); }
    QByteArray finish()
    {
        // The text after the last replacement is copied here. A Splice on which nothing was
        // replaced therefore gives its source text back.
        copyTo(src.size());
        return out.toUtf8();
    }

    QString src;
    QString out;
    // Source text before this offset is settled, either copied to out or left out. It moves
    // forward and not back, so replacements have to be made in document order.
    qsizetype copied = 0;
};

// A stream reader over a part that tells where each token starts and ends.
struct Tokens
{
    explicit Tokens(const QString &text)
        : x(text)
    {
    }
    bool next()
    {
        if (x.atEnd())
            return false;
        // A token starts where the one before it ended, so the tokens cover the text without gaps
        // and start and end can be used directly as cut positions in the Splice.
        start = end;
        x.readNext();
        end = x.characterOffset();
        // False means the end of the document or a parse error. A caller that has to tell them
        // apart asks x.hasError() after its loop.
        return !x.hasError() && x.tokenType() != QXmlStreamReader::EndDocument;
    }
    bool startOf(QLatin1String n) const { return x.isStartElement() && x.name() == n; }
    bool endOf(QLatin1String n) const { return x.isEndElement() && x.name() == n; }
    // A start tag that closes itself ("<a/>") gives an end token of no length.
    bool emptyEnd() const { return start == end; }

    QXmlStreamReader x;
    qsizetype start = 0, end = 0;
};

// The start tag just read ends with "/>".
bool selfClosing(const Splice &s, const Tokens &t)
{
    // The reader gives the same start and end tokens for the short form and for an empty pair of
    // tags, so the source text is looked at. A tag rewritten without its closing slash would have
    // no end tag after it in the text.
    return QStringView(s.src).mid(t.start, t.end - t.start).endsWith(QLatin1String("/>"));
}

// The number formats and cell formats of the styles part, and the formats a copy adds.
class Styles
{
public:
    // One pass notes the offsets that rewritten() later cuts at, along with the format codes and
    // the number format of the template's cell formats. A missing styles part arrives as empty
    // data, which leaves valid false.
    void read(const QByteArray &data)
    {
        text = partText(data);
        Tokens t(text);
        bool inXfs = false;
        while (t.next()) {
            if (t.startOf(QLatin1String("styleSheet"))) {
                afterSheetStart = t.end;
                prefix = prefixOf(t.x);
            } else if (t.startOf(QLatin1String("numFmts"))) {
                numFmtsStart = t.start;
                numFmtsTagEnd = t.end;
            } else if (t.endOf(QLatin1String("numFmts"))) {
                numFmtsEnd = t.start;
                numFmtsSelfClosed = t.emptyEnd();
            } else if (t.startOf(QLatin1String("numFmt"))) {
                const auto a = t.x.attributes();
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                codes.insert(id, a.value(QLatin1String("formatCode")).toString());
                maxOwn = qMax(maxOwn, id);
            } else if (t.startOf(QLatin1String("cellXfs"))) {
                // Elements named xf also stand in cellStyleXfs. The s attribute of a cell counts
                // those in cellXfs alone, so the others must stay out of the list or the indexes
                // would shift.
                inXfs = true;
                xfsStart = t.start;
                xfsTagEnd = t.end;
            } else if (t.endOf(QLatin1String("cellXfs"))) {
                inXfs = false;
                xfsEnd = t.start;
            } else if (inXfs && t.startOf(QLatin1String("xf"))) {
                Xf xf;
                xf.start = t.start;
                xf.tagEnd = t.end;
                xf.numFmtId = t.x.attributes().value(QLatin1String("numFmtId")).toInt();
                xfs.push_back(xf);
            } else if (inXfs && t.endOf(QLatin1String("xf")) && !xfs.empty()) {
                // For a self-closing xf the end token has no length, so end equals tagEnd and
                // copyOfXf finds no children to copy.
                xfs.back().end = t.end;
            }
        }
        // Without a closed cellXfs there is nowhere to add formats. valid then stays false,
        // withFormat() hands back the style it was given, and the part is not rewritten.
        valid = !t.x.hasError() && xfsEnd >= 0;
    }

    QString codeOf(int xf) const
    {
        // An index outside the template's cell formats is read as number format 0. A code the
        // workbook defines goes before the built-in one of the same id, and an id known to neither
        // reads as "General".
        const int id = xf >= 0 && xf < int(xfs.size()) ? xfs[size_t(xf)].numFmtId : 0;
        if (const auto it = codes.constFind(id); it != codes.constEnd())
            return *it;
        for (const auto &[i, code] : added)
            if (i == id)
                return code;
        const QString builtIn = XlsxReader::builtInFormat(id);
        return builtIn.isEmpty() ? QStringLiteral("General") : builtIn;
    }

    // A cell format like xf showing numbers by code; xf itself when it does already.
    int withFormat(int xf, const QString &code)
    {
        if (!valid || codeOf(xf) == code)
            return xf;
        // Cells asking for the same code on the same template format share one new cell format.
        // Without this, a column of a thousand dates could add a thousand equal formats to the
        // workbook.
        const auto key = std::make_pair(xf, code);
        if (const auto it = derived.find(key); it != derived.end())
            return it->second;
        // New formats are appended behind the template's in the order of newXfs, so the position
        // is known now: with 20 in the template the first new one is 20 and the second 21. newXfs
        // must not be reordered afterwards.
        const int index = int(xfs.size() + newXfs.size());
        newXfs.push_back({xf, formatId(code)});
        derived[key] = index;
        return index;
    }

    bool changed() const { return !newXfs.empty(); }

    QByteArray rewritten()
    {
        // The Splice runs forward, and numFmts is the first child the format allows in styleSheet.
        // Number formats are therefore dealt with before cellXfs, and a missing numFmts goes right
        // behind the styleSheet tag.
        Splice s(text);
        if (!added.empty()) {
            QString fmts;
            for (const auto &[id, code] : added)
                fmts += QStringLiteral("<%1numFmt numFmtId=\"%2\" formatCode=\"%3\"/>").arg(prefix).arg(id).arg(escaped(code));
            if (numFmtsStart < 0) {
                s.copyTo(afterSheetStart);
                s.out += QStringLiteral("<%1numFmts count=\"%2\">%3</%1numFmts>").arg(prefix).arg(added.size()).arg(fmts);
            } else {
                s.copyTo(numFmtsStart);
                // A second reading walks up to the token that ends at numFmtsTagEnd, which is the
                // numFmts start tag. The reader then stands on it, so startTag() can write it
                // again with its attributes and a new count.
                Tokens t(text);
                while (t.next() && t.end < numFmtsTagEnd) {
                }
                s.out += startTag(t.x, QStringLiteral("count"), QString::number(codes.size() + added.size()));
                s.skipTo(numFmtsTagEnd);
                // A self-closing numFmts is reopened by startTag() and needs an end tag written
                // here. Otherwise the existing entries are copied first and the new ones follow,
                // before the end tag already in the text.
                if (numFmtsSelfClosed) {
                    s.out += fmts + QStringLiteral("</%1numFmts>").arg(prefix);
                } else {
                    s.copyTo(numFmtsEnd);
                    s.out += fmts;
                }
            }
        }
        // The cellXfs tag gets the new total, so 20 template formats and 2 new ones give count 22.
        // The existing formats are then copied unchanged, which keeps the indexes held by
        // untouched cells right.
        s.copyTo(xfsStart);
        {
            Tokens t(text);
            while (t.next() && t.end < xfsTagEnd) {
            }
            s.out += startTag(t.x, QStringLiteral("count"), QString::number(xfs.size() + newXfs.size()));
            s.skipTo(xfsTagEnd);
        }
        s.copyTo(xfsEnd);
        for (const auto &[base, numFmtId] : newXfs)
            s.out += copyOfXf(base, numFmtId);
        return s.finish();
    }

private:
    struct Xf
    {
        // Offsets into text: where the start tag begins, where it ends, and where the whole
        // element ends.
        qsizetype start = 0, tagEnd = 0, end = 0;
        int numFmtId = 0;
    };

    int formatId(const QString &code)
    {
        // Existing ids are preferred in this order: the template's own codes, the built-in ones it
        // has not redefined, then those added for this copy. A new id is taken when none of them
        // shows the code.
        for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
            if (it.value() == code)
                return it.key();
        for (int id = 0; id < kFirstOwnFormat; ++id)
            if (!codes.contains(id) && XlsxReader::builtInFormat(id) == code)
                return id;
        for (const auto &[id, c] : added)
            if (c == code)
                return id;
        // A new id lies above the workbook's highest and not below 164: with no own formats the
        // first is 164, and with 170 as the highest it is 171. Storing it in maxOwn keeps the next
        // one distinct.
        const int id = qMax(maxOwn, kFirstOwnFormat - 1) + 1;
        maxOwn = id;
        added.push_back({id, code});
        return id;
    }

    QString copyOfXf(int base, int numFmtId) const
    {
        // A base outside the template's list has nothing to copy, so a plain format with the first
        // font, fill and border stands in for it.
        if (base < 0 || base >= int(xfs.size()))
            return QStringLiteral("<%1xf numFmtId=\"%2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                  "applyNumberFormat=\"1\"/>")
                .arg(prefix)
                .arg(numFmtId);
        const Xf &xf = xfs[size_t(base)];
        Tokens t(text);
        while (t.next() && t.end < xf.tagEnd) {
        }
        QXmlStreamAttributes a = t.x.attributes();
        QString tag = QLatin1Char('<') + t.x.qualifiedName().toString();
        // applyNumberFormat tells the reading program to use this format's number format and not
        // that of the named style under it. It is forced to 1 even where the template has 0, and
        // added where it is missing.
        bool apply = false;
        for (const QXmlStreamAttribute &at : a) {
            const QString q = at.qualifiedName().toString();
            QString v = at.value().toString();
            if (q == QLatin1String("numFmtId"))
                v = QString::number(numFmtId);
            if (q == QLatin1String("applyNumberFormat")) {
                v = QStringLiteral("1");
                apply = true;
            }
            tag += QLatin1Char(' ') + q + QStringLiteral("=\"") + escaped(v) + QLatin1Char('"');
        }
        if (!a.hasAttribute(QLatin1String("numFmtId")))
            tag += QStringLiteral(" numFmtId=\"%1\"").arg(numFmtId);
        if (!apply)
            tag += QStringLiteral(" applyNumberFormat=\"1\"");
        // The element's children (alignment, protection) as the template has them.
        const QString rest = text.mid(xf.tagEnd, xf.end - xf.tagEnd);
        const bool selfClosed = text.mid(xf.start, xf.tagEnd - xf.start).endsWith(QLatin1String("/>"));
        return selfClosed ? tag + QStringLiteral("/>") : tag + QLatin1Char('>') + rest;
    }

    QString text;
    QString prefix;
    bool valid = false;
    // A numFmtsStart of -1 means the template defines no number formats; an xfsEnd of -1 means no
    // closed cellXfs was found.
    qsizetype afterSheetStart = 0, numFmtsStart = -1, numFmtsTagEnd = 0, numFmtsEnd = 0;
    bool numFmtsSelfClosed = false;
    qsizetype xfsStart = 0, xfsTagEnd = 0, xfsEnd = -1;
    QHash<int, QString> codes;
    // The highest number format id met or handed out so far, from which formatId() counts on.
    int maxOwn = 0;
    std::vector<Xf> xfs;
    std::vector<std::pair<int, QString>> added;      // new number formats: id, code
    std::vector<std::pair<int, int>> newXfs;         // new cell formats: copied from, number format
    std::map<std::pair<int, QString>, int> derived;  // (cell format, code) -> new cell format
};

QString cleanText(const QString &s)
{
    // Surrounding text is kept and just the forbidden characters fall out: "a", character 1, "b"
    // becomes "ab". One such character left in would make the whole sheet part unreadable as XML.
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const ushort u = c.unicode();
        // XML carries no other control character; the grid holds none either.
        if (u >= 0x20 || u == '\t' || u == '\n' || u == '\r')
            out += c;
    }
    return out;
}

// A cell's text as the format carries it: a CR, which XML reads back as a line feed,
// as "_x000D_", and a text that reads as such an escape ("_x0041_") escaped itself, so
// that it reads back as written.
QString cellText(const QString &s)
{
    const QString clean = cleanText(s);
    if (!clean.contains(QLatin1Char('\r')) && !clean.contains(QLatin1String("_x")))
        return clean;
    const auto isHex = [](QChar c) { return c.isDigit() || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); };
    QString out;
    out.reserve(clean.size() + 16);
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean.at(i);
        if (c == u'\r') {
            out += QLatin1String("_x000D_");
            continue;
        }
        // An escape is seven characters long, so i + 6 must still lie inside the text. Escaping
        // the underscore is enough: "_x0041_" is written as "_x005F_x0041_", which reads back as
        // the seven characters given.
        if (c == u'_' && i + 6 < clean.size() && clean.at(i + 1) == u'x' && isHex(clean.at(i + 2))
            && isHex(clean.at(i + 3)) && isHex(clean.at(i + 4)) && isHex(clean.at(i + 5)) && clean.at(i + 6) == u'_')
            out += QLatin1String("_x005F");
        out += c;
    }
    return out;
}

QString numberText(double v)
{
    // The shortest digits that read back as the same double, with a point as decimal sign whatever
    // the user's locale: 0.1 gives "0.1" and not a long tail of digits.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// What the copy computed for a formula: its number, or the error it gives in place of
// one; neither when the reader must compute it.
struct Computed
{
    std::optional<double> number;
    QString error;

    // An infinite or undefined number without an error text counts as not known, so no value is
    // written and the reader computes the formula itself.
    bool known() const { return (number && std::isfinite(*number)) || !error.isEmpty(); }
    bool isError() const { return !number && !error.isEmpty(); }
    QString text() const { return number ? numberText(*number) : error; }
};

// The four characters XML counts as white space. QChar::isSpace() would take others too, such as
// the no-break space.
bool xmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A start tag as the part has it (well formed: the reader has read it), with its
// attribute t set to type, or dropped when type is empty; every other attribute as it
// stands.
QString withType(QStringView tag, QStringView type)
{
    // For a cell tag with r="B2" t="s" s="3" and type "e", the r attribute is copied, t is passed
    // over, s is copied, and t="e" goes in before the closing bracket. With an empty type the tag
    // keeps r and s alone.
    qsizetype i = 1;
    while (i < tag.size() && !xmlSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    QString out = tag.left(i).toString();
    for (;;) {
        const qsizetype from = i;
        while (i < tag.size() && xmlSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] == u'/' || tag[i] == u'>') {
            if (!type.isEmpty())
                out += QStringLiteral(" t=\"") + type.toString() + QLatin1Char('"');
            out += tag.mid(from);
            return out;
        }
        const qsizetype name = i;
        while (i < tag.size() && tag[i] != u'=' && !xmlSpace(tag[i]))
            ++i;
        // The whole name is compared, so an attribute that merely starts or ends with t, or
        // carries a prefix, is left as it stands.
        const bool isType = tag.mid(name, i - name) == u"t";
        while (i < tag.size() && tag[i] != u'"' && tag[i] != u'\'')
            ++i;
        // The value ends at the same quote character that opened it, so a value in single quotes
        // may hold double ones. Without a closing quote the tag is returned as it came.
        const qsizetype close = i < tag.size() ? tag.indexOf(tag[i], i + 1) : -1;
        if (close < 0)
            return tag.toString();
        // The span copied runs from the blanks before the name to the closing quote. A dropped
        // attribute thus takes its leading blanks with it, and the remaining ones keep their
        // spacing.
        i = close + 1;
        if (!isType)
            out += tag.mid(from, i - from);
    }
}

// The element names a sheet's cells are written with, in the sheet's own prefix.
struct CellNames
{
    // Made once per sheet, so that the names are not put together again for each cell. With the
    // prefix "x:" a cell is "x:c" and its value "x:v".
    explicit CellNames(const QString &prefix)
        : c(prefix + QLatin1Char('c')), is(prefix + QStringLiteral("is")), t(prefix + QLatin1Char('t')),
          v(prefix + QLatin1Char('v')), f(prefix + QLatin1Char('f'))
    {
    }
    QString c, is, t, v, f;
};

// One cell element as the copy writes it.
// computed: the result the copy computed for a formula written without one.
void writeCell(QXmlStreamWriter &w, const CellNames &n, int row, int column, int style, const TemplateCell &c,
               bool date1904, const Computed &computed = {})
{
    // rewriteSheet appends to the string behind w between calls, so a call has to close the
    // elements it opened. An open tag left in the writer would have foreign text put into it.
    w.writeStartElement(n.c);
    w.writeAttribute(QStringLiteral("r"), XlsxReader::columnName(column) + QString::number(row));
    // Style 0 is what a cell without the attribute has, so it is left out.
    if (style > 0)
        w.writeAttribute(QStringLiteral("s"), QString::number(style));
    // The caller gives dates as 1900-system serials. In a 1904 workbook 45292 is written as 43830,
    // which shows the same day there.
    const double number = c.isDate && date1904 ? c.number - k1904Shift : c.number;
    switch (c.kind) {
    case TemplateCell::Kind::Blank:
        break;
    case TemplateCell::Kind::Text: {
        const QString text = cellText(c.text);
        // An empty text leaves the cell with its format and no value. The type attribute is added
        // after this check, so that it does not stand on a cell without content.
        if (text.isEmpty())
            break;
        // The text stands in the cell itself instead of in the shared string table, so that part
        // of the template needs no change.
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(n.is);
        w.writeStartElement(n.t);
        // Without this attribute a reading program may trim blanks at the ends of the text.
        if (text.front().isSpace() || text.back().isSpace() || text.contains(QLatin1Char('\n')))
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(text);
        w.writeEndElement();
        w.writeEndElement();
        break;
    }
    case TemplateCell::Kind::Number:
        // XML spreadsheets have no way to write infinity or "not a number" as a value, so such a
        // cell keeps its format and stays empty.
        if (std::isfinite(number))
            w.writeTextElement(n.v, numberText(number));
        break;
    case TemplateCell::Kind::Boolean:
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
        w.writeTextElement(n.v, c.number != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case TemplateCell::Kind::Formula:
        // The type attribute describes the saved result and not the formula, so a numeric result
        // needs none. It must be written before the f element starts, since attributes cannot be
        // added to the cell after that.
        if (c.result == TemplateCell::Result::Text)
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("str"));
        else if (c.result == TemplateCell::Result::Boolean)
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
        else if (c.result == TemplateCell::Result::None && !c.array && computed.isError())
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("e"));
        w.writeStartElement(n.f);
        if (c.array) {
            // An array formula written here covers its own cell alone, so ref names just that
            // cell.
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("array"));
            w.writeAttribute(QStringLiteral("ref"), XlsxReader::columnName(column) + QString::number(row));
        }
        w.writeCharacters(cleanText(c.text));
        w.writeEndElement();
        switch (c.result) {
        case TemplateCell::Result::None:
            // The evaluator's result fills in where the caller gave none. An array formula is left
            // without a value for the reader to compute.
            if (computed.known() && !c.array)
                w.writeTextElement(n.v, computed.text());
            break;
        case TemplateCell::Result::Number:
            if (std::isfinite(c.resultNumber))
                w.writeTextElement(n.v, numberText(c.resultNumber));
            break;
        case TemplateCell::Result::Boolean:
            w.writeTextElement(n.v, c.resultNumber != 0 ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case TemplateCell::Result::Text:
            w.writeTextElement(n.v, cellText(c.resultText));
            break;
        }
        break;
    }
    w.writeEndElement();
}

// The style a written cell takes: its number format on the template's cell format.
int styleFor(Styles &styles, int templateStyle, const TemplateCell &c)
{
    // A format given with the cell wins over the template's. The fallback fills in just where the
    // template shows "General": a date in a column the template formats itself keeps that look,
    // and an emptied cell takes no fallback.
    if (!c.format.isEmpty())
        return styles.withFormat(templateStyle, c.format);
    if (!c.fallbackFormat.isEmpty() && c.kind != TemplateCell::Kind::Blank
        && styles.codeOf(templateStyle) == QLatin1String("General"))
        return styles.withFormat(templateStyle, c.fallbackFormat);
    return templateStyle;
}

// Whether a sheet part holds a formula whose saved result the copy must drop.
bool holdsFormula(const QByteArray &data)
{
    // A byte search is far cheaper than parsing and settles whether a sheet needs the work at all.
    // The forms with a colon find prefixed elements; a chance match in ordinary text just costs a
    // pass over the sheet.
    return data.contains("<f>") || data.contains("<f ") || data.contains(":f>") || data.contains(":f ");
}

// What the copy knows of one template sheet's cells: their values, and the formulas
// of the cells it may compute (a shared formula's cells with the formula as written for
// its first cell). Array formulas and data tables are left to the reader.
struct TemplateSheetCells
{
    struct Formula
    {
        int row = 0, column = 0;
        QString text;
        // The cell a shared formula's text was written for, from which its references must be
        // moved. Both are 0 when the text belongs to the cell itself.
        int originRow = 0, originColumn = 0;
    };
    std::map<std::pair<int, int>, FormulaInput> values;
    std::vector<Formula> formulas;
};

TemplateSheetCells readSheetCells(const QByteArray &data)
{
    // A parse error ends both loops and leaves the cells read so far. It is not reported here:
    // rewriteSheet reads the same part again and does report it.
    TemplateSheetCells out;
    QXmlStreamReader x(data);
    QHash<QString, TemplateSheetCells::Formula> shared; // si -> the cell it was written for
    int row = 0, column = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            // The r attribute is optional: a row without one follows the row before it, and a cell
            // without one follows the cell before it. The limit keeps the addition from
            // overflowing after a row number of INT_MAX.
            row = ok ? r : qMin(row, INT_MAX - 1) + 1;
            column = 0;
            continue;
        }
        if (x.name() != QLatin1String("c"))
            continue;
        int r = row, col = column + 1;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        if (!ref.isEmpty() && !XlsxReader::parseCellReference(ref, &r, &col)) {
            r = row;
            col = column + 1;
        }
        column = col;
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        bool hasFormula = false, hasValue = false, computable = false;
        QString value;
        TemplateSheetCells::Formula f{r, col, QString(), 0, 0};
        // The inner loop consumes the cell up to its end tag, gathering formula and value first.
        // How the value is to be read depends on both.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("f")) {
                hasFormula = true;
                const QString ft = x.attributes().value(QLatin1String("t")).toString();
                const QString si = x.attributes().value(QLatin1String("si")).toString();
                f.text = x.readElementText();
                if (ft == QLatin1String("shared")) {
                    // The cell holding the text comes first in the sheet and is remembered by its
                    // si; later cells carry the si alone and borrow that text. A cell whose si has
                    // not been met stays uncomputed.
                    if (!f.text.isEmpty()) {
                        shared.insert(si, f);
                        computable = true;
                    } else if (const auto it = shared.constFind(si); it != shared.constEnd()) {
                        f.text = it->text;
                        f.originRow = it->row;
                        f.originColumn = it->column;
                        computable = true;
                    }
                } else {
                    // Array formulas and data tables fail this test. Their cells become Unknown,
                    // and so does not pass for an empty cell to a formula that reads them.
                    computable = ft.isEmpty() || ft == QLatin1String("normal");
                }
            } else if (x.name() == QLatin1String("v")) {
                hasValue = true;
                value = x.readElementText();
            } else if (x.name() == QLatin1String("is")) {
                hasValue = true;
            }
        }
        FormulaInput in;
        if (hasFormula) {
            in.kind = computable ? FormulaInput::Kind::Formula : FormulaInput::Kind::Unknown;
            if (computable)
                out.formulas.push_back(f);
        } else if (type == QLatin1String("s") || type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
            // Text cells are noted by kind alone, without their content, so the shared string
            // table does not have to be read.
            in.kind = hasValue ? FormulaInput::Kind::Text : FormulaInput::Kind::Blank;
        } else if (type == QLatin1String("b")) {
            in.kind = hasValue ? FormulaInput::Kind::Boolean : FormulaInput::Kind::Blank;
            in.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
        } else if (type == QLatin1String("e") || type == QLatin1String("d")) {
            in.kind = FormulaInput::Kind::Unknown;
        } else if (hasValue && !value.trimmed().isEmpty()) {
            bool ok = false;
            in.number = value.trimmed().toDouble(&ok);
            // A value that does not parse as a number becomes Unknown rather than 0, so it cannot
            // slip into a sum unnoticed.
            in.kind = ok ? FormulaInput::Kind::Number : FormulaInput::Kind::Unknown;
        }
        if (in.kind != FormulaInput::Kind::Blank)
            out.values[{r, col}] = in;
    }
    return out;
}

// Every cell of a map within a block, a row's cells in column order.
template <typename Map, typename Visit>
void eachIn(const Map &cells, int firstRow, int firstColumn, int lastRow, int lastColumn, Visit visit)
{
    // The map is ordered by row, then column, which lets the walk jump over cells beside the
    // block. For rows 2 to 3 and columns 2 to 3, meeting (2,9) leads straight to the first cell at
    // or after (3,2). A wide sheet with a narrow range then costs little.
    auto it = cells.lower_bound({firstRow, firstColumn});
    while (it != cells.end() && it->first.first <= lastRow) {
        const auto [r, c] = it->first;
        if (c < firstColumn) {
            it = cells.lower_bound({r, firstColumn});
        } else if (c > lastColumn) {
            it = cells.lower_bound({r + 1, firstColumn});
        } else {
            visit(r, c, it->second);
            ++it;
        }
    }
}

// The copy's cells as its formulas read them: the cells written over the template's.
class CopyInputs : public FormulaInputs
{
public:
    // Sheets are numbered as in the list of sheet names, and written holds a null pointer for a
    // sheet that gets no cells. m_templ takes its size from m_written, so m_written must stay
    // declared before it.
    CopyInputs(std::vector<const TemplateCells *> written, std::function<QByteArray(int)> sheetPart, bool date1904)
        : m_written(std::move(written)), m_templ(m_written.size()), m_part(std::move(sheetPart)), m_1904(date1904)
    {
    }

    const TemplateSheetCells &templateCells(int sheet) const
    {
        // A sheet is parsed when first asked for and kept, so sheets that neither hold formulas
        // nor are read by one are not parsed. The vector does not grow later, which keeps the
        // returned reference valid.
        auto &t = m_templ[size_t(sheet)];
        if (!t)
            t = readSheetCells(m_part(sheet));
        return *t;
    }

    FormulaInput at(int sheet, int row, int column) const override
    {
        // A written cell hides the template's even when it is blank: a formula reading an emptied
        // cell must not see the old value.
        if (const TemplateCells *w = m_written[size_t(sheet)]) {
            if (const auto it = w->find({row, column}); it != w->end())
                return written(it->second);
        }
        const auto &values = templateCells(sheet).values;
        const auto it = values.find({row, column});
        return it == values.end() ? FormulaInput() : it->second;
    }

    void visit(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
               const std::function<void(int, int, const FormulaInput &)> &cell) const override
    {
        const TemplateCells *w = m_written[size_t(sheet)];
        if (w)
            eachIn(*w, firstRow, firstColumn, lastRow, lastColumn,
                   [&](int r, int c, const TemplateCell &t) { cell(r, c, written(t)); });
        // Written cells are visited first and then the template's that were not written over, so a
        // position is visited once. The visitor must not count on row order across the two passes.
        eachIn(templateCells(sheet).values, firstRow, firstColumn, lastRow, lastColumn,
               [&](int r, int c, const FormulaInput &in) {
                   if (!w || !w->count({r, c}))
                       cell(r, c, in);
               });
    }

private:
    // A written cell as the copy writes it.
    FormulaInput written(const TemplateCell &c) const
    {
        FormulaInput in;
        switch (c.kind) {
        case TemplateCell::Kind::Blank: break;
        case TemplateCell::Kind::Text:
            // An empty text counts as a blank cell here, as writeCell writes no value for it.
            if (!c.text.isEmpty())
                in.kind = FormulaInput::Kind::Text;
            break;
        case TemplateCell::Kind::Number:
            if (std::isfinite(c.number)) {
                in.kind = FormulaInput::Kind::Number;
                // The same shift as in writeCell, so that formulas compute with the date serials
                // the copy will hold.
                in.number = c.isDate && m_1904 ? c.number - k1904Shift : c.number;
            }
            break;
        case TemplateCell::Kind::Boolean:
            in.kind = FormulaInput::Kind::Boolean;
            in.number = c.number != 0 ? 1 : 0;
            break;
        case TemplateCell::Kind::Formula:
            // A result the writer gave stands; the evaluator computes only those without one.
            in.kind = c.result == TemplateCell::Result::None && !c.array ? FormulaInput::Kind::Formula
                      : c.result == TemplateCell::Result::Number       ? FormulaInput::Kind::Number
                      : c.result == TemplateCell::Result::Boolean      ? FormulaInput::Kind::Boolean
                      : c.result == TemplateCell::Result::Text         ? FormulaInput::Kind::Text
                                                                       : FormulaInput::Kind::Unknown;
            in.number = c.result == TemplateCell::Result::Boolean ? (c.resultNumber != 0 ? 1 : 0) : c.resultNumber;
            break;
        }
        return in;
    }

    std::vector<const TemplateCells *> m_written;
    // Filled from const methods on first use, hence mutable. For the same reason one object must
    // not be used from several threads at once.
    mutable std::vector<std::optional<TemplateSheetCells>> m_templ;
    std::function<QByteArray(int)> m_part;
    bool m_1904;
};

// The sheet part with the cells written over the template's, every formula the copy
// computed (computed gives its result by row and column) with its result and every
// other one left without a saved result. A shared formula whose first cell is written
// over leaves each of its other cells a formula of its own, moved to the cell: they
// would otherwise name a formula that is no longer there. Empty, with error naming the
// sheet, when the part cannot be read or has no cell area (<sheetData>) for the cells
// written.
QByteArray rewriteSheet(const QString &sheet, const QByteArray &data, const TemplateCells &cells, Styles &styles,
                        bool date1904, const std::function<Computed(int, int)> &computed, QString *error)
{
    Splice s(partText(data));
    Tokens t(s.src);
    // The next written cell still to be placed. The template's cells and the written ones, both in
    // row and column order, are merged in one pass, and this iterator moves on when its cell has
    // been placed or found to need no element.
    auto pending = cells.begin();
    QString prefix;
    QHash<int, int> columnStyles; // column -> its cell format
    bool inSheetData = false, inRow = false, hasSheetData = false;
    int row = 0, rowStyle = -1, column = 0;
    // Whether written cells fall into the row being read. Rows that get none keep their start tag,
    // span included, as it stands.
    bool rowTouched = false;
    // The cell being read: where it starts, its format, and whether it is written over.
    qsizetype cellStart = -1;
    int cellStyle = 0;
    bool replacing = false, cellHasFormula = false;
    qsizetype cellTagEnd = 0;
    bool cellTyped = false;
    QString cellResult; // the computed result of the template's formula, when it has one

    // The formula being read when it is part of a shared one, and the shared formulas
    // (by their si) whose first cell was written over.
    struct SharedFormula
    {
        // Text and position of the first cell, from which the formula is moved to the other cells.
        QString text;
        int row = 0, column = 0;
    };
    QHash<QString, SharedFormula> orphaned;
    bool inShared = false;
    QString sharedSi, sharedText, sharedTag, sharedName;
    qsizetype sharedStart = 0;

    // New cells go straight into the output, between the spans copied.
    QXmlStreamWriter w(&s.out);
    // Set when the sheetData tag shows the sheet's prefix. Cells are written inside that area
    // alone, so the uses of *names come after it.
    std::optional<CellNames> names;
    // The format for a cell the template lacks: the row's own format if it has one, else its
    // column's, else 0.
    const auto defaultStyle = [&](int col) { return rowStyle >= 0 ? rowStyle : columnStyles.value(col, 0); };
    // New cells of row r up to (not including) column limit.
    const auto writeUpTo = [&](int r, int limit) {
        while (pending != cells.end() && pending->first.first == r && pending->first.second < limit) {
            const TemplateCell &c = pending->second;
            const int col = pending->first.second;
            const int st = styleFor(styles, defaultStyle(col), c);
            // An emptied cell the template does not hold stays away unless it takes a format.
            if (c.kind != TemplateCell::Kind::Blank || st != defaultStyle(col))
                writeCell(w, *names, r, col, st, c, date1904,
                          c.kind == TemplateCell::Kind::Formula ? computed(r, col) : Computed());
            ++pending;
        }
    };
    // Whole rows the template does not have, before row limit.
    const auto writeRowsBefore = [&](int limit) {
        // A row the template lacks has no format of its own, so its cells fall back on their
        // columns' formats. The caller must set rowStyle for the row it is about to read after
        // this call, not before.
        rowStyle = -1;
        while (pending != cells.end() && pending->first.first < limit) {
            const int r = pending->first.first;
            const qsizetype at = s.out.size();
            s.out += QStringLiteral("<%1row r=\"%2\">").arg(prefix).arg(r);
            const qsizetype open = s.out.size();
            writeUpTo(r, INT_MAX);
            // Comparing the length with the one after the start tag shows whether writeUpTo wrote
            // anything. If not, the output is cut back and no empty row is left behind.
            if (s.out.size() == open)
                s.out.truncate(at); // nothing but emptied cells
            else
                s.out += QStringLiteral("</%1row>").arg(prefix);
        }
    };
    const auto hasPendingIn = [&](int r) { return pending != cells.end() && pending->first.first == r; };

    int lastRow = 0, lastColumn = 0;
    if (!cells.empty()) {
        lastRow = cells.rbegin()->first.first;
        // The map is ordered by row first, so its last entry has the greatest row but not the
        // greatest column. The column takes a look at each cell.
        for (const auto &[at, c] : cells)
            lastColumn = qMax(lastColumn, at.second);
    }

    while (t.next()) {
        const QXmlStreamReader &x = t.x;
        if (x.isStartElement()) {
            const auto name = x.name();
            if (!inSheetData) {
                if (name == QLatin1String("dimension") && !cells.empty()) {
                    // The used range grows to hold the cells written.
                    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
                    const QStringList ends = x.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
                    if (XlsxReader::parseCellReference(ends.value(0), &r1, &c1)) {
                        // A range of one cell has no second part ("B2"), so its first end then
                        // serves as the last one too. With a range A1:C10 and a cell written at
                        // E12 the new range is A1:E12.
                        if (!XlsxReader::parseCellReference(ends.value(1, ends.value(0)), &r2, &c2)) {
                            r2 = r1;
                            c2 = c1;
                        }
                        int firstColumn = c1;
                        for (const auto &[at, c] : cells)
                            firstColumn = qMin(firstColumn, at.second);
                        const int firstRow = qMin(r1, cells.begin()->first.first);
                        const QString ref = XlsxReader::columnName(firstColumn) + QString::number(firstRow)
                                            + QLatin1Char(':') + XlsxReader::columnName(qMax(c2, lastColumn))
                                            + QString::number(qMax(r2, lastRow));
                        s.copyTo(t.start);
                        s.out += startTag(x, QStringLiteral("ref"), ref, {}, selfClosing(s, t));
                        s.skipTo(t.end);
                    }
                } else if (name == QLatin1String("col")) {
                    const auto a = x.attributes();
                    const int style = a.value(QLatin1String("style")).toInt();
                    const int from = a.value(QLatin1String("min")).toInt();
                    // A col element often covers the rest of the sheet up to column 16384.
                    // Stopping at the last written column keeps the table small.
                    const int to = qMin(a.value(QLatin1String("max")).toInt(), 16384);
                    // Only the columns a written cell may stand in.
                    if (style > 0 && from >= 1)
                        for (int col = from; col <= qMin(to, lastColumn); ++col)
                            columnStyles.insert(col, style);
                } else if (name == QLatin1String("sheetData")) {
                    inSheetData = hasSheetData = true;
                    prefix = prefixOf(x);
                    names.emplace(prefix);
                }
                continue;
            }
            if (name == QLatin1String("row") && !inRow) {
                const auto a = x.attributes();
                bool ok = false;
                const int r = a.value(QLatin1String("r")).toInt(&ok);
                row = ok ? r : qMin(row, INT_MAX - 1) + 1;
                inRow = true;
                column = 0;
                // The text up to this row is copied first, then the missing rows before it are put
                // in. With template rows 1 and 5 and a cell written in row 3, row 3 goes in just
                // before the tag of row 5.
                s.copyTo(t.start);
                writeRowsBefore(row);
                // A row's own format goes before its columns' for the cells it lacks.
                const auto custom = a.value(QLatin1String("customFormat"));
                rowStyle = custom == QLatin1String("1") || custom == QLatin1String("true")
                               ? a.value(QLatin1String("s")).toInt()
                               : -1;
                // To be asked after writeRowsBefore, when pending has passed the rows above this
                // one.
                rowTouched = hasPendingIn(row);
                if (rowTouched) {
                    // The row's column span may no longer hold its cells.
                    s.out += startTag(x, QString(), QString(), {QStringLiteral("spans")});
                    s.skipTo(t.end);
                }
            } else if (name == QLatin1String("c") && inRow && cellStart < 0) {
                const auto a = x.attributes();
                int r = row, col = column + 1;
                const QString ref = a.value(QLatin1String("r")).toString();
                if (!ref.isEmpty() && !XlsxReader::parseCellReference(ref, &r, &col)) {
                    r = row;
                    col = column + 1;
                }
                column = col;
                cellStart = t.start;
                cellStyle = a.value(QLatin1String("s")).toInt();
                cellHasFormula = false;
                cellResult.clear();
                cellTyped = a.hasAttribute(QLatin1String("t"));
                cellTagEnd = t.end;
                if (rowTouched) {
                    // New cells to the left of this one go in before its tag, as the cells of a
                    // row must stand in column order.
                    s.copyTo(t.start);
                    writeUpTo(row, col);
                }
                // After writeUpTo, pending stands at this column or further on, so equality means
                // that this very cell is written over.
                replacing = pending != cells.end() && pending->first == std::make_pair(row, col);
            } else if (cellStart >= 0 && name == QLatin1String("f")) {
                const auto a = x.attributes();
                inShared = a.value(QLatin1String("t")) == QLatin1String("shared");
                if (inShared) {
                    sharedSi = a.value(QLatin1String("si")).toString();
                    sharedText.clear();
                    sharedStart = t.start;
                    // Attributes can be read just while the reader stands on the start tag, so the
                    // tag of the later independent formula is prepared now and used when the f
                    // element ends.
                    if (!replacing && orphaned.contains(sharedSi)) {
                        sharedTag = startTag(x, QString(), QString(),
                                             {QStringLiteral("t"), QStringLiteral("si"), QStringLiteral("ref")});
                        sharedName = x.qualifiedName().toString();
                    }
                }
                // The shared formula's data was noted above this point on purpose: a first cell
                // that is written over still has to hand its text to the cells that depend on it.
                if (replacing)
                    continue;
                cellHasFormula = true;
                const Computed result = computed(row, column);
                if (result.known())
                    cellResult = result.text();
                // An error result needs the type "e", and a saved type such as "str" would not fit
                // a computed number. With neither case the cell's start tag is left alone.
                if (cellTyped || result.isError()) {
                    // A formula's result type goes with the result.
                    s.copyTo(cellStart);
                    s.out += withType(QStringView(s.src).mid(cellStart, cellTagEnd - cellStart),
                                      result.isError() ? QStringView(u"e") : QStringView());
                    s.skipTo(cellTagEnd);
                }
            } else if (cellStart >= 0 && !replacing && cellHasFormula && name == QLatin1String("v")) {
                // Copying stops before the saved result and the matching end tag skips past it, so
                // the old value drops out. This rests on f standing before v in the cell, as the
                // format orders them.
                s.copyTo(t.start);
            }
            continue;
        }
        if (inShared && x.isCharacters()) {
            // The reader may deliver one text in several pieces, so they are joined.
            sharedText += x.text();
            continue;
        }
        if (!x.isEndElement())
            continue;
        const auto name = x.name();
        if (!inSheetData)
            continue;
        if (cellStart >= 0) {
            if (inShared && name == QLatin1String("f")) {
                inShared = false;
                if (replacing) {
                    // Just the first cell carries the text, so an empty one means that a dependent
                    // cell was written over, which orphans nothing.
                    if (!sharedText.isEmpty())
                        orphaned.insert(sharedSi, {sharedText, row, column});
                } else if (!sharedText.isEmpty()) {
                    orphaned.remove(sharedSi); // a shared formula of its own with the same si
                } else if (const auto it = orphaned.constFind(sharedSi); it != orphaned.constEnd()) {
                    // If the first cell A1 held B1*2 and was written over, the cell A3 is moved by
                    // 2 rows and 0 columns and becomes B3*2. The reader had unescaped the text, so
                    // it is escaped again here.
                    s.copyTo(sharedStart);
                    s.out += sharedTag
                             + escaped(XlsxReader::moveFormula(it->text, row - it->row, column - it->column))
                             + QStringLiteral("</") + sharedName + QLatin1Char('>');
                    s.skipTo(t.end);
                }
            }
            if (name == QLatin1String("v") && !replacing && cellHasFormula) {
                s.skipTo(t.end);
            } else if (name == QLatin1String("f") && !replacing && !cellResult.isEmpty()) {
                // The computed result right after the formula, where a saved one goes.
                s.copyTo(t.end);
                s.out += QStringLiteral("<%1v>%2</%1v>").arg(prefix, escaped(cellResult));
                cellResult.clear();
            } else if (name == QLatin1String("c")) {
                if (replacing) {
                    // The old element, formula and value included, is left out as a whole and the
                    // new one takes its place. The format starts from the template cell's own
                    // style rather than from the row's or column's.
                    s.copyTo(cellStart);
                    const TemplateCell &c = pending->second;
                    // An emptied cell stays only when it has a format to keep.
                    const int st = styleFor(styles, cellStyle, c);
                    if (c.kind != TemplateCell::Kind::Blank || st > 0)
                        writeCell(w, *names, row, column, st, c, date1904,
                                  c.kind == TemplateCell::Kind::Formula ? computed(row, column) : Computed());
                    s.skipTo(t.end);
                    ++pending;
                }
                cellStart = -1;
                replacing = false;
            }
            continue;
        }
        if (name == QLatin1String("row") && inRow) {
            if (rowTouched) {
                // What remains for this row lies to the right of its last template cell and goes
                // in before the end tag. A self-closing row was reopened at its start, so its end
                // tag must be supplied here.
                s.copyTo(t.start);
                writeUpTo(row, INT_MAX);
                if (t.emptyEnd())
                    s.out += QStringLiteral("</%1row>").arg(prefix);
            }
            inRow = false;
            rowStyle = -1;
        } else if (name == QLatin1String("sheetData")) {
            inSheetData = false;
            if (t.emptyEnd()) {
                // "<sheetData/>": opened to take the rows.
                const qsizetype open = s.src.lastIndexOf(QLatin1Char('<'), t.start - 1);
                s.copyTo(open);
                s.out += QStringLiteral("<%1sheetData>").arg(prefix);
                writeRowsBefore(INT_MAX);
                s.out += QStringLiteral("</%1sheetData>").arg(prefix);
                s.skipTo(t.end);
            } else {
                s.copyTo(t.start);
                // Rows below the template's last one go in just before the end tag.
                writeRowsBefore(INT_MAX);
            }
        }
    }
    // Output made so far is given up. write() takes the empty result as failure and passes the
    // message on.
    if (t.x.hasError()) {
        *error = QStringLiteral("Blaðið \"%1\" verður ekki lesið: %2").arg(sheet, t.x.errorString());
        return QByteArray();
    }
    // The cells would go nowhere, and the copy be saved without them.
    if (!hasSheetData && !cells.empty()) {
        *error = QStringLiteral("Blaðið \"%1\" tekur ekki við reitum: í því er enginn reitahluti (sheetData)").arg(sheet);
        return QByteArray();
    }
    return s.finish();
}

} // namespace

// What read() found in the template. write() leaves these fields as they are, apart from error,
// and keeps its changes in tables of its own, so one template can serve several copies.
struct TemplatePackage::Private
{
    std::vector<Part> parts;
    QString error;
    QString workbookPart;
    QString stylesPart;
    QString vbaPart;
    QString calcChainPart;
    // Worksheets in workbook order, chart sheets left out. The index into this list is the sheet
    // number used by CopyInputs and FormulaEvaluator.
    QStringList sheetNames;
    QHash<QString, QString> sheetParts; // sheet name -> part
    QSet<QString> hidden;
    bool date1904 = false;

    const Part *find(const QString &name) const
    {
        // An exact match goes first; the second pass allows for templates whose relationships
        // spell a part's name in another case. The pointer holds as long as parts is not changed.
        for (const Part &p : parts)
            if (p.name == name)
                return &p;
        for (const Part &p : parts)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }
    QByteArray data(const QString &name) const
    {
        const Part *p = find(name);
        // A missing part reads as empty data, so optional parts need no check of their own.
        return p ? p->data : QByteArray();
    }
    // id -> (type, target part) of a rels part.
    QHash<QString, std::pair<QString, QString>> relations(const QString &ofPart) const
    {
        QHash<QString, std::pair<QString, QString>> out;
        QXmlStreamReader x(data(relsOf(ofPart)));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
                const auto a = x.attributes();
                // External targets are addresses outside the archive and must not be taken for
                // part names.
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                out.insert(a.value(QLatin1String("Id")).toString(),
                           {a.value(QLatin1String("Type")).toString(),
                            resolve(ofPart, a.value(QLatin1String("Target")).toString())});
            }
        }
        return out;
    }
};

TemplatePackage::TemplatePackage()
    : d(std::make_unique<Private>())
{
}

TemplatePackage::~TemplatePackage() = default;

bool TemplatePackage::read(const QString &path)
{
    *d = Private();
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        d->error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        Part p;
        p.name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        // Folder entries carry no data, and the copy does without them.
        if (p.name.endsWith(QLatin1Char('/')))
            continue;
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!f) {
            d->error = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return false;
        }
        char buf[65536];
        zip_int64_t got;
        // zip_fread gives 0 at the end of the entry and a negative number on failure, so the check
        // after the loop tells a complete part from a broken one.
        while ((got = zip_fread(f, buf, sizeof buf)) > 0)
            p.data.append(buf, qsizetype(got));
        zip_fclose(f);
        if (got < 0) {
            d->error = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return false;
        }
        d->parts.push_back(std::move(p));
    }
    // The whole template is in memory now, so the archive is closed without being written and
    // write() does not need the file again.
    zip_discard(zip);

    // The usual name, kept unless the package's own relationships name another part.
    d->workbookPart = QStringLiteral("xl/workbook.xml");
    {
        QXmlStreamReader x(d->data(QStringLiteral("_rels/.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")
                && x.attributes().value(QLatin1String("Type")).endsWith(kRelOffice))
                d->workbookPart = resolve(QString(), x.attributes().value(QLatin1String("Target")).toString());
        }
    }
    if (!d->find(d->workbookPart)) {
        d->error = QStringLiteral("Engin vinnubók í skránni");
        return false;
    }
    const auto rels = d->relations(d->workbookPart);
    for (const auto &[type, target] : rels) {
        if (type.endsWith(kRelVba))
            d->vbaPart = target;
        else if (type.endsWith(kRelCalcChain))
            d->calcChainPart = target;
        else if (type.endsWith(kRelStyles))
            d->stylesPart = target;
    }
    QXmlStreamReader x(d->data(d->workbookPart));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("workbookPr")) {
            const auto v = a.value(QLatin1String("date1904"));
            d->date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (x.name() == QLatin1String("sheet")) {
            const QString name = a.value(QLatin1String("name")).toString();
            QString id;
            // The relationship id carries a namespace prefix that the workbook chooses itself, so
            // it is matched by local name. The attribute sheetId has another local name and is not
            // caught.
            for (const QXmlStreamAttribute &at : a)
                if (at.name() == QLatin1String("id"))
                    id = at.value().toString();
            // An id without a relationship gives an empty type, which fails the worksheet test
            // below, so the sheet is skipped.
            const auto rel = rels.value(id);
            // Chart sheets take no cells.
            if (!rel.first.endsWith(QLatin1String("/worksheet")))
                continue;
            d->sheetNames << name;
            d->sheetParts.insert(name, rel.second);
            if (a.value(QLatin1String("state")) == QLatin1String("hidden")
                || a.value(QLatin1String("state")) == QLatin1String("veryHidden"))
                d->hidden.insert(name);
        }
    }
    if (x.hasError()) {
        d->error = x.errorString();
        return false;
    }
    return true;
}

QString TemplatePackage::errorString() const
{
    return d->error;
}

QStringList TemplatePackage::sheetNames() const
{
    return d->sheetNames;
}

bool TemplatePackage::isHidden(const QString &sheet) const
{
    return d->hidden.contains(sheet);
}

bool TemplatePackage::uses1904Dates() const
{
    return d->date1904;
}

bool TemplatePackage::hasMacroProject() const
{
    // A relationship alone does not suffice: the part it names must be in the archive as well.
    return !d->vbaPart.isEmpty() && d->find(d->vbaPart);
}

QByteArray TemplatePackage::macroProject() const
{
    return d->vbaPart.isEmpty() ? QByteArray() : d->data(d->vbaPart);
}

bool TemplatePackage::write(const QString &path, const std::map<QString, const TemplateCells *> &cells,
                            const QByteArray &macros, bool macroEnabledName)
{
    d->error.clear();
    // Parts with new bytes are gathered here and parts to leave out in dropped. The packing loop
    // applies both, so a failure before that point leaves the target file untouched.
    QHash<QString, QByteArray> changed; // part -> its new bytes
    QSet<QString> dropped;

    Styles styles;
    styles.read(d->data(d->stylesPart));

    // Where the copy knows every value a formula reads, it writes the formula's result,
    // for readers that compute nothing; the workbook still asks to be computed anew.
    std::vector<const TemplateCells *> writtenBySheet;
    for (const QString &name : d->sheetNames) {
        const auto it = cells.find(name);
        writtenBySheet.push_back(it != cells.end() ? it->second : nullptr);
    }
    CopyInputs inputs(writtenBySheet, [this](int sheet) { return d->data(d->sheetParts.value(d->sheetNames.at(sheet))); },
                      d->date1904);
    FormulaEvaluator formulas(d->sheetNames);
    for (int i = 0; i < d->sheetNames.size(); ++i) {
        const TemplateCells *written = writtenBySheet[size_t(i)];
        // Sheets without formulas are not parsed here; CopyInputs reads one later if a formula
        // refers to it.
        if (holdsFormula(d->data(d->sheetParts.value(d->sheetNames.at(i))))) {
            for (const auto &f : inputs.templateCells(i).formulas)
                if (!written || !written->count({f.row, f.column}))
                    formulas.addFormula(i, f.row, f.column, f.text, f.originRow, f.originColumn);
        }
        if (written)
            for (const auto &[at, c] : *written)
                if (c.kind == TemplateCell::Kind::Formula && c.result == TemplateCell::Result::None && !c.array)
                    formulas.addFormula(i, at.first, at.second, c.text);
    }
    // To be called once the formulas of the whole workbook are added, since one may read another
    // on a later sheet, and before rewriteSheet asks for results.
    formulas.compute(inputs);

    bool sheetsRewritten = false;
    for (int i = 0; i < d->sheetNames.size(); ++i) {
        const QString &name = d->sheetNames.at(i);
        const QString part = d->sheetParts.value(name);
        const QByteArray data = d->data(part);
        const auto it = cells.find(name);
        const bool written = it != cells.end() && it->second && !it->second->empty();
        // A sheet without written cells is still rewritten when it holds formulas, because its
        // saved results may rest on cells changed elsewhere.
        if (!written && !holdsFormula(data))
            continue;
        // One lasting empty map, so that the choice below binds a reference and copies no cells.
        static const TemplateCells none;
        QString error;
        const QByteArray out = rewriteSheet(
            name, data, written ? *it->second : none, styles, d->date1904,
            [&](int row, int column) {
                return Computed{formulas.result(i, row, column), formulas.error(i, row, column)};
            },
            &error);
        if (out.isEmpty()) {
            d->error = error;
            return false;
        }
        changed.insert(part, out);
        sheetsRewritten = true;
    }
    // To be done after the sheets, as rewriteSheet is what adds the new cell formats.
    if (styles.changed())
        changed.insert(d->stylesPart, styles.rewritten());

    // The order the program computes formulas in is its own to rebuild.
    if (sheetsRewritten && !d->calcChainPart.isEmpty())
        dropped.insert(d->calcChainPart);
    // Empty macros mean a copy without a macro project. Given bytes replace the template's project
    // when they differ from it; a template that has no project does not get one.
    const bool removeMacros = macros.isEmpty() && hasMacroProject();
    if (removeMacros) {
        dropped.insert(d->vbaPart);
        // Parts that hang on the macro project, such as its signatures, go with it, and so does
        // its own relationship part.
        const auto vbaRels = d->relations(d->vbaPart);
        for (const auto &[type, target] : vbaRels)
            dropped.insert(target);
        dropped.insert(relsOf(d->vbaPart));
    } else if (!macros.isEmpty() && hasMacroProject() && macros != macroProject()) {
        changed.insert(d->vbaPart, macros);
    }

    // The workbook asks its reader to compute every formula again.
    {
        Splice s(partText(d->data(d->workbookPart)));
        Tokens t(s.src);
        bool done = false;
        // The elements that follow calcPr in the order the format lays down. When the workbook has
        // no calcPr, the new one goes before the first of these, or before the workbook's end tag
        // if none is there.
        static const QStringList after{"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                       "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};
        int depth = 0;
        QString prefix;
        while (t.next() && !done) {
            if (t.x.isStartElement()) {
                ++depth;
                if (depth == 1)
                    prefix = prefixOf(t.x);
                // Depth 2 means a direct child of the workbook element. Elements of the same name
                // deeper down, as in an extension, are not meant.
                if (depth == 2 && t.x.name() == QLatin1String("calcPr")) {
                    s.copyTo(t.start);
                    s.out += startTag(t.x, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"), {},
                                      selfClosing(s, t));
                    s.skipTo(t.end);
                    done = true;
                } else if (depth == 2 && after.contains(t.x.name().toString())) {
                    s.copyTo(t.start);
                    s.out += QStringLiteral("<%1calcPr fullCalcOnLoad=\"1\"/>").arg(prefix);
                    done = true;
                }
            } else if (t.x.isEndElement()) {
                if (depth == 1) {
                    s.copyTo(t.start);
                    s.out += QStringLiteral("<%1calcPr fullCalcOnLoad=\"1\"/>").arg(prefix);
                    done = true;
                }
                --depth;
            }
        }
        if (t.x.hasError()) {
            d->error = t.x.errorString();
            return false;
        }
        changed.insert(d->workbookPart, s.finish());
    }

    if (!dropped.isEmpty()) {
        // Relationships to parts left out go too.
        for (const Part &p : d->parts) {
            if (!p.name.endsWith(QLatin1String(".rels")) || dropped.contains(p.name))
                continue;
            // The reverse of relsOf(): for "xl/_rels/workbook.xml.rels" the folder part is "xl/",
            // and the rest without its 5-character ending gives "xl/workbook.xml". The package's
            // "_rels/.rels" gives an empty owner, from which targets resolve at the root.
            const int folder = p.name.lastIndexOf(QLatin1String("_rels/"));
            const QString owner = p.name.left(folder) + p.name.mid(folder + 6).chopped(5);
            Splice s(partText(p.data));
            Tokens t(s.src);
            bool any = false;
            qsizetype dropFrom = -1;
            while (t.next()) {
                if (t.startOf(QLatin1String("Relationship"))) {
                    const auto a = t.x.attributes();
                    if (a.value(QLatin1String("TargetMode")) != QLatin1String("External")
                        && dropped.contains(resolve(owner, a.value(QLatin1String("Target")).toString())))
                        dropFrom = t.start;
                } else if (t.endOf(QLatin1String("Relationship")) && dropFrom >= 0) {
                    // Removal waits for the end token, which covers both the self-closing form and
                    // a pair of tags.
                    s.copyTo(dropFrom);
                    s.skipTo(t.end);
                    dropFrom = -1;
                    any = true;
                }
            }
            if (any)
                changed.insert(p.name, s.finish());
        }
    }
    // A plain template copied under the macro-enabled name is typed as one; a template
    // with macros copied without them is typed as plain.
    const bool typeAsMacros = macroEnabledName && !removeMacros;
    if (!dropped.isEmpty() || removeMacros || typeAsMacros) {
        const QString typesPart = QStringLiteral("[Content_Types].xml");
        Splice s(partText(d->data(typesPart)));
        Tokens t(s.src);
        qsizetype dropFrom = -1;
        while (t.next()) {
            if (t.startOf(QLatin1String("Override"))) {
                const auto a = t.x.attributes();
                // Part names here start with a slash, which is taken off to compare them with the
                // archive's names.
                const QString partName = a.value(QLatin1String("PartName")).toString().mid(1);
                if (dropped.contains(partName)) {
                    // A type declared for a part that is not in the archive can make the reading
                    // program call the copy damaged, so the declaration goes with the part.
                    dropFrom = t.start;
                } else if (removeMacros && partName == d->workbookPart
                           && a.value(QLatin1String("ContentType")) == kMainMacros) {
                    s.copyTo(t.start);
                    s.out += startTag(t.x, QStringLiteral("ContentType"), kMainPlain, {}, selfClosing(s, t));
                    s.skipTo(t.end);
                } else if (typeAsMacros && partName == d->workbookPart
                           && a.value(QLatin1String("ContentType")) == kMainPlain) {
                    s.copyTo(t.start);
                    s.out += startTag(t.x, QStringLiteral("ContentType"), kMainMacros, {}, selfClosing(s, t));
                    s.skipTo(t.end);
                }
            } else if (t.endOf(QLatin1String("Override")) && dropFrom >= 0) {
                s.copyTo(dropFrom);
                s.skipTo(t.end);
                dropFrom = -1;
            }
        }
        changed.insert(typesPart, s.finish());
    }

    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        d->error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    // The buffers stay alive until the archive is closed, which reads them.
    std::vector<QByteArray> keep;
    keep.reserve(d->parts.size());
    for (const Part &p : d->parts) {
        if (dropped.contains(p.name))
            continue;
        keep.push_back(changed.value(p.name, p.data));
        const QByteArray &bytes = keep.back();
        zip_source_t *src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        // A successful zip_file_add takes over the source; after a failure it still belongs to
        // this code, which is why it is freed below. Parts are added in the template's order.
        const zip_int64_t i = src ? zip_file_add(zip, p.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (src)
                zip_source_free(src);
            d->error = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            QFile::remove(path);
            return false;
        }
        // Quick compression: the parts are mostly a sheet of rows written anew.
        zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    }
    // The compressing and writing happen here, so errors such as a full disk show up at this
    // point. A failed close leaves the archive open, hence the discard, and the file is removed so
    // that no partial copy passes for a finished one.
    if (zip_close(zip) != 0) {
        d->error = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace korvall
