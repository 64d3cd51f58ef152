#pragma once
// Boxes answered as a shown box is: inside an event loop of the box's own.
//
// A box the program shows runs a modal loop, and the key or click that answers it (and
// the close that follows) comes in that loop: it is part of the user action that
// raised the box. The responder of boxes.h answers in the loop of the press itself,
// where a press in the box reads as the user's next try and ends what the action's
// refusal holds (useraction.h). While one of these lives, the responder installed
// before it answers each box inside a loop of the box's own. Make it after the
// BoxAnswers it wraps and let it go before that one. standsMs: how long the box stands
// before it is answered, as a user reads it (what the window system queued meanwhile
// comes in then).
#include "boxrunner.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace korvall::test {

class BoxesInTheirOwnLoop
{
public:
    explicit BoxesInTheirOwnLoop(int standsMs = 0)
    {
        m_previous = setBoxResponder([answer = boxResponder(), standsMs](QDialog &box) {
            QEventLoop loop;
            QTimer::singleShot(standsMs, &loop, [&] {
                answer(box);
                if (box.isVisible())
                    box.done(0);
                loop.quit();
            });
            loop.exec();
        });
    }
    ~BoxesInTheirOwnLoop() { setBoxResponder(std::move(m_previous)); }
    BoxesInTheirOwnLoop(const BoxesInTheirOwnLoop &) = delete;
    BoxesInTheirOwnLoop &operator=(const BoxesInTheirOwnLoop &) = delete;

private:
    BoxResponder m_previous;
};

} // namespace korvall::test
