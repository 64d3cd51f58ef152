/*
 * Cleans a multi-line text in two steps, the second relying on the bare "\n" line ends the first
 * leaves.
 */
#include "designatorexplanation.h"

#include "ansi.h"

namespace korvall::land {

QString cleanedExplanation(const QString &written)
{
    QString text = written;
    // Pairs go first, or the loop below would make two line ends of each.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text)
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    bool first = true;
    for (QChar &c : text) {
        if (c == u';') {
            // "a;b;c" becomes "a b,c".
            c = first ? u' ' : u',';
            first = false;
        } else if (c != u'\n' && c != u'\t' && isControlChar(c.unicode())) {
            c = u' ';
        }
    }
    return text.normalized(QString::NormalizationForm_C);
}

QString explanationUpload(const QString &cleaned)
{
    QString lines = cleaned;
    // A CR LF still present here would become CR CR LF.
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return lines;
}

} // namespace korvall::land
