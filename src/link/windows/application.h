#pragma once
// The program's application object: every press it dispatches is one user action
// (src/link/wire/useraction.h), the handling of a press inside another's (a box the
// action raised) part of the outer one.
#include <QApplication>

namespace korvall {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace korvall
