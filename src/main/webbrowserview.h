#pragma once
// The browser view on the platform's web engine. The page may go on to other web
// pages by itself; it never leaves http and https.
#include "browserview.h"

class QWebEngineView;

namespace korvall::main {

class WebBrowserView : public BrowserView
{
    Q_OBJECT
public:
    explicit WebBrowserView(QWidget *parent);
    ~WebBrowserView() override;

    QWidget *widget() override;
    void load(const QUrl &url) override;
    QString title() const override;

private:
    QWebEngineView *m_view;
};

} // namespace korvall::main
