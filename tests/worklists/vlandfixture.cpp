#include "vlandfixture.h"

#include "faerslur.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmvland.h"
#include "landdoors.h"
#include "notandarettindi.h"
#include "reportsdoors.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QMdiArea>

namespace vland {

QString Work::line() const
{
    // 1 muni;2 settlement;3 plot;4 landnr;5 usage text;6 G;7 area;8 unit;9 date;10 dud;
    // 11 name;12 number;13 muni name;14 status;15 category;16 back;17 usage;18 -;
    // 19 comments;20 ratio;21 group;22 shown landnr;23 highlight
    return QStringList{muni, "01", "L" + landnr.right(3), landnr, "Íbúðarhúsalóð", "G", area, "m2", date, dud,
                       "Álfhólsvegur   ", "12", "Kópavogur", status, category, back, usage, "x", comments,
                       ratio, group, "L" + landnr, highlight}
               .join(';')
        + ';';
}

QString Search::line() const
{
    // 1 muni;2 settlement;3 lot (untrimmed);4 landnr;5 usage text;6 G;7 area;8 unit;9 date;
    // 10 dud;11 name;12 number;13 muni name;14 status;15 back;16 -;17 comments;18 shown
    return QStringList{muni, "01", lot, landnr, "Íbúðarhúsalóð", "G", "812.5", "m2", "05.03.2024", dud, heiti,
                       "12", name, status, back, "x", comments, "L" + landnr}
               .join(';')
        + ';';
}

void ListTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 321;
    Notandarettindi = UserRights();
    server.setDefault("0", "0");
    server.on(315, "TIMABIL;").reply({"1;Ein vika;", "2;Einn mánuður;", "3;Þrír mánuðir;", "4;Eitt ár;",
                                      "5;Allt;"});
    mdi = new QMdiArea;
    mdi->resize(1200, 800);
    korvall::setMdiArea(mdi);
    // The list's windows of later issues: not built, so each says so.
    korvall::worklists::doors().BirtaMatshluta = {};
    korvall::land::doors().SkodaLandeign = {};
    korvall::reports::doors().frmByggSkjol = {};
    korvall::land::doors().frmStofn2 = {};
}

void ListTest::TearDown()
{
    frmVLand::unloadWindow();
    frmSia::unloadDialog();
    frmSiaLod::unloadDialog();
    frmSiaSvfn::unloadDialog();
    korvall::setMdiArea(nullptr);
    delete mdi;
    LinkTest::TearDown();
}

QStringList ListTest::requestsExcept(std::initializer_list<int> codes) const
{
    QStringList out;
    for (const auto &r : server.requests())
        if (std::find(codes.begin(), codes.end(), r.code) == codes.end())
            out << QStringLiteral("%1\t%2\t%3").arg(r.code).arg(r.flag).arg(r.payload);
    return out;
}

QStringList ListTest::requestsOf(int code) const
{
    QStringList out;
    for (const auto &r : server.requests())
        if (r.code == code)
            out << QStringLiteral("%1\t%2\t%3").arg(r.code).arg(r.flag).arg(r.payload);
    return out;
}

} // namespace vland
