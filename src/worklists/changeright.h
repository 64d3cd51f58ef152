#pragma once
// The rule "may the acting user change this parcel" (gMaBreyta) and the parcel state
// it rests on, asked of the server and returned as values; the lists write the global
// and their controls from them (setjaMaBreyta, landlisti.h).
#include <QString>
#include <cstdint>
#include <optional>

class ParcelChangeRight
{
public:
    // The right BREYTA_STOFNHLUTA on the parcel (114): non-zero when held. key is sent
    // as given.
    static int16_t held(const QString &key);

    // After a work list is loaded: the right on the first row's land number (a
    // leading non-digit removed); none when the land number is blank (gMaBreyta then
    // keeps its value).
    static std::optional<int16_t> forWorkList(const QString &firstLandnr);
    // After a register search fills a grid or refreshes a row: the same, 0 for a blank
    // land number.
    static int16_t forSearch(const QString &landnr);
    // After a refresh puts a parcel's fresh row into a register-search list: the right
    // on its land number (a leading non-digit removed), asked whatever it holds.
    static int16_t forRefreshedRow(const QString &landnr);
    // When a row is chosen: the right on the land number as the row shows it, and
    // withdrawn (0) when the parcel's state withdraws it or is unknown; 0 for a blank
    // land number.
    static int16_t forSelection(const QString &landnr);

    // The parcel's state record (311): whether it withdraws the right to change the
    // parcel and the offer to take it (state "W" in category SAL or EYL). None when
    // the request failed: the state is then unknown.
    static std::optional<bool> stateWithdraws(const QString &landnr);
    // Whether the hub of the parcel must not offer taking it into the working
    // database: a yellow row (background 14) is never offered it; another is offered
    // it only when its state is known and allows it (311 is asked only then).
    // unread (when given): the state could not be read, so nothing is offered.
    static bool takingNotOffered(const QString &landnr, bool yellowRow, bool *unread = nullptr);
    // What the list says when the state of the parcel (shown as birtLandnr) could not be
    // read for its hub: the code the server answered, and that taking it into the
    // working database is therefore not offered. Read from the status record right
    // after the failed request.
    static QString stateUnreadText(const QString &birtLandnr);
};
