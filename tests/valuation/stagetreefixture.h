#pragma once
// The stage tree's tests: a main window with its workspace, the valuation doors as
// the program sets them, and the tree unloaded after each case. Header only.
#include "boxes.h"
#include "faerslur.h"
#include "frmmhleiningarlf.h"
#include "linkfixture.h"
#include "mainworkspace.h"
#include "mathead.h"
#include "pickertarget.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>

#include <memory>

namespace korvall::test {

class StageTreeTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 2001;
        boxes = std::make_unique<BoxAnswers>();
        mdi = korvall::test::showMainWorkspace(main);
        saved = korvall::valuation::doors();
        korvall::valuation::registerDoors();
    }
    void TearDown() override
    {
        FrmMhlEiningarLF::unloadWindow();
        korvall::valuation::doors() = saved;
        korvall::setMdiArea(nullptr);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gVidtakandi = PickerTarget();
        gValidKodi = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    korvall::valuation::ValuationDoors saved;
};

} // namespace korvall::test
