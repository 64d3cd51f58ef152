#pragma once
// The usage-unit window against the fake server, opened as the user opens it: the
// building part (290) in its window, then "&Notaeining" with the part's usage units
// (342). Builds on the building-part window's fixture (its main window, hub stand-in,
// code tables and answered boxes).
#include "buildingpartfixture.h"

#include <QStringList>

class frmBRein;

namespace usageunits {

inline const QString kLykill = buildingpart::kLandnr + QStringLiteral("01");

// One reply line of 342 by its fields (set(n, ...) with n from 1): floor and unit,
// then the sizes a test names; the rest empty.
struct Line342
{
    QStringList f = QStringList(45);

    Line342(const QString &haed, const QString &eining) { f[2] = haed; f[3] = eining; }
    Line342 &set(int n, const QString &value)
    {
        f[n - 1] = value;
        return *this;
    }
    // Area (18), volume (21) and outer-wall area (20).
    Line342 &staerd(const QString &flatarmal, const QString &rummal = QString(), const QString &utveggir = QString())
    {
        return set(18, flatarmal).set(21, rummal).set(20, utveggir);
    }
    QString line() const { return f.join(QLatin1Char(';')) + QLatin1Char(';'); }
};

class UsageUnits : public buildingpart::BuildingPart
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves 342 for the demo key with these lines (a failure when result is not 0).
    void serve342(const QList<Line342> &lines, int result = 0);
    // Opens the building part with this method letter ("E" gives "E: Einbýlishús") and
    // presses its "&Notaeining"; the usage-unit window, or null.
    frmBRein *opna(const QList<Line342> &lines, const QString &adferd = QStringLiteral("E"));
    frmBRein *brein() const;
    // A control of the usage-unit window by its name.
    template <typename T = QWidget>
    T *b(const char *name) const
    {
        QWidget *top = reinWidget();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The rows of the floors grid as "floor|area|volume|walls", up to the first empty.
    QStringList haedir() const;
    // Chooses a page of the tab control as the user clicks it.
    void sida(int index);
    // Presses a button of the usage-unit window.
    void press(const char *name);

private:
    QWidget *reinWidget() const;
};

} // namespace usageunits
