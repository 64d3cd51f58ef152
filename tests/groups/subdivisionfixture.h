#pragma once
// The subdivision window against the fake server, handed over as the parcel form hands
// it: origin L300100 (1000 m², Innvíkurbraut 3 in 9100-01, plot 30100), one parcel
// taken out of it earlier (L300099, plot 30099) and the entry row. The parcel form
// behind it is a stand-in holding what the window reads of it: the chosen street
// (designator 41) and the first point of the origin. The name and point dialogs are
// stand-ins that act on the row's record as the test says. The acting user 2001;
// every box answered.
#include "boxes.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "linkfixture.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FrmStofnaLodir2;
class QWidget;
namespace korvall {
class SpreadGrid;
}

namespace subdivision {

// The hand-over: origin, the earlier parcel and the entry row (row 3).
korvall::groups::StofnaLodirGogn handOver(QWidget *parcelForm);

class SubdivisionWindow : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The server answers a whole confirmation of new rows with plot numbers 30101
    // and 30102: land numbers L300101 and L300102, name numbers 5300101 and 5300102.
    void serveConfirmation();
    // No window, no name or point records, no case, no rules on the server (which
    // answers 0 to anything): as before the first opening.
    void startAfresh();
    // The window over the stand-in parcel form, shown.
    FrmStofnaLodir2 *open();
    FrmStofnaLodir2 *open(const korvall::groups::StofnaLodirGogn &gogn);
    // Two new rows as a user enters them: place, name (dialog confirmed), area and plot
    // number; the second after Tab out of the first.
    void enterTwoRows();

    korvall::SpreadGrid *grid() const;
    void typeCell(int col, int row, const QString &text);
    void clickCell(int col, int row);
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier);
    void click(const char *button);
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const;
    // The texts of the boxes shown, the summary's preview left out.
    QStringList messages() const;
    // The shown cells of a row, columns 1 to 14 (column 4: its name text).
    QStringList row(int r) const;

    // What the name dialog does to the row's record (default: confirms it as made,
    // with house number 5 and designator 41 when it has none).
    std::function<void(korvall::land::clsHeiti &)> naming;
    // What the point dialog does (default: confirms it unchanged).
    std::function<void(korvall::land::clsHnit &)> pointing;
    int namesOpened = 0;
    int pointsOpened = 0;

    // The name dialog itself in place of the stand-in, for the tests of its ways out.
    void useTheNameDialog();

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QWidget> parcelForm;
    std::unique_ptr<FrmStofnaLodir2> window;

private:
    korvall::land::LandDoors m_landDoors;
};

} // namespace subdivision
