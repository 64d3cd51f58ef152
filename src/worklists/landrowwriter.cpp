#include "landrowwriter.h"

#include "colors.h"
#include "landlinefields.h"
#include "landtexts.h"
#include "listdate.h"
#include "messages.h"
#include "spreadgrid.h"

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
    std::copy(s.utf16(), s.utf16() + s.size(), to);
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

// Whether a number field needs writeNumberValue's change: a decimal comma and no point.
bool hasDecimalComma(QStringView s)
{
    bool comma = false;
    for (QChar c : s) {
        if (c == u'.')
            return false;
        comma |= c == u',';
    }
    return comma;
}

} // namespace

LandRowWriter::LandRowWriter(SpreadGrid *grid) : m_model(grid->gridModel())
{
}

LandTexts &LandRowWriter::texts(SpreadGridModel::RowBlock &block)
{
    if (!m_texts) {
        m_texts = std::make_shared<LandTexts>();
        block.keepTextsAlive(m_texts);
    }
    return *m_texts;
}

void LandRowWriter::workCells(const LandLineFields &f, QString *cells, QColor *fore, QColor *back,
                              WorkLineFacts *facts)
{
    using namespace LandCol;
    LandTexts &texts = *m_texts;
    // A field shown as sent is a cell over its place in the line. Empty values leave
    // the cell null, as a cell never written is. Number cells hold the value with a
    // decimal point: the field itself unless it has a decimal comma.
    auto number = [&](QStringView s) {
        if (!hasDecimalComma(s))
            return LandTexts::cell(s);
        return texts.own(s.size(), [&](char16_t *out) { return writeNumberValue(s, out); });
    };
    cells[MuniKey - 1] = texts.key(f[1], f[2]);
    cells[MuniName - 1] = LandTexts::cell(f[13]);
    int status = 0;
    const bool hasStatus = wholeNumber(f[14], &status);
    if (hasStatus)
        cells[Status - 1] = statusIconKey(status);
    cells[ShownLandnr - 1] = LandTexts::cell(f[22]);
    const QStringView name = f[11], houseNumber = f[12];
    cells[Name - 1] = texts.own(name.size() + 1 + houseNumber.size(),
                                [&](char16_t *out) { return writeName(name, houseNumber, out); });
    int group = 0;
    if (wholeNumber(f[21], &group) && group != 0)
        cells[Group - 1] = LandTexts::cell(f[21]);
    cells[G - 1] = LandTexts::cell(f[6]);
    cells[Area - 1] = number(f[7]);
    cells[Unit - 1] = LandTexts::cell(f[8]);
    cells[Ratio - 1] = number(f[20]);
    cells[UsageCode - 1] = LandTexts::cell(f[17]);
    cells[Usage - 1] = LandTexts::cell(f[5]);
    cells[Lot - 1] = LandTexts::cell(f[3]);
    cells[Dud - 1] = number(f[10]);
    const QStringView date = f[9];
    cells[Date - 1] = texts.own(10, [&](char16_t *out) { return writeListDate(date, out); });
    cells[Category - 1] = LandTexts::cell(f[15]);
    if (positiveNumber(f[19]))
        cells[Comments - 1] = QStringLiteral("1");
    cells[Landnr - 1] = LandTexts::cell(f[4]);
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

void LandRowWriter::addWorkRow(SpreadGridModel::RowBlock &block, QByteArrayView bytes, WorkLineFacts *facts)
{
    LandTexts &t = texts(block);
    const qsizetype n = bytes.size();
    const LandLineFields f(bytes, t.lineRoom(n));
    t.keepLine(n);
    addKeptRow(block, f, facts);
}

void LandRowWriter::addWorkRow(SpreadGridModel::RowBlock &block, const QString &line, WorkLineFacts *facts)
{
    LandTexts &t = texts(block);
    const qsizetype n = line.size();
    char16_t *chars = t.lineRoom(n);
    const auto *from = reinterpret_cast<const char16_t *>(line.constData());
    std::copy(from, from + n, chars);
    t.keepLine(n);
    addKeptRow(block, LandLineFields(QStringView(chars, n)), facts);
}

void LandRowWriter::addKeptRow(SpreadGridModel::RowBlock &block, const LandLineFields &f, WorkLineFacts *facts)
{
    QColor fore, back;
    if (block.cols() >= LandCol::Count) {
        workCells(f, block.addRow(), &fore, &back, facts);
    } else {
        QString cells[LandCol::Count];
        workCells(f, cells, &fore, &back, facts);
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
        bool ok = false;
        const double v = s.dud.toDouble(&ok);
        if (ok)
            m->setValue(Dud, row, QString::number(v, 'g', 15));
        else
            SynaVillu(13, QStringLiteral("Type mismatch"));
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
