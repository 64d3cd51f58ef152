// The unit-linking window's property operations: a new property from the selected
// origin (787, 886) after "Stofna fasteign uppúr eftirfarandi fasteignum ...", and a
// farm's properties merged into the one designated "00" (787, 199) after "Sameina
// fasteign ...".
#include "closedquestions.h"

#include "unitlinkingfixture.h"

#include <QCoreApplication>

namespace closedquestions {
namespace {

// Both operations differ only in the rules and data they prepare; act does the rest. Preparation
// has to be finished before act is called, because act opens the window.
class PropertyOperations : public tengja::UnitLinking
{
public:
    void TestBody() override {}
    using UnitLinking::SetUp;
    using UnitLinking::TearDown;

    Outcome newProperty(const Answer &answer)
    {
        for (int c : {501, 502, 503, 802, 787, 886})
            server.on(c).prefix();
        return act(answer, "cmdNyFasteign");
    }

    Outcome mergeAll(const Answer &answer)
    {
        gerd = QStringLiteral("J");
        // Index 1 is the second property of the fixture's list; it becomes the "00" that the
        // others are merged into. It is set before the window opens, as is gerd.
        fasteignir[1].merking = QStringLiteral("00");
        for (int c : {787, 199})
            server.on(c).prefix();
        return act(answer, "cmdSameinaJ");
    }

private:
    Outcome act(const Answer &answer, const char *buttonName)
    {
        Outcome out;
        open();
        // Boxes shown while the window opened are dropped, so the question is the first box in the
        // outcome. The answer must be queued before the press, which raises the question.
        boxes->clear();
        answer(*boxes);
        press(button(buttonName));
        QCoreApplication::processEvents();
        out.boxes = boxes->shown();
        out.requests = server.requestLines();
        // Both lists are told, with rows joined by "|": properties "A" and "B" and unit "C" give
        // "A|B; units C".
        out.window = rows(list("lstvFasteignir")).join(u'|') + QStringLiteral("; units ")
            + rows(list("lstvFRA")).join(u'|');
        return out;
    }
};

// Runs one operation on a fresh fixture. The outcome is held by value, so it outlasts the TearDown
// that follows.
template <typename Act>
Outcome inFixture(Act act)
{
    PropertyOperations f;
    f.SetUp();
    const Outcome out = act(f);
    f.TearDown();
    return out;
}

} // namespace

Outcome newProperty(const Answer &answer)
{
    return inFixture([&](PropertyOperations &f) { return f.newProperty(answer); });
}

Outcome mergeAll(const Answer &answer)
{
    return inFixture([&](PropertyOperations &f) { return f.mergeAll(answer); });
}

} // namespace closedquestions
