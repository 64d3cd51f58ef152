#pragma once
// The main window's status line, as the services write it.
//
// A text written on it is the result of the action that wrote it, and stands until
// that action has ended: the follow-up requests of the same action (a list reloaded
// after a delete, a rights check after a save) do not clear it, as the request frame
// clears it before every other request. The action has ended when control is back in
// the event loop it ran from; a message box of its own does not end it.
#include <QString>

// Sets the status line; a non-empty text holds for the rest of the running action,
// the empty text clears it and ends the hold.
void SkrifaStodulinu(const QString &text);

namespace korvall {

// The text the status line shows now.
QString statusLineText();

// The request frame's first step: clears the status line unless the running action
// has already written its result there.
void clearStatusLineForRequest();

// True while the running action's result stands on the status line.
bool statusLineHeld();

// Writes a word of progress ("Sæki gögn", "Sendi Hæðir"): shown at once, it ends any
// hold and holds nothing, so the action's next request clears it as before.
void writeStatusProgress(const QString &text);
// Writes text as a window's word that stays until the user's next action; a line that
// shows it already is only held, not written again.
void holdStatusText(const QString &text);

// Writes text as a word the user must read where a window that goes takes its change
// with it (a row not saved): it stands until the user's next press of a key or a mouse
// button outside the action's own boxes, past the end of the action that wrote it and
// the program's own reads that follow (a list's activation step), which clear the line
// otherwise; a later word replaces it, the empty text clears it.
void writeStatusUntilUserActs(const QString &text);

// Names a change a window let go unsaved ("breyting í línu 3 var ekki vistuð") after
// what the line says now (joined by "; "; first on the line, it starts with a capital),
// standing as writeStatusUntilUserActs keeps it. Nothing for empty words.
void nameNotSaved(const QString &words);

// Writes text (the request echo of the debug switch) without holding it, and not
// over a held result.
void writeStatusLineEcho(const QString &text);

// While one lives, the request frame is telling a request's outcome ("Fann ekki
// færslu" and the like): such a text is no action's result, so it holds nothing,
// and it does not replace a result the action has already written.
class FrameMessageScope
{
public:
    FrameMessageScope();
    ~FrameMessageScope();
    FrameMessageScope(const FrameMessageScope &) = delete;
    FrameMessageScope &operator=(const FrameMessageScope &) = delete;
};

// While one lives, the request frame takes "no record found" (SQL 100) as the answer
// of a lookup of something that need not exist (a stored fee decision, linked parcels,
// pending actions, a parcel new in the working database): none is no failure, and the
// status line does not say "Fann ekki færslu" for it.
class NoneFoundIsAnswer
{
public:
    NoneFoundIsAnswer();
    ~NoneFoundIsAnswer();
    NoneFoundIsAnswer(const NoneFoundIsAnswer &) = delete;
    NoneFoundIsAnswer &operator=(const NoneFoundIsAnswer &) = delete;
};

// True while a NoneFoundIsAnswer lives.
bool noneFoundIsAnswer();

// While one lives, the caller of a read tells its failure itself, once, in words that
// name what could not be read (a parcel's case, say): the frame shows no box and
// writes nothing of the read's SQL code. A write is told as ever.
class ReadToldByCaller
{
public:
    ReadToldByCaller();
    ~ReadToldByCaller();
    ReadToldByCaller(const ReadToldByCaller &) = delete;
    ReadToldByCaller &operator=(const ReadToldByCaller &) = delete;
};

// True while a ReadToldByCaller lives.
bool readToldByCaller();

} // namespace korvall
