// A property number changed from the building table: the change (391), then the
// table's ownership parts read again (249).
#include "resultrows.h"

#include "frmbrfnum.h"
#include "frmnyrein.h"
#include "numerafixture.h"
#include "statusline.h"
#include "typing.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Drives a property number change through the windows themselves and hands back what followed as
// an Outcome. change() scripts the server, opens the building table, then the change window, picks
// a reason, types the new number and confirms. SetUp() must run before it and TearDown() after it,
// which propertyNumberChanged() does by hand.
class NumberChange : public numerar::NumeraProf
{
public:
    // The empty body makes the fixture concrete, so it can be created as a plain object.
    void TestBody() override {}
    using NumeraProf::SetUp;
    void TearDown() override
    {
        // The change window is a member and would otherwise live on until the fixture is
        // destroyed, after the base TearDown() has run.
        gluggi.reset();
        frmNyRein::unloadWindow();
        NumeraProf::TearDown();
    }

    resultrows::Outcome change()
    {
        server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\n"
                                    "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\n"
                                    "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\n"
                                    "when 109\nstatus result=0\n"));
        server.on(249, "100200;02;").reply({"2301404\t02\t0101\t4455014\tLyngvíkurvegur 14\t330\tBílskúr"});
        server.on(391).prefix().result(0);
        frmNyRein::instance()->opna({numerar::kLandnr, numerar::kBirtLandnr, "02", "", "", "", ""}, false);
        settle();
        gluggi = std::make_unique<frmBrFnum>();
        gluggi->bLandnr = numerar::kLandnr;
        gluggi->setGfnum(QStringLiteral("2301403"));
        gluggi->show();
        settle();
        auto *listi = gluggi->findChild<QListWidget *>(QStringLiteral("lstAstaeda"));
        QTest::mouseClick(listi->viewport(), Qt::LeftButton, {}, listi->visualItemRect(listi->item(2)).center());
        auto *nytt = gluggi->findChild<QLineEdit *>(QStringLiteral("txtNfnum"));
        nytt->setFocus();
        // Emptied first, so that 2301404 replaces the field's text instead of being added to it.
        nytt->selectAll();
        QTest::keyClick(nytt, Qt::Key_Delete);
        korvall::test::typeText(nytt, QStringLiteral("2301404"));
        // Clearing the log here keeps a 249 sent while the windows opened out of followUps.
        server.clearLog();
        QCoreApplication::processEvents();
        QTest::mouseClick(gluggi->findChild<QPushButton *>(QStringLiteral("butStadfesta")), Qt::LeftButton);
        resultrows::Outcome out;
        out.followUps = sent({249});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

    std::unique_ptr<frmBrFnum> gluggi;
};

} // namespace

namespace resultrows {

Outcome propertyNumberChanged()
{
    NumberChange f;
    f.SetUp();
    const Outcome out = f.change();
    f.TearDown();
    return out;
}

} // namespace resultrows
