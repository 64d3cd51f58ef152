// The benefits part closed by "Til baka" with a change: "Færslu breytt, geyma
// breytingar ?" saves the part (568) on yes.
#include "closedquestions.h"

#include "partwindowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace closedquestions {
namespace {

class BenefitsSave : public partwindow::BenefitsPart
{
public:
    void TestBody() override {}
    using BenefitsPart::SetUp;
    using BenefitsPart::TearDown;

    Outcome run(const Answer &answer)
    {
        Outcome out;
        // A part that fails to open yields an empty outcome, which differs from "closed" below.
        if (!openPart(partwindow::Reply663()))
            return out;
        // This edit is the change that makes butTilbaka ask. It is made before the log is cleared,
        // so requests it may cause are not counted as part of the closing.
        type("txtFNettot", QStringLiteral("1"));
        server.clearLog();
        boxes->clear();
        answer(*boxes);
        QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
        settle();
        out.boxes = boxes->shown();
        out.requests = server.requestLines();
        // The income field is read only while the part is open; its text then shows whether the
        // typed "1" is still there.
        out.window = open() ? QStringLiteral("open, income ") + c<QLineEdit>("txtFNettot")->text()
                            : QStringLiteral("closed");
        return out;
    }
};

} // namespace

Outcome benefitsSave(const Answer &answer)
{
    BenefitsSave f;
    f.SetUp();
    const Outcome out = f.run(answer);
    f.TearDown();
    return out;
}

} // namespace closedquestions
