#pragma once
// The hub's parcel, L200102, opened for change on the demo register: it stands in the
// demo user's working data (520), read for change (285: the parcel, its own address and
// a closing line), with its address and location (648, 652, 414).
#include <QString>

namespace korvall::test {

inline QString hubParcelRules()
{
    return QStringLiteral(
        "when 520 \"200102;\"\n"
        "  reply 2001;x;B;2001;\n"
        "when 285 \"200102;1;\"\n"
        "  reply 9100;02;L0140;200102;x;Íbúðarlóð;15;0;0;x;x;x;L;x;m²;640,0;1;9;;;x;05.03.2024;01.02.2020;0.35;"
        "L200102;\n"
        "  reply 5000102;9100-02;x;x;Lyngvíkurvegur;14;;1;;x;;;41;\n"
        "  reply x;\n"
        "when 648 \"200102;1;\"\n"
        "  reply Lyngvíkurvegur 14;5000102;\n"
        "when 652 \"5000102;1;\"\n"
        "  reply x;x;Lyngvíkurvegur;14;;1;;x;x;x;x;;41;x;;\n"
        "when 414 \"5000102;\"\n"
        "  reply 1;355220,4;401330,8;1;;\n");
}

} // namespace korvall::test
