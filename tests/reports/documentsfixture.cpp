/*
 * Records each requested URL beside the bytes its file held then.
 */
#include "documentsfixture.h"

namespace skjol {

void Opnari::open(const QUrl &url)
{
    opened << url;
    QFile f(url.toLocalFile());
    // Non-local or unreadable URLs add empty bytes, keeping both lists' indexes paired.
    contents << (url.isLocalFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}

} // namespace skjol
