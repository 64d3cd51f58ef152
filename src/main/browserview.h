#pragma once
// The web view of the map browser, behind an interface so that the window can be
// driven without a web engine: the program makes a WebBrowserView, tests a stand-in
// (browserviewfactory.h).
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace korvall::main {

class BrowserView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The widget that shows the page (the window lays it out).
    virtual QWidget *widget() = 0;
    // Starts loading url; the outcome comes as loadFinished.
    virtual void load(const QUrl &url) = 0;
    virtual QString title() const = 0;

signals:
    void loadStarted();
    // ok false: the page could not be had (no answer, a refused address, an HTTP error).
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
};

} // namespace korvall::main
