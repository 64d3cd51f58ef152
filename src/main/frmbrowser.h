#pragma once
// The map and aerial-photo browser: a web page shown inside the program. Kind 1 shows
// the aerial photo alone; kinds 2 to 5 show the map with "&Færa hnit í byggingu",
// which hands the point the page has picked (it writes it into its title) to the
// opener: kind 3 the coordinates window, kind 5 the new-parcel grid; 2 and 4 only
// close. Only web addresses are opened.
#include "maindoors.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class QPushButton;

namespace Ui {
class frmBrowser;
}

namespace korvall::main {
class BrowserView;
}

class frmBrowser : public QDialog
{
    Q_OBJECT
public:
    using Receiver = std::function<void(const korvall::main::MapPoint &point)>;

    // gerd: the kind of use, fixed for the window's life.
    explicit frmBrowser(int gerd, QWidget *parent = nullptr);
    ~frmBrowser() override;

    int gerd() const { return m_gerd; }
    QUrl StartingAddress() const { return m_startingAddress; }
    // The address to open and the window's title.
    void SetStartAddr(const QUrl &address, const QString &heiti);
    // Who takes the picked point (kinds 3 and 5).
    void setReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

    // Opens StartingAddress and shows the window modally; returns its result. An
    // address that is not a web address is refused with a message, and nothing shows.
    int NavigateAddr();
    // Opens StartingAddress in the view without showing the window; false (after the
    // message) when it is refused.
    bool navigate();

    // The point read from the page's title last.
    const korvall::main::MapPoint &point() const { return m_point; }
    korvall::main::BrowserView *view() const { return m_view; }
    QPushButton *cmdHnit() const;
    QPushButton *cmdTilbaka() const;

    void cmdHnit_Click();
    void cmdTilbaka_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool isMap() const { return m_gerd != 1; }
    void layoutControls();
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onTitleChanged(const QString &title);

    Ui::frmBrowser *ui;
    int m_gerd;
    QUrl m_startingAddress;
    QString m_heiti;
    // The map's first page is still coming: its passing titles are not points.
    bool m_firstLoad = false;
    // A page failed: the button stays off for the window's life.
    bool m_navigationError = false;
    bool m_placed = false;
    korvall::main::MapPoint m_point;
    korvall::main::BrowserView *m_view = nullptr;
    Receiver m_receiver;
};
