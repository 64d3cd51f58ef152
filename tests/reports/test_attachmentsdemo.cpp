// The attachment window of L330200 on the demo register, reached from the login as a
// new user does: "Viðhengi", "Setja inn viðhengi" of the parcel menu, a part and a unit
// picked from the server's lists, and the document attached through the attachment
// program, the repository's stand-in as tools/run-demo.sh names it.
#include "frmvidhengi.h"
#include "parcelpapersdemo.h"
#include "pickerwalk.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using korvall::test::WhenModal;

namespace {

using AttachmentsDemo = parcelpapers::ParcelPapersDemo;

} // namespace

TEST_F(AttachmentsDemo, AttachADocumentToAUnit)
{
    {
        QFile ini(QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QByteArray("\n[KORVALL]\nVIDHENGI=") + KORVALL_ATTACHMENT_STANDIN + "\n");
    }
    const QString log = tmp.filePath(QStringLiteral("standin.log"));
    qputenv("ATTACHMENT_STANDIN_LOG", log.toUtf8());
    WhenModal<frmVidhengi> user([&](frmVidhengi &w) {
        EXPECT_EQ(w.txtLandnr()->text(), "330200");
        EXPECT_FALSE(w.lbleign()->text().isEmpty());
        korvall::test::expectNothingCut(&w);
        korvall::test::pickFromPicker(w.cmdFinnaMhl(), QStringLiteral("01"));
        EXPECT_EQ(w.txtmhlnr()->text(), "01");
        korvall::test::pickFromPicker(w.cmdFinnaMatsein(), QStringLiteral("010102"));
        EXPECT_EQ(w.txtfnum()->text(), "010102");
        EXPECT_EQ(w.txteining()->text(), "0102");
        w.cmdSkjal()->click();
        w.cmdTilbaka()->click();
    });
    ASSERT_NO_FATAL_FAILURE(choose("mnuSetjaInnVidhengi", "mnuVidhengi"));
    qunsetenv("ATTACHMENT_STANDIN_LOG");
    EXPECT_EQ(user.shown(), 1);
    // The register is selected after the login: the parts of 660 "0", every unit (328).
    EXPECT_EQ(server.requestLines({660, 249, 328}), QStringList({"660\t40\t0;330200;", "328\t40\t330200;"}));
    QFile runs(log);
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(runs.readAll()), "[330200][010102][01][0102][2001]\n");
    EXPECT_EQ(boxes->texts(), QStringList{"Skjali bætti við"});
}
