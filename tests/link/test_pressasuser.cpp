// A press is what the user did, however Qt hands it over: a button pressed by its key
// leaves the field as a click does; the user's close of a window while a press runs
// waits until the press has ended.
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
