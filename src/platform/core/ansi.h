#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Texts travel in the Windows-1252 code page on the wire and in the log.
namespace korvall {

QByteArray toAnsi(const QString &text);
QString fromAnsi(QByteArrayView bytes);
// The same into an existing string, reusing its storage (reply lines are read one
// after another into the same string).
void fromAnsi(QByteArrayView bytes, QString &out);
// The same into room for bytes.size() characters (a text arena's, say): each byte
// becomes one character, as fromAnsi decodes it.
void widenAnsi(QByteArrayView bytes, char16_t *out);

} // namespace korvall
