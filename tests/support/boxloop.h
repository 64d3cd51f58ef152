#pragma once
// Answers the boxes of a test from an event loop of the box's own, as the program's
// modal wait does. Without it the answer's key or click comes in the loop the request
// was refused in, and so starts a new try of the user action (useraction.h): the rest
// of the action would be sent where the program sends nothing. Put one on the stack
// after the BoxAnswers it wraps, and let it go before that one.
#include "boxrunner.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

namespace korvall::test {

class BoxesInTheirOwnLoop
{
public:
    BoxesInTheirOwnLoop() : m_answers(setBoxResponder({}))
    {
        setBoxResponder([this](QDialog &box) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                m_answers(box);
                loop.quit();
            });
            loop.exec();
        });
    }
    ~BoxesInTheirOwnLoop() { setBoxResponder(std::move(m_answers)); }
    BoxesInTheirOwnLoop(const BoxesInTheirOwnLoop &) = delete;
    BoxesInTheirOwnLoop &operator=(const BoxesInTheirOwnLoop &) = delete;

private:
    BoxResponder m_answers;
};

} // namespace korvall::test
