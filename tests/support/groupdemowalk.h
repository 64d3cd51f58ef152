#pragma once
// The README's subdivision of L300100 and merger of L310300 and L310301 as the demo
// user walks them from the search window, for the roads' own demos and the one-run
// walk of every road. Header only: the test programs that use it link the main window,
// the work lists, the parcel windows and the groups' windows. Run each walk under
// ASSERT_NO_FATAL_FAILURE.
#include "databaseowner.h"
#include "demoroads.h"
#include "parcelformwalk.h"
#include "typing.h"
#include "whenmodal.h"

#include "dud.h"
#include "frmheiti2.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmsamruni.h"
#include "frmstofn2.h"
#include "frmstofnalodir2.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace korvall::test {

// A modal window of the class (the picker's search and list are plain widgets), acted
// on once it shows; a window the act leaves open fails the test and is closed.
class WhenShownNamed
{
public:
    WhenShownNamed(const char *className, std::function<void(QWidget &)> act)
        : m_class(className), m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || !w->inherits(m_class.constData()))
                return;
            m_timer.stop();
            ++m_shown;
            {
                // What the act does straight to the window is the user's in that window.
                const korvall::WindowStep step(w);
                m_act(*w);
            }
            if (w->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                w->close();
            }
        });
        m_timer.start();
    }
    int shown() const { return m_shown; }

private:
    QByteArray m_class;
    std::function<void(QWidget &)> m_act;
    QTimer m_timer;
    int m_shown = 0;
};

inline QWidget *focusedOr(QWidget *fallback)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : fallback;
}

// Types into a cell of the grid as the user does, and takes the edit in with Enter.
inline void typeCell(korvall::SpreadGrid *g, int col, int row, const QString &text)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(col, row);
    for (QChar ch : text)
        QTest::keyClick(focusedOr(g), ch.toLatin1());
    QTest::keyClick(focusedOr(g), Qt::Key_Return);
}

// The name button of a row, and the name dialog answered with a house number; opened
// gets the street and number the dialog opened on.
inline void nameRow(korvall::SpreadGrid *g, int row, const QString &husnumer, QString *opened)
{
    WhenModal<frmHeiti2> dialog([&](frmHeiti2 &d) {
        *opened = d.findChild<QLineEdit *>(QStringLiteral("txtHeita"))->text() + QLatin1Char('|')
            + d.findChild<korvall::MaskedEdit *>(QStringLiteral("txtIHnum"))->unformattedText().trimmed();
        auto *hnum = d.findChild<korvall::MaskedEdit *>(QStringLiteral("txtIHnum"));
        hnum->setFocus();
        hnum->selectAll();
        typeText(hnum, husnumer);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
    });
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(4, row).center());
    EXPECT_EQ(dialog.shown(), 1);
}

// The README's subdivision of L300100: its form, "Stofna landeignir úr þessari", two
// rows named and filled, "&Staðfesta" and "Til baka". The creation window was shown
// once when it returns.
inline void walkSubdivision(Dud &dud)
{
    frmStofn2 *form = nullptr;
    ASSERT_NO_FATAL_FAILURE(opnaLandeignarform(dud, demoRoad("Subdividing a parcel").input(0), form));
    WhenModal<FrmStofnaLodir2> user([&](FrmStofnaLodir2 &w) {
        auto *g = w.findChild<korvall::SpreadGrid *>(QStringLiteral("sprLodir"));
        QString named;
        typeCell(g, 3, 2, QStringLiteral("9100-02"));
        nameRow(g, 2, QStringLiteral("5"), &named);
        typeCell(g, 7, 2, QStringLiteral("600"));
        typeCell(g, 9, 2, QStringLiteral("30101"));
        QApplication::setActiveWindow(&w);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(13, 2);
        QTest::keyClick(focusedOr(g), Qt::Key_Tab);
        QApplication::processEvents();
        nameRow(g, 3, QStringLiteral("7"), &named);
        typeCell(g, 7, 3, QStringLiteral("450"));
        typeCell(g, 9, 3, QStringLiteral("30102"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdStadfesta")), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdStofnaLodir")), Qt::LeftButton);
    ASSERT_EQ(user.shown(), 1);
}

// The merger dialog as the README's merger answers it: the second parcel's row taken
// down, "Bæta við", the first row clicked and "Staðfesta".
inline void confirmMergerDialog(frmSamruni &w)
{
    korvall::SpreadGrid *g = w.sprSamruni();
    g->setFocus();
    g->setActiveCell(2, 1);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::mouseClick(w.findChild<QPushButton *>("cmdBaetaVid"), Qt::LeftButton);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(1, 1).center());
    QTest::mouseClick(w.findChild<QPushButton *>("cmdStadfesta"), Qt::LeftButton);
}

// The README's merger of L310300 and L310301, up to the kept parcel's form brought to
// the front, where the form confirms the merger; beforeFront runs just before that.
// Its result: what went wrong, empty when the road held.
inline QString walkMerger(Dud &dud, const std::function<void()> &beforeFront = {})
{
    frmStofn2 *form = nullptr;
    // The user types over the number the last search left in the search field.
    frmLeit::Birta();
    if (frmLeit::loaded()) {
        frmLeit::loaded()->txtPLandnr()->setFocus();
        frmLeit::loaded()->txtPLandnr()->selectAll();
        QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Delete);
    }
    [&] { ASSERT_NO_FATAL_FAILURE(opnaLandeignarform(dud, demoRoad("Merging two parcels").input(0), form)); }();
    if (!form)
        return QStringLiteral("no form");
    WhenShownNamed search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        typeText(leit.txtPLandnr(), demoRoad("Merging two parcels").input(1));
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    WhenShownNamed picker("frmVLand2", [](QWidget &w) {
        auto &p = static_cast<frmVLand2 &>(w);
        p.sprLand()->setActiveCell(4, 1);
        QTest::mouseClick(p.Command1(), Qt::LeftButton);
    });
    WhenModal<frmSamruni> user([](frmSamruni &w) { confirmMergerDialog(w); });
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("cmdSameina")), Qt::LeftButton);
    QPointer<frmStofn2> kept = frmStofn2::loaded();
    if (user.shown() != 1 || !kept)
        return QStringLiteral("no merger");
    if (beforeFront)
        beforeFront();
    auto *listFrame = qobject_cast<QMdiSubWindow *>(frmVLand::loaded()->parentWidget());
    auto *formFrame = qobject_cast<QMdiSubWindow *>(kept->parentWidget());
    if (!listFrame || !formFrame)
        return QStringLiteral("no frames");
    dud.mdiArea()->setActiveSubWindow(listFrame);
    dud.mdiArea()->setActiveSubWindow(formFrame);
    QCoreApplication::processEvents();
    return QString();
}

} // namespace korvall::test
