// The land-parcel list's filters from the user's settings file as an editor left it
// (Windows-1252, CR LF, names in lower case): the stored range goes out in the
// delivered list's request, and a range chosen in the dialog is written to the user's
// own keys in the file's own form, every other byte as it was.
#include "vlandfixture.h"

#include "frmsiasvfn.h"
#include "frmvland.h"
#include "textprinters.h"
#include "usersettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

class FilterFile : public vland::ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        server.on(746, "").reply({"ESK;Eignaskiptayfirlýsing;", "ANN;Annað;"});
        server.on(686, "321;KORVALL;")
            .reply({"0000;00;Reykjavík;", "1000;01;Kópavogur;", "1400;01;Hafnarfjörður;", "8000;01;Vestmannaeyjar;",
                    "8999;99;Tilraunasveit;"});
    }
    static QByteArray ansi(const QString &text)
    {
        QString t = text;
        return QStringEncoder("windows-1252").encode(t.replace(QLatin1String("\n"), QLatin1String("\r\n")));
    }
    static QByteArray bytes()
    {
        QFile f(korvall::userSettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(engin skrá)");
    }
};

} // namespace

TEST_F(FilterFile, ARangeChosenGoesToTheUsersOwnKeysInTheFilesOwnForm)
{
    const QString before = QStringLiteral("[síur]\nfrá svfn=1000-01: Kópavogur\ntil svfn=1400-01: Hafnarfjörður\n"
                                          "síur=|1|0\n[Almennt]\nNafn=Þórður Ævarsson\n");
    const QString after = QStringLiteral("[síur]\nfrá svfn=1000-01: Kópavogur\ntil svfn=8000-01: Vestmannaeyjar\n"
                                         "síur=|1|0\n[Almennt]\nNafn=Þórður Ævarsson\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(korvall::userSettingsPath()).path()));
    {
        QFile f(korvall::userSettingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ansi(before));
    }
    server.on(273).reply({vland::Work().line()});
    frmVLand::instance()->opnaAfhentGogn();
    EXPECT_EQ(requestsOf(273), QStringList{"273\t40\t0;321;1000-01;1400-01;|1|0;4;"});
    EXPECT_EQ(bytes(), ansi(before));

    frmSiaSvfn *d = frmSiaSvfn::instance();
    EXPECT_EQ(d->cmbFsvfn()->currentText(), QStringLiteral("1000-01: Kópavogur"));
    d->cmbTsvfn()->setCurrentIndex(d->cmbTsvfn()->findText(QStringLiteral("8000-01: Vestmannaeyjar")));
    boxes.clear();
    d->cmdAfram_Click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(bytes(), ansi(after));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Síur"), QStringLiteral("Til svfn")),
              QStringLiteral("8000-01: Vestmannaeyjar"));
}
