#pragma once
// The notification list against the fake server: a main window of the program (its
// menus, its workspace and its idle timer), the doors as the program registers them,
// every box answered, the municipality list (686) and the office list (396) answered,
// and 679 lines built from a few named fields.
#include "boxes.h"
#include "linkfixture.h"
#include "dud.h"
#include "mainhooks.h"

#include <QString>
#include <QStringList>
#include <memory>

class Dud;
class frmTilkynning;

namespace notification_test {

// One notification as 679 sends it; the fields the list shows by name.
struct Tilk
{
    QString skrad = "2005-03-05";       // 1
    QString utgafa = "2005-03-01";      // 2
    QString landnr = "340100";          // 3
    QString emnr = "411";               // 4
    QString skjalnr = "411-A-000123/05"; // 5
    QString heiti = "Vesturhlíð 7";     // 6
    QString svfnHeiti = "Lyngvíkurbær"; // 7
    QString notkun = "15";              // 8
    QString teg = "ESK";                // 9
    QString svfn = "9100";              // 10
    QString skyring = "Eignaskipti";    // 11
    QString landeign = "L340100";       // 12
    QString stada = "Ný";               // 14
    QString line() const;
};

// The main window's idle timer as the list drives it, recorded.
class IdleLog : public MainWindowHooks
{
public:
    explicit IdleLog(MainWindowHooks *inner) : m_inner(inner) {}
    void setStatusText(const QString &text) override { m_inner->setStatusText(text); }
    void setIdleTimerActive(bool active) override
    {
        calls << (active ? QStringLiteral("on") : QStringLiteral("off"));
        m_inner->setIdleTimerActive(active);
    }
    QStringList calls;

private:
    MainWindowHooks *m_inner;
};

class NotificationTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 679 answered with these lines (and nothing else for it).
    void tilkynningar(const QList<Tilk> &rows);
    // "&Tilkynningar" of the main window's menu; the list window it opened.
    frmTilkynning *opna();
    // The texts of column c of every row, or of the rows shown.
    QStringList dalkur(int c) const;
    QStringList synilegar(int c) const;
    // A click on the heading of column c; "Sækja aftur".
    void smellaFyrirsogn(int c);
    void saekjaAftur();

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    std::unique_ptr<IdleLog> idle;
};

} // namespace notification_test
