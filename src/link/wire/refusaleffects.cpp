#include "refusaleffects.h"

#include "msgbox.h"
#include "statusline.h"
#include "transactions.h"
#include "useraction.h"

namespace korvall {

void installRefusalEffects()
{
    RefusalEffects e;
    e.rollBack = [] { AfturkallaTransaction(); };
    e.tell = [](const QString &text) { SynaSkilabod(text, 48); };
    e.statusText = [] { return statusLineText(); };
    e.writeStatus = [](const QString &text) {
        // The empty text ends any hold (a word the action wrote before the refusal);
        // the cause is written as the frame writes an outcome.
        if (text.isEmpty()) {
            SkrifaStodulinu(text);
            return;
        }
        const FrameMessageScope outcome;
        SkrifaStodulinu(text);
    };
    e.writeHeld = [](const QString &text) { holdStatusText(text); };
    setRefusalEffects(std::move(e));
}

} // namespace korvall
