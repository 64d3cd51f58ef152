#pragma once
// A parcel-window test: the fake server answering every request it has no rule for
// with success and no lines, the code table of parcel types and the acting user's name
// scripted, a main window with its workspace shown and active (the window's fields
// take the focus as the user's would), the land and work-list doors registered, and a
// fresh run state for a new parcel (gStofnHamur -1, no case, editable working data).
#include "whenmodal.h"
#include "boxes.h"
#include "frmstofn2.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QMdiArea;

namespace stofn2 {

// The parcel types the server's code table gives: the plot is not the first item.
inline const QStringList kGerdir{QStringLiteral("A;Annað;"), QStringLiteral("J;Jörð;"),
                                 QStringLiteral("L;Lóð;")};

// Acts on a window of type W once it shows modally, as the user at the screen would.
template <typename W>
using WhenShown = korvall::test::WhenModal<W>;

class Stofn2Test : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The list's new-parcel door, as "Ný &landeign" enters it after its question.
    frmStofn2 *openNew();
    // A control of the window by its name (a failed lookup fails the test).
    template <typename T> T *c(const char *name) const
    {
        T *found = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Gives the field the focus and types into it as the user does.
    void typeInto(const char *name, const QString &text);
    // The window's tab showing.
    int tab() const;
    void clickTab(int index);
    // "code<TAB>flag<TAB>payload" of the requests since the last clearLog.
    QStringList requests() const { return server.requestLines(); }
    QStringList requestsOf(int code) const;
    // A new parcel that has its land number (key 123456, shown L123456) and name 0.
    void giveLandNumber();
    // Makes the main window the active one again (after a picker of its own window).
    void activateMain();
    // The rules every window load needs: the parcel types and the user's name.
    void baseRules();

    korvall::test::BoxAnswers boxes;
    frmStofn2 *window = nullptr;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    QList<int> listModes;            // what the window told the list's ListaHamur door
    QStringList removedFromList;     // what it told the list's row door

private:
    korvall::land::LandDoors m_landDoors;
    korvall::worklists::WorklistsDoors m_worklistsDoors;
};

} // namespace stofn2
