#pragma once
// Handing the allocation list to the user's mail program: a mailto: address with the
// recipient, subject and text, opened by the desktop (never through a shell). Tests
// put their own opener in its place.
#include <QString>
#include <QUrl>
#include <functional>

namespace korvall::properties {

// The mailto: address; every part percent-encoded, line breaks sent as CR LF, so that
// nothing typed can add a recipient or a header.
QUrl postslod(const QString &vidtakandi, const QString &efni, const QString &texti);

// Opens the address in the mail program; false when none took it.
using Postopnari = std::function<bool(const QUrl &)>;
bool opnaPost(const QUrl &slod);
// Puts an opener in place of the desktop's (an empty one: the desktop's again);
// returns the one it replaces.
Postopnari setjaPostopnara(Postopnari opnari);

} // namespace korvall::properties
