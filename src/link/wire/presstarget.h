#pragma once
// The control a press of the user's goes to, for the test runs' record of what each
// action writes (KORVALL_RECORD_WRITES, useraction.cpp): the application names it just
// before it opens the press's scope. Nothing is kept unless the record is asked for.
class QObject;

namespace korvall::useraction {

void notePressTarget(const QObject *receiver);

} // namespace korvall::useraction
