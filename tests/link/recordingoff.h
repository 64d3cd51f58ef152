#pragma once
// The wire's own tests drive it with request codes that stand in for the program's (a
// 613 that is no building table's row, a 649 sent beside it): what their presses send
// is no action of the program, so the fixture turns off the record the list of
// actions is held to (KORVALL_RECORD_WRITES, docs/write-actions.md) for its cases,
// and gives it back after them to the cases of the link's windows in the same process.
#include <QByteArray>
#include <QtGlobal>

class RecordingOff
{
public:
    RecordingOff() : m_folder(qgetenv(kName)) { qunsetenv(kName); }
    ~RecordingOff()
    {
        if (!m_folder.isEmpty())
            qputenv(kName, m_folder);
    }
    RecordingOff(const RecordingOff &) = delete;
    RecordingOff &operator=(const RecordingOff &) = delete;

private:
    static constexpr char kName[] = "KORVALL_RECORD_WRITES";
    QByteArray m_folder;
};
