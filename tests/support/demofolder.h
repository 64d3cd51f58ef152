#pragma once
// The demo's own folder as tools/run-demo.sh prepares it, in a temporary folder of the
// test: the invented registration template named in dovazu.ini ("ExcelTemp"), the
// garage's filled-in workbook beside it, and the folder the client writes its files to
// (KORVALL_FILES). The setting and the variable go back as they were at the end.
// A test program including this links demotemplate and demoworkbook.
#include "demotemplate.h"
#include "demoworkbook.h"
#include "linksetup.h"
#include "paths.h"
#include "profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvall::test {

class DemoFolder
{
public:
    DemoFolder()
        : m_files(qgetenv("KORVALL_FILES")),
          m_dovazu(korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("dovazu.ini"))),
          m_template(korvall::profileString(m_dovazu, QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")))
    {
        QString error;
        EXPECT_TRUE(korvall::demo::writeRegistrationTemplate(templatePath(), &error)) << error.toStdString();
        EXPECT_TRUE(korvall::demo::writeRegistrationWorkbook(workbookPath(), &error)) << error.toStdString();
        EXPECT_TRUE(korvall::writeProfileString(m_dovazu, QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"),
                                                templatePath()));
        qputenv("KORVALL_FILES", files().toUtf8());
    }
    ~DemoFolder()
    {
        korvall::writeProfileString(m_dovazu, QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), m_template);
        if (m_files.isNull())
            qunsetenv("KORVALL_FILES");
        else
            qputenv("KORVALL_FILES", m_files);
    }
    DemoFolder(const DemoFolder &) = delete;
    DemoFolder &operator=(const DemoFolder &) = delete;

    QString templatePath() const { return m_dir.filePath(QStringLiteral("skraningartafla.xlsx")); }
    QString workbookPath() const { return m_dir.filePath(QStringLiteral("bilskur-skraning.xlsx")); }
    // Where the client writes its files.
    QString files() const { return m_dir.filePath(QStringLiteral("files")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_files;
    QString m_dovazu, m_template;
};

} // namespace korvall::test
