#pragma once
// The settings window ("Stillingar") opened over the main window's stand-in, with the
// common dialog fresh and its file choices scripted.
#include "dialogstandins.h"
#include "mainfixture.h"

#include "cmdialog1.h"
#include "frmstillingar.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvall::test {

class SettingsWindowFixture : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // The shared dialog keeps what earlier callers left; start from a clean one.
        korvall::main::commonDialog() = korvall::main::CMDialog1();
    }
    void TearDown() override
    {
        window.reset();
        MainTest::TearDown();
    }

    void open()
    {
        window = std::make_unique<frmStillingar>(dud.get());
        window->show();
    }
    template <typename T = QWidget>
    T *in(const char *name) const
    {
        T *w = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<frmStillingar> window;
};

} // namespace korvall::test
