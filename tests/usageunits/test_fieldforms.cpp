// The numbers, years and dates of the usage-unit window's lines, as their records
// declare them: each number column of the three grids takes its field's form, and a
// value out of that form in a line, whatever road put it there (the register's line,
// the program, a computation), sends nothing of the line's save and names the column.
#include "linesfixture.h"

#include "cellformat.h"
#include "frmbrein.h"
#include "maskededit.h"
#include "notaeiningalinur.h"
#include "outofform.h"
#include "requestfields.h"
#include "spreadgridmodel.h"
#include "statusline.h"

#include <cstdio>
#include <functional>

using korvall::CellFormat;
using korvall::CellKind;
using korvall::FieldForm;
using korvall::RecordField;
using korvall::SpreadGrid;
using usageunits::UsageUnitsLinesInspection;
namespace uu = korvall::usageunits;

namespace lineforms {

namespace {

class UsageUnitFieldForms : public UsageUnitsLinesInspection
{
protected:
    // The grid of a record's lines, open on its page (the inspection grid in the layout
    // of its method).
    SpreadGrid *grid(const QString &record)
    {
        if (record == QLatin1String("421 (0)"))
            return opnaSidu(0);
        if (record == QLatin1String("421 (1)"))
            return opnaSidu(1);
        return opnaSkodun(record == QLatin1String("590") ? QStringLiteral("B") : QStringLiteral("E"));
    }
    // Marks line 2 changed as the user does, by a cell the record sends as a key, and
    // leaves it for the line above: its save.
    void leaveChangedLine(SpreadGrid *g, const QString &record)
    {
        if (record == QLatin1String("421 (0)")) {
            skrifaOgFara(g, frmBRein::VN_ATHS, 2, QStringLiteral("x"));
        } else if (record == QLatin1String("421 (1)")) {
            g->setText(frmBRein::BM_BSTI, 2, QStringLiteral("7"));
            skrifaOgFara(g, frmBRein::BM_SAMTH, 2, QStringLiteral("1"));
        } else {
            skrifaOgFara(g, record == QLatin1String("590") ? 9 : 11, 2, QStringLiteral("1"));
        }
        takki(Qt::Key_Up);
        settle();
    }
};

const QStringList kRecords{"421 (0)", "421 (1)", "587", "590"};

// The column a declared field is, by the name it gives: "sprVNot 8".
int columnOf(const RecordField &f)
{
    for (const QString &c : f.controls) {
        if (c.startsWith(QLatin1String("spr")))
            return c.section(QLatin1Char(' '), 1).toInt();
    }
    return 0;
}

// The place of a column's value in its line's request, from 0: 421 kind "0" sends
// its columns 1 to 18 after kind, land and part, then the year; kind "1" column 1
// after them, then columns 6 to 25; 587 and 590 column 1 after land and part, then
// columns 6 to 17.
int position(const RecordField &f, int col)
{
    if (f.record == QLatin1String("421 (0)"))
        return col == 0 ? 21 : col + 2;
    if (f.record == QLatin1String("421 (1)"))
        return col - 2;
    return col - 3;
}

QList<const RecordField *> lineFields()
{
    return korvall::test::fieldsOf(kRecords);
}

} // namespace

TEST_F(UsageUnitFieldForms, EveryNumberColumnTakesItsFieldsForm)
{
    int checked = 0;
    for (const RecordField *f : lineFields()) {
        const int col = columnOf(*f);
        if (col == 0 || (f->form.kind() != FieldForm::Kind::Whole && f->form.kind() != FieldForm::Kind::Number))
            continue;
        SCOPED_TRACE((f->record + QLatin1Char(' ') + f->label).toStdString());
        SpreadGrid *g = grid(f->record);
        ASSERT_NE(g, nullptr);
        const CellFormat cell = g->gridModel()->format(col, 1);
        const bool whole = f->form.kind() == FieldForm::Kind::Whole;
        EXPECT_EQ(cell.kind, whole ? CellKind::Integer : CellKind::Number);
        if (!whole) {
            EXPECT_EQ(cell.decimals, f->form.decimals());
        }
        EXPECT_EQ(cell.minimum, f->form.minimum());
        EXPECT_EQ(cell.maximum, f->form.maximum());
        ++checked;
        frmBRein::unloadWindow();
    }
    EXPECT_GE(checked, 27);
}

TEST_F(UsageUnitFieldForms, AValueOutOfItsColumnsFormSendsNothingOfTheLineAndNamesTheColumn)
{
    server.on(421).result(0);
    server.on(587).result(0);
    server.on(590).result(0);
    int tried = 0;
    int refused = 0;
    QStringList reshaped;
    for (const RecordField *f : lineFields()) {
        const int col = columnOf(*f);
        const int code = f->record.left(3).toInt();
        QList<std::pair<QString, std::function<void(SpreadGrid *)>>> roads;
        if (f->label == QLatin1String("Skipti.ein")) {
            // Computed at the save: the product of area, weight and the two factors,
            // past what the column holds.
            roads.append({"a product past its range", [](SpreadGrid *g) {
                              g->setText(frmBRein::VN_FLATARMAL, 2, QStringLiteral("999999.9"));
                              for (int c : {int(frmBRein::VN_VAEGI), int(frmBRein::VN_JARDVEGS)})
                                  g->setText(c, 2, QStringLiteral("9.99"));
                          }});
        } else if (col > 0) {
            for (const QString &v : korvall::test::outOfFormValues(f->form))
                roads.append({v, [col, v](SpreadGrid *g) { g->setText(col, 2, v); }});
        } else {
            // The building year, from the header's field.
            for (const QString &v : korvall::test::outOfFormValues(f->form))
                roads.append({v, [this, v](SpreadGrid *) { b<korvall::MaskedEdit>("txtPByggar")->setText(v); }});
        }
        for (const auto &[name, put] : roads) {
            SCOPED_TRACE((f->record + QLatin1Char(' ') + f->label + QStringLiteral(" \"") + name + QLatin1Char('"'))
                             .toStdString());
            SpreadGrid *g = grid(f->record);
            ASSERT_NE(g, nullptr);
            put(g);
            server.clearLog();
            boxes->clear();
            leaveChangedLine(g, f->record);
            ++tried;
            const QStringList lines = server.requestLines({code});
            if (lines.size() == 1) {
                // What the grid's cell or the header's field made of the value itself (a
                // date with other signs, a mask's four digits) goes in its field's form.
                const QString sentValue =
                    korvall::test::payloadOf(lines.first()).split(QLatin1Char(';')).value(position(*f, col));
                EXPECT_FALSE(f->form.judge(sentValue)) << sentValue.toStdString();
                reshaped << f->label + QStringLiteral(" \"") + name + QStringLiteral("\" → ") + sentValue;
            } else {
                ++refused;
                EXPECT_EQ(lines, QStringList());
                EXPECT_EQ(boxes->texts().size(), 1);
                EXPECT_TRUE(
                    boxes->texts().value(0).startsWith(QStringLiteral("Reitur „") + f->label + QStringLiteral("“")))
                    << boxes->texts().value(0).toStdString();
            }
            frmBRein::unloadWindow();
        }
    }
    EXPECT_GT(tried, 250);
    EXPECT_GT(refused, 200);
    if (!reshaped.isEmpty())
        std::printf("values the grid reads into its own form: %s\n", qPrintable(reshaped.join(QStringLiteral(", "))));
}

} // namespace lineforms
