#pragma once
// The base-record window against the fake server: an open link, a workspace in a
// shown main window, a stand-in for the hub (its window with the grid sprVMhl, and
// its door BirtaMatshluta counting the reloads), the parcel of the hub in the shared
// globals, every message box answered, and builders of the reply line of 160.
#include "textprinters.h"
#include "whenmodal.h"
#include "boxes.h"
#include "boxloop.h"
#include "linkfixture.h"
#include "typing.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class frmSMhl;
class QMdiArea;
namespace korvall {
class SpreadGrid;
}

namespace baserecord {

inline const QString kLandnr = QStringLiteral("100200");

// One reply line of 160 by its fields.
struct Reply160
{
    QString landnr = kLandnr;
    QString mhl = QStringLiteral("01");
    QString breytt = QStringLiteral("2024-03-05 14:07:00");
    QString heinum = QStringLiteral("4455");
    QString fjoldi = QStringLiteral("2");
    QString rymi = QStringLiteral("2");
    QString uppruni = QStringLiteral("AM");
    QString tegund = QStringLiteral("M");
    QString gerd = QStringLiteral("4");
    QString notkun = QStringLiteral("310");
    QString texti = QStringLiteral("Íbúðarhús");
    QString skradili = QStringLiteral("17");
    QString skjal = QStringLiteral("55");
    QString skrad = QStringLiteral("05/03/2024");
    QString heiti = QStringLiteral("Sandvellir 1");
    QString svid16 = QStringLiteral("x");
    QString adferd = QStringLiteral("1");
    QString svid18 = QStringLiteral("a18");
    QString svid19 = QStringLiteral("a19");

    QString line() const;
};

// One part row of the hub.
struct HubRow
{
    QString mhl;
    QString landnr = kLandnr;
};

using korvall::test::WhenModal;

class BaseRecord : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The hub's parts, row 1 the active one.
    void hub(const QList<HubRow> &rows, int activeRow = 1);
    korvall::SpreadGrid *hubGrid() const { return m_hubGrid; }
    // Serves 160 for the part with the reply.
    void serve(const Reply160 &reply);
    // Opens the part as the hub's "S&tofn" does; the window, or null.
    frmSMhl *open(const QString &mhl = QStringLiteral("01"));
    // A control of the window by its name (a failed test when it is missing).
    template <typename T>
    T *c(const char *name) const
    {
        QWidget *top = shownWindow();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    frmSMhl *window() const;
    QWidget *shownWindow() const;
    // "code<TAB>flag<TAB>payload" of the requests with these codes, in order.
    QStringList sent(std::initializer_list<int> codes) const;
    // Moves the focus out of a field as a click elsewhere does.
    void leave(QWidget *field, QWidget *to = nullptr);
    void focus(QWidget *field);
    void activate();

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    // Each box answered in a loop of its own, as a shown box runs one.
    std::unique_ptr<korvall::test::BoxesInTheirOwnLoop> boxLoop;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    // Each reload of the hub: land number, mode, not offered, and gFjoldiMhl then.
    QStringList hubReloads;

private:
    std::unique_ptr<QWidget> m_hub;
    korvall::SpreadGrid *m_hubGrid = nullptr;
};

} // namespace baserecord
