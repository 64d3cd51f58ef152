#pragma once
// Windows that hand each other their subject by reference; each reads null once
// its window has gone.
#include <QPointer>
#include <QWidget>

// The registration window a merge hands its parcel to (the merge calls it gSamrunaForm).
extern QPointer<QWidget> gStofnFormid;
// The query window whose result list last raised the format menu.
extern QPointer<QWidget> gFyrirspurnForm;
