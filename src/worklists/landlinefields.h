#pragma once
// The ";"-separated fields of a land-parcel reply line (work lists 193, 273, 279 and
// register searches 645, 646), split once and read as views into the line. A long
// list is mostly this scan, so it goes eight characters at a time where the
// processor allows; a reply line's bytes are split as they are widened.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace korvall {

class LandLineFields
{
public:
    static constexpr int kMaxFields = 24;

    // The line must outlive the fields.
    explicit LandLineFields(QStringView line);
    // A reply line's bytes (Windows-1252) widened to out (room for bytes.size()
    // characters), each byte to the character widenAnsi gives it, and split in the
    // same pass: the fields are views into out, which must outlive them.
    LandLineFields(QByteArrayView bytes, char16_t *out);

    // Field n (from 1) as sent; empty past the last field.
    Q_ALWAYS_INLINE QStringView raw(int n) const
    {
        return (n >= 1 && n <= m_count) ? m_raw[size_t(n - 1)] : QStringView();
    }
    // The same without blanks at its ends. Inline for the common field, which has a
    // printable ASCII character at each end and so nothing to take off.
    Q_ALWAYS_INLINE QStringView operator[](int n) const
    {
        const QStringView v = raw(n);
        if (v.isEmpty() || (plainAscii(v.front().unicode()) && plainAscii(v.back().unicode())))
            return v;
        return trimmed(v);
    }
    QString str(int n) const { return (*this)[n].toString(); }
    // Without spaces at its ends only, as the system's field reader takes a field.
    QString blankTrimmed(int n) const;

    // A field without blanks at its ends, cheaply for the common field that has none.
    static QStringView trimmed(QStringView v);

private:
    static Q_ALWAYS_INLINE bool plainAscii(char16_t c) { return unsigned(c - u'!') <= unsigned(u'~' - u'!'); }

    std::array<QStringView, kMaxFields> m_raw{};
    int m_count = 0;
};

// A field as a whole number: plain digits, else whatever the number parser takes
// (a fraction is cut to its whole part). False for no number.
bool wholeNumber(QStringView s, int *value);

// Whether the field is a number greater than 0.
bool positiveNumber(QStringView s);

} // namespace korvall
