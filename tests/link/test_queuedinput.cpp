// What the user does while a press waits on the server reaches the program only after
// the press, from the window system's queue: a click, a double click, keys typed into a
// field, an access key. None of it is taken then, and the user is told once; what the
// user does after that is taken as ever.
#include "boxes.h"
#include "boxloop.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frame.h"
#include "inputduringwait.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "profile.h"
#include "qz.h"
#include "recordingoff.h"
#include "statusline.h"
#include "timeduser.h"
#include "useraction.h"
#include "userpace.h"
#include "xkeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

using korvall::Payload;
using korvall::test::LinkTest;
using korvall::test::TimedUser;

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
        QObject::connect(search, &QPushButton::clicked, this, &SearchForm::searchPressed);
        resize(240, 120);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        name->setFocus();
        name->setText(QStringLiteral("Lyng"));
    }

    void searchPressed()
    {
        ++searches;
        SendaBeidni(kLookup, Payload().key(name->text()), 40);
        SendaBeidni(kStore, Payload().key(name->text()), 0);
        SkrifaStodulinu(QStringLiteral("Leit lokið"));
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

// The link's box when the server never answers a press's read (the program ends after
// it) lets nothing the user made during the wait run: "Leita" pressed again with Alt+L, a
// letter and a click on "Leita" are taken in before the box shows, refused, and told
// with the box; nothing more is sent.
TEST_F(QueuedInput, TheLinksBoxAtATimeOutLetsNothingMadeDuringTheWaitRun)
{
    korvall::writeProfileString(configDir() + "/Tvinnir.ini", "Socket Tvinnir", "ReadTimeout", "300");
    lokaQz(gTengi, gSvarstada);
    openLink();
    server.on(kLookup).hang();
    {
        SearchForm f;
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        korvall::test::BoxAnswers boxes;
        // The user reads the box: events run while it stands.
        korvall::test::BoxesInTheirOwnLoop boxLoop;
        bool ended = false;
        TimedUser user(server, {{0,
                                 [&f, &ended](quint64) {
                                     // "Leita" pressed: the press as the application runs it.
                                     korvall::PressInput press;
                                     press.startsAction = true;
                                     press.window = &f;
                                     try {
                                         const korvall::UserInputScope scope(press);
                                         f.searchPressed();
                                     } catch (const korvall::ProgramEnded &) {
                                         ended = true;
                                     }
                                 }},
                                {120, korvall::test::accessKey(f.name, Qt::Key_L)},
                                {60, korvall::test::typed(f.name, 'x')},
                                {60, korvall::test::clickOn(f.search)}});
        user.hold({kLookup}, 300);
        ASSERT_TRUE(user.run());
        EXPECT_EQ(user.madeDuringWait(), (std::vector<bool>{false, true, true, true}));
        EXPECT_TRUE(ended);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(f.searches, 1);
        EXPECT_EQ(server.requestCodes(), QList<int>{kLookup});
        EXPECT_EQ(f.name->text(), QStringLiteral("Lyng"));
        EXPECT_TRUE(korvall::statusLineText().contains(kNotTaken)) << korvall::statusLineText().toStdString();
    }
}

namespace {

constexpr int kCodeText = 171; // read as the code is typed
constexpr int kSave = 576;     // the form's write

// A form whose code field reads its text from the server on each change, as a usage
// code does, a text field after it, and "&Staðfesta" saving both.
class CodeForm : public QWidget
{
public:
    CodeForm()
    {
        auto *layout = new QVBoxLayout(this);
        code = new QLineEdit(this);
        text = new QLineEdit(this);
        save = new QPushButton(QStringLiteral("&Staðfesta"), this);
        layout->addWidget(code);
        layout->addWidget(text);
        layout->addWidget(save);
        QObject::connect(code, &QLineEdit::textChanged, this, [](const QString &t) {
            SendaBeidni(kCodeText, Payload().key(t), 0);
        });
        QObject::connect(save, &QPushButton::clicked, this, [this] {
            SendaBeidni(kSave, Payload().key(code->text()).text(text->text()), 0);
        });
        resize(240, 140);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        code->setFocus();
    }
    QLineEdit *code;
    QLineEdit *text;
    QPushButton *save;
};

// A list whose row read as it is chosen outlasts the gaps of the user's keys and
// clicks; a double click opens the row.
class RowList : public QWidget
{
public:
    RowList()
    {
        auto *layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        for (int i = 0; i < 6; ++i)
            list->addItem(QStringLiteral("L20010%1").arg(i));
        layout->addWidget(list);
        QObject::connect(list, &QListWidget::currentRowChanged, this, [](int row) {
            SendaBeidni(kLookup, Payload().key(QString::number(row)), 0);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            ++opened;
            SendaBeidni(kStore, Payload().key(item->text()), 0);
        });
        resize(240, 200);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        list->setFocus();
    }
    QPoint rowInWindow(int row) const
    {
        const QRect r = list->visualItemRect(list->item(row));
        return list->viewport()->mapTo(const_cast<RowList *>(this), r.center());
    }
    QListWidget *list;
    int opened = 0;
};

QStringList payloadsOf(korvall::fake::FakeServer &server, int code)
{
    QStringList out;
    for (const auto &r : server.script().requests())
        if (r.code == code)
            out << r.payload;
    return out;
}

} // namespace

// Keys typed on at a user's pace into a field whose every change reads from the server
// land in order, however long each read takes; Tab and the keys after it go on into
// the next field; the save sends what was typed.
TEST_F(QueuedInput, KeysTypedOnIntoAFieldThatReadsLandInOrder)
{
    for (const int hold : {0, 50, 250}) {
        SCOPED_TRACE(hold);
        CodeForm f;
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        {
            korvall::test::ServerTakesTime slow(server, {kCodeText}, hold);
            std::vector<korvall::test::UserAtPace::Step> steps = korvall::test::typedAtPace(f.code, "310", 80);
            steps.push_back({80, [&f] { korvall::test::windowKey(f.code, Qt::Key_Tab); }});
            for (auto &s : korvall::test::typedAtPace(f.code, "ab", 80))
                steps.push_back(std::move(s));
            korvall::test::UserAtPace user(std::move(steps));
            ASSERT_TRUE(user.finish());
        }
        EXPECT_EQ(f.code->text(), QStringLiteral("310"));
        EXPECT_EQ(f.text->text(), QStringLiteral("ab"));
        EXPECT_EQ(payloadsOf(server, kCodeText), (QStringList{QStringLiteral("3;"), QStringLiteral("31;"),
                                                             QStringLiteral("310;")}));
        EXPECT_FALSE(korvall::statusLineText().contains(kNotTaken)) << korvall::statusLineText().toStdString();
        korvall::test::windowClick(f.save);
        EXPECT_EQ(payloadsOf(server, kSave), QStringList{QStringLiteral("310;ab;")});
    }
}

// A double click on a row whose read (as the first click chose it) outlasts the gap
// between the clicks opens the row once; Down, Down moves two rows. A double click on
// a button whose click waits is still one click (WhatTheUserDidDuringTheWait… above).
TEST_F(QueuedInput, AGestureWhoseFirstHalfWaitsIsOne)
{
    RowList w;
    ASSERT_TRUE(korvall::test::waitForTheQueue());
    w.list->setCurrentRow(0);
    ASSERT_TRUE(korvall::test::waitForTheQueue());
    server.clearLog();
    QWindow *window = w.windowHandle();
    const QPoint at = w.rowInWindow(2);
    {
            korvall::test::ServerTakesTime slow(server, {kLookup}, 250);
        korvall::test::UserAtPace user(korvall::test::doubleClickAtPace(window, at));
        ASSERT_TRUE(user.finish());
    }
    EXPECT_EQ(w.opened, 1);
    EXPECT_EQ(w.list->currentRow(), 2);
    EXPECT_EQ(server.requestCodes(), (QList<int>{kLookup, kStore}));
    EXPECT_EQ(payloadsOf(server, kStore), QStringList{QStringLiteral("L200102;")});

    server.clearLog();
    {
        korvall::test::ServerTakesTime slow(server, {kLookup}, 250);
        korvall::test::UserAtPace user({{0, [&w] { korvall::test::windowKey(w.list, Qt::Key_Down); }},
                                        {60, [&w] { korvall::test::windowKey(w.list, Qt::Key_Down); }}});
        ASSERT_TRUE(user.finish());
    }
    EXPECT_EQ(w.list->currentRow(), 4);
    EXPECT_EQ(payloadsOf(server, kLookup), (QStringList{QStringLiteral("3;"), QStringLiteral("4;")}));
}

// A request that no press of the user's sent (a timer's poll, a window's activation)
// refuses nothing the user does meanwhile: a click made during its wait is taken.
TEST_F(QueuedInput, WhatNoPressSentRefusesNothing)
{
    for (const bool activation : {false, true}) {
        SCOPED_TRACE(activation ? "an activation's switch" : "a timer's poll");
        SearchForm f;
        QWidget other;
        other.resize(80, 60);
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        // The form's activation switches the database, as the register view's does.
        QObject::connect(qApp, &QApplication::focusChanged, &f, [&f](QWidget *old, QWidget *now) {
            if (now && now->window() == &f && (!old || old->window() != &f)) {
                const korvall::WindowStep step(&f);
                SendaBeidni(kLookup, Payload().fixed(QStringLiteral("0")), 0);
            }
        });
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        Qt::CursorShape pointerThen = Qt::ArrowCursor;
        {
            korvall::test::ServerTakesTime slow(server, {kLookup}, 250);
            korvall::test::UserAtPace user({
                {0, [activation, &f] {
                     if (activation) {
                         f.activateWindow();
                         QApplication::setActiveWindow(&f);
                     } else {
                         // The poll: a step of the form's own timer.
                         const korvall::WindowStep step(&f);
                         SendaBeidni(kLookup, Payload().key(QStringLiteral("509")), 0);
                     }
                 }},
                {50, [&f, &pointerThen] {
                     // Handed over after the wait: the frozen window showed it was busy.
                     pointerThen = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                                  : Qt::ArrowCursor;
                     clickOn(f, f.search);
                 }},
            });
            ASSERT_TRUE(user.finish());
        }
        EXPECT_EQ(f.searches, 1);
        EXPECT_EQ(pointerThen, Qt::WaitCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The search the click ran, whichever side of it the form's own activation switched
        // (the click activates the form as it goes down).
        QStringList searched;
        for (const QString &line : server.requestLines({kLookup, kStore}))
            if (line.endsWith(QStringLiteral("Lyng;")))
                searched << line;
        EXPECT_EQ(searched, (QStringList{QStringLiteral("622\t40\tLyng;"), QStringLiteral("616\t0\tLyng;")}));
        EXPECT_FALSE(korvall::statusLineText().contains(kNotTaken)) << korvall::statusLineText().toStdString();
    }
}

namespace {

// A form whose press lets events run after its read and goes on, as the delivery does
// between its steps.
class StepForm : public QWidget
{
public:
    StepForm()
    {
        auto *layout = new QVBoxLayout(this);
        note = new QLineEdit(this);
        deliver = new QPushButton(QStringLiteral("&Afhenda"), this);
        layout->addWidget(note);
        layout->addWidget(deliver);
        QObject::connect(deliver, &QPushButton::clicked, this, [this] {
            SendaBeidni(kLookup, Payload().key(note->text()), 0);
            QApplication::processEvents();
            SendaBeidni(kStore, Payload().key(note->text()), 0);
            SkrifaStodulinu(QStringLiteral("Lokið"));
        });
        resize(240, 120);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        note->setFocus();
        note->setText(QStringLiteral("Lokið"));
    }
    QLineEdit *note;
    QPushButton *deliver;
};

} // namespace

// An input method's text (a letter a dead key composed) that comes while a press runs
// its own events is the user's, made during the press: refused and told, as a key is;
// it does not land in the field the press reads.
TEST_F(QueuedInput, AnInputMethodsTextWhileAPressRunsEventsIsRefused)
{
    StepForm f;
    ASSERT_TRUE(korvall::test::waitForTheQueue());
    server.clearLog();
    bool inPress = false;
    {
        korvall::test::InputDuringWait during(server, kLookup, [&f, &inPress] {
            inPress = korvall::useraction::pressRunning();
            QInputMethodEvent letter;
            letter.setCommitString(QStringLiteral("á"));
            QCoreApplication::sendEvent(f.note, &letter);
        });
        korvall::test::windowClick(f.deliver);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        EXPECT_TRUE(during.made());
    }
    EXPECT_TRUE(inPress) << "handed over as the press ran its events";
    EXPECT_EQ(f.note->text(), QStringLiteral("Lokið"));
    EXPECT_EQ(server.requestLines({kStore}), QStringList{QStringLiteral("616\t0\tLokið;")});
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Lokið – ") + kNotTaken);
}

// On a real X display (QT_QPA_PLATFORM=xcb, as under xvfb-run; skipped elsewhere), the
// Icelandic keyboard typed into the code field while each of its reads is held, then
// Tab and a text: a capital with its Shift key, every letter a dead acute composes first,
// in the middle and last of a word, ð and @ with AltGr land in order where the keys
// before them left the keyboard, nothing is told as not taken, and the save sends what
// was typed. The composed letters come as the window system's events are read in, ahead
// of the keys still queued, and a busy X server stamps keys typed apart alike: they keep
// the place their keys were read in.
TEST_F(QueuedInput, ComposedLettersKeepTheirPlaceOnTheDisplay)
{
    const std::unique_ptr<korvall::test::XKeys> keys = korvall::test::XKeys::open(QStringLiteral("is"));
    if (!keys)
        GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    QString text;
    std::vector<korvall::test::XKeys::Stroke> strokes{{"3"}, {"2"}, {"0"}, {"Tab"}};
    const char *const vowels[] = {"a", "e", "i", "o", "u", "y"};
    const QString composed = QStringLiteral("áéíóúý");
    for (int v = 0; v < 6; ++v) {
        // "Ábáðá ": the letter first (a capital), in the middle and last.
        const QChar small = composed[v];
        text += QString(small.toUpper()) + u'b' + small + QStringLiteral("ð") + small + u' ';
        strokes.insert(strokes.end(), {{"dead_acute"}, {"Shift_L", vowels[v]}, {"b"}, {"dead_acute"}, {vowels[v]},
                                       {"eth"}, {"dead_acute"}, {vowels[v]}, {"space"}});
    }
    text += u'@';
    strokes.push_back({"ISO_Level3_Shift", "q"});
    for (const int hold : {0, 250, 2000}) {
        SCOPED_TRACE(hold);
        CodeForm f;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(keys->reach(&f));
        f.code->setFocus();
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        server.clearLog();
        SkrifaStodulinu(QString());
        {
            korvall::test::ServerTakesTime slow(server, {kCodeText}, hold);
            keys->typeAtPace(strokes, 60);
            ASSERT_TRUE(QTest::qWaitFor([&keys] { return keys->done(); }, 30000));
            QTest::qWait(200); // the last keys come in from the display
            ASSERT_TRUE(korvall::test::waitForTheQueue());
        }
        EXPECT_EQ(f.code->text(), QStringLiteral("320"));
        EXPECT_EQ(f.text->text(), text);
        EXPECT_FALSE(korvall::statusLineText().contains(kNotTaken)) << korvall::statusLineText().toStdString();
        korvall::test::windowClick(f.save);
        EXPECT_EQ(payloadsOf(server, kSave), QStringList{QStringLiteral("320;") + text + u';'});
    }
}
