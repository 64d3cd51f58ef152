#pragma once
// The link-record window against the fake server: parcel 100230 with three link
// records (two units with a valuation-unit number, one common part with 0) and four
// usage units (three under the first record, one under the second). The acting user
// 5 in the working database with every right; message boxes answered. The window is
// opened as the hub opens it and driven by object name.
#include "boxes.h"
#include "linkfixture.h"
#include "notandarettindi.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmTengi;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

namespace tengi {

inline const QString kLandnr = QStringLiteral("100230");
inline const QString kBirtLandnr = QStringLiteral("100-230");
inline const QString kHeiti = QStringLiteral("L100230");
inline const QString kHeinum = QStringLiteral("5000230");
// The two valuation units of the unit tab (328).
QStringList einingar();

// The reply lines of 516: the header, then the three records.
QStringList tengiLinur();
// The usage units of the first record (three) and of the second (one).
QStringList notaeiningar1();
QStringList notaeiningar2();

class LinkRecordWindow : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 516 and 519 answer the parcel above; 114 grants STADFESTA_MANNVIRKI.
    void serveParcel();
    // The loader as the hub's "S&kráning" calls it.
    frmTengi *open();

    // The other tabs' data: 328 the two units below; 539 the two properties of
    // yfirlit::fillTwoProperties (rows as yfirlit::Rod), the main unit of the first
    // holding the name number of the parcel; 684 the name; 288 answers x (0: free).
    void serveUnitsAndOwners(int x = 0);
    // Every rule above again, and nothing else: 288 answers x.
    void serveAgain(int x);
    // The parcel served, the window opened and shown, and the tab chosen as the user
    // chooses it.
    korvall::SpreadGrid *openOnTab(int tab);
    // A click, a double click and a Ctrl-click on a grid cell, as the mouse makes them.
    static void click(korvall::SpreadGrid *g, int col, int row, Qt::KeyboardModifiers mods = {});
    static void doubleClick(korvall::SpreadGrid *g, int col, int row);

    frmTengi *window() const;
    korvall::SpreadGrid *grid(const char *name) const;
    QString label(const char *name) const;
    QPushButton *button(const char *name) const;
    // The cells of a grid row, columns 1..n (values).
    QStringList row(const char *gridName, int r, int n) const;
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    UserRights m_rettindi;
};

} // namespace tengi
