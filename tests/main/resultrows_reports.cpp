// The building documents of a parcel: a saved entry, then the list read again (348).
#include "resultrows.h"

#include "frmbyggskjol.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "statusline.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Saves a changed building document in a modal dialog and returns the reads that followed. save()
// scripts the server and the user's steps first and only then opens the dialog;
// buildingDocumentSaved() wraps it in SetUp() and TearDown().
class Documents : public parcelpapers::ParcelPapers
{
public:
    void TestBody() override {}
    using ParcelPapers::SetUp;
    using ParcelPapers::TearDown;

    resultrows::Outcome save()
    {
        server.on(315, "TEGBYGGSKJOL;").reply({"TEI;Teikning;", "SKY;Skýrsla;"});
        // The third field, TEI, is one of the two codes served for 315 above.
        server.on(348, "330200;").reply({"12;x;TEI;01.02.2024;7;Aðalteikning;"});
        server.on(347).result(0);
        resultrows::Outcome out;
        // Set up before the dialog opens, because the call that opens it does not return until the
        // dialog is closed. The steps fill out by reference.
        korvall::test::WhenModal<frmByggSkjol> user([&](frmByggSkjol &w) {
            QTreeWidget *list = w.lstListi();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(0)).center());
            w.cmdTabbi()->click();
            w.txtSkyring()->setText(QStringLiteral("Breytt"));
            server.clearLog();
            QCoreApplication::processEvents();
            QTest::mouseClick(w.cmdStadfesta(), Qt::LeftButton);
            out.followUps = sent({348});
            QCoreApplication::processEvents();
            out.status = korvall::statusLineText();
            // Closes the dialog, so that the opening call below returns and save() can hand back
            // out.
            w.cmdTilbaka()->click();
        });
        korvall::reports::doors().frmByggSkjol(QStringLiteral("G330200"), QStringLiteral("G330200"), false);
        return out;
    }
};

} // namespace

namespace resultrows {

Outcome buildingDocumentSaved()
{
    Documents f;
    f.SetUp();
    const Outcome out = f.save();
    f.TearDown();
    return out;
}

} // namespace resultrows
