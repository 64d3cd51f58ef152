#pragma once
// Texts kept one after another in blocks the arena owns, each handed out as a QString
// over its own characters (QString::fromRawData): keeping a text costs no allocation
// of its own, and a string and its copies share the characters without a reference
// count to keep.
//
// Lifetime: the blocks live exactly as long as the arena; nothing is given back
// before it goes. A string the arena handed out, and every copy of it, must not be
// used after the arena is gone, so an arena whose strings may be held anywhere (in
// cells, globals, other windows) must live until the program ends. A change to such
// a string first makes it a text of its own, as Qt does for raw data; the arena's
// text never changes. Not for use from more than one thread.
//
// Blocks of the usual size that an arena gives back are kept, up to a bound, for the
// next arena: a list read again takes memory that is already the program's instead
// of fresh pages from the system.
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace korvall {

class TextArena
{
public:
    // A text kept in the arena: its characters, followed by a '\0'.
    struct Text
    {
        const char16_t *ptr = nullptr;
        qsizetype size = 0;
        QStringView view() const { return QStringView(ptr, size); }
        bool isEmpty() const { return size == 0; }
    };

    explicit TextArena(qsizetype blockChars = kBlockChars);
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;
    ~TextArena();

    // Room for up to n characters at the arena's end, to be written in place;
    // keep(len) then keeps the first len of them (len <= n). Another room or keep
    // call in between gives the room up.
    Q_ALWAYS_INLINE char16_t *room(qsizetype n)
    {
        // The usual room, a few characters at the end of the block in use, without a
        // call; a new block is taken apart.
        if (n >= 0 && m_end - m_next > n) {
            m_roomSize = n;
            return m_next;
        }
        return roomInNewBlock(n);
    }
    Text keep(qsizetype len);
    // A copy of text kept in the arena; an empty text keeps nothing.
    Text keep(QStringView text);

    // A string over a kept text, sharing its characters; null for an empty text.
    static QString string(const Text &t)
    {
        // Built in place: QString::fromRawData is a call into the library a text.
        return t.size <= 0 ? QString() : QString(QString::DataPointer::fromRawData(t.ptr, t.size));
    }

    // Characters kept so far, their ends included, and the blocks that hold them.
    qsizetype charsKept() const { return m_kept; }
    qsizetype blockCount() const { return qsizetype(m_blocks.size()); }

    // The usual block size, in characters: what an arena asks for by default.
    static constexpr qsizetype kBlockChars = 16384;

private:
    char16_t *roomInNewBlock(qsizetype n);

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::vector<bool> m_pooled; // whether block i is of the usual size
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
    qsizetype m_roomSize = -1; // the last room asked for; -1 when none is open
    qsizetype m_blockChars;
    qsizetype m_kept = 0;
};

} // namespace korvall
