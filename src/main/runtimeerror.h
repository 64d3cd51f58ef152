#pragma once
// A run-time error with the number and description the error box shows (SynaVillu):
// thrown where a routine without a trap of its own meets data it cannot use, so that
// the trap of its caller decides what follows.
#include <QString>
#include <stdexcept>

namespace korvall {

class RunTimeError : public std::runtime_error
{
public:
    RunTimeError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }
    int number() const { return m_number; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace korvall
