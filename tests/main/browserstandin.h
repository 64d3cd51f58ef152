#pragma once
// A stand-in for the map browser's web view: it loads nothing, and the test plays
// the page (its load, failure and titles). Installed for as long as it lives.
#include "browserviewfactory.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace korvall::test {

class StandInBrowserView : public main::BrowserView
{
    Q_OBJECT
public:
    explicit StandInBrowserView(QWidget *parent) : BrowserView(parent), m_widget(new QWidget(parent)) {}

    QWidget *widget() override { return m_widget; }
    void load(const QUrl &url) override
    {
        loaded << url;
        emit loadStarted();
    }
    QString title() const override { return m_title; }

    // The page reaches its end (ok) or fails.
    void finish(bool ok)
    {
        emit loadFinished(ok);
    }
    // The page sets its title.
    void setTitle(const QString &title)
    {
        m_title = title;
        emit titleChanged(title);
    }

    QList<QUrl> loaded;

private:
    QWidget *m_widget;
    QString m_title;
};

// Makes every new browser window use a stand-in view; the last one made is at hand.
class StandInBrowserViews
{
public:
    StandInBrowserViews()
    {
        m_previous = main::setBrowserViewFactory([this](QWidget *parent) {
            auto *view = new StandInBrowserView(parent);
            m_last = view;
            return view;
        });
    }
    ~StandInBrowserViews() { main::setBrowserViewFactory(m_previous); }
    StandInBrowserViews(const StandInBrowserViews &) = delete;
    StandInBrowserViews &operator=(const StandInBrowserViews &) = delete;

    StandInBrowserView *last() const { return m_last.data(); }

private:
    main::BrowserViewFactory m_previous;
    QPointer<StandInBrowserView> m_last;
};

} // namespace korvall::test
