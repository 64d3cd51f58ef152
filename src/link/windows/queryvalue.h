#pragma once
// A text put into an address's query as one value (a land number, a document number):
// the characters that would end the value, start another key, cut the address or be
// read as a blank are percent-encoded, so the text cannot add or change query keys.
#include <QString>

namespace korvall {

// "%", "&", "#", "+", "=" and "?" as "%25", "%26", "%23", "%2B", "%3D" and "%3F";
// every other character as it is (the address encodes the rest as it needs).
QString encodeQueryValue(const QString &value);

} // namespace korvall
