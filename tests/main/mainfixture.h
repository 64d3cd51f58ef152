/*
 * Gives a test a main window on top of the LinkTest set-up, with the box answers in place before
 * the window is made. Tests reach the window through dud and its child widgets by object name.
 */
#pragma once
// A main window against the fake server, with every message box answered.
#include "boxes.h"
#include "dud.h"
#include "faerslur.h"
#include "linkfixture.h"

#include "frame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <memory>

namespace korvall::test {

class MainTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        boxes = std::make_unique<BoxAnswers>();
        dud = std::make_unique<Dud>();
    }
    void TearDown() override
    {
        // Taken down in reverse order, so the box answers outlive the window.
        dud.reset();
        boxes.reset();
        LinkTest::TearDown();
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        // A missing widget fails the test without stopping it, so callers must cope with null, as
        // labelText does.
        T *w = dud->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString labelText(const char *name) const
    {
        auto *l = control<QLabel>(name);
        return l ? l->text() : QString();
    }

    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace korvall::test
