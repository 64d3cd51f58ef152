#pragma once
// The program's own message box (window frmBodBox).
#include <QString>

// Shows text in the program's message box with the platform's numeric style
// (buttons + 16 x icon + 256 x default button + 4096 x system-modal) and returns the
// standard result code (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No),
// also kept in gBodSvar. An empty title shows the program's title; a non-empty
// captionK replaces the caption of button K.
int SynaSkilabod(const QString &text, int style = 0, const QString &title = QString(),
                 const QString &caption1 = QString(), const QString &caption2 = QString(),
                 const QString &caption3 = QString());

extern int gSjalfgefinnHnappur; // default-button part of the last style
