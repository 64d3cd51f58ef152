// The attachment window (frmVidhengi) against the fake server and the repository's
// stand-in for the attachment program: the five arguments as the program receives
// them, the message of each exit code, and the part and unit pickers.
#include "frmvelja.h"
#include "databaseowner.h"
#include "frmvidhengi.h"
#include "messages.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "sharedstate.h"
#include "typing.h"
#include "vidhengi.h"
#include "whenmodal.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using korvall::test::WhenModal;
namespace kr = korvall::reports;

namespace {

class Attachments : public parcelpapers::ParcelPapers
{
protected:
    void SetUp() override
    {
        ParcelPapers::SetUp();
        QFile ini(iniPath());
        if (ini.open(QIODevice::ReadOnly))
            m_ini = ini.readAll();
        logPath = tmp.filePath(QStringLiteral("standin.log"));
        qputenv("ATTACHMENT_STANDIN_LOG", logPath.toUtf8());
        qunsetenv("ATTACHMENT_STANDIN_EXIT");
    }
    void TearDown() override
    {
        qunsetenv("ATTACHMENT_STANDIN_LOG");
        qunsetenv("ATTACHMENT_STANDIN_EXIT");
        ParcelPapers::TearDown();
    }
    QString iniPath() const { return QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini")); }
    // The attachment program's setting: this path, or none when empty.
    void setProgram(const QString &path)
    {
        QFile ini(iniPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(m_ini);
        if (!path.isEmpty())
            ini.write(QStringLiteral("\n[KORVALL]\nVIDHENGI=%1\n").arg(path).toUtf8());
    }
    // The stand-in's runs, one line each, every argument in brackets.
    QStringList runs() const
    {
        QFile f(logPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    static QStringList rows(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }
    static QStringList headers(const QTreeWidget *list)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->headerItem()->text(c);
        return out;
    }

    QString logPath;

private:
    QByteArray m_ini;
};

// What a picker showed.
struct Picked
{
    QString caption;
    QStringList headers;
    QStringList rows;
};

} // namespace

TEST(AttachmentsLines, PickerRowsAndArguments)
{
    // 660: fields 9 and 10 when field 8 differs from field 7, else field 5.
    EXPECT_EQ(kr::mhlRod("01;a;b;c; Íbúðarhús ;f;X;X;n9;n10;"), QStringList({"01", "Íbúðarhús"}));
    EXPECT_EQ(kr::mhlRod("02;a;b;c;Bílskúr;f;X;Y; Bílskúr ; við hús ;"), QStringList({"02", "Bílskúr við hús"}));
    EXPECT_EQ(kr::einingarRod("010101\tb\tc\td\te\tf\tÍbúð\th\t0101\t", true), QStringList({"010101", "Íbúð", "0101"}));
    EXPECT_EQ(kr::einingarRod("010101;0101;c;d;Íbúð;", false), QStringList({"010101", "Íbúð", "0101"}));
    EXPECT_EQ(kr::vidhengiRok("330200", "", " ", "a b", 5), QStringList({"330200", "0", "0", "a b", "5"}));
}

// Through the parcel menu's door: each field one argument as typed (unit before the
// part number), blanks sent as "0" and put back in the fields; the window stays open.
TEST_F(Attachments, ProgramGetsFiveArgumentsInTheirOrder)
{
    const struct
    {
        const char *name;
        const char *mhlnr, *fnum, *eining;
        const char *run;
    } cases[] = {
        {"land number alone", "", "", "", "[330200][0][0][0][5]"},
        {"all fields", "02", "010101", "0101", "[330200][010101][02][0101][5]"},
        {"blanks and shell signs", " ", "01 01", "a;b $x", "[330200][01 01][0][a;b $x][5]"},
    };
    setProgram(QStringLiteral(KORVALL_ATTACHMENT_STANDIN));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        boxes->clear();
        WhenModal<frmVidhengi> user([&](frmVidhengi &w) {
            EXPECT_EQ(w.windowTitle(), "Viðhengi");
            EXPECT_EQ(w.txtLandnr()->text(), "330200");
            EXPECT_EQ(w.lbleign()->text(), "Hlíðarendi");
            EXPECT_FALSE(w.cmdMynd()->isVisible());
            w.txtmhlnr()->setText(QString::fromUtf8(c.mhlnr));
            w.txtfnum()->setText(QString::fromUtf8(c.fnum));
            w.txteining()->setText(QString::fromUtf8(c.eining));
            w.cmdSkjal()->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.txtmhlnr()->text().trimmed().isEmpty());
            EXPECT_FALSE(w.txtfnum()->text().isEmpty());
            w.cmdTilbaka()->click();
        });
        kr::doors().frmVidhengi(QStringLiteral("L330200"), QStringLiteral("Hlíðarendi"), QStringLiteral(""));
        EXPECT_EQ(user.shown(), 1);
        EXPECT_EQ(runs(), QStringList{QString::fromUtf8(c.run)});
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Skjali bætti við");
        EXPECT_EQ(boxes->last().style, 0);
    }
}

// The exit code's message: 0 added, 1 cancelled, any other an error with its code;
// no program set or one that cannot start is -1.
TEST_F(Attachments, ExitCodesGiveTheirMessages)
{
    const QString notExecutable = tmp.filePath(QStringLiteral("ekki-forrit.txt"));
    {
        QFile f(notExecutable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("texti\n");
    }
    const struct
    {
        const char *name;
        QString program;
        const char *exit;
        const char *message;
        int style;
        bool ran;
    } cases[] = {
        {"added", QStringLiteral(KORVALL_ATTACHMENT_STANDIN), "0", "Skjali bætti við", 0, true},
        {"cancelled", QStringLiteral(KORVALL_ATTACHMENT_STANDIN), "1", "Hætt við", 0, true},
        {"failed", QStringLiteral(KORVALL_ATTACHMENT_STANDIN), "7", "Villa við að tengja skjal (7)", 16, true},
        {"none set", QString(), "0", "Villa við að tengja skjal (-1)", 16, false},
        {"not startable", notExecutable, "0", "Villa við að tengja skjal (-1)", 16, false},
        {"missing", tmp.filePath(QStringLiteral("ekki/til")), "0", "Villa við að tengja skjal (-1)", 16, false},
    };
    frmVidhengi w;
    w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QStringLiteral("01"));
    w.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setProgram(c.program);
        qputenv("ATTACHMENT_STANDIN_EXIT", c.exit);
        QFile::remove(logPath);
        boxes->clear();
        w.cmdSkjal()->click();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes->last().style, c.style);
        EXPECT_EQ(runs().size(), c.ran ? 1 : 0);
    }
    EXPECT_TRUE(sent({660, 249, 328}).isEmpty());
}

// The part picker lists 660 of the window's own database, the one it opened on, though
// the link was left on the other meanwhile (another window's work): the list's payload
// names the database the request goes to. The chosen part goes into the part field.
TEST_F(Attachments, PartPickerListsTheParcelsParts)
{
    for (const int db : {1, 0}) {
        SCOPED_TRACE(db);
        korvall::test::setShared(gGagnagrunnur, db);
        server.clearLog();
        server.on(660, QStringLiteral("%1;330200;").arg(db))
            .reply({"01;a;b;c;Íbúðarhús;f;X;X;n9;n10;", "02;a;b;c;Bílskúr;f;X;Y;Bílskúr;við hús;"});
        frmVidhengi w;
        w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QString());
        w.show();
        ASSERT_EQ(korvall::windowDatabase(&w), db);
        korvall::test::setShared(gGagnagrunnur, 1 - db);
        server.on(109).result(0);
        Picked picked;
        WhenModal<frmVelja> picker([&](frmVelja &p) {
            picked = {p.windowTitle(), headers(p.lstListi()), rows(p.lstListi())};
            p.lstListi()->setCurrentItem(p.lstListi()->topLevelItem(1));
            p.cmdVelja()->click();
        });
        QTest::mouseClick(w.cmdFinnaMhl(), Qt::LeftButton);
        EXPECT_EQ(picker.shown(), 1);
        EXPECT_EQ(picked.caption, "Veldu mhl");
        EXPECT_EQ(picked.headers, QStringList({"Mhlnr", "Notkun/heiti"}));
        EXPECT_EQ(picked.rows, QStringList({"01|Íbúðarhús", "02|Bílskúr við hús"}));
        EXPECT_EQ(w.txtmhlnr()->text(), "02");
        EXPECT_EQ(sent({660}), QStringList{QStringLiteral("660\t40\t%1;330200;").arg(db)});
        for (const korvall::fake::LoggedRequest &r : server.requests())
            if (r.code == 660) {
                EXPECT_EQ(r.database, QString::number(db)) << "the list read another database than it names";
            }
        EXPECT_TRUE(gVidtakandi.isNone());
    }
    EXPECT_EQ(boxes->count(), 0);
}

// The unit picker: the part's units (249) in the working database, every unit of the
// parcel (328) in the register; the choice fills the unit and its designation.
TEST_F(Attachments, UnitPickerListsByTheSelectedDatabase)
{
    const struct
    {
        int db;
        const char *request;
        QStringList reply;
    } cases[] = {
        {1, "249\t40\t330200;02;", {"010101\tb\tc\td\te\tf\tÍbúð\th\t0101\t", "010102\tb\tc\td\te\tf\tGeymsla\th\t0102\t"}},
        {0, "328\t40\t330200;", {"010101;0101;c;d;Íbúð;", "010102;0102;c;d;Geymsla;"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.db);
        korvall::test::setShared(gGagnagrunnur, c.db);
        server.clearLog();
        server.clearRules();
        server.on(249, "330200;02;").reply(c.reply);
        server.on(328, "330200;").reply(c.reply);
        frmVidhengi w;
        w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QStringLiteral("02"));
        w.show();
        Picked picked;
        WhenModal<frmVelja> picker([&](frmVelja &p) {
            picked = {p.windowTitle(), headers(p.lstListi()), rows(p.lstListi())};
            p.lstListi()->setCurrentItem(p.lstListi()->topLevelItem(1));
            p.cmdVelja()->click();
        });
        w.cmdFinnaMatsein()->click();
        EXPECT_EQ(picker.shown(), 1);
        EXPECT_EQ(picked.caption, "Veldu matseiningu");
        EXPECT_EQ(picked.headers, QStringList({"Matseining", "Notkun/Texti", "Eining"}));
        EXPECT_EQ(picked.rows, QStringList({"010101|Íbúð|0101", "010102|Geymsla|0102"}));
        EXPECT_EQ(w.txtfnum()->text(), "010102");
        EXPECT_EQ(w.txteining()->text(), "0102");
        EXPECT_EQ(sent({249, 328}), QStringList{QString::fromUtf8(c.request)});
    }
    EXPECT_EQ(boxes->count(), 0);
}

// No part: "Veldu fyrst mhl" and nothing asked. A failed list: the SQL text on the
// status line and a beep, no picker, the fields as they were.
TEST_F(Attachments, PickersWithoutAPartOrAList)
{
    server.on(660).sql(100);
    server.on(249).sql(100);
    const struct
    {
        const char *name;
        const char *mhlnr;
        bool unitPicker;
        const char *box;
        bool beeps;
        int requests;
    } cases[] = {
        {"no part", "", true, "Veldu fyrst mhl", false, 0},
        {"part 0", "0", true, "Veldu fyrst mhl", false, 0},
        {"part 0 with blanks", " 0 ", true, "Veldu fyrst mhl", false, 0},
        {"parts fail", "", false, "", true, 1},
        {"units fail", "02", true, "", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        frmVidhengi w;
        w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QString::fromUtf8(c.mhlnr));
        w.txtfnum()->setText(QStringLiteral("010101"));
        w.show();
        const int beeps = korvall::beepCount();
        WhenModal<frmVelja> picker([](frmVelja &p) { p.cmdHaetta()->click(); });
        (c.unitPicker ? w.cmdFinnaMatsein() : w.cmdFinnaMhl())->click();
        EXPECT_EQ(picker.shown(), 0);
        EXPECT_EQ(boxes->texts(), *c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList());
        EXPECT_EQ(korvall::beepCount() > beeps, c.beeps);
        EXPECT_EQ(sent({660, 249, 328}).size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(korvall::statusLineText(), "Fann ekki færslu");
        }
        EXPECT_EQ(w.txtmhlnr()->text(), QString::fromUtf8(c.mhlnr));
        EXPECT_EQ(w.txtfnum()->text(), "010101");
    }
}

// The part number is a key of the unit list: one holding a separator, however it got
// into the field, is refused by the field's name and 249 is not sent (it would have
// shifted the request's fields); the field keeps what was put in.
TEST_F(Attachments, APartNumberHoldingASeparatorIsRefusedByName)
{
    using korvall::test::Entry;
    korvall::test::setShared(gGagnagrunnur, 1);
    server.on(249).reply({"010101\tb\tc\td\te\tf\tÍbúð\th\t0101\t"});
    for (const Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
        SCOPED_TRACE(korvall::test::entryName(how));
        server.clearLog();
        boxes->clear();
        frmVidhengi w;
        w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QString());
        w.show();
        korvall::test::enterText(w.txtmhlnr(), QStringLiteral("01;9;x"), how);
        ASSERT_EQ(w.txtmhlnr()->text(), "01;9;x");
        WhenModal<frmVelja> picker([](frmVelja &p) { p.cmdHaetta()->click(); });
        w.cmdFinnaMatsein()->click();
        EXPECT_EQ(picker.shown(), 0);
        EXPECT_EQ(sent({249}), QStringList());
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Reitur „Mhlnr“ inniheldur óleyfilegt tákn");
        EXPECT_EQ(boxes->last().style, 48);
        EXPECT_EQ(w.txtmhlnr()->text(), "01;9;x");
    }
}
