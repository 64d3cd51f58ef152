/*
 * Reads and saves the Excel template path and the idle pulse through the user settings. The path
 * has an INI fallback, while a change of pulse also reaches the running timer.
 */
#include "stillingar.h"

#include "faerslur.h"
#include "linksetup.h"
#include "mainhooks.h"
#include "usersettings.h"

namespace korvall::main {

namespace {

QString known(const QString &value)
{
    // Trimming serves the test only; a known value is returned with its spaces.
    return korvall::iniValueKnown(value.trimmed()) ? value : QString();
}

const korvall::RecordField &kPuls = korvall::declareField(QStringLiteral("puls/puls"), QStringLiteral("Senda púls á"),
                                                          korvall::FieldForm::whole(0, 32767),
                                                          {QStringLiteral("fppuls")});

} // namespace

const korvall::RecordField &pulsField() { return kPuls; }

QString excelTemplatePath()
{
    QString path = known(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")));
    if (path.isEmpty())
        path = known(LesaIni(QStringLiteral("dovazu.ini"), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")));
    return path;
}

bool saveExcelTemplatePath(const QString &path, QString *failure)
{
    if (failure)
        failure->clear();
    // Counts as success with the failure text cleared, and the path stored earlier stays in place.
    if (known(path).trimmed().isEmpty())
        return true;
    return korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), path, failure);
}

bool setPulse(int minutes, QString *failure)
{
    if (minutes < 0)
        minutes = 0;
    const bool kept = korvall::saveUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QString::number(minutes),
                                               failure);
    // Set whether or not the save succeeded. A call with -5 has become 0 by now, so "0" is saved
    // and the timer stops.
    gPuls = minutes;
    korvall::setIdleTimerActive(gPuls > 0);
    return kept;
}

} // namespace korvall::main
