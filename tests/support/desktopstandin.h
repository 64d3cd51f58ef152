#pragma once
// The desktop's opener stood in for a hand-off test: a script named as the desktop's
// opener in a folder of its own, the only one on PATH (beside /bin and /usr/bin) while
// the stand-in lives, with the program's own opener in place. The script notes what it
// was handed, waits until the test lets it go, notes that it has run to its end and
// exits as the case says: 0 (handed on) or 3 (the desktop found no program for it).
//
// Beside it, StatusTexts records every text the status line shows while it lives, each
// with whether the stand-in had ended by then, so that a test reads the whole press,
// not only its end.
#include "desktopopener.h"
#include "mainhooks.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace korvall::test {

class DesktopStandIn
{
public:
    explicit DesktopStandIn(bool opens)
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        script.open(QIODevice::WriteOnly);
        script.write(QByteArray("#!/bin/sh\n"
                                "here=\"$(dirname \"$0\")\"\n"
                                "printf '%s\\n' \"$1\" >> \"$here/handed\"\n"
                                "until [ -e \"$here/go\" ]; do sleep 0.02; done\n"
                                "touch \"$here/ended\"\n"
                                "exit ")
                     + (opens ? "0" : "3") + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", m_dir.path().toLocal8Bit() + ":/bin:/usr/bin");
        korvall::installDesktopOpener();
    }
    ~DesktopStandIn() { qputenv("PATH", m_path); }
    DesktopStandIn(const DesktopStandIn &) = delete;
    DesktopStandIn &operator=(const DesktopStandIn &) = delete;

    // Lets the script end.
    void go() const
    {
        QFile f(m_dir.filePath(QStringLiteral("go")));
        f.open(QIODevice::WriteOnly);
    }
    // Whether the script has run to its end.
    bool ended() const { return QFile::exists(m_dir.filePath(QStringLiteral("ended"))); }
    // What the script was handed, one hand-off a line.
    QStringList handed() const
    {
        QFile f(m_dir.filePath(QStringLiteral("handed")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits until the script has been handed something.
    bool waitForHandOff(int ms = 10000) const
    {
        return QTest::qWaitFor([this] { return !handed().isEmpty(); }, ms);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// The status line's texts in order, each marked "(after)" once the stand-in has ended.
class StatusTexts : public MainWindowHooks
{
public:
    explicit StatusTexts(const DesktopStandIn &opener) : m_opener(opener), m_inner(korvall::mainWindowHooks())
    {
        korvall::setMainWindowHooks(this);
    }
    ~StatusTexts() override { korvall::setMainWindowHooks(m_inner); }
    StatusTexts(const StatusTexts &) = delete;
    StatusTexts &operator=(const StatusTexts &) = delete;

    void setStatusText(const QString &text) override
    {
        texts << (m_opener.ended() ? text + QStringLiteral(" (after)") : text);
        if (m_inner)
            m_inner->setStatusText(text);
    }
    void setIdleTimerActive(bool active) override
    {
        if (m_inner)
            m_inner->setIdleTimerActive(active);
    }

    QStringList texts;

private:
    const DesktopStandIn &m_opener;
    MainWindowHooks *m_inner;
};

} // namespace korvall::test
