#pragma once
// The register book's report (211) and the registered-documents window (891, 895)
// against the fake server: an open link, the acting user 5, every box answered, the
// program's doors registered, the preview's PDFs and the decoded documents in folders
// of the test's own, and the addresses the desktop is asked to open caught instead.
// Header only.
#include "../link/test_report_helpers.h"
#include "boxes.h"
#include "doors.h"
#include "faerslur.h"
#include "frmskjalalisti.h"
#include "frmskyrslur.h"
#include "linkfixture.h"
#include "reportfiles.h"
#include "sharedstate.h"
#include "skjalalisti.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace skjol {

// The addresses the desktop is asked to open, with what a file held when it was asked.
class Opnari : public QObject
{
    Q_OBJECT
public:
    Opnari()
    {
        for (const char *s : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~Opnari() override
    {
        for (const char *s : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> opened;
    QList<QByteArray> contents; // a file's bytes at the moment it was opened

public slots:
    void open(const QUrl &url);
};

class Documents : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 5;
        korvall::test::setShared(gGagnagrunnur, 1);
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        korvall::registerAllDoors();
        ASSERT_TRUE(pdfs.isValid());
        ASSERT_TRUE(downloads.isValid());
        previousDocuments = korvall::setDocumentsFolder(pdfs.path());
        previousDownloads = korvall::reports::setNidurhalsmappa(downloads.path());
    }
    void TearDown() override
    {
        if (frmskjalalisti *w = frmskjalalisti::loaded())
            w->reject();
        frmskyrslur::instance()->hide();
        korvall::reports::setSlembigjafi({});
        korvall::reports::setNidurhalsmappa(previousDownloads);
        korvall::setDocumentsFolder(previousDocuments);
        gZuzeraduraui = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LinkTest::TearDown();
    }
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const { return server.requestLines(QList<int>(codes)); }
    // A file in the downloads folder.
    QString download(const QString &name) const { return QDir(downloads.path()).filePath(name); }
    // tvinnir.ini [KORVALL] key=value.
    void writeSetting(const QString &key, const QString &value)
    {
        QFile ini(QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        ini.write(QStringLiteral("\n[KORVALL]\n%1=%2\n").arg(key, value).toUtf8());
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    QTemporaryDir pdfs;
    QTemporaryDir downloads;

private:
    QString previousDocuments, previousDownloads;
};

} // namespace skjol
