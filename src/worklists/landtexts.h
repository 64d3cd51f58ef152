#pragma once
// The texts of a land-parcel list loaded in one step, written one after another into
// an arena: every cell is a string over its place (QString::fromRawData), so a long
// list costs no allocation and no reference count per cell. The values a list repeats
// from row to row (municipality and its name, usage, unit, date, codes) are kept once
// per column and shared by their cells; a column keeps a bound of distinct values,
// and a value past the bound is kept once per cell.
//
// Lifetime: the grid keeps the texts of the rows it was given with them
// (RowBlock::keepTextsAlive) for as long as it holds those rows, and hands their
// texts out as strings of their own; nothing else holds a string over the arena.
#include "listcolumns.h"
#include "textarena.h"
#include "valuecache.h"

#include <QString>
#include <QStringView>

namespace korvall {

class LandTexts
{
public:
    using Text = TextArena::Text;

    // A field kept as a cell of its own row (a land number, a name): no two rows share it.
    QString own(QStringView field) { return TextArena::string(m_arena.keep(field)); }
    // The same, written in place by write(out), which writes at most maxLength
    // characters and returns how many it wrote.
    template <typename Write> QString own(qsizetype maxLength, Write write)
    {
        return TextArena::string(m_arena.keep(write(m_arena.room(maxLength))));
    }
    // A column's value for a field: the field itself.
    QString value(int column, QStringView field);
    // A column's value made from a field by write(field, out), which writes at most
    // maxLength characters to out and returns how many it wrote. An empty value is a
    // null string.
    template <typename Write> QString value(int column, QStringView field, qsizetype maxLength, Write write)
    {
        auto make = [&](QStringView v) { return m_arena.keep(write(v, m_arena.room(maxLength))); };
        const std::optional<Text> kept = cacheOf(column).get(field, make);
        return TextArena::string(kept ? *kept : make(field));
    }
    // The municipality-settlement key of two fields ("1000-01").
    QString key(QStringView muni, QStringView settlement);

private:
    ValueCache &cacheOf(int column) { return column == LandCol::Date ? m_dates : m_columns[column]; }

    TextArena m_arena;
    ValueCache m_columns[LandCol::Count + 1];
    ValueCache m_dates{16384}; // the dates of a long list span a few thousand days
    ValueCache m_keys;
};

} // namespace korvall
