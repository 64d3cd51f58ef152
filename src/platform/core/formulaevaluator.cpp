/*
 * Computes the numeric results of spreadsheet formulas from their text and from cell values
 * supplied by the caller. Adding a formula parses it at once into a flat list of nodes, its
 * relative references moved to suit its own cell; computing then runs the formulas in dependency
 * order, each reading the stored results of the ones it refers to. A formula that is not taken, or
 * whose value is not known for sure, gets no result, while a division by zero and the like give an
 * error code. The date system has to be told before formulas that use DATE are added.
 */
#include "formulaevaluator.h"

#include <QDate>
#include <QHash>

#include <cfloat>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace korvall {

namespace {

// The bounds of the grid: a reference that lies outside them, or is moved outside them, makes its
// formula one that is not taken. kMaxRow also closes a whole column, so "B:B" is held as rows 1 to
// 1048576.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
// Parentheses and functions within each other, as deep as the evaluator reads them
// (spreadsheet programs allow 64 levels of functions).
constexpr int kMaxNesting = 100;

// One step of a formula. Nodes name their operands by index, not by pointer, because the vector
// that holds them grows during parsing. An operand is added before the node that uses it, so the
// indexes in args are lower than the node's own: 2+3*4 is stored as 2, 3, 4, *, +.
struct Node
{
    enum class Type { Number, Text, Boolean, Reference, Negate, Percent, Binary, Function } type = Type::Number;
    // Holds a boolean's value too, 1 for TRUE and 0 for FALSE.
    double number = 0;
    QString text;   // a text's contents, a function's name
    QString op;     // a binary operator
    int sheet = -1; // a reference's block
    // The two corners, counted from 1 and both included. Once reference() has ordered them r1 <=
    // r2 and c1 <= c2; a single cell has equal corners.
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    std::vector<int> args;
};

// A formula and what came of it. After compute() at most one of result and error is set. Neither
// is set when the formula was not taken, stands in or behind a cycle, gave something other than a
// number, or read a value that is not known.
struct Formula
{
    int sheet = 0, row = 0, column = 0;
    std::vector<Node> nodes;
    int root = -1; // -1: a formula the evaluator does not take
    std::optional<double> result;
    QString error; // the error it gives instead, when computed to one
    QString unknownFunction; // the first function it names that the evaluator does not compute
    int blockedBy = -1;      // the formula whose missing result left it without one
};

// The parser takes a function only if it is named here (DATE apart), and Private::call() computes
// it. A name added here needs its own branch in call(), whose last step treats whatever is left
// and is not MIN as MAX.
const QStringList &functions()
{
    static const QStringList names{QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"),
                                   QStringLiteral("ROUND"), QStringLiteral("IF")};
    return names;
}

// An exact match goes before one that differs in case: with sheets "Data" and "data", the name
// "data" gives 1 and "DATA" gives 0. The -1 for a name not found is refused by reference().
int sheetIndex(const QStringList &sheets, const QString &name)
{
    const int exact = int(sheets.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A formula read into nodes, its relative references moved by (dRow, dColumn).
class Parser
{
public:
    // The text, the sheet names and the node list are held by reference and must outlive the
    // parser. `dates` tells whether DATE may be taken.
    Parser(const QString &text, int sheet, int dRow, int dColumn, const QStringList &sheets, std::vector<Node> &nodes,
           bool dates, QString *unknownFunction)
        : s(text), ownSheet(sheet), dr(dRow), dc(dColumn), sheets(sheets), nodes(nodes), dates(dates),
          unknown(unknownFunction)
    {
    }

    // Gives the index of the root node, or -1. Text left after a complete expression fails as
    // well, so "1 2" is refused and not read as 1. Nodes added before a failure stay in the list,
    // and readBy() still follows their references.
    int parse()
    {
        space();
        if (peek() == u'=')
            ++i;
        const int root = comparison();
        space();
        return failed || i != s.size() ? -1 : root;
    }

private:
    // Past the end this gives a null character, which equals none of the signs looked for, so
    // callers can look ahead without testing the length.
    QChar peek(qsizetype ahead = 0) const { return i + ahead < s.size() ? s.at(i + ahead) : QChar(); }
    void space()
    {
        while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'\n' || s.at(i) == u'\r' || s.at(i) == u'\t'))
            ++i;
    }
    // The flag matters as much as the -1: the operator loops stop on it, and parse() refuses the
    // formula whatever index reached it.
    int fail()
    {
        failed = true;
        return -1;
    }
    int add(Node n)
    {
        nodes.push_back(std::move(n));
        return int(nodes.size()) - 1;
    }
    int binary(const QString &op, int l, int r)
    {
        if (l < 0 || r < 0)
            return fail();
        Node n;
        n.type = Node::Type::Binary;
        n.op = op;
        n.args = {l, r};
        return add(std::move(n));
    }

    // The loosest level. Each level reads its operands from the next tighter one (additive, term,
    // power, unary, primary), so precedence lies in the order of the calls. Operators of one level
    // group from the left: 1<2<3 is (1<2)<3, which compares TRUE with 3 and is FALSE, since
    // booleans rank above numbers.
    int comparison()
    {
        int l = additive();
        for (;;) {
            space();
            QString op;
            // The two-character operators must be tried first: were "<" ahead of "<=", "A1<=5"
            // would be cut after "<" and the "=" would have no operand.
            for (const char *o : {"<>", "<=", ">=", "=", "<", ">"})
                if (QStringView(s).mid(i).startsWith(QLatin1String(o))) {
                    op = QLatin1String(o);
                    break;
                }
            if (op.isEmpty() || failed)
                return l;
            i += op.size();
            l = binary(op, l, additive());
        }
    }
    int additive()
    {
        int l = term();
        for (;;) {
            space();
            const QChar c = peek();
            if ((c != u'+' && c != u'-') || failed)
                return l;
            ++i;
            l = binary(QString(c), l, term());
        }
    }
    int term()
    {
        int l = power();
        for (;;) {
            space();
            const QChar c = peek();
            if ((c != u'*' && c != u'/') || failed)
                return l;
            ++i;
            l = binary(QString(c), l, power());
        }
    }
    // Both operands come from unary(), so a sign binds tighter than the power, and the loop groups
    // from the left, as spreadsheet programs do: -2^2 is (-2)^2 = 4, and 2^3^2 is (2^3)^2 = 64.
    int power()
    {
        int l = unary();
        for (;;) {
            space();
            if (peek() != u'^' || failed)
                return l;
            ++i;
            l = binary(QStringLiteral("^"), l, unary());
        }
    }
    // The signs before a value are counted, not read one call deeper each: a formula
    // of thousands of them must not run the stack out.
    int unary()
    {
        qsizetype minus = 0;
        for (;;) {
            space();
            if (peek() == u'+') {
                ++i;
            } else if (peek() == u'-') {
                ++i;
                ++minus;
            } else {
                break;
            }
        }
        // Percent signs are applied to the value first and the counted minus signs last: "-50%"
        // becomes 50, Percent, Negate, which gives -0.5.
        int p = primary();
        for (;;) {
            space();
            if (peek() != u'%' || p < 0)
                break;
            ++i;
            Node n;
            n.type = Node::Type::Percent;
            n.args = {p};
            p = add(std::move(n));
        }
        // Each minus gets a node of its own and is not cancelled against another, because negating
        // also turns its operand into a number: "--TRUE" is 1, not TRUE. A plus leaves no node.
        for (; minus > 0 && p >= 0; --minus) {
            Node n;
            n.type = Node::Type::Negate;
            n.args = {p};
            p = add(std::move(n));
        }
        return p;
    }

    // One level further into parentheses or a function's arguments, each read by a call
    // of its own; a formula nested deeper is left to the spreadsheet program.
    bool deeper() { return ++nesting <= kMaxNesting; }

    // With "$" among these a reference such as "$B$7" is one word, while ":", "!" and "(" end it
    // and tell the caller what the word was.
    static bool nameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\';
    }
    QString word()
    {
        const qsizetype from = i;
        while (i < s.size() && nameChar(s.at(i)))
            ++i;
        return s.mid(from, i - from);
    }

    int primary()
    {
        space();
        const QChar c = peek();
        if (c == u'(') {
            ++i;
            // The count goes down again at the closing parenthesis, so it measures depth and not
            // how many parentheses there are: "(1)+(2)" never passes 1. A failure leaves it
            // raised, which has no effect as the whole formula is then refused.
            if (!deeper())
                return fail();
            const int inner = comparison();
            space();
            if (peek() != u')')
                return fail();
            ++i;
            --nesting;
            return inner;
        }
        if (c.isDigit() || (c == u'.' && peek(1).isDigit())) {
            const qsizetype from = i;
            while (peek().isDigit() || peek() == u'.')
                ++i;
            // An "E" belongs to the number only when a digit, or a sign and a digit, follows it.
            // The step of 2 passes the "E" and the character after it, sign or digit, and the loop
            // takes the rest: in "1E+12" it starts at the 1 of the 12.
            if ((peek() == u'E' || peek() == u'e')
                && (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
                i += 2;
                while (peek().isDigit())
                    ++i;
            }
            bool ok = false;
            Node n;
            n.number = QStringView(s).mid(from, i - from).toDouble(&ok);
            // "1:3" (whole rows) is not taken.
            if (!ok || peek() == u':')
                return fail();
            return add(std::move(n));
        }
        if (c == u'"') {
            QString text;
            for (++i;; ++i) {
                if (i >= s.size())
                    return fail();
                if (s.at(i) == u'"') {
                    // A doubled quote stands for one quote in the contents, a single one ends the
                    // text. A text that is never closed fails.
                    if (peek(1) == u'"') {
                        text += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s.at(i);
            }
            Node n;
            n.type = Node::Type::Text;
            n.text = text;
            return add(std::move(n));
        }
        // A quoted sheet name, as needed where the name has a blank or another sign that word()
        // stops at: 'My Sheet'!A1. An apostrophe within the name is doubled, and "!" must follow
        // the closing one.
        if (c == u'\'') {
            QString name;
            for (++i;; ++i) {
                if (i >= s.size())
                    return fail();
                if (s.at(i) == u'\'') {
                    if (peek(1) == u'\'') {
                        name += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += s.at(i);
            }
            if (peek() != u'!')
                return fail();
            ++i;
            return reference(sheetIndex(sheets, name), word());
        }
        if (!nameChar(c))
            return fail();
        const QString w = word();
        if (peek() == u'(') {
            ++i;
            Node n;
            n.type = Node::Type::Function;
            n.text = w.toUpper();
            // DATE is taken only when the date system was known as the formula was added;
            // otherwise it is recorded like any function that is not computed, and
            // missingFunction() can name it.
            if (!functions().contains(n.text) && !(dates && n.text == QLatin1String("DATE"))) {
                if (unknown->isEmpty())
                    *unknown = n.text;
                return fail();
            }
            if (!deeper())
                return fail();
            space();
            // An empty argument list is read here because comparison() would fail on the ")". The
            // formula is taken, and call() then gives no value for it.
            if (peek() == u')') {
                ++i;
                --nesting;
                return add(std::move(n));
            }
            for (;;) {
                const int arg = comparison();
                // An argument cannot be left out: "IF(A1,,2)" fails at the second comma, and the
                // formula is not taken.
                if (arg < 0)
                    return fail();
                n.args.push_back(arg);
                space();
                if (peek() == u',') {
                    ++i;
                    continue;
                }
                if (peek() != u')')
                    return fail();
                ++i;
                --nesting;
                return add(std::move(n));
            }
        }
        if (peek() == u'!') {
            ++i;
            return reference(sheetIndex(sheets, w), word());
        }
        // Tested after "(" and "!", so that a sheet named TRUE can still be referred to as
        // TRUE!A1, and before reference(), which would refuse the word as a name.
        if (w.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || w.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            Node n;
            n.type = Node::Type::Boolean;
            n.number = w.size() == 4 ? 1 : 0;
            return add(std::move(n));
        }
        return reference(ownSheet, w);
    }

    // One end of a reference: a cell ("$B$7") or, with row null, a whole column ("B").
    bool end(const QString &w, int *row, int *column) const
    {
        qsizetype k = 0;
        const bool absColumn = k < w.size() && w.at(k) == u'$';
        if (absColumn)
            ++k;
        int col = 0;
        const qsizetype letters = k;
        // A word of more than three letters is a name, never a column: it is not counted.
        while (k < w.size() && w.at(k).isLetter() && w.at(k).unicode() < 128) {
            if (k - letters == 3)
                return false;
            // Letters count in base 26 with A as 1: "AB" is 1*26+2 = 28, and "XFD" is
            // 24*676+6*26+4 = 16384, the last column.
            col = col * 26 + (w.at(k).toUpper().unicode() - u'A' + 1);
            ++k;
        }
        if (k == letters)
            return false;
        // Only a part without "$" moves. With dc = 2 and dr = 3, "B2" becomes D5, "$B2" becomes B5
        // and "B$2" becomes D2.
        if (!absColumn)
            col += dc;
        if (col < 1 || col > kMaxColumn)
            return false;
        *column = col;
        // The word ended after its letters, so it is a whole column, right only when the caller
        // asked for no row.
        if (k == w.size()) {
            if (row)
                return false;
            return true;
        }
        if (!row)
            return false;
        const bool absRow = w.at(k) == u'$';
        if (absRow)
            ++k;
        bool ok = false;
        int r = QStringView(w).mid(k).toInt(&ok);
        // The row is held to the grid before dr is added, which keeps that sum within an int; the
        // moved row is then checked again.
        if (!ok || QStringView(w).mid(k).startsWith(u'+') || QStringView(w).mid(k).startsWith(u'-') || r > kMaxRow)
            return false;
        if (!absRow)
            r += dr;
        if (r < 1 || r > kMaxRow)
            return false;
        *row = r;
        return true;
    }

    // Tries the first word as a cell, then as a column. A column counts only with ":" after it, so
    // "B:D" is a reference and a lone "B" is a name. Both ends must be of one kind: "A1:B" fails.
    int reference(int sheet, const QString &first)
    {
        if (sheet < 0 || first.isEmpty())
            return fail();
        Node n;
        n.type = Node::Type::Reference;
        n.sheet = sheet;
        if (end(first, &n.r1, &n.c1)) {
            n.r2 = n.r1;
            n.c2 = n.c1;
            if (peek() == u':') {
                ++i;
                if (!end(word(), &n.r2, &n.c2))
                    return fail();
            }
        } else if (end(first, nullptr, &n.c1) && peek() == u':') {
            ++i;
            if (!end(word(), nullptr, &n.c2))
                return fail();
            n.r1 = 1;
            n.r2 = kMaxRow;
        } else {
            return fail(); // a name, or something else the evaluator does not take
        }
        // The corners may be typed in either order, and moving a reference with one fixed end can
        // cross them, so they are ordered here. readBy() relies on it when it scans from r1 to r2.
        if (n.r1 > n.r2)
            std::swap(n.r1, n.r2);
        if (n.c1 > n.c2)
            std::swap(n.c1, n.c2);
        return add(std::move(n));
    }

    const QString &s;
    qsizetype i = 0;
    int ownSheet, dr, dc;
    const QStringList &sheets;
    std::vector<Node> &nodes;
    bool dates;
    QString *unknown;
    bool failed = false;
    int nesting = 0;
};

// A value while a formula is computed. A text read from a cell has contents the
// evaluator does not know. An error is one the evaluator found itself (a division by
// zero, 0^0), its text the spreadsheet program's ("#DIV/0!").
struct Value
{
    enum class Kind { Number, Text, Boolean, Blank, Error, Unknown } kind = Kind::Unknown;
    double number = 0;
    QString text;
    bool textKnown = true;
};

// An infinite or undefined outcome becomes an unknown value: an overflow such as 1E308*10 leaves
// the formula without a result, not with an error code.
Value number(double v)
{
    Value out;
    if (std::isfinite(v)) {
        out.kind = Value::Kind::Number;
        out.number = v;
    }
    return out;
}

Value errorValue(const QString &code)
{
    Value out;
    out.kind = Value::Kind::Error;
    out.text = code;
    return out;
}

// The number a value stands for in arithmetic: booleans give 1 or 0 and a blank gives 0. A text
// counts if its contents are known and read as a number with a decimal point, blanks at its ends
// aside: " 12 " is 12, "1,5" is none.
std::optional<double> asNumber(const Value &v)
{
    switch (v.kind) {
    case Value::Kind::Number:
    case Value::Kind::Boolean:
        return v.number;
    case Value::Kind::Blank:
        return 0.0;
    case Value::Kind::Text: {
        bool ok = false;
        const double n = v.text.trimmed().toDouble(&ok);
        return v.textKnown && ok ? std::optional<double>(n) : std::nullopt;
    }
    case Value::Kind::Error:
    case Value::Kind::Unknown:
        break;
    }
    return std::nullopt;
}

// What operands give before the operation: nothing when every one is a value it can
// take; the first error when the others are known; unknown when one is not known, or
// is a text that is no number where numbers are wanted (the program's own error then).
std::optional<Value> beforeOperation(std::initializer_list<const Value *> operands, bool numbers)
{
    const Value *firstError = nullptr;
    for (const Value *v : operands) {
        // An unknown operand outweighs an error, even one found before it: with its real value not
        // known, neither is the outcome sure.
        if (v->kind == Value::Kind::Unknown)
            return Value();
        if (v->kind == Value::Kind::Error) {
            if (!firstError)
                firstError = v;
        } else if (numbers && !asNumber(*v)) {
            return Value();
        }
    }
    if (firstError)
        return *firstError;
    return std::nullopt;
}

// Round half away from zero, as the spreadsheet program rounds, over the binary
// error of the number (2.675 is 2.68).
double roundTo(double v, int digits)
{
    const double f = std::pow(10.0, digits);
    const double scaled = v * f;
    // Scaling can land just below a half: 1.005*100 comes out as 100.49999999999999, which would
    // round to 100. The nudge, about 9e-14 here, lifts it over the half, giving 101 and so 1.01.
    // It takes the sign of the number, so negative halves move away from zero as well.
    const double r = std::round(scaled + std::copysign(std::fabs(scaled) * 4 * DBL_EPSILON, scaled));
    return r / f;
}

} // namespace

struct FormulaEvaluator::Private
{
    QStringList sheets;
    std::optional<bool> date1904; // the date system, once told
    // The first formula read without a result while one formula is computed.
    mutable int blocker = -1;
    std::vector<Formula> formulas;
    std::vector<std::map<std::pair<int, int>, int>> index; // per sheet: (row, column) -> formula
    std::vector<Value> values; // the value of each node of the formula being computed

    const FormulaInputs *inputs = nullptr;

    // Null where no formula was added at that cell or the sheet is out of range. The pointer goes
    // into `formulas`, so adding a formula can make it invalid.
    const Formula *find(int sheet, int row, int column) const
    {
        if (sheet < 0 || sheet >= int(index.size()))
            return nullptr;
        const auto &cells = index[size_t(sheet)];
        const auto it = cells.find({row, column});
        return it == cells.end() ? nullptr : &formulas[size_t(it->second)];
    }

    // Turns a supplied cell into a value. For a formula cell the input tells only that it is one;
    // the value comes from the result stored by compute(), which is why the formulas read must be
    // computed first.
    Value cellValue(int sheet, int row, int column, const FormulaInput &in) const
    {
        Value v;
        switch (in.kind) {
        case FormulaInput::Kind::Blank: v.kind = Value::Kind::Blank; break;
        case FormulaInput::Kind::Number: v = number(in.number); break;
        case FormulaInput::Kind::Boolean:
            v.kind = Value::Kind::Boolean;
            v.number = in.number != 0 ? 1 : 0;
            break;
        case FormulaInput::Kind::Text:
            v.kind = Value::Kind::Text;
            // The text is marked as not known, so it can be ranked against a number or a boolean,
            // but neither compared with another text nor used as a number.
            v.textKnown = false;
            break;
        case FormulaInput::Kind::Formula: {
            const auto &cells = index[size_t(sheet)];
            const auto it = cells.find({row, column});
            if (it != cells.end()) {
                const Formula &f = formulas[size_t(it->second)];
                // A formula with neither result nor error leaves the value unknown, and the first
                // such is noted in `blocker` for missingFunction() to follow.
                if (f.result)
                    v = number(*f.result);
                else if (!f.error.isEmpty())
                    v = errorValue(f.error);
                else if (blocker < 0)
                    blocker = it->second;
            }
            break;
        }
        case FormulaInput::Kind::Unknown: break;
        }
        return v;
    }

    // The numbers of a function's arguments: those of a range's cells (texts, booleans
    // and blanks passed over), a single value's own. Unknown when one is not known, the
    // first error when one is an error.
    std::optional<Value> numbersOf(const Formula &f, const Node &call, std::vector<double> *out) const
    {
        std::optional<Value> firstError;
        for (int a : call.args) {
            const Node &n = f.nodes[size_t(a)];
            // A reference is read cell by cell from the inputs, not from its node's value, which
            // is unknown for a range. This holds for one cell too: TRUE in A1 is passed over by
            // SUM(A1,2), giving 2, while SUM(TRUE,2) gives 3.
            if (n.type == Node::Type::Reference) {
                bool known = true;
                inputs->visit(n.sheet, n.r1, n.c1, n.r2, n.c2, [&](int r, int c, const FormulaInput &in) {
                    const Value v = cellValue(n.sheet, r, c, in);
                    if (v.kind == Value::Kind::Number)
                        out->push_back(v.number);
                    else if (v.kind == Value::Kind::Unknown)
                        known = false;
                    else if (v.kind == Value::Kind::Error && !firstError)
                        firstError = v;
                });
                // Checked after the visit, since the callback cannot return from this method. As
                // in beforeOperation(), an unknown cell outweighs an error already found.
                if (!known)
                    return Value();
                continue;
            }
            const Value &v = values[size_t(a)];
            if (v.kind == Value::Kind::Error) {
                if (!firstError)
                    firstError = v;
                continue;
            }
            const std::optional<double> d = asNumber(v);
            if (!d)
                return Value();
            out->push_back(*d);
        }
        return firstError;
    }

    // A formula's value. Its nodes stand after the nodes they read, so they are computed
    // in order, each from values already computed: no call goes deeper for a deeper
    // formula.
    Value evaluate(const Formula &f)
    {
        // Needs a root of 0 or more, which compute() checks first. The node list and `values`
        // share their indexes, and node() reads its operands from there.
        values.assign(f.nodes.size(), Value());
        for (size_t i = 0; i <= size_t(f.root); ++i)
            values[i] = node(f, f.nodes[i]);
        Value out = std::move(values[size_t(f.root)]);
        values.clear();
        return out;
    }

    Value node(const Formula &f, const Node &n) const
    {
        switch (n.type) {
        case Node::Type::Number: return number(n.number);
        case Node::Type::Text: {
            Value v;
            v.kind = Value::Kind::Text;
            v.text = n.text;
            return v;
        }
        case Node::Type::Boolean: {
            Value v;
            v.kind = Value::Kind::Boolean;
            v.number = n.number;
            return v;
        }
        case Node::Type::Reference:
            // A range has no single value of its own; only numbersOf() reads its cells. Used
            // elsewhere, as in "A1:A3+1", it makes the outcome unknown.
            if (n.r1 != n.r2 || n.c1 != n.c2)
                return Value();
            return cellValue(n.sheet, n.r1, n.c1, inputs->at(n.sheet, n.r1, n.c1));
        case Node::Type::Negate:
        case Node::Type::Percent: {
            const Value &arg = values[size_t(n.args[0])];
            if (const auto early = beforeOperation({&arg}, true))
                return *early;
            const double v = *asNumber(arg);
            return number(n.type == Node::Type::Negate ? -v : v / 100);
        }
        case Node::Type::Binary: return binary(n.op, values[size_t(n.args[0])], values[size_t(n.args[1])]);
        case Node::Type::Function: return call(f, n);
        }
        return Value();
    }

    // Arithmetic wants numbers on both sides; a comparison takes any known kinds, so only there
    // can a text that is no number pass beforeOperation().
    static Value binary(const QString &op, const Value &l, const Value &r)
    {
        const QChar o = op.at(0);
        const bool arithmetic = op.size() == 1 && QStringLiteral("+-*/^").contains(o);
        if (const auto early = beforeOperation({&l, &r}, arithmetic))
            return *early;
        if (arithmetic) {
            const double a = *asNumber(l), b = *asNumber(r);
            switch (o.unicode()) {
            case '+': return number(a + b);
            case '-': return number(a - b);
            case '*': return number(a * b);
            case '/': return b == 0 ? errorValue(QStringLiteral("#DIV/0!")) : number(a / b);
            default: return a == 0 && b == 0 ? errorValue(QStringLiteral("#NUM!")) : number(std::pow(a, b));
            }
        }
        // A comparison: a blank counts as the other side's empty value; otherwise
        // numbers come before texts and texts before booleans.
        const auto rank = [](const Value &v, const Value &other) {
            const Value::Kind k = v.kind == Value::Kind::Blank ? (other.kind == Value::Kind::Blank ? Value::Kind::Number
                                                                                                   : other.kind)
                                                               : v.kind;
            return k == Value::Kind::Number ? 0 : k == Value::Kind::Text ? 1 : 2;
        };
        const int rl = rank(l, r), rr = rank(r, l);
        int cmp = rl < rr ? -1 : rl > rr ? 1 : 0;
        if (cmp == 0) {
            if (rl == 1) {
                // Contents matter only between two texts. When the ranks differ the outcome is
                // known without them: a cell's text is greater than 5 whatever it says.
                if ((l.kind == Value::Kind::Text && !l.textKnown) || (r.kind == Value::Kind::Text && !r.textKnown))
                    return Value();
                cmp = QString::compare(l.kind == Value::Kind::Blank ? QString() : l.text,
                                       r.kind == Value::Kind::Blank ? QString() : r.text, Qt::CaseInsensitive);
            } else {
                const double a = l.kind == Value::Kind::Blank ? 0 : l.number;
                const double b = r.kind == Value::Kind::Blank ? 0 : r.number;
                cmp = a < b ? -1 : a > b ? 1 : 0;
            }
        }
        bool holds = false;
        if (op == QLatin1String("="))
            holds = cmp == 0;
        else if (op == QLatin1String("<>"))
            holds = cmp != 0;
        else if (op == QLatin1String("<"))
            holds = cmp < 0;
        else if (op == QLatin1String(">"))
            holds = cmp > 0;
        else if (op == QLatin1String("<="))
            holds = cmp <= 0;
        else
            holds = cmp >= 0;
        Value v;
        v.kind = Value::Kind::Boolean;
        v.number = holds ? 1 : 0;
        return v;
    }

    // DATE(year, month, day): the day's number in the workbook's date system. A year
    // below 1900 is counted from 1900; months and days beyond their range carry over,
    // a day 0 is the last of the month before. A day the system cannot count is #NUM!.
    Value date(const Node &n) const
    {
        if (n.args.size() != 3)
            return Value();
        const Value &y = values[size_t(n.args[0])], &m = values[size_t(n.args[1])], &d = values[size_t(n.args[2])];
        // From here `date1904` can be read without a test: the parser takes DATE only once the
        // date system is set, and it is never unset.
        if (const auto early = beforeOperation({&y, &m, &d}, true))
            return *early;
        double year = std::trunc(*asNumber(y));
        const double month = std::trunc(*asNumber(m)), day = std::trunc(*asNumber(d));
        if (year < 0 || year >= 10000 || std::fabs(month) > 1e6 || std::fabs(day) > 1e8)
            return errorValue(QStringLiteral("#NUM!"));
        if (year < 1900)
            year += 1900;
        // Counting in months makes the carry plain: DATE(2024,14,1) gives 2024*12+13 = 24301,
        // which is year 2025 and month 24301-24300+1 = 2. The limits above keep the year within an
        // int.
        const double months = year * 12 + month - 1;
        const int y0 = int(std::floor(months / 12));
        const int m0 = int(months - y0 * 12.0) + 1;
        const QDate first(y0, m0, 1);
        if (!first.isValid())
            return errorValue(QStringLiteral("#NUM!"));
        double serial;
        if (*date1904) {
            serial = double(QDate(1904, 1, 1).daysTo(first));
        } else {
            serial = double(QDate(1899, 12, 30).daysTo(first));
            // The program counts a 29 February 1900 that never was: the days before it
            // are numbered one lower.
            if (serial < 61)
                serial -= 1;
        }
        // The day is added to the number of the month's first day, after the shift for early 1900.
        // So DATE(1900,2,29) is 32+28 = 60, the day the program counts, and DATE(2024,3,0) is the
        // day before 1 March, 29 February.
        serial += day - 1;
        if (serial < 0 || serial > 2958465)
            return errorValue(QStringLiteral("#NUM!"));
        return number(serial);
    }

    Value call(const Formula &f, const Node &n) const
    {
        if (n.text == QLatin1String("DATE"))
            return date(n);
        // Handled before the general checks for errors, so that only the test and the branch
        // chosen decide the outcome: IF(A1=0,0,1/A1) is 0 for a zero A1, although its third
        // argument gave #DIV/0!.
        if (n.text == QLatin1String("IF")) {
            if (n.args.empty() || n.args.size() > 3)
                return Value();
            const Value &test = values[size_t(n.args[0])];
            if (test.kind == Value::Kind::Unknown || test.kind == Value::Kind::Text)
                return Value();
            if (test.kind == Value::Kind::Error)
                return test;
            // The branch not taken was computed too, and is passed over with whatever
            // it gave.
            if (test.kind != Value::Kind::Blank && test.number != 0)
                return n.args.size() > 1 ? values[size_t(n.args[1])] : test;
            if (n.args.size() > 2)
                return values[size_t(n.args[2])];
            // Without a third argument a failed test gives FALSE, a boolean, whose number is 0 by
            // default.
            Value no;
            no.kind = Value::Kind::Boolean;
            return no;
        }
        if (n.text == QLatin1String("ROUND")) {
            if (n.args.size() != 2)
                return Value();
            const Value &v = values[size_t(n.args[0])], &digits = values[size_t(n.args[1])];
            if (const auto early = beforeOperation({&v, &digits}, true))
                return *early;
            const double d = *asNumber(digits);
            if (std::fabs(d) > 15)
                return Value();
            // The digits are cut to a whole number, and a negative count rounds left of the
            // decimal sign: ROUND(150,-2) scales to 1.5, rounds to 2 and gives 200.
            return number(roundTo(*asNumber(v), int(std::trunc(d))));
        }
        std::vector<double> numbers;
        if (n.args.empty())
            return Value();
        if (const auto early = numbersOf(f, n, &numbers))
            return *early;
        if (n.text == QLatin1String("SUM")) {
            double sum = 0;
            for (double v : numbers)
                sum += v;
            return number(sum);
        }
        // MIN and MAX over cells that hold no numbers give 0, as spreadsheet programs do; it also
        // keeps front() off an empty vector.
        if (numbers.empty())
            return number(0);
        double m = numbers.front();
        for (double v : numbers)
            m = n.text == QLatin1String("MIN") ? std::min(m, v) : std::max(m, v);
        return number(m);
    }

    // The formulas f reads the results of, once for each time it reads them.
    std::vector<int> readBy(const Formula &f) const
    {
        std::vector<int> out;
        for (const Node &n : f.nodes) {
            if (n.type != Node::Type::Reference)
                continue;
            const auto &cells = index[size_t(n.sheet)];
            // The index is ordered by row, then column, so the scan starts at the first corner,
            // stops past the last row and filters by column. It meets only cells that hold
            // formulas, which keeps "B:B" from walking a million rows.
            for (auto it = cells.lower_bound({n.r1, n.c1}); it != cells.end() && it->first.first <= n.r2; ++it)
                if (it->first.second >= n.c1 && it->first.second <= n.c2)
                    out.push_back(it->second);
        }
        return out;
    }
};

FormulaEvaluator::FormulaEvaluator(const QStringList &sheetNames)
    : d(std::make_unique<Private>())
{
    // The order of the names gives the sheet numbers used everywhere else, and there is one index
    // map for each name.
    d->sheets = sheetNames;
    d->index.resize(size_t(sheetNames.size()));
}

FormulaEvaluator::~FormulaEvaluator() = default;

// Call this before addFormula(): a formula is parsed when added, and one with DATE that was
// refused then is not read again.
void FormulaEvaluator::setDateSystem(bool date1904)
{
    d->date1904 = date1904;
}

// The origin is the cell the formula's text was written for, as with a formula shared by several
// cells. Text from row 2 added at row 5 has its relative rows moved by 3. An origin of 0 or less
// leaves references as they stand. A sheet out of range is ignored.
void FormulaEvaluator::addFormula(int sheet, int row, int column, const QString &formula, int originRow,
                                  int originColumn)
{
    if (sheet < 0 || sheet >= d->sheets.size())
        return;
    Formula f;
    f.sheet = sheet;
    f.row = row;
    f.column = column;
    const int dRow = originRow > 0 ? row - originRow : 0;
    const int dColumn = originColumn > 0 ? column - originColumn : 0;
    f.root = Parser(formula, sheet, dRow, dColumn, d->sheets, f.nodes, d->date1904.has_value(), &f.unknownFunction)
                 .parse();
    auto &cells = d->index[size_t(sheet)];
    // A second formula for the same cell takes the place of the first under the same number, so
    // the index stays right.
    if (const auto it = cells.find({row, column}); it != cells.end()) {
        d->formulas[size_t(it->second)] = std::move(f);
        return;
    }
    cells[{row, column}] = int(d->formulas.size());
    d->formulas.push_back(std::move(f));
}

void FormulaEvaluator::compute(const FormulaInputs &inputs)
{
    // Borrowed for this call only and cleared at the end; the inputs need not outlive it.
    d->inputs = &inputs;
    const size_t n = d->formulas.size();
    // Each formula once every formula it reads has its result (or was found to have
    // none); a formula in a cycle, or reading one, is never reached.
    std::vector<int> waiting(n, 0);
    std::vector<std::vector<int>> readers(n);
    for (size_t i = 0; i < n; ++i) {
        d->formulas[i].result.reset();
        d->formulas[i].error.clear();
        // A formula read twice is counted twice here and listed twice among the readers, so the
        // count still comes down to 0. References in both branches of an IF count, so a cycle
        // through the branch not taken also leaves a formula unreached.
        for (int g : d->readBy(d->formulas[i])) {
            ++waiting[i];
            readers[size_t(g)].push_back(int(i));
        }
    }
    std::deque<int> ready;
    for (size_t i = 0; i < n; ++i)
        if (waiting[i] == 0)
            ready.push_back(int(i));
    while (!ready.empty()) {
        const int i = ready.front();
        ready.pop_front();
        Formula &f = d->formulas[size_t(i)];
        f.blockedBy = -1;
        // A formula that was not taken is passed over, but its readers below are still released;
        // they then find it without a result and note it as what blocked them.
        if (f.root >= 0) {
            d->blocker = -1;
            // Only a number or an error is kept. A text or a boolean leaves the formula without a
            // result, and formulas that read it see an unknown value.
            const Value v = d->evaluate(f);
            if (v.kind == Value::Kind::Number)
                f.result = v.number;
            else if (v.kind == Value::Kind::Error)
                f.error = v.text;
            else
                f.blockedBy = d->blocker;
        }
        for (int r : readers[size_t(i)])
            if (--waiting[size_t(r)] == 0)
                ready.push_back(r);
    }
    d->inputs = nullptr;
}

// Empty both for a cell with no formula added and for one that got no number; error() tells apart
// those that gave an error code.
std::optional<double> FormulaEvaluator::result(int sheet, int row, int column) const
{
    const Formula *f = d->find(sheet, row, column);
    return f ? f->result : std::nullopt;
}

QString FormulaEvaluator::error(int sheet, int row, int column) const
{
    const Formula *f = d->find(sheet, row, column);
    return f ? f->error : QString();
}

// Names the function that keeps a cell from having a result, its own or one further back: if C1
// reads B1 and B1 uses a function not computed, asking for C1 gives that function's name. Empty
// when there is a result or an error, or when the cause is something else.
QString FormulaEvaluator::missingFunction(int sheet, int row, int column) const
{
    const Formula *f = d->find(sheet, row, column);
    // Along the formulas whose missing results left each without one; a chain is never
    // longer than the formulas there are.
    for (size_t steps = 0; f && steps <= d->formulas.size(); ++steps) {
        if (f->result || !f->error.isEmpty())
            return QString();
        if (!f->unknownFunction.isEmpty())
            return f->unknownFunction;
        if (f->blockedBy < 0)
            return QString();
        f = &d->formulas[size_t(f->blockedBy)];
    }
    return QString();
}

} // namespace korvall
