#pragma once
// The merger window against the fake server: rows put in as the picker or a saved
// request leaves them, the requests it sends read back from the server's log.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "groupdemowalk.h"
#include "frmsamruni.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>

namespace samruni {

// A grid row: land number key, area, unit, the two counts, the keep mark. Column 2
// shows "L" and the key; no key leaves columns 2 and 7 empty.
struct Rad
{
    QString landnr;
    QString staerd = QStringLiteral("100");
    QString eining = QStringLiteral("m²");
    QString eignir = QStringLiteral("0");
    QString fasteignir = QStringLiteral("0");
    bool haldid = false;
};

// A row of the parcel with this land number, kept (red and ticked) or not.
inline Rad rad(const char *landnr, bool haldid = false)
{
    Rad r;
    r.landnr = QString::fromLatin1(landnr);
    r.haldid = haldid;
    return r;
}

// A modal window of the class, acted on once it shows.
using WhenShown = korvall::test::WhenShownNamed;

// The request codes of the merger.
const QList<int> kKodar{894, 893, 787, 788, 655, 503};

class ParcelMergerTest : public korvall::test::LinkTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // What every case needs: the parcel form's type list.
    void grunnreglur();
    frmSamruni *opna();
    void setjaRadir(const QList<Rad> &radir);
    korvall::SpreadGrid *grid() const;
    template <typename T>
    T *c(const char *name) const
    {
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // The user's click on a row's keep box.
    void smellaHak(int row);
    void stadfesta();
    QStringList sent() const { return server.requestLines(kKodar); }
    // Column 2 of each row, "*" after a kept one (red and ticked), "?" when half marked.
    QStringList merki() const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    frmSamruni *window = nullptr;
    QStringList skodad; // the kept parcels opened after a confirmation

private:
    korvall::groups::GroupsDoors m_groups;
    korvall::land::LandDoors m_land;
    korvall::worklists::WorklistsDoors m_worklists;
};

} // namespace samruni
