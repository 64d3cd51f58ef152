#pragma once
// A button pressed as the user presses it: by the mouse, or by its access key (Alt and
// the caption's marked letter) typed into whatever has the focus, an open edit
// included. Header only.
#include "inputduringwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <gtest/gtest.h>

namespace korvall::test {

enum class PressWay { Mouse, AccessKey };

inline const char *pressWayName(PressWay way)
{
    return way == PressWay::Mouse ? "by the mouse" : "by its access key";
}

// The click through the window system, as the user's comes (to the button's window),
// once the program has taken in what its last wait on the server queued. The access key
// goes to the widget that has the focus, as QTest gives a widget its key: given to the
// usage-unit dialog's window after a usage code was chosen from its list, Alt+S
// reaches no shortcut in this run, and why is not found yet.
inline void pressAs(PressWay way, QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitForTheQueue());
    if (way == PressWay::Mouse) {
        windowClick(button);
        return;
    }
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(mnemonic.isEmpty()) << button->text().toStdString() << " has no access key";
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : button->window(), mnemonic[0].key(), Qt::AltModifier);
}

} // namespace korvall::test
