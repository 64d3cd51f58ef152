#include "ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace korvall {

static bool isAscii(const QChar *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i].unicode() >= 0x80)
            return false;
    return true;
}

static bool isAscii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

QByteArray toAnsi(const QString &text)
{
    // Most payloads are plain ASCII; ICU is only asked for the rest.
    if (isAscii(text.constData(), text.size()))
        return text.toLatin1();
    static thread_local QStringEncoder encoder("windows-1252");
    encoder.resetState();
    return encoder.encode(text);
}

QString fromAnsi(QByteArrayView bytes)
{
    if (isAscii(bytes.data(), bytes.size()))
        return QString::fromLatin1(bytes.data(), bytes.size());
    static thread_local QStringDecoder decoder("windows-1252");
    decoder.resetState();
    return decoder.decode(bytes);
}

} // namespace korvall
