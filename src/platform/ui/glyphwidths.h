#pragma once
// The width of a one-line text in a font, summed from the widths of its characters,
// each measured once (those of the first 256 code points kept); any other character
// has the whole text measured. Rounded up, with a pixel to spare: what the grids'
// columns are fitted to, and the test of whether a cell's text fits its width. Pairs
// drawn closer than their glyphs only leave the sum on the safe side.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cmath>

namespace korvall {

class GlyphWidths
{
public:
    explicit GlyphWidths(const QFont &font) : fm_(font), whole_(font) { latin_.fill(-1); }

    int width(QStringView text)
    {
        qreal sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= latin_.size())
                return std::max(int(std::ceil(sum)), whole_.horizontalAdvance(text.toString()));
            qreal &w = latin_[u];
            if (w < 0)
                w = fm_.horizontalAdvance(ch);
            sum += w;
        }
        return int(std::ceil(sum)) + 1;
    }

private:
    QFontMetricsF fm_;
    QFontMetrics whole_;
    std::array<qreal, 256> latin_;
};

} // namespace korvall
