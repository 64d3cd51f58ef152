#pragma once
// The reply lines of a request read once, for a list: every line's bytes widened from
// Windows-1252 into one text arena, each line's fields found in the same pass. A list
// takes its cells as views of the arena (or strings over it, for a grid that keeps the
// arena alive) instead of a string for each line and another for each field.
//
// Lines are read as LesaLinu reads them (cut to the list's length and at a NUL), and
// fields are numbered as FaSvid numbers them: the first is 1, a field past the line's
// last is empty.
#include "textarena.h"
#include "textutils.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvall {

class ReplyRows
{
public:
    // The separator is an ASCII character (';' or a tab).
    explicit ReplyRows(char16_t separator = u';');

    // Reads every line left of the last request's reply; the number of lines read. A
    // link that fails on the way ends the read as LesaLinu's loop ends.
    int readAll(int maxLength);
    // The same with the first line cut to a length of its own (a reply whose head line
    // is longer than its rows).
    int readAll(int firstMaxLength, int maxLength);
    // The next line of the reply alone, for a list that takes each line while it is
    // fresh: false (and nothing read) at the reply's end, which the caller then leaves
    // alone. Read to the end, the same as readAll.
    bool readNext(int maxLength);
    // One line as it came, cut as readAll cuts it (for readers of other sources, and
    // tests).
    void append(QByteArrayView bytes, int maxLength = 256);

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    // Row r (1 to count()): the whole line, its number of fields, field n as it stands
    // and with its blanks trimmed as FaSvid trims them.
    QStringView line(int r) const;
    int fieldCount(int r) const;
    QStringView field(int r, int n) const { return fields(r).field(n); }
    QStringView trimmed(int r, int n) const { return blankTrimmed(field(r, n)); }
    // Row r's fields at hand, for a reader that takes many fields of each line: the
    // row is looked up once, and a field costs no look-up of its own.
    class Fields
    {
    public:
        int count() const { return int(m_count); }
        // The line's length: where its last field ends.
        qsizetype lineSize() const { return m_count ? qsizetype(m_ends[m_count - 1]) : 0; }
        // Field n (1 to count()) as it stands; empty past the line's last.
        Q_ALWAYS_INLINE QStringView field(int n) const
        {
            if (n < 1 || uint32_t(n) > m_count)
                return {};
            const uint32_t from = n == 1 ? 0 : m_ends[n - 2] + 1;
            return QStringView(m_chars + from, qsizetype(m_ends[n - 1] - from));
        }

    private:
        friend class ReplyRows;
        const char16_t *m_chars = nullptr;
        const uint32_t *m_ends = nullptr;
        uint32_t m_count = 0;
    };
    Fields fields(int r) const
    {
        Fields f;
        if (r >= 1 && r <= count()) {
            const Line &l = m_lines[size_t(r - 1)];
            f.m_chars = l.chars;
            f.m_ends = l.ends;
            f.m_count = l.fields;
        }
        return f;
    }
    // A string over the arena's characters (null for an empty view); valid while the
    // arena lives: a holder of such strings keeps arena().
    static QString text(QStringView v)
    {
        // Built in place: QString::fromRawData is a call into the library a cell.
        return v.isEmpty() ? QString() : QString(QString::DataPointer::fromRawData(v.utf16(), v.size()));
    }
    const std::shared_ptr<TextArena> &arena() const { return m_arena; }

private:
    struct Line
    {
        const char16_t *chars;
        const uint32_t *ends; // each field's end, as an offset in the line
        uint32_t size;
        uint32_t fields;
    };
    // Room for n field ends at the end of the last block, or in a new one: a line's
    // ends are written in place, and lines read before never move.
    uint32_t *endsRoom(qsizetype n);

    char m_separatorByte;
    std::shared_ptr<TextArena> m_arena;
    std::vector<Line> m_lines;
    std::vector<std::unique_ptr<uint32_t[]>> m_endBlocks;
    uint32_t *m_endsAt = nullptr;
    uint32_t *m_endsEnd = nullptr;
};

} // namespace korvall
