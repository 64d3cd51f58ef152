#pragma once
// Boxes answered in a loop of their own, as a real modal box runs one: the key a test
// presses on a box then belongs to the press that raised it, not to the user's next
// try. Put one after the test's BoxAnswers, so that it is gone first.
#include "boxrunner.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

namespace korvall::test {

class BoxesInTheirOwnLoop
{
public:
    BoxesInTheirOwnLoop()
    {
        m_answer = korvall::setBoxResponder([this](QDialog &box) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                m_answer(box);
                loop.quit();
            });
            loop.exec();
        });
    }
    ~BoxesInTheirOwnLoop() { korvall::setBoxResponder(std::move(m_answer)); }
    BoxesInTheirOwnLoop(const BoxesInTheirOwnLoop &) = delete;
    BoxesInTheirOwnLoop &operator=(const BoxesInTheirOwnLoop &) = delete;

private:
    korvall::BoxResponder m_answer;
};

} // namespace korvall::test
