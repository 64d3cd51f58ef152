#pragma once
// The register keeper's document search: the address of a document's search page,
// which the division declarations and the registered-documents list both open.
#include <QString>
#include <QUrl>

namespace korvall {

// A text made fit for the query of the document web service: "/" and the Icelandic
// letters by the service's table (the letters as their UTF-8 bytes, "/" as "%2f"),
// ASCII letters, digits and "-._~" as they are, every other character (blanks and the
// query's own "%", "&", "#", "+", "=", "?" among them) as its UTF-8 bytes in "%XX", so
// a document number can never add or change the query's keys.
QString VarpaRequest(const QString &texti);

// A document's search page: the service's base (its setting may name the search page
// itself) and "/skjalavefur/leita.aspx?searchItem=3&searchValue=" with the encoded
// document number. Empty unless the setting is an http or https address with a host.
QUrl skjalaleitarslod(const QString &stilling, const QString &skjalnr);

} // namespace korvall
