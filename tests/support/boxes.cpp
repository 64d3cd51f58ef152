#include "boxes.h"

#include "faerslur.h"
#include "frmbodbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdio>

namespace korvall::test {

BoxAnswers::BoxAnswers()
{
    m_previous = setBoxResponder([this](QDialog &box) { respond(box); });
}

BoxAnswers::~BoxAnswers()
{
    setBoxResponder(std::move(m_previous));
}

BoxAnswers &BoxAnswers::answer(int result)
{
    m_queue << Action(Result{result});
    return *this;
}

BoxAnswers &BoxAnswers::press(const QString &button)
{
    m_queue << Action(Press{button});
    return *this;
}

BoxAnswers &BoxAnswers::key(Qt::Key key)
{
    m_queue << Action(Key{key});
    return *this;
}

BoxAnswers &BoxAnswers::dismiss()
{
    m_queue << Action(Dismiss{});
    return *this;
}

BoxAnswers &BoxAnswers::closeBox()
{
    m_queue << Action(CloseBox{});
    return *this;
}

QStringList BoxAnswers::texts() const
{
    QStringList out;
    for (const ShownBox &b : m_shown)
        out << b.text;
    return out;
}

namespace {

// Enter as a user gives it whose focus is on the box's default button: the default
// presses. Enter on another focused button would press that one; a box without a
// default takes none (it is closed without a button).
void enterOnTheDefault(QDialog &box)
{
    for (QPushButton *b : box.findChildren<QPushButton *>()) {
        if (!b->isDefault() || !b->isVisible() || !b->isEnabled() || b->window() != &box)
            continue;
        if (box.focusWidget() != b)
            b->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&box, Qt::Key_Return);
        return;
    }
}

QList<QAbstractButton *> visibleButtons(QDialog &box)
{
    QList<QAbstractButton *> out;
    if (auto *own = qobject_cast<frmBodBox *>(&box)) {
        for (int k = 1; k <= 3; ++k)
            if (!own->cmd(k)->isHidden())
                out << own->cmd(k);
    } else if (auto *plain = qobject_cast<QMessageBox *>(&box)) {
        out = plain->buttons();
    }
    return out;
}

} // namespace

void BoxAnswers::respond(QDialog &box)
{
    auto *own = qobject_cast<frmBodBox *>(&box);
    ShownBox seen;
    seen.title = box.windowTitle();
    if (own) {
        seen.style = own->boxStyle();
        seen.icon = own->icon();
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("lblSkilabod")))
            seen.text = label->text();
    } else if (auto *plain = qobject_cast<QMessageBox *>(&box)) {
        seen.style = -1;
        seen.text = plain->text();
    }
    const QList<QAbstractButton *> buttons = visibleButtons(box);
    for (QAbstractButton *b : buttons) {
        seen.captions << b->text();
        seen.buttons << b->objectName();
        if (auto *pb = qobject_cast<QPushButton *>(b); pb && pb->isDefault())
            seen.defaultButton = b->objectName();
    }

    const bool queued = !m_queue.isEmpty();
    const Action action = queued ? m_queue.takeFirst() : Action(Key{Qt::Key_Return});
    const auto pressDefault = [&box] { enterOnTheDefault(box); };
    if (const auto *r = std::get_if<Result>(&action)) {
        QAbstractButton *hit = nullptr;
        for (QAbstractButton *b : buttons) {
            int code = 0;
            if (own) {
                for (int k = 1; k <= 3; ++k)
                    if (own->cmd(k) == b)
                        code = own->resultOf(k);
            } else if (auto *plain = qobject_cast<QMessageBox *>(&box)) {
                code = plain->standardButton(b) == QMessageBox::Ok ? 1 : 0;
            }
            if (code == r->code) {
                hit = b;
                break;
            }
        }
        if (hit) {
            hit->click();
        } else {
            ADD_FAILURE() << "no button answers " << r->code << " in the box \""
                          << seen.text.toStdString() << "\"";
            pressDefault();
        }
    } else if (const auto *p = std::get_if<Press>(&action)) {
        QAbstractButton *hit = nullptr;
        for (QAbstractButton *b : buttons)
            if (b->objectName() == p->button || b->text() == p->button)
                hit = b;
        if (hit) {
            hit->click();
        } else {
            ADD_FAILURE() << "no button " << p->button.toStdString() << " in the box \""
                          << seen.text.toStdString() << "\"";
            pressDefault();
        }
    } else if (const auto *k = std::get_if<Key>(&action)) {
        // A key the test gives reaches the box as the user's does, the box come to the
        // front: not a shortcut of the window beneath it (its cancel button's Esc).
        if (queued)
            QApplication::setActiveWindow(&box);
        if (queued)
            QTest::keyClick(&box, k->key);
        else
            pressDefault();
    } else if (std::holds_alternative<CloseBox>(action)) {
        // As the platform delivers a window manager's close: to the box's window, which
        // asks the box to close.
        QCloseEvent close;
        if (QWindow *window = box.windowHandle())
            QCoreApplication::sendEvent(window, &close);
        else
            QCoreApplication::sendEvent(&box, &close);
    }
    // Dismiss, and a key that left the box open: the box closes without a button, as
    // the box runner closes it, before its answer is read.
    if (box.isVisible())
        box.done(0);

    seen.result = own ? gBodSvar : box.result();
    m_shown << seen;
}

void installFallbackBoxAnswers()
{
    setBoxResponder([](QDialog &box) {
        QString text;
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("lblSkilabod")))
            text = label->text();
        else if (auto *plain = qobject_cast<QMessageBox *>(&box))
            text = plain->text();
        std::fprintf(stderr, "unanswered box (default button pressed): %s\n", qPrintable(text));
        enterOnTheDefault(box);
    });
}

} // namespace korvall::test
