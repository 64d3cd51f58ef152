// One value, one form: the owners grid of the link-record window shows shares with a
// decimal comma and four decimals and dates as "dd.mm.yyyy", whatever form the server
// wrote them in, and the owner dialog opened on the row shows the same texts.
#include "linkrecordfixture.h"
#include "dateedit.h"
#include "frmtengi.h"
#include "inseig.h"
#include "leitfaste.h"
#include "numberedit.h"
#include "overviewfixture.h"
#include "spreadgrid.h"
#include "whenmodal.h"
#include "yfirlitslina.h"

#include <QPushButton>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace Col = korvall::owners::FastCol;

namespace {

struct Form
{
    const char *hlutur, *gjald, *kaupdagur, *afhent; // as the server writes them
    const char *share, *fee, *bought, *delivered;    // as the grid and the dialog show them
};

const Form kForms[] = {
    {"100.0000", "100.0000", "01/02/2001", "2001-02-03", "100,0000", "100,0000", "01.02.2001", "03.02.2001"},
    {"33.3333", "12.5", "01.02.2001", "3/2/2001", "33,3333", "12,5000", "01.02.2001", "03.02.2001"},
    {"0.5", "0", "", "", "0,5000", "0,0000", "", ""},
    {"50,0000", ".25", "01022001", "14.03.2022", "50,0000", "0,2500", "01.02.2001", "14.03.2022"},
};

class ShownForms : public tengi::LinkRecordWindow
{
};

// An empty date field shows only its signs.
QString dateText(const korvall::DateEdit *field)
{
    return field->value().isEmpty() ? QString() : field->text();
}

} // namespace

TEST_F(ShownForms, OwnersGridAndOwnerDialogShowSharesAndDatesAlike)
{
    QStringList lines{yfirlit::EignLina().line(), yfirlit::NotLina().line(), yfirlit::TengiLina().line()};
    for (const Form &f : kForms) {
        yfirlit::EigLina o;
        o.hlutur = f.hlutur;
        o.gjald = f.gjald;
        o.kaupdagur = f.kaupdagur;
        o.afhent = f.afhent;
        lines << o.line();
    }
    lines << "&&&&;";
    // Ahead of the fixture's own answer to the same request.
    server.on(LEITA_FASTEIGNA_HEITIS, tengi::kHeinum).reply(lines);
    SpreadGrid *g = openOnTab(2);
    ASSERT_NE(g, nullptr);
    int row = 4; // under the property, its usage unit and its main unit
    for (const Form &f : kForms) {
        SCOPED_TRACE(f.hlutur);
        const QStringList shown{f.share, f.fee, f.bought, f.delivered};
        EXPECT_EQ((QStringList{g->text(Col::Staerd, row), g->text(Col::Gjaldhlutfall, row), g->text(Col::Mat, row),
                               g->text(Col::Bruni, row)}),
                  shown);
        click(g, Col::Nafn, row);
        QStringList inDialog;
        WhenModal<InsEig> dialog([&](InsEig &d) {
            inDialog << d.findChild<korvall::NumberEdit *>("PICepros")->text()
                     << d.findChild<korvall::NumberEdit *>("PICgpros")->text()
                     << dateText(d.findChild<korvall::DateEdit *>("PICkaupd"))
                     << dateText(d.findChild<korvall::DateEdit *>("PICfluttd"));
            d.reject();
        });
        button("butEBreyta")->click();
        ASSERT_EQ(dialog.shown(), 1);
        EXPECT_EQ(inDialog, shown);
        ++row;
    }
}
