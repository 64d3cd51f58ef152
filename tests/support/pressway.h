#pragma once
// A button pressed as the user presses it: by the mouse, or by its access key (Alt and
// the caption's marked letter) typed into whatever has the focus, an open edit
// included. Header only.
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

inline void pressAs(PressWay way, QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    if (way == PressWay::Mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(mnemonic.isEmpty()) << button->text().toStdString() << " has no access key";
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : button->window(), mnemonic[0].key(), Qt::AltModifier);
}

} // namespace korvall::test
