#pragma once
// The search windows against the fake server: an open link, a stand-in main window
// (workspace, municipality combo cmbSveit, the "Síur" action) registered as the
// programs's, every message box answered, and helpers that type and act on modal
// windows as a user would.
#include "textprinters.h"
#include "typing.h"
#include "boxes.h"
#include "faerslur.h"
#include "linkfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace korvall {
class SpreadGrid;
}

namespace korvall::test {

void pressEnter(QWidget *w);

// Acts on the first modal window of class T once it shows, as the user at the screen
// would; later ones of the same class too, in order, with the next act queued.
class WhenModalShows
{
public:
    using Act = std::function<void(QWidget &)>;
    explicit WhenModalShows(const char *className, Act act);
    ~WhenModalShows();
    int shown() const { return m_shown; }

private:
    QByteArray m_class;
    Act m_act;
    QTimer m_timer;
    int m_shown = 0;
    QWidget *m_last = nullptr;
};

class SearchTest : public LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of a grid as "col1|col2|..." for the given columns.
    static QStringList rows(const korvall::SpreadGrid *grid, std::initializer_list<int> cols);
    // The requests sent since the last clear, without the rights checks (114).
    QStringList requests() const;

    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    QComboBox *cmbSveit = nullptr;
    QAction *mnuSiur = nullptr;
};

} // namespace korvall::test
