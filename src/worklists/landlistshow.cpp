/*
 * Turns the list's mode, the kind of fill and the chosen filters into plain values for the caller
 * to apply, without touching a control or keeping state.
 */
#include "landlistshow.h"

LandModeShow LandModeShow::forMode(LandListMode mode)
{
    LandModeShow s;
    if (mode == kAfhentGogn) {
        s.period = Show;
        s.deliveredLabel = Show;
        s.range = Show;
        s.comments = true;
        s.meiraText = QStringLiteral("Afh.gögn");
        s.meiraTip = QStringLiteral("Lista óstaðfest gögn sem notandi hefur afhent");
        return s;
    }
    // Shared by kVinnugogn and kLeit. The delivered mode above leaves filterLabels at Keep, so it
    // neither shows nor hides them.
    s.period = Hide;
    s.deliveredLabel = Hide;
    s.range = Hide;
    s.filterLabels = Hide;
    s.comments = false;
    s.meiraText = QStringLiteral("M&eira");
    s.meiraTip = QStringLiteral("Sækja fleiri fæslur");
    // Only a search enables the button and hides the status frame; working data leaves both as
    // they are.
    if (mode == kLeit) {
        s.statusFrame = Hide;
        s.enableMeira = true;
    }
    return s;
}

// Caption, tip and comments are not set, so those of the mode before remain.
LandModeShow LandModeShow::forOwnDeliveries()
{
    LandModeShow s;
    s.period = Hide;
    s.deliveredLabel = Hide;
    s.range = Hide;
    s.filterLabels = Hide;
    return s;
}

LandColumnsHidden workListColumns(bool delivered, bool wide)
{
    // Starts with every column shown, so only the exceptions are named.
    LandColumnsHidden hidden{};
    hidden[LandCol::Status] = !delivered;
    hidden[LandCol::Ratio] = !wide;
    return hidden;
}

LandColumnsHidden searchColumns()
{
    LandColumnsHidden hidden{};
    for (int c : {LandCol::Status, LandCol::Group, LandCol::Ratio, LandCol::UsageCode, LandCol::Category})
        hidden[size_t(c)] = true;
    return hidden;
}

LandFilterMarks LandFilterMarks::of(const QList<korvall::CategoryBox> &boxes, const korvall::ParcelTypes &types)
{
    // Filled by position, so the order must match the members of LandFilterMarks.
    return {korvall::categoryHeading(boxes), korvall::categoryLabel(boxes), korvall::usageHeading(types),
            korvall::typesLabel(types)};
}

LandFilterMarks LandFilterMarks::none()
{
    return {QStringLiteral("Fl."), QStringLiteral("Valdir flokkar : Allir"), QStringLiteral("Notkun"),
            QStringLiteral("Valdar landeignir : Allar")};
}
