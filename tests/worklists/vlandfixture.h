#pragma once
// A land-parcel list test: the fake server answering every request it has no rule for
// with success and no lines, a bare workspace registered for the list window, the
// acting user 321, and lines of both reply layouts built from a few named fields.
#include "boxes.h"
#include "linkfixture.h"

#include <QString>
#include <QStringList>

class QMdiArea;

namespace vland {

// A work-list line (requests 193, 273, 279).
struct Work
{
    QString landnr = "123456";
    QString status = "1";
    QString category;
    QString back;
    QString usage = "15";
    QString highlight = "0";
    QString muni = "1000";
    QString comments = "0";
    QString group = "0";
    QString date = "2024-03-05";
    QString area = "812.5";
    QString dud = "7";
    QString ratio = "0.35";
    QString line() const;
};

// A search line (645, 646).
struct Search
{
    QString landnr = "123456";
    QString status = "1";
    QString back;
    QString muni = "1000";
    QString name = "Kópavogur";
    QString lot = "  001234";
    QString dud = "0012";
    QString comments = "0";
    QString heiti = "Álfhólsvegur";
    QString line() const;
};

class ListTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The requests since the last clearLog, without the ones of the given codes.
    QStringList requestsExcept(std::initializer_list<int> codes) const;
    QStringList requestsOf(int code) const;

    korvall::test::BoxAnswers boxes;
    QMdiArea *mdi = nullptr;
};

} // namespace vland
