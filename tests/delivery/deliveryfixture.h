#pragma once
// The delivery window against the fake server: parcel 320100 ("L320100") in user
// 2001's working database with two properties, a kept comment, the category tree and
// the parcel's category BYG. The program's doors are registered, a stand-in main
// window carries the user panels, and every box is answered. The window is opened as
// its openers open it (UndirbuaAfhendingu) and driven, while it is shown modally, by
// object name.
#include "boxes.h"
#include "linkfixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <functional>
#include <memory>

class frmAfhenda;
class QPushButton;

namespace afh {

inline const QString kLandnr = QStringLiteral("320100");
inline const QString kBirt = QStringLiteral("L320100");
inline const QString kHeiti = QStringLiteral("Hólmavegur 5");
inline const QString kSveit = QStringLiteral("Lyngvíkurbær");
inline const QString kAth = QStringLiteral("Lokið; úttekt; gerð");
// The kept comment as the window sends it: separators replaced.
inline const QString kAthSent = QStringLiteral("Lokið  úttekt, gerð");

// The group log (720) of 320100 with two other members, 320101 and 320102;
// confirmed: each member confirmed already ("0") or not ("1").
QStringList hopskra(bool confirmed);

// The parcel's rules on a fake server: its working data for user 2001, its kept
// comment, its state and category, the category tree, no open notifications.
void serveParcel(korvall::fake::FakeServer &server);

// A modal window named objectName, acted on once it shows (the checklist, whose way
// back is its own).
class WhenShown
{
public:
    WhenShown(const QString &objectName, std::function<void(QWidget &)> act)
        : m_name(objectName), m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w->objectName() != m_name)
                return;
            m_timer.stop();
            ++m_shown;
            m_act(*w);
        });
        m_timer.start();
    }
    int shown() const { return m_shown; }

private:
    QString m_name;
    std::function<void(QWidget &)> m_act;
    QTimer m_timer;
    int m_shown = 0;
};

class DeliveryWindow : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The parcel's rules (after any rule a test puts first, as the first match answers).
    void serveParcel();
    // Opens the window in the mode and runs act on it while it shows; act leaves it
    // open or closes it. False when the window never showed.
    bool open(int mode, const std::function<void(frmAfhenda &)> &act);
    // Clicks Command1(index) of the window.
    static void click(frmAfhenda &w, int index);
    // Closes a window that a test leaves open, without the window's own way back.
    static void leave(frmAfhenda &w);
    // "code<TAB>flag<TAB>payload" of the requests with these codes, since the last clear.
    QStringList sent(std::initializer_list<int> codes) const;
    // The whole log since the last clear.
    QStringList log() const { return server.requestLines(); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
};

} // namespace afh
