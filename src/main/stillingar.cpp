#include "stillingar.h"

#include "faerslur.h"
#include "linksetup.h"
#include "mainhooks.h"
#include "usersettings.h"

namespace korvall::main {

namespace {

QString known(const QString &value)
{
    return korvall::iniValueKnown(value.trimmed()) ? value : QString();
}

} // namespace

QString excelTemplatePath()
{
    QString path = known(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")));
    if (path.isEmpty())
        path = known(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")));
    return path;
}

bool saveExcelTemplatePath(const QString &path)
{
    if (known(path).trimmed().isEmpty())
        return false;
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), path);
    return true;
}

void setPulse(int minutes)
{
    if (minutes < 0)
        minutes = 0;
    korvall::saveUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QString::number(minutes));
    gPuls = minutes;
    korvall::setIdleTimerActive(gPuls > 0);
}

} // namespace korvall::main
