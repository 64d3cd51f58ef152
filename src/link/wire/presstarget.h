#pragma once
// The control a press of the user's goes to: the application names it just before it
// opens the press's scope, and the test runs' record of what each action writes names
// it (KORVALL_RECORD_WRITES, useraction.cpp).
class QObject;

namespace korvall::useraction {

void notePressTarget(const QObject *receiver);

} // namespace korvall::useraction
