#pragma once
// Properties without origin: one new number from the server and one saved record (541,
// ÍST 120 code 9999) for each property asked for, each in a transaction of its own.
#include <QString>

// Makes `fjoldi` passes. A pass whose number comes back "0" or empty (the number
// request failed) or whose transaction cannot begin sends nothing; a refused record or
// a refused commit is rolled back and reported and ends the passes. True when at least
// one property was made (541 answered 0, or 99: made without its owners, said so, and
// the commit taken).
bool StofnaAnUppruna(const QString &heinum, const QString &landnr, const QString &merking, int fjoldi);
