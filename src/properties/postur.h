#pragma once
// Handing the allocation list to the user's mail program: a mailto: address with the
// recipient, subject and text, opened by the desktop (never through a shell). Tests
// put their own opener in its place.
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace korvall::properties {

// The mailto: address; every part percent-encoded, line breaks sent as CR LF, so that
// nothing typed can add a recipient or a header.
QUrl postslod(const QString &vidtakandi, const QString &efni, const QString &texti);

// Opens the address in the mail program and calls lok once the mail program has it
// (true) or none took it (false, with the cause): the desktop's opener runs apart, so
// that may be after this returns. Dropped when samhengi is gone by then.
using Postopnari = std::function<bool(const QUrl &)>;
using Postlok = std::function<void(bool opnad, const QString &astaeda)>;
void opnaPost(const QUrl &slod, QObject *samhengi, Postlok lok);
// Puts an opener in place of the desktop's (an empty one: the desktop's again);
// returns the one it replaces.
Postopnari setjaPostopnara(Postopnari opnari);

} // namespace korvall::properties
