#pragma once
// One typed value: a row of a server code table and the table it came from.
#include <QString>

class clsTegundir
{
public:
    QString Gildi() const { return m_gildi; }
    void setGildi(const QString &gildi) { m_gildi = gildi; }
    QString Tegund() const { return m_tegund; }
    void setTegund(const QString &tegund) { m_tegund = tegund; }

private:
    QString m_gildi;
    QString m_tegund;
};
