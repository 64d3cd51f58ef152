#pragma once
// Catches the addresses the program asks the desktop to open, so nothing is launched.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace korvall::test {

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        for (const char *s : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char *s : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    static constexpr const char *kSchemes[] = {"http", "https", "file", "ftp"};
};

} // namespace korvall::test
