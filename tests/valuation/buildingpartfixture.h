#pragma once
// The building-part window against the fake server: an open link, the real main
// window (its workspace, status line, idle timer and "Bygging" menu), a stand-in for
// the hub (its grid sprVMhl, and its door BirtaMatshluta counting the reloads), the
// code tables the window reads, every message box answered, and the reply line of 290
// of one house with every field set.
#include "textprinters.h"
#include "boxes.h"
#include "linkfixture.h"
#include "matshlutistofn.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class Dud;
class frmSBygg;
namespace korvall {
class SpreadGrid;
}

namespace buildingpart {

inline const QString kLandnr = QStringLiteral("100200");

// One reply line of 290 by its 62 fields (set(n, ...) with n from 1).
struct Reply290
{
    QStringList f{
        kLandnr,                        // 1 land number
        QStringLiteral("01"),           // 2 part
        QStringLiteral("05/03/2024 14:07"), // 3 changed
        QStringLiteral("x4"),           // 4
        QStringLiteral("12/06/1987"),   // 5 building date
        QStringLiteral("7"),            // 6 building stage
        QStringLiteral("J"),            // 7 history
        QStringLiteral("1987"),         // 8 year
        QStringLiteral("2"),            // 9 position
        QStringLiteral("0"),            // 10 land valuation
        QStringLiteral("3"),            // 11 upkeep
        QStringLiteral("1"),            // 12 wall material
        QStringLiteral("2"),            // 13 frame material
        QStringLiteral("2"),            // 14 floors
        QStringLiteral("1"),            // 15 basement floors
        QStringLiteral("210.5"),        // 16 gross area
        QStringLiteral("80,2"),         // 17 basement area
        QStringLiteral("12"),           // 18 balcony
        QStringLiteral("190"),          // 19 private
        QStringLiteral("20.5"),         // 20 common
        QStringLiteral("15,5"),         // 21 registered, common
        QStringLiteral("205,5"),        // 22 registered, total
        QStringLiteral("3"),            // 23 private units
        QStringLiteral("2"),            // 24 flats
        QStringLiteral("640"),          // 25 gross volume
        QStringLiteral("600"),          // 26 unit volume
        QStringLiteral("40"),           // 27 perimeter
        QStringLiteral("2.5"),          // 28 mean height
        QStringLiteral("99"),           // 29 outer-wall area
        QStringLiteral("2"),            // 30 obsolescence
        QStringLiteral("01/09/2020"),   // 31 inspection date
        QStringLiteral("17"),           // 32 inspector
        QStringLiteral("E"),            // 33 inspection type
        QStringLiteral("1"),            // 34 wall finish
        QStringLiteral("+"),            // 35 wall quality
        QStringLiteral("B"),            // 36 wall condition
        QStringLiteral("1"),            // 37 heating source
        QStringLiteral("3"),            // 38 heating system
        QStringLiteral("2"),            // 39 roof quality
        QStringLiteral("A"),            // 40 roof condition
        QStringLiteral("0"),            // 41 lifts
        QStringLiteral("1"),            // 42 fireplaces
        QStringLiteral("3"),            // 43 class
        QString(),                      // 44 outbuilding sign
        QStringLiteral("B"),            // 45 outbuilding condition
        QStringLiteral("2"),            // 46 ownership
        QStringLiteral("0"),            // 47 animals
        QStringLiteral("15/01/2021"),   // 48 valuation date
        QStringLiteral("M"),            // 49 method
        QStringLiteral("2"),            // 50 depreciation rate
        QStringLiteral("1990"),         // 51 depreciation year
        QStringLiteral("1"),            // 52 model
        QStringLiteral("23"),           // 53 valuer
        QStringLiteral("1,05"),         // 54 correction
        QStringLiteral("25400"),        // 55 EST
        QStringLiteral("3100"),         // 56 AEST
        QStringLiteral("Sandvellir"),   // 57 name
        QStringLiteral("1"),            // 58 name
        QStringLiteral("y59"),          // 59
        QStringLiteral("20/02/2019"),   // 60 valuation-stage date
        QString(),                      // 61 valuation stage
        QStringLiteral("L100200"),      // 62 displayed land number
    };

    Reply290 &set(int n, const QString &value)
    {
        f[n - 1] = value;
        return *this;
    }
    QString line() const { return f.join(QLatin1Char(';')) + QLatin1Char(';'); }
};

// One part row of the hub.
struct HubRow
{
    QString mhl;
    QString kind = QStringLiteral("M");
    QString landnr = kLandnr;
};

class BuildingPart : public korvall::test::LinkTest
{
protected:
    BuildingPart();
    ~BuildingPart() override;
    void SetUp() override;
    void TearDown() override;

    // The hub's parts, activeRow the selected one.
    void hub(const QList<HubRow> &rows, int activeRow = 1);
    korvall::SpreadGrid *hubGrid() const { return m_hubGrid; }
    // Forgets every answer the server was given, the window's standard ones too.
    void clearAnswers();
    // Lets the events of a closed box or a new window run.
    void settle();
    // Serves 290 for the reply's part (once).
    void serve(const Reply290 &reply);
    // Opens the part as the hub's dispatcher does (422); the window, or null.
    frmSBygg *open(const QString &mhl = QStringLiteral("01"), int16_t vistKodi = UPPFAERA_BYGGINGARHLUTA);
    // Serves and opens.
    frmSBygg *open(const Reply290 &reply, int16_t vistKodi = UPPFAERA_BYGGINGARHLUTA);

    template <typename T = QWidget>
    T *c(const char *name) const
    {
        QWidget *top = windowWidget();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    frmSBygg *window() const;
    QWidget *windowWidget() const;
    // "code<TAB>flag<TAB>payload" of the requests with these codes, in order.
    QStringList sent(std::initializer_list<int> codes) const;
    // Puts the focus in a field as a click does.
    void focus(QWidget *field);
    // Moves the focus out of a field to another (by default the window's tab bar).
    void leave(QWidget *field, QWidget *to = nullptr);
    // Types into a field as the user does, over what it held.
    void type(QWidget *field, const QString &text);
    // Chooses the item of a list that begins with text, then leaves it.
    void choose(const char *list, const QString &text);
    // Whether a field takes typing and stands in the tab order.
    bool editable(const char *name) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    // Each reload of the hub: land number, mode, not offered.
    QStringList hubReloads;
    // Each switch of the main window's idle timer, "on" or "off".
    QStringList idleSwitches;

private:
    // The code tables of the window and the part's marker (594 "0").
    void standardAnswers();

    bool m_standardAnswers = false;
    std::unique_ptr<QWidget> m_hub;
    korvall::SpreadGrid *m_hubGrid = nullptr;
    class Hooks;
    std::unique_ptr<Hooks> m_hooks;
};

} // namespace buildingpart
