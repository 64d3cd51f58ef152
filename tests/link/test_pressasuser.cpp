// A press is what the user did, however Qt hands it over: a button pressed by its key
// leaves the field as a click does; what the user did while a press waited on the
// server, handed over after it, is not taken; the user's close of a window while a
// press runs waits until the press has ended.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "recordingoff.h"
#include "statusline.h"
#include "useraction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

using korvall::Payload;
using korvall::test::LinkTest;

namespace {

constexpr int kFieldStored = 613;   // a write: the field stored as it is left
constexpr int kButtonWrite = 616; // a write: the button's own
constexpr int kReadAfter = 622;    // a read

const QString kInputNotTaken = QStringLiteral("Ekki tekið við því sem gert var á meðan beðið var");

// A dialog with a field that stores what was typed as it loses the focus (or holds it,
// with a box, when it holds "x"), and a button "&Reikna" whose press sends a write and
// lets events run before its read, as a window does while it shows its progress.
class TypedForm : public QDialog
{
public:
    TypedForm()
    {
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        other = new QLineEdit(this);
        compute = new QPushButton(QStringLiteral("&Reikna"), this);
        compute->setDefault(true);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(compute);
        field->installEventFilter(this);
        QObject::connect(compute, &QPushButton::clicked, this, [this] {
            ++computes;
            SendaBeidni(kButtonWrite, Payload().key(stored), 0);
            if (whileWaiting)
                whileWaiting();
            QCoreApplication::processEvents();
            SendaBeidni(kReadAfter, Payload().key(QStringLiteral("1")), 40);
        });
        resize(240, 160);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == field && event->type() == QEvent::FocusOut && field->isModified() && !refusing) {
            if (field->text() == QLatin1String("x")) {
                refusing = true;
                SynaSkilabod(QStringLiteral("Ógilt gildi"), 0);
                field->setFocus();
                refusing = false;
                return false;
            }
            field->setModified(false);
            stored = field->text();
            SendaBeidni(kFieldStored, Payload().key(stored), 0);
        }
        return QDialog::eventFilter(watched, event);
    }

    // Opens the form with text typed in its field, the focus still there.
    void typeIn(const QString &text)
    {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    QLineEdit *field;
    QLineEdit *other;
    QPushButton *compute;
    QString stored = QStringLiteral("0");
    int computes = 0;
    bool refusing = false;
    std::function<void()> whileWaiting;
};

class PressAsUser : public LinkTest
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
    void TearDown() override
    {
        server.script().setRequestHook({});
        LinkTest::TearDown();
    }
    // What the test does on the client's thread while the next request waits on the
    // server: the window system hands it over when the program next runs events.
    void whileTheServerWaits(std::function<void()> input)
    {
        auto once = std::make_shared<bool>(false);
        server.script().setRequestHook([input = std::move(input), once](int) {
            if (std::exchange(*once, true))
                return;
            QMetaObject::invokeMethod(qApp, input, Qt::QueuedConnection);
        });
    }
    korvall::test::BoxAnswers boxes;
};

} // namespace

// The button pressed by its access key, by Enter as the dialog's default, and by the
// mouse: the field the user typed in is left as the click leaves it, so the server's
// log is the same each way and holds the typed value before the button's own write.
TEST_F(PressAsUser, AButtonPressedByKeyLeavesTheFieldAsAClickDoes)
{
    const struct
    {
        const char *name;
        std::function<void(TypedForm &)> press;
    } ways[] = {
        {"a click", [](TypedForm &f) { QTest::mouseClick(f.compute, Qt::LeftButton); }},
        {"its access key", [](TypedForm &f) { QTest::keyClick(f.field, Qt::Key_R, Qt::AltModifier); }},
        {"Enter on the default button", [](TypedForm &f) { QTest::keyClick(f.field, Qt::Key_Return); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TypedForm f;
        f.typeIn(QStringLiteral("320"));
        server.clearLog();
        way.press(f);
        EXPECT_EQ(server.requestLines(), (QStringList{QStringLiteral("613\t0\t320;"), QStringLiteral("616\t0\t320;"),
                                                      QStringLiteral("622\t40\t1;")}));
        EXPECT_EQ(f.computes, 1);
    }
}

// A change the field holds (it refuses to be left) stops the press by key: nothing of
// the button's goes out, and the user is back in the field.
TEST_F(PressAsUser, AHeldChangeStopsAPressByKey)
{
    for (const int key : {int(Qt::Key_R), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        TypedForm f;
        f.typeIn(QStringLiteral("x"));
        server.clearLog();
        boxes.clear();
        QTest::keyClick(f.field, Qt::Key(key), key == Qt::Key_R ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(f.computes, 0);
        EXPECT_TRUE(server.requestLines().isEmpty());
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.field);
    }
}

// What the user did in the window while the press waited on the server (a click on the
// button again, a double click, keys typed into a field, the access key), handed over
// by the window system after the press: none of it is taken, the press ran once, and
// the status line says so once.
TEST_F(PressAsUser, InputMadeWhileAPressWaitedIsNotTakenAfterIt)
{
    const struct
    {
        const char *name;
        std::function<void(TypedForm &)> input;
    } inputs[] = {
        {"a click", [](TypedForm &f) { QTest::mouseClick(f.compute, Qt::LeftButton); }},
        {"a double click", [](TypedForm &f) {
             QTest::mouseClick(f.compute, Qt::LeftButton);
             QTest::mouseDClick(f.compute, Qt::LeftButton);
         }},
        {"keys typed into a field", [](TypedForm &f) { QTest::keyClicks(f.other, QStringLiteral("xy")); }},
        {"the access key", [](TypedForm &f) { QTest::keyClick(f.other, Qt::Key_R, Qt::AltModifier); }},
    };
    for (const auto &in : inputs) {
        SCOPED_TRACE(in.name);
        TypedForm f;
        f.typeIn(QStringLiteral("5"));
        f.other->setText(QStringLiteral("Lyng"));
        server.clearLog();
        SkrifaStodulinu(QString());
        // The press's own processEvents comes before the wait: what it runs is what the
        // user did before the press.
        f.whileWaiting = [&] { whileTheServerWaits([&f, &in] { in.input(f); }); };
        QTest::mouseClick(f.compute, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.computes, 1);
        EXPECT_EQ(server.requestCodes(), (QList<int>{kFieldStored, kButtonWrite, kReadAfter}));
        EXPECT_EQ(f.other->text(), QStringLiteral("Lyng"));
        EXPECT_EQ(korvall::statusLineText().count(kInputNotTaken), 1) << korvall::statusLineText().toStdString();
        // Once the press has ended, the window takes the user's presses again.
        server.clearLog();
        QTest::keyClicks(f.other, QStringLiteral("z"));
        EXPECT_EQ(f.other->text(), QStringLiteral("Lyngz"));
        QTest::mouseClick(f.compute, Qt::LeftButton);
        EXPECT_EQ(f.computes, 2);
    }
}

// The user's close of the window while its press runs (the window system hands it over
// where the press lets events run) is not taken inside the press: the press goes on to
// its end, and then the close is the window's, as the user asked for it. The program's
// own close of a window inside a press still goes at once.
TEST_F(PressAsUser, TheUsersCloseWaitsUntilThePressHasEnded)
{
    TypedForm f;
    f.typeIn(QStringLiteral("5"));
    bool openAtTheRead = false;
    int closes = 0;
    struct CloseCounter : QObject
    {
        int *n;
        explicit CloseCounter(int *count) : n(count) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Close)
                ++*n;
            return false;
        }
    } counter(&closes);
    f.installEventFilter(&counter);
    f.whileWaiting = [&] {
        QCloseEvent close;
        QCoreApplication::sendEvent(f.windowHandle(), &close);
        openAtTheRead = f.isVisible();
    };
    server.clearLog();
    QTest::mouseClick(f.compute, Qt::LeftButton);
    EXPECT_TRUE(openAtTheRead);
    EXPECT_EQ(server.requestCodes(), (QList<int>{kFieldStored, kButtonWrite, kReadAfter}));
    EXPECT_TRUE(f.isVisible());
    // Handed back to the window once the press has ended.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(closes, 1);

    // The program's own close inside a press.
    TypedForm other;
    other.show();
    TypedForm g;
    g.typeIn(QStringLiteral("5"));
    QCoreApplication::processEvents();
    g.whileWaiting = [&] { other.close(); };
    QTest::mouseClick(g.compute, Qt::LeftButton);
    EXPECT_FALSE(other.isVisible());
}

// Something the press left to run after it (a question it posts) runs as the queue is
// taken in: the box it opens takes the user's answer, whatever was refused around it.
TEST_F(PressAsUser, ABoxOpenedAsTheQueueIsTakenInTakesItsAnswer)
{
    TypedForm f;
    f.typeIn(QStringLiteral("5"));
    int answered = 0;
    bool stuck = false;
    // Queued while the press's read waits: keys typed, then the question.
    f.whileWaiting = [&] {
        whileTheServerWaits([&] {
            QTest::keyClicks(f.other, QStringLiteral("q"));
            QDialog question(&f);
            auto *yes = new QPushButton(QStringLiteral("Já"), &question);
            QObject::connect(yes, &QPushButton::clicked, &question, [&] {
                ++answered;
                question.accept();
            });
            QTimer::singleShot(0, yes, [yes] { QTest::mouseClick(yes, Qt::LeftButton); });
            // Never left waiting: a refused answer would hold the program here.
            QTimer::singleShot(2000, &question, [&] {
                stuck = true;
                question.reject();
            });
            question.exec();
        });
    };
    QTest::mouseClick(f.compute, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(f.other->text(), QString());
}
