// Words typed into a closed cell of every grid of the parcel window that takes typing: the
// owners (a row saved as it is left) and the address's points (saved as a cell is left).
// On the Icelandic keyboard of a real X display (QT_QPA_PLATFORM=xcb, under Xvfb; skipped
// elsewhere) and as the input method commits its composed letters: each first letter the
// dead acute composes, each letter of a key of its own and a plain one. The same requests
// go, the cell holds what the same word typed as plain keys leaves there, or the column's
// filter or mask refuses the letter the same way; nothing is told about a wait.
#include "test_stofn2_changefixture.h"

#include "eigendur.h"
#include "gridwords.h"
#include "hnit.h"
#include "sharedstate.h"

#include <QTabWidget>

using korvall::SpreadGrid;
using korvall::test::expectEachWordLands;
using korvall::test::gridCell;
using korvall::test::WordCell;

namespace {

// The parcel 123456 opened for change: its points on the address tab, its three owners
// (the last row new) on the owners tab, both open for changes.
class ParcelWords : public stofn2::Stofn2ChangeTest
{
protected:
    static constexpr int kOwnersTab = 2;

    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        korvall::test::setShared(gGagnagrunnur, 1);
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
        server.on(286, "123456;")
            .reply({"001;1203774589;Jón Jónsson;50.5;50;11;A12;01/02/2001;03/04/2003;02/03/2002;12;",
                    "002;2304805679;Anna Sigurðardóttir;25;25;11;;05/06/2005;07/08/2007;06/07/2006;12;"});
        server.on(153).reply({"Jón Jónsson"});
        server.on(413).prefix().result(0);
        server.on(647).result(0);
    }

    // The grid on its tab, the parcel opened the first time; the owners read again, as
    // a word refused in a row leaves it otherwise than the server has it.
    std::function<SpreadGrid *()> onTab(int tab, const char *name)
    {
        return [this, tab, name]() -> SpreadGrid * {
            if (!window && !openParcel())
                return nullptr;
            auto *tabs = c<QTabWidget>("tabStofnhluti");
            if (tabs->currentIndex() != tab) {
                tabs->setCurrentIndex(tab);
                QApplication::processEvents();
            } else if (tab == kOwnersTab) {
                SaekjaEigendalista(QStringLiteral("123456"), LISTA_EIGENDUR_LANDS, window);
            }
            activateMain();
            return grid(name);
        };
    }

    std::vector<WordCell> cells()
    {
        namespace D = korvall::land::EigDalkur;
        namespace H = korvall::land::HnitDalkur;
        const auto points = onTab(1, "sprHnit");
        const auto owners = onTab(kOwnersTab, "sprEigendur");
        return {
            gridCell("the points: the east coordinate", points, H::Austur, 2, QStringLiteral("356010")),
            gridCell("the points: the comment", points, H::Athugasemd, 2, QString()),
            gridCell("the owners: a new owner's number (a mask)", owners, D::Eignr, 3, QString()),
            gridCell("the owners: the identity number (a mask)", owners, D::Kennitala, 2,
                     QStringLiteral("230480-5679")),
            gridCell("the owners: the name", owners, D::Nafn, 2, QStringLiteral("Anna Sigurðardóttir")),
            gridCell("the owners: the share (a number)", owners, D::Eignahlf, 2, QStringLiteral("25,0000")),
            gridCell("the owners: the reference", owners, D::Tilv, 2, QString()),
            gridCell("the owners: the day bought (a date)", owners, D::Kaupdags, 2, QStringLiteral("05/06/2005")),
        };
    }
};

} // namespace

TEST_F(ParcelWords, EveryGridTakesAWordAsTypedOnTheDisplay)
{
    expectEachWordLands(server, cells(), true);
}

TEST_F(ParcelWords, EveryGridTakesACommittedLetterAsItsKey)
{
    expectEachWordLands(server, cells(), false);
}
