/*
 * Shows web pages with Qt WebEngine behind the BrowserView interface. Calls such as load() go
 * straight to the engine's view, and the engine's loading and title signals come back as those of
 * BrowserView. A page class of its own checks each navigation of the main frame.
 */
#include "webbrowserview.h"

#include "aerialphoto.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace korvall::main {

namespace {

// A page that follows links only to web addresses.
class WebOnlyPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Only the main frame is held to web addresses; frames inside a page may load other kinds,
        // such as data: content.
        return !isMainFrame || isWebAddress(url);
    }
};

} // namespace

WebBrowserView::WebBrowserView(QWidget *parent) : BrowserView(parent), m_view(new QWebEngineView(parent))
{
    // The default profile keeps nothing on disk.
    m_view->setPage(new WebOnlyPage(QWebEngineProfile::defaultProfile(), m_view));
    // Connected after setPage(), since page() must already return the new page.
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            emit loadStarted();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        // A stopped load counts as finished, not as failed.
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            emit loadFinished(true);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            emit loadFinished(false);
            break;
        }
    });
    connect(m_view, &QWebEngineView::titleChanged, this, &BrowserView::titleChanged);
}

WebBrowserView::~WebBrowserView() = default;

QWidget *WebBrowserView::widget()
{
    // The view belongs to the parent widget given at construction.
    return m_view;
}

void WebBrowserView::load(const QUrl &url)
{
    m_view->load(url);
}

QString WebBrowserView::title() const
{
    return m_view->title();
}

} // namespace korvall::main
