#pragma once
// The valuation unit opened for typing, as the input tests begin: the keyboard in its
// usage code, the code selected as the user selects it to type over it, nothing on the
// status line; and how many times the line said input was not taken. Header only.
#include "valuationunitfixture.h"

#include "fastmynd.h"
#include "inputduringwait.h"
#include "statusline.h"
#include "useraction.h"

#include <QLineEdit>

#include <algorithm>

namespace valuationunit {

class UnitKeyboard : public ValuationUnit
{
protected:
    // The window opened on the unit as the test begins; null where it did not open.
    FastMynd *start()
    {
        FastMynd *w = open();
        if (!w)
            return nullptr;
        settle();
        QLineEdit *code = c<QLineEdit>("NotKodi");
        code->setFocus(Qt::MouseFocusReason);
        code->selectAll();
        if (!korvall::test::waitForTheQueue())
            return nullptr;
        SkrifaStodulinu(QString());
        statusTexts.clear();
        server.clearLog();
        return w;
    }
    // How many times the status line was told that input was not taken.
    int toldNotTaken() const
    {
        return int(std::count_if(statusTexts.cbegin(), statusTexts.cend(), [](const QString &t) {
            return t.contains(korvall::useraction::notTakenDuringWait());
        }));
    }
};

} // namespace valuationunit
