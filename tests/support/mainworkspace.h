#pragma once
// A main window of the test's own, its workspace registered as the program's
// (korvall::setMdiArea), shown and active: the window a test's MDI windows open in.
#include "windowhelpers.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QSize>

#include <memory>

namespace korvall::test {

// Makes main anew and returns its workspace.
inline QMdiArea *showMainWorkspace(std::unique_ptr<QMainWindow> &main, QSize size = QSize(1000, 700))
{
    main = std::make_unique<QMainWindow>();
    auto *mdi = new QMdiArea(main.get());
    main->setCentralWidget(mdi);
    main->resize(size);
    korvall::setMdiArea(mdi);
    main->show();
    QApplication::setActiveWindow(main.get());
    return mdi;
}

} // namespace korvall::test
