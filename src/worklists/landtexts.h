#pragma once
// The texts of a land-parcel list loaded in one step, written one after another into
// an arena: each reply line is widened into it once, and a cell that shows a field as
// the line sends it is a string over the field's place in the line
// (QString::fromRawData), so a long list costs no allocation, no copy and no
// reference count per cell. The few cells made from their fields (the name, the date,
// a number with a decimal comma) are written after the line; the keys, which a list
// repeats from row to row, are made once per distinct pair of fields and shared by
// their cells.
//
// Lifetime: the grid keeps the texts of the rows it was given with them
// (RowBlock::keepTextsAlive) for as long as it holds those rows, and hands their
// texts out as strings of their own; nothing else holds a string over the arena.
#include "textarena.h"
#include "valuecache.h"

#include <QString>
#include <QStringView>

namespace korvall {

class LandTexts
{
public:
    using Text = TextArena::Text;

    // Room for a line of n characters, to be written in place; keepLine(n) then keeps
    // it for as long as the texts live (no other room or keep in between).
    char16_t *lineRoom(qsizetype n) { return m_arena.room(n); }
    void keepLine(qsizetype n) { m_arena.keep(n); }

    // A cell over a text the arena holds (a field of a line, say): null when empty,
    // as a cell never written is. Inline, as it is made for nearly every cell.
    static QString cell(QStringView v)
    {
        if (v.isEmpty())
            return QString();
        return QString(QString::DataPointer::fromRawData(v.utf16(), v.size()));
    }

    // A text written in place by write(out), which writes at most maxLength characters
    // and returns how many it wrote; a cell of its own row.
    template <typename Write> QString own(qsizetype maxLength, Write write)
    {
        return cell(m_arena.keep(write(m_arena.room(maxLength))).view());
    }
    // The municipality-settlement key of two fields ("1000-01").
    QString key(QStringView muni, QStringView settlement);

private:
    TextArena m_arena;
    ValueCache m_keys;
};

} // namespace korvall
