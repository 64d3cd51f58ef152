#pragma once
// A text file as an editor leaves it on disk: in its encoding, behind its byte-order
// mark, with its own line ends, for the fixtures of the settings files.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <gtest/gtest.h>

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

// The file at path holding bytes, and nothing else.
inline void writeStored(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What the file at path holds, byte for byte; "(engin skrá)" when there is none.
inline QByteArray storedBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(engin skrá)");
}

} // namespace korvall::test
