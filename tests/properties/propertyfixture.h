#pragma once
// The property windows against the fake server: an open link, the acting user 5 in
// the working database, every message box answered, a few ÍST 120 classes loaded,
// the doors of the subsystem registered, and lines of the property list (537) and of
// the origin candidates (888) built from named fields. Parcel 100200 by default.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "linkfixture.h"
#include "propertiesdoors.h"
#include "worklistsdoors.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

namespace eignir {

inline const QString kLandnr = QStringLiteral("100200");
inline const QString kBirtLandnr = QStringLiteral("L100200");

// A line of 537 (and, with its field 7 the origin mark, of 888).
struct Eign
{
    QString stada = "1";
    QString fastanumer = "2301403";
    QString merking = "020001";
    QString stadfang = "Sandvellir 1";
    QString ist120 = "1110";
    QString flokkun = "Einbýlishús";
    QString heinum = "5000101";
    QString landnr = kLandnr;
    QString birtLandnr = kBirtLandnr;
    QString line() const;
    // A number, Merking and status on this parcel, or on parcel `land`.
    static Eign of(const QString &fastanumer, const QString &merking, const QString &stada = "1",
                   const QString &land = kLandnr);
};

class Properties : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const;
    // 537 in mode 2 for the parcel answers these lines and the end mark (every time,
    // or once).
    void serveList(const QList<Eign> &lines, bool once = false, const QString &landnr = kLandnr);

    std::unique_ptr<korvall::test::BoxAnswers> boxes;

private:
    korvall::properties::PropertiesDoors m_saved;
    korvall::worklists::WorklistsDoors m_savedWorklists;
};

} // namespace eignir
