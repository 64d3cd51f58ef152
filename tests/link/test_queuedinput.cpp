// What the user does while a press waits on the server reaches the program only after
// the press, from the window system's queue: a click, a double click, keys typed into a
// field, an access key. None of it is taken then, and the user is told once; what the
// user does after that is taken as ever.
#include "faerslur.h"
#include "frame.h"
#include "inputduringwait.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "statusline.h"
#include "useraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

using korvall::Payload;
using korvall::test::LinkTest;

namespace {

constexpr int kLookup = 622; // a read the press waits on
constexpr int kStore = 616;  // a write after it

const QString kNotTaken = QStringLiteral("Ekki tekið við því sem gert var á meðan beðið var");

// A window with a name field and a button "&Leita" whose press sends a read and a write
// of the name and returns: it runs no events while it waits.
class SearchForm : public QWidget
{
public:
    SearchForm()
    {
        auto *layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        search = new QPushButton(QStringLiteral("&Leita"), this);
        layout->addWidget(name);
        layout->addWidget(search);
        QObject::connect(search, &QPushButton::clicked, this, [this] {
            ++searches;
            SendaBeidni(kLookup, Payload().key(name->text()), 40);
            SendaBeidni(kStore, Payload().key(name->text()), 0);
            SkrifaStodulinu(QStringLiteral("Leit lokið"));
        });
        resize(240, 120);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        name->setFocus();
        name->setText(QStringLiteral("Lyng"));
    }

    QLineEdit *name;
    QPushButton *search;
    int searches = 0;
};

// Input the window system hands the form: to its window first, as the user's comes.
void clickOn(SearchForm &, QWidget *w)
{
    korvall::test::windowClick(w);
}

class QueuedInput : public LinkTest
{
protected:
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        server.clearLog();
        SkrifaStodulinu(QString());
    }

    // Presses "Leita" with the mouse; what input makes is made while the server holds
    // the press's first request, and handed over once the client runs events again:
    // after the press, the window system's queue as the press left it.
    void pressWhileMaking(SearchForm &f, const std::function<void()> &input)
    {
        // The window has shown, and what its opening queued has come in, before the
        // user presses.
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        korvall::test::InputDuringWait during(server, kLookup, [this, input] {
            madeInPress = korvall::useraction::pressRunning();
            input();
        });
        clickOn(f, f.search);
        ASSERT_TRUE(korvall::test::waitForTheQueue()); // what waited comes in
        EXPECT_TRUE(during.made());
        EXPECT_FALSE(madeInPress) << "handed over inside the press, not after it";
    }
    bool madeInPress = false;
};

} // namespace

TEST_F(QueuedInput, WhatTheUserDidDuringTheWaitIsNotTakenAfterIt)
{
    const struct
    {
        const char *name;
        std::function<void(SearchForm &)> input;
    } inputs[] = {
        {"a click on the same button", [](SearchForm &f) { clickOn(f, f.search); }},
        {"a double click on it",
         [](SearchForm &f) { korvall::test::windowDoubleClick(f.search); }},
        {"keys typed into the field",
         [](SearchForm &f) {
             QTest::keyClick(f.windowHandle(), Qt::Key_X);
             QTest::keyClick(f.windowHandle(), Qt::Key_Y);
         }},
        {"the button's access key", [](SearchForm &f) { QTest::keyClick(f.windowHandle(), Qt::Key_L, Qt::AltModifier); }},
        {"Space on the button", [](SearchForm &f) {
             f.search->setFocus();
             QTest::keyClick(f.windowHandle(), Qt::Key_Space);
         }},
    };
    for (const auto &in : inputs) {
        SCOPED_TRACE(in.name);
        SearchForm f;
        pressWhileMaking(f, [&f, &in] { in.input(f); });
        EXPECT_EQ(f.searches, 1);
        EXPECT_EQ(server.requestCodes(), (QList<int>{kLookup, kStore}));
        EXPECT_EQ(f.name->text(), QStringLiteral("Lyng"));
        // Told once, after the press's own word.
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Leit lokið – ") + kNotTaken);

        // What the user does now is taken.
        server.clearLog();
        f.name->setFocus();
        QTest::keyClick(f.windowHandle(), Qt::Key_S);
        EXPECT_EQ(f.name->text(), QStringLiteral("Lyngs"));
        clickOn(f, f.search);
        EXPECT_EQ(f.searches, 2);
        EXPECT_EQ(server.requestCodes(), (QList<int>{kLookup, kStore}));
    }
}

// The user's close of the window made during the wait is no input refused: it waits
// its turn, and the window closes once the press has ended.
TEST_F(QueuedInput, ACloseMadeDuringTheWaitIsTakenAfterThePress)
{
    SearchForm f;
    pressWhileMaking(f, [&f] {
        QCloseEvent close;
        QCoreApplication::sendEvent(f.windowHandle(), &close);
    });
    EXPECT_EQ(server.requestCodes(), (QList<int>{kLookup, kStore}));
    EXPECT_FALSE(f.isVisible());
}
