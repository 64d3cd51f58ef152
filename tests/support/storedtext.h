#pragma once
// A text file as an editor leaves it on disk: in its encoding, behind its byte-order
// mark, with its own line ends, for the fixtures of the settings files.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace korvall::test {

enum class Form { Ansi, Utf8, Utf8Mark, Utf16Mark };

// text ("\n" between its lines) as stored in form, each line ended by lineEnd.
inline QByteArray stored(Form form, const QString &text, const char *lineEnd)
{
    QString t = text;
    t.replace(QLatin1String("\n"), QLatin1String(lineEnd));
    switch (form) {
    case Form::Ansi: return QStringEncoder("windows-1252").encode(t);
    case Form::Utf8: return t.toUtf8();
    case Form::Utf8Mark: return "\xEF\xBB\xBF" + t.toUtf8();
    case Form::Utf16Mark: return "\xFF\xFE" + QStringEncoder(QStringEncoder::Utf16LE).encode(t);
    }
    return {};
}

} // namespace korvall::test
