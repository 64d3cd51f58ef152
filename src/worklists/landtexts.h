#pragma once
// The texts of a land-parcel list loaded in one step, written one after another into
// an arena: each row's line and the texts made of it side by side in a room of their
// own, every cell a string over its place (QString::fromRawData): a field shown as
// sent is its part of the line, so a long list costs no allocation, no copy and no
// reference count per cell, and a row's texts lie together for the painting and the
// sorts that read them.
//
// Lifetime: the grid keeps the texts of the rows it was given with them
// (RowBlock::keepTextsAlive) for as long as it holds those rows, and hands their
// texts out as strings of their own; nothing else holds a string over the arena.
#include "textarena.h"

#include <QString>
#include <QStringView>

namespace korvall {

class LandTexts
{
public:
    // A cell that holds nothing yet (a blank cell of a new row) set to a string over a
    // text the arena holds, null when empty, as a cell never written is. The string is
    // made in the cell's place: one made, moved in and dropped costs a call to the
    // library for each cell of a long list.
    static void setCell(QString &to, QStringView v)
    {
        Q_ASSERT(to.isNull() && !to.data_ptr().d_ptr());
        if (!v.isEmpty())
            new (&to.data_ptr()) QString::DataPointer(nullptr, const_cast<char16_t *>(v.utf16()), v.size());
    }

    // One row's texts, written one after another into room for at most maxLength
    // characters; kept when the row is done. Nothing else is written to the texts
    // meanwhile.
    class Row
    {
    public:
        Row(LandTexts &texts, qsizetype maxLength)
            : m_texts(texts), m_start(texts.m_arena.room(maxLength)), m_at(m_start), m_end(m_start + maxLength)
        {
        }
        ~Row()
        {
            Q_ASSERT(m_at <= m_end);
            m_texts.m_arena.keep(m_at - m_start);
        }
        Row(const Row &) = delete;
        Row &operator=(const Row &) = delete;

        // Room for n characters of the row kept as they are written there (the line the
        // row is read from): a cell may then show a part of them as it is.
        char16_t *take(qsizetype n)
        {
            char16_t *at = m_at;
            m_at += n;
            return at;
        }
        // A text written in place by write(out), which returns how many characters it
        // wrote, into a cell that holds nothing yet.
        template <typename Write> void write(QString &to, Write write)
        {
            char16_t *from = m_at;
            m_at += write(m_at);
            setCell(to, QStringView(from, m_at));
        }

    private:
        LandTexts &m_texts;
        char16_t *m_start;
        char16_t *m_at;
        const char16_t *m_end;
    };

private:
    TextArena m_arena;
};

} // namespace korvall
