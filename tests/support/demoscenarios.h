#pragma once
// The demo register as tools/run-demo.sh loads it: scenarios/demo.scn first, then the
// other scenario files of the source folder in name order, into one server.
#include "fakeserver.h"

#include <QString>

namespace korvall::test {

// Loads them into server after clearing its rules; false with the first error.
// ahead: scenario text of the test's own, whose rules answer before the demo's.
bool loadDemoScenarios(fake::FakeServer &server, QString *error, const QString &ahead = QString());

// The text of a section of README.md ("## title" up to the next "## " heading).
QString readmeSection(const QString &title);

} // namespace korvall::test
