// A key goes where the user is, as the window system hands it over: an access key to
// a control of the window the user is in (the workspace's sub-window that holds the
// focus) before the main menu, which keeps the letters no such control claims; one
// letter on two controls moves the focus between them the same way every time and
// presses nothing; Enter presses the focused push button, and a dialog's default
// button only from a field.
#include "faerslur.h"
#include "frame.h"
#include "inputduringwait.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "statusline.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <memory>
#include <string>

using korvall::Payload;
using korvall::test::LinkTest;

namespace {

// Each button sends a request of its own when it is pressed: the server's log says
// which were pressed, and in what order.
QPushButton *button(QWidget *parent, const QString &caption, int code)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    parent->layout()->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, b, [code] { SendaBeidni(code, Payload().key(QStringLiteral("1")), 0); });
    return b;
}

// A sub-window of the workspace with a field and the given buttons, a tab control with
// the pages "&Matshluti" and "&Hæðir", a label "&Tegund" of a field, and a group box
// "&Vinnsla" of two options, the second chosen.
struct SubWindow
{
    QWidget *content = nullptr;
    QLineEdit *field = nullptr;
    QTabWidget *tabs = nullptr;
    QMdiSubWindow *frame = nullptr;
};

// The main window with the program's menus on its bar and a workspace.
class Workspace : public QMainWindow
{
public:
    Workspace()
    {
        mdi = new QMdiArea(this);
        setCentralWidget(mdi);
        for (const char *caption : {"&Skrár", "&Annað", "&Gluggar", "&Tilkynningar", "&Hjálp"}) {
            QMenu *menu = menuBar()->addMenu(QString::fromUtf8(caption));
            menu->addAction(QStringLiteral("Um ..."));
        }
        resize(900, 700);
    }

    SubWindow add(const QList<QPair<QString, int>> &buttons)
    {
        SubWindow s;
        s.content = new QWidget;
        new QVBoxLayout(s.content);
        s.field = new QLineEdit(s.content);
        s.content->layout()->addWidget(s.field);
        s.tabs = new QTabWidget(s.content);
        s.tabs->addTab(new QLineEdit, QStringLiteral("&Matshluti"));
        s.tabs->addTab(new QLineEdit, QStringLiteral("&Hæðir"));
        s.content->layout()->addWidget(s.tabs);
        auto *label = new QLabel(QStringLiteral("&Tegund"), s.content);
        auto *kind = new QLineEdit(s.content);
        kind->setObjectName(QStringLiteral("tegund"));
        label->setBuddy(kind);
        s.content->layout()->addWidget(label);
        s.content->layout()->addWidget(kind);
        auto *box = new QGroupBox(QStringLiteral("&Vinnsla"), s.content);
        box->setLayout(new QVBoxLayout);
        for (const char *option : {"fyrri", "seinni"}) {
            auto *o = new QRadioButton(QString::fromLatin1(option), box);
            o->setObjectName(QString::fromLatin1(option));
            o->setChecked(option == std::string("seinni"));
            box->layout()->addWidget(o);
        }
        s.content->layout()->addWidget(box);
        for (const auto &[caption, code] : buttons)
            button(s.content, caption, code);
        s.frame = mdi->addSubWindow(s.content);
        s.frame->resize(400, 600);
        s.frame->show();
        return s;
    }

    // The menu of the bar that shows, by its caption; empty when none.
    QString openMenu() const
    {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return popup ? popup->title() : QString();
    }

    QMdiArea *mdi;
};

class AccessKeys : public LinkTest
{
protected:
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
        main = std::make_unique<Workspace>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        main.reset();
        LinkTest::TearDown();
    }

    // The user in the sub-window's field.
    void into(const SubWindow &s)
    {
        main->mdi->setActiveSubWindow(s.frame);
        s.field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
    }
    // A key as the window system hands it to the main window.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main->windowHandle(), k, modifiers);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
    }
    void alt(Qt::Key k) { key(k, Qt::AltModifier); }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    std::unique_ptr<Workspace> main;
};

} // namespace

// A letter of a control of the sub-window the user is in and of a menu on the bar:
// the control takes it, every time: a button is pressed, a tab turned, a label's field
// or a group box's chosen option takes the focus. A letter no control there claims
// opens the menu.
TEST_F(AccessKeys, TheWindowTheUserIsInTakesItsLetterBeforeTheMenu)
{
    const SubWindow s = main->add({{QStringLiteral("&Sækja"), 601}, {QStringLiteral("&Aðgerðir"), 602}});
    const struct
    {
        const char *name;
        Qt::Key key;
        QList<int> sent;
        int tab;           // the tab control's page after the key
        const char *focus; // where the focus is after it
        const char *menu;  // the menu that opens
    } cases[] = {
        {"Alt+S: \"&Sækja\", not \"&Skrár\"", Qt::Key_S, {601}, 0, "&Sækja", ""},
        {"Alt+A: \"&Aðgerðir\", not \"&Annað\"", Qt::Key_A, {602}, 0, "&Aðgerðir", ""},
        {"Alt+H: the tab \"&Hæðir\", not \"&Hjálp\"", Qt::Key_H, {}, 1, nullptr, ""},
        {"Alt+T: the label \"&Tegund\", not \"&Tilkynningar\"", Qt::Key_T, {}, 0, "tegund", ""},
        {"Alt+V: the group box \"&Vinnsla\"", Qt::Key_V, {}, 0, "seinni", ""},
        {"Alt+G: no control has it, the menu \"&Gluggar\" opens", Qt::Key_G, {}, 0, nullptr, "&Gluggar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Twice: the same each time.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            s.tabs->setCurrentIndex(0);
            ASSERT_NO_FATAL_FAILURE(into(s));
            ASSERT_NO_FATAL_FAILURE(alt(c.key));
            EXPECT_EQ(server.requestCodes(), c.sent);
            EXPECT_EQ(s.tabs->currentIndex(), c.tab);
            if (c.focus) {
                EXPECT_EQ(focused(), QString::fromUtf8(c.focus));
            }
            EXPECT_EQ(main->openMenu(), QString::fromUtf8(c.menu));
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
    }

}

// The main menu is still the mouse's: a click on a menu's title opens it, the user's
// sub-window's letters notwithstanding.
TEST_F(AccessKeys, TheMainMenuIsStillTheMouses)
{
    const SubWindow s = main->add({{QStringLiteral("&Sækja"), 601}});
    ASSERT_NO_FATAL_FAILURE(into(s));
    QAction *files = main->menuBar()->actions().constFirst();
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                      main->menuBar()->mapTo(main.get(), main->menuBar()->actionGeometry(files).center()));
    EXPECT_EQ(main->openMenu(), QStringLiteral("&Skrár"));
    EXPECT_EQ(server.requestCodes(), QList<int>());
}

// One letter on two buttons of the window: the focus goes to the next of them after
// the focus, round and round, the same way whatever the window before had done with
// its own such letter; nothing is pressed. Another sub-window's button with the letter
// is not the user's.
TEST_F(AccessKeys, OneLetterOnTwoControlsMovesTheFocusTheSameWayEveryTime)
{
    const SubWindow other = main->add({{QStringLiteral("&Breyta heiti"), 611}, {QStringLiteral("&Bæta við"), 612}});
    const SubWindow s = main->add({{QStringLiteral("&Breyta"), 601}, {QStringLiteral("Til &baka"), 602}});
    for (int before = 0; before < 3; ++before) {
        SCOPED_TRACE(QStringLiteral("after %1 presses of Alt+B in another window").arg(before).toStdString());
        ASSERT_NO_FATAL_FAILURE(into(other));
        for (int i = 0; i < before; ++i)
            ASSERT_NO_FATAL_FAILURE(alt(Qt::Key_B));
        ASSERT_NO_FATAL_FAILURE(into(s));
        QStringList walked;
        for (int i = 0; i < 3; ++i) {
            ASSERT_NO_FATAL_FAILURE(alt(Qt::Key_B));
            walked << focused();
        }
        EXPECT_EQ(walked, (QStringList{"&Breyta", "Til &baka", "&Breyta"}));
        EXPECT_EQ(server.requestCodes(), QList<int>());
        EXPECT_EQ(main->openMenu(), QString());
    }
}

// Enter on a focused push button presses it, in a dialog and in a sub-window alike; a
// dialog's default button takes Enter only from a field.
TEST_F(AccessKeys, EnterPressesTheFocusedButtonAndTheDefaultOnlyFromAField)
{
    QDialog d;
    d.setLayout(new QVBoxLayout);
    auto *field = new QLineEdit(&d);
    field->setObjectName(QStringLiteral("field"));
    d.layout()->addWidget(field);
    button(&d, QStringLiteral("&Breyta"), 601)->setDefault(true);
    button(&d, QStringLiteral("Til &baka"), 602)->setAutoDefault(false);
    const SubWindow s = main->add({{QStringLiteral("&Sækja"), 611}});
    const struct
    {
        const char *name;
        QWidget *window;
        QList<Qt::Key> keys; // from the field, before Enter
        QString focus;
        QList<int> sent;
    } cases[] = {
        {"the dialog's field: the default", &d, {}, "field", {601}},
        {"Tab: the default, focused", &d, {Qt::Key_Tab}, "&Breyta", {601}},
        {"Tab, Tab: the button that is not the default", &d, {Qt::Key_Tab, Qt::Key_Tab}, "Til &baka", {602}},
        {"the sub-window's button, by Tab", s.content, {}, "&Sækja", {611}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWindow *handle = nullptr;
        if (c.window == &d) {
            d.show();
            QApplication::setActiveWindow(&d);
            field->setFocus(Qt::MouseFocusReason);
            handle = d.windowHandle();
        } else {
            QApplication::setActiveWindow(main.get());
            ASSERT_NO_FATAL_FAILURE(into(s));
            handle = main->windowHandle();
        }
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        for (const Qt::Key k : c.keys)
            QTest::keyClick(handle, k);
        // In the sub-window, Tab until the button has the focus.
        for (int i = 0; c.window == s.content && i < 10 && focused() != c.focus; ++i)
            QTest::keyClick(handle, Qt::Key_Tab);
        ASSERT_EQ(focused(), c.focus);
        QTest::keyClick(handle, Qt::Key_Return);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        EXPECT_EQ(server.requestCodes(), c.sent);
        d.hide();
    }
}
