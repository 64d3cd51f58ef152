#include "landrowwriter.h"

#include "textutils.h"
#include "colors.h"
#include "landlinefields.h"
#include "listcolumns.h"
#include "landtexts.h"
#include "listdate.h"
#include "messages.h"
#include "spreadgrid.h"

#include <limits>

namespace korvall {

namespace {

const QColor kHighlight(206, 254, 255);

// The parcel's name: its name field, one blank and its number field.
qsizetype writeName(QStringView name, QStringView number, char16_t *to)
{
    to = std::copy(name.utf16(), name.utf16() + name.size(), to);
    *to++ = u' ';
    std::copy(number.utf16(), number.utf16() + number.size(), to);
    return name.size() + 1 + number.size();
}

QString joinName(QStringView name, QStringView number)
{
    QString out(name.size() + 1 + number.size(), Qt::Uninitialized);
    writeName(name, number, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

// The number a cell of a number column stores ("12.5"), from a field with a decimal
// point or comma; the field itself when it is no number. Written to `to` (room for
// the field's length); returns the length.
qsizetype writeNumberValue(QStringView s, char16_t *to)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        to[i] = s.utf16()[i];
    qsizetype comma = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'.')
            return s.size();
        if (s[i] == u',' && comma < 0)
            comma = i;
    }
    if (comma >= 0)
        to[comma] = u'.';
    return s.size();
}

QString numberValue(QStringView s)
{
    if (s.isEmpty())
        return QString();
    QString v(s.size(), Qt::Uninitialized);
    writeNumberValue(s, reinterpret_cast<char16_t *>(v.data()));
    return v;
}

} // namespace

LandRowWriter::LandRowWriter(SpreadGrid *grid) : m_model(grid->gridModel())
{
}

void LandRowWriter::workCells(const LandLineFields &f, LandTexts::Row &texts, QString *cells, QColor *fore,
                              QColor *back, WorkLineFacts *facts)
{
    using namespace LandCol;
    // The cells are blank (a new row): each is made in its place. A field shown as
    // sent is its part of the line; joined texts and the date are written after it.
    // Empty values leave the cell null, as a cell never written is.
    const auto put = [](QString &to, QStringView field) { LandTexts::setCell(to, field); };
    // Number cells hold the value with a decimal point: a decimal comma is turned in
    // the row's own copy of the line.
    const auto number = [](QString &to, QStringView s) {
        auto *c = const_cast<char16_t *>(s.utf16());
        qsizetype comma = -1;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (c[i] == u'.') {
                comma = -1;
                break;
            }
            if (c[i] == u',' && comma < 0)
                comma = i;
        }
        if (comma >= 0)
            c[comma] = u'.';
        LandTexts::setCell(to, s);
    };
    const QStringView muni = f[1], settlement = f[2];
    texts.write(cells[MuniKey - 1], [&](char16_t *out) {
        out = std::copy(muni.utf16(), muni.utf16() + muni.size(), out);
        *out++ = u'-';
        std::copy(settlement.utf16(), settlement.utf16() + settlement.size(), out);
        return muni.size() + 1 + settlement.size();
    });
    put(cells[MuniName - 1], f[13]);
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    if (hasStatus)
        cells[Status - 1] = statusIconKey(status);
    put(cells[ShownLandnr - 1], f[22]);
    const QStringView name = f[11], houseNumber = f[12];
    texts.write(cells[Name - 1], [&](char16_t *out) { return writeName(name, houseNumber, out); });
    int group = 0;
    if (wholeNumber(f[21], &group) && group != 0)
        put(cells[Group - 1], f[21]);
    put(cells[G - 1], f[6]);
    number(cells[Area - 1], f[7]);
    put(cells[Unit - 1], f[8]);
    number(cells[Ratio - 1], f[20]);
    put(cells[UsageCode - 1], f[17]);
    put(cells[Usage - 1], f[5]);
    put(cells[Lot - 1], f[3]);
    number(cells[Dud - 1], f[10]);
    const QStringView date = f[9];
    texts.write(cells[Date - 1], [&](char16_t *out) { return writeListDate(date, out); });
    put(cells[Category - 1], f[15]);
    if (positiveNumber(f[19]))
        cells[Comments - 1] = QStringLiteral("1");
    put(cells[Landnr - 1], f[4]);
    if (hasStatus && status >= 0 && status <= 15)
        *fore = standardColor(status);
    int backNumber = 0;
    if (wholeNumber(f[16], &backNumber) && backNumber > 0 && backNumber <= 15)
        *back = standardColor(backNumber);
    else if (positiveNumber(f[23]))
        *back = kHighlight;
    if (facts) {
        facts->filterRow = {cells[MuniKey - 1], cells[Status - 1], cells[UsageCode - 1], cells[Category - 1],
                            fore->isValid() && *fore == standardColor(5)};
        facts->municipalityName = f.blankTrimmed(13);
    }
}

LandTexts &LandRowWriter::texts(SpreadGridModel::RowBlock &block)
{
    if (!m_texts) {
        m_texts = std::make_shared<LandTexts>();
        block.keepTextsAlive(m_texts);
    }
    return *m_texts;
}

// The row's room: its line, then the texts made of it, which are no longer than the
// line (the name and the key join fields of it), and a date.
void LandRowWriter::addWorkRow(SpreadGridModel::RowBlock &block, QByteArrayView bytes, WorkLineFacts *facts)
{
    // Widened straight into the row's texts, where the cells show its fields.
    LandTexts::Row row(texts(block), 2 * bytes.size() + 10);
    const LandLineFields f(bytes, row.take(bytes.size()));
    addLineRow(block, f, row, facts);
}

void LandRowWriter::addWorkRow(SpreadGridModel::RowBlock &block, const QString &line, WorkLineFacts *facts)
{
    LandTexts::Row row(texts(block), 2 * line.size() + 10);
    char16_t *copy = row.take(line.size());
    std::copy(line.utf16(), line.utf16() + line.size(), copy);
    const LandLineFields f(QStringView(copy, line.size()));
    addLineRow(block, f, row, facts);
}

void LandRowWriter::addLineRow(SpreadGridModel::RowBlock &block, const LandLineFields &f, LandTexts::Row &texts,
                               WorkLineFacts *facts)
{
    QColor fore, back;
    if (block.cols() >= LandCol::Count) {
        workCells(f, texts, block.addRow(), &fore, &back, facts);
    } else {
        QString cells[LandCol::Count];
        workCells(f, texts, cells, &fore, &back, facts);
        QString *to = block.addRow();
        for (int c = 0; c < block.cols(); ++c)
            to[c] = std::move(cells[c]);
    }
    if (fore.isValid())
        block.setRowForeColor(block.rows(), fore);
    if (back.isValid())
        block.setRowBackColor(block.rows(), back);
}

void LandRowWriter::writeSearchRow(int row, const LandSearchLine &s, const QString &name)
{
    using namespace LandCol;
    SpreadGridModel *m = m_model;
    if (!m_hasRun || s.muni != m_runMuni) {
        m_hasRun = true;
        m_runMuni = s.muni;
        m_runName = s.muniName;
    }
    m->setValue(MuniKey, row, s.key());
    m->setValue(MuniName, row, name.isNull() ? m_runName : name);
    int status = 0;
    const bool hasStatus = wholeNumber(s.status, &status);
    m->setValue(Status, row, hasStatus ? QString::number(status) : QString());
    m->setValue(ShownLandnr, row, s.shownLandnr);
    m->setValue(Name, row, joinName(s.name, s.number));
    m->setValue(G, row, s.g);
    m->setValue(Area, row, numberValue(s.area));
    m->setValue(Unit, row, s.unit);
    m->setValue(Usage, row, s.usage);
    m->setValue(Lot, row, s.lot);
    if (s.dud.isEmpty()) {
        m->setValue(Dud, row, QString());
    } else {
        const korvall::FieldNumber n = korvall::fieldNumber(s.dud);
        if (n.kind == korvall::FieldNumber::Number) {
            m->setValue(Dud, row, QString::number(n.value, 'g', 15));
        } else {
            const double most = std::numeric_limits<double>::max();
            const korvall::ConversionFault f = korvall::conversionFault(s.dud, -most, most);
            SynaVillu(f.number, f.description);
        }
    }
    m->setValue(Date, row, s.date);
    m->setValue(Comments, row, positiveNumber(s.comments) ? QStringLiteral("1") : QString());
    m->setValue(Landnr, row, s.landnr);
    if (!hasStatus)
        return;
    if (status < 0 || status > 15) {
        SynaVillu(9, QStringLiteral("Subscript out of range"));
    } else {
        m->setRowForeColor(row, standardColor(status));
    }
    int back = 0;
    if (wholeNumber(s.back, &back) && back > 0) {
        if (back <= 15)
            m->setRowBackColor(row, standardColor(back));
        else
            SynaVillu(9, QStringLiteral("Subscript out of range"));
    }
}

} // namespace korvall
