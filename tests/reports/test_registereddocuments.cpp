// The window "Þinglýst skjöl": the registered documents of a parcel or property (891)
// listed once each, and a scanned one opened: decoded from 895 into the downloads
// folder for a building official (the desktop's opener caught), the document search
// page for everyone else.
#include "documentsfixture.h"
#include "queryvalue.h"
#include "reportsdoors.h"
#include "whenmodal.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

#include <random>

namespace rp = korvall::reports;
using korvall::test::WhenModal;
using skjol::Opnari;

namespace {

// A reply line of 891.
QString skjal(const QString &nr, bool skannad, const QString &fasteign = QStringLiteral("2301401"),
              const QString &stada = QStringLiteral("Þinglýst"))
{
    return QStringList{"Afsal", fasteign, nr, stada, "x", skannad ? "1" : "0", "id-" + nr}.join(u';') + u';';
}

// The texts of the list, row by row, columns joined by "|".
QStringList rows(const QTreeWidget *list)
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

// A small document and its base64 text in lines of 76 characters, as 895 sends it.
QByteArray document()
{
    QByteArray d("%PDF-1.4\n");
    for (int i = 0; i < 700; ++i)
        d.append(char(i * 37 % 256));
    return d + "\n%%EOF\n";
}

QStringList base64Lines(const QByteArray &bytes)
{
    const QByteArray text = bytes.toBase64();
    QStringList lines;
    for (qsizetype i = 0; i < text.size(); i += 76)
        lines << QString::fromLatin1(text.mid(i, 76));
    return lines;
}

} // namespace

TEST(RegisteredDocumentsAddresses, DocumentNumbersCannotAddKeysToTheSearchPage)
{
    const struct
    {
        const char *nr, *encoded;
    } cases[] = {
        {"Á/1", "%C3%81%2f1"},
        {"411-A-000123", "411-A-000123"},
        {"12 á/2019", "12%20%C3%A1%2f2019"}, // hyphens pass unchanged, blanks encoded
        {"þÞðÐæÆöÖ", "%C3%BE%C3%9E%C3%B0%C3%90%C3%A6%C3%86%C3%B6%C3%96"},
        {"1&searchItem=9", "1%26searchItem%3D9"},
        {"1#x", "1%23x"},
        {"1+2", "1%2B2"},
        {"a?b", "a%3Fb"},
        {"%C3%81", "%25C3%2581"}, // a percent sign is the text's own, never an encoding
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(frmskjalalisti::VarpaRequest(QString::fromUtf8(c.nr)), QString::fromUtf8(c.encoded));
    }
    // The six are encoded as the main window's document search encodes them.
    EXPECT_EQ(korvall::encodeQueryValue(QStringLiteral("&#+=?%")), "%26%23%2B%3D%3F%25");
}

TEST(RegisteredDocumentsAddresses, TheSearchPageIsTheServicesPathUnderTheSettingsHost)
{
    const QString leit = QStringLiteral("/skjalavefur/leita.aspx?searchItem=3&searchValue=");
    const struct
    {
        const char *setting, *nr;
        QString url; // empty: refused
    } cases[] = {
        {"https://skjol.example.invalid/Skjalavefur/Leita.aspx", "Á/1",
         "https://skjol.example.invalid" + leit + "%C3%81%2F1"},
        {"http://skjol.example.invalid:8080/gogn/", "12 á", "http://skjol.example.invalid:8080/gogn" + leit + "12%20%C3%A1"},
        {"https://skjol.example.invalid", "1&searchItem=9#x", "https://skjol.example.invalid" + leit + "1%26searchItem%3D9%23x"},
        {"file:///etc/Skjalavefur", "1", ""},
        {"javascript:alert(1)", "1", ""},
        {"", "1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        const QUrl url = rp::skjalaleitarslod(QString::fromUtf8(c.setting), QString::fromUtf8(c.nr));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.url);
        if (!url.isEmpty()) {
            const QUrlQuery query(url);
            EXPECT_EQ(query.queryItems().size(), 2);
            EXPECT_EQ(query.queryItemValue(QStringLiteral("searchValue"), QUrl::FullyDecoded), QString::fromUtf8(c.nr));
        }
    }
}

class RegisteredDocuments : public skjol::Documents
{
protected:
    // The door as the main window's "Skoða þinglýst skjöl" opens it for a parcel.
    frmskjalalisti *openParcel(const QString &landnr = QStringLiteral("200102"))
    {
        rp::doors().frmskjalalisti(landnr, QStringLiteral("L"));
        return frmskjalalisti::loaded();
    }
    // Selects row i (from 0) as a click would.
    static void select(frmskjalalisti *w, int i)
    {
        QTreeWidget *list = w->lstListi();
        const QRect r = list->visualItemRect(list->topLevelItem(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void doubleClick(frmskjalalisti *w, int i)
    {
        QTreeWidget *list = w->lstListi();
        const QRect r = list->visualItemRect(list->topLevelItem(i));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A building official's "Skoða skjal" on a scanned parcel document.
    frmskjalalisti *officialOn(const QString &nr)
    {
        gZuzeraduraui = -1;
        server.on(891, QStringLiteral("200102;L")).reply({skjal(nr, true)}).once();
        frmskjalalisti *w = openParcel();
        select(w, 0);
        return w;
    }
    // A seeded source of file numbers, and the numbers it will draw.
    QList<int> seed(unsigned s, int count = 10)
    {
        std::mt19937 gen(s);
        std::uniform_int_distribution<int> dist(1, 10000);
        rp::setSlembigjafi([gen, dist]() mutable { return dist(gen); });
        std::mt19937 copy(s);
        std::uniform_int_distribution<int> d2(1, 10000);
        QList<int> out;
        for (int i = 0; i < count; ++i)
            out << d2(copy);
        return out;
    }
    static QString name(int n) { return QStringLiteral("Bygg_skjal%1.pdf").arg(n); }
    // A file that cannot be deleted where a document would go (a folder with a file).
    void block(int n)
    {
        ASSERT_TRUE(QDir(downloads.path()).mkpath(name(n)));
        QFile f(QDir(download(name(n))).filePath(QStringLiteral("inni.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(RegisteredDocuments, AParcelListsEachDocumentOnceWithoutThePropertyColumn)
{
    server.on(891, QStringLiteral("200102;L"))
        .reply({skjal("411-A-000123", true), skjal("411-B-000200", false, "2301402", "Í vinnslu"),
                skjal("411-A-000123", false, "2301409", "Afrit"), "&&&", skjal("411-C-1", true)});

    frmskjalalisti *w = openParcel();

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sent({891}), QStringList{"891\t40\t200102;L"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), "Þinglýst skjöl");
    EXPECT_EQ(rows(w->lstListi()), (QStringList{"411-A-000123|Þinglýst|Afsal|2301401|já|id-411-A-000123",
                                                "411-B-000200|Í vinnslu|Afsal|2301402|nei|id-411-B-000200"}));
    EXPECT_TRUE(w->lstListi()->isColumnHidden(frmskjalalisti::Fasteign));
    EXPECT_FALSE(w->cmdSkoda()->isVisible());

    // Only a scanned row can be opened; a double click on another does nothing.
    select(w, 1);
    EXPECT_FALSE(w->cmdSkoda()->isVisible());
    server.clearLog();
    Opnari opener;
    doubleClick(w, 1);
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
    select(w, 0);
    EXPECT_TRUE(w->cmdSkoda()->isVisible());
    EXPECT_TRUE(boxes->texts().isEmpty());
}

// Each call lists its own number only; a property shows its column again, modally.
TEST_F(RegisteredDocuments, ASecondCallEmptiesTheListAndAPropertyShowsItsColumnModally)
{
    server.on(891, QStringLiteral("200102;L")).reply({skjal("411-A-1", true), skjal("411-A-2", true)});
    server.on(891, QStringLiteral("2301402;F")).reply({skjal("411-B-7", false, "2301402")});
    frmskjalalisti *w = openParcel();
    ASSERT_EQ(w->lstListi()->topLevelItemCount(), 2);
    select(w, 0);
    ASSERT_TRUE(w->cmdSkoda()->isVisible());

    QStringList seen;
    bool modal = false, columnShown = false, buttonShown = true;
    WhenModal<frmskjalalisti> user([&](frmskjalalisti &shown) {
        seen = rows(shown.lstListi());
        modal = shown.isModal();
        columnShown = !shown.lstListi()->isColumnHidden(frmskjalalisti::Fasteign);
        buttonShown = shown.cmdSkoda()->isVisible();
        QTest::mouseClick(shown.cmdTilbaka(), Qt::LeftButton);
    });
    rp::doors().frmskjalalisti(QStringLiteral("2301402"), QStringLiteral("F"));

    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(seen, QStringList{"411-B-7|Þinglýst|Afsal|2301402|nei|id-411-B-7"});
    EXPECT_TRUE(modal);
    EXPECT_TRUE(columnShown);
    EXPECT_FALSE(buttonShown);
    EXPECT_EQ(sent({891}), (QStringList{"891\t40\t200102;L", "891\t40\t2301402;F"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmskjalalisti::loaded(), nullptr); // "Til baka" unloads it
}

TEST_F(RegisteredDocuments, ARefusedListSaysSoAndShowsTheWindowEmpty)
{
    server.on(891, QStringLiteral("200102;L")).result(1);
    frmskjalalisti *w = openParcel();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Gat ekki sótt gögn!");
    EXPECT_EQ(boxes->last().title, "Villa");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lstListi()->topLevelItemCount(), 0);
    EXPECT_FALSE(w->cmdSkoda()->isVisible());
}

// All columns share one order: every header click turns it, the first to ascending.
TEST_F(RegisteredDocuments, EveryHeaderClickTurnsTheOneSortOrder)
{
    server.on(891, QStringLiteral("200102;L"))
        .reply({skjal("411-B", true, "1", "Afrit"), skjal("411-C", true, "1", "Þinglýst"),
                skjal("411-A", false, "1", "Í vinnslu")});
    frmskjalalisti *w = openParcel();
    QHeaderView *head = w->lstListi()->header();
    const auto clickHead = [&](int column) {
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(column) + 5, head->height() / 2));
    };
    const auto firstColumn = [&](int column) {
        QStringList out;
        for (int i = 0; i < w->lstListi()->topLevelItemCount(); ++i)
            out << w->lstListi()->topLevelItem(i)->text(column);
        return out;
    };
    clickHead(frmskjalalisti::Skjalnr);
    EXPECT_EQ(firstColumn(frmskjalalisti::Skjalnr), (QStringList{"411-A", "411-B", "411-C"}));
    clickHead(frmskjalalisti::Stada);
    EXPECT_EQ(firstColumn(frmskjalalisti::Stada), (QStringList{"Þinglýst", "Í vinnslu", "Afrit"}));
    clickHead(frmskjalalisti::Skjalnr);
    EXPECT_EQ(firstColumn(frmskjalalisti::Skjalnr), (QStringList{"411-A", "411-B", "411-C"}));
}

// The list sorted for one parcel and then asked for another while it is open: the
// second parcel's rows come in the server's order with no column marked, and the first
// header click sorts them ascending, as in a list new to them.
TEST_F(RegisteredDocuments, AnotherParcelsListCarriesNoSortOfTheOneBefore)
{
    server.on(891, QStringLiteral("200102;L")).reply({skjal("411-B", true), skjal("411-A", true)});
    server.on(891, QStringLiteral("200103;L")).reply({skjal("412-C", true), skjal("412-A", false), skjal("412-B", true)});
    frmskjalalisti *w = openParcel();
    ASSERT_NE(w, nullptr);
    QHeaderView *head = w->lstListi()->header();
    const auto clickHead = [&](int column) {
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(column) + 5, head->height() / 2));
    };
    const auto numbers = [&] {
        QStringList out;
        for (int i = 0; i < w->lstListi()->topLevelItemCount(); ++i)
            out << w->lstListi()->topLevelItem(i)->text(frmskjalalisti::Skjalnr);
        return out;
    };
    clickHead(frmskjalalisti::Skjalnr);
    ASSERT_EQ(numbers(), (QStringList{"411-A", "411-B"}));
    ASSERT_TRUE(head->isSortIndicatorShown());

    server.clearLog();
    ASSERT_EQ(openParcel(QStringLiteral("200103")), w);
    EXPECT_EQ(sent({891}), QStringList{"891\t40\t200103;L"});
    EXPECT_EQ(numbers(), (QStringList{"412-C", "412-A", "412-B"}));
    EXPECT_FALSE(head->isSortIndicatorShown());
    clickHead(frmskjalalisti::Skjalnr);
    EXPECT_EQ(numbers(), (QStringList{"412-A", "412-B", "412-C"}));
    EXPECT_EQ(head->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(RegisteredDocuments, ABuildingOfficialGetsTheDecodedDocumentOpenedOnTheDesktop)
{
    const QList<int> draws = seed(39);
    frmskjalalisti *w = officialOn(QStringLiteral("411-A-000123"));
    server.on(895, QStringLiteral("411;A-000123;")).reply(base64Lines(document()) << "&&&" << "AAAA");
    server.clearLog();
    Opnari opener;
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);

    EXPECT_EQ(server.requestLines(), QStringList{"895\t40\t411;A-000123;"});
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(download(name(draws[0]))));
    EXPECT_EQ(opener.contents[0], document());
    EXPECT_TRUE(boxes->texts().isEmpty());
    // Only the document is left in the folder.
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList{name(draws[0])});
}

// A server that sends the base64 text in long lines: every line is read whole, so the
// document opened is the whole document, never the part of a line that fitted.
TEST_F(RegisteredDocuments, LongBase64LinesAreReadWhole)
{
    QByteArray bytes;
    for (int i = 0; i < 6000; ++i)
        bytes.append(char(i * 131 % 251));
    const QByteArray big = bytes.repeated(100);
    const struct
    {
        const char *name;
        QByteArray document;
        int lineLength;
    } cases[] = {
        {"one line of 8000 characters", bytes, 8000},
        {"lines of 200000 characters", big, 200000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> draws = seed(41);
        frmskjalalisti *w = officialOn(QStringLiteral("411-A-000123"));
        const QByteArray text = c.document.toBase64();
        QStringList lines;
        for (qsizetype i = 0; i < text.size(); i += c.lineLength)
            lines << QString::fromLatin1(text.mid(i, c.lineLength));
        ASSERT_EQ(lines[0].size(), c.lineLength);
        server.on(895, QStringLiteral("411;A-000123;")).reply(lines << "&&&").once();
        server.clearLog();
        boxes->clear();
        Opnari opener;
        QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);

        EXPECT_EQ(server.requestLines(), QStringList{"895\t40\t411;A-000123;"});
        ASSERT_EQ(opener.opened.size(), 1);
        EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(download(name(draws[0]))));
        EXPECT_EQ(opener.contents[0].size(), c.document.size());
        EXPECT_TRUE(opener.contents[0] == c.document);
        EXPECT_TRUE(boxes->texts().isEmpty());
        w->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Drawn names whose files will not go are drawn again, ten times at most; a file that
// can be deleted gives its name to the new document.
TEST_F(RegisteredDocuments, TakenNamesAreDrawnAgainTenTimesAtMost)
{
    const struct
    {
        int blocked;     // drawn names whose files cannot be deleted
        bool lastIsFile; // the name after them has a file that can be
        int used;        // the draw whose name the document gets; -1 none opened
        bool told;       // "Þú ert með einhver (pdf) skjöl opin ..."
    } cases[] = {
        {0, true, 0, false},
        {3, false, 3, false},
        {9, true, 9, false},
        {10, false, -1, true},
    };
    const QStringList lines = base64Lines(document()) << "&&&";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blocked);
        const QList<int> draws = seed(100 + c.blocked);
        ASSERT_EQ(QSet<int>(draws.begin(), draws.end()).size(), 10);
        frmskjalalisti *w = officialOn(QStringLiteral("411-A-000123"));
        for (int i = 0; i < c.blocked; ++i)
            ASSERT_NO_FATAL_FAILURE(block(draws[i]));
        if (c.lastIsFile) {
            QFile old(download(name(draws[c.blocked])));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("gamalt skjal");
        }
        server.on(895, QStringLiteral("411;A-000123;")).reply(lines);
        boxes->clear();
        Opnari opener;
        QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);

        if (c.used >= 0) {
            ASSERT_EQ(opener.opened.size(), 1);
            EXPECT_EQ(opener.opened[0].toLocalFile(), download(name(draws[c.used])));
            EXPECT_EQ(opener.contents[0], document());
            EXPECT_TRUE(boxes->texts().isEmpty());
        } else {
            EXPECT_TRUE(opener.opened.isEmpty());
            const QString path = QDir::toNativeSeparators(download(name(draws[9])));
            EXPECT_EQ(boxes->texts(),
                      (QStringList{"Þú ert með einhver (pdf) skjöl opin sem eru með sama nafn og vinnuskráin " + name(draws[9]),
                                   "Get ekki opnað " + path + " hugsanlega er skjal þegar opið með sama nafni"}));
        }
        w->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < c.blocked; ++i)
            QDir(download(name(draws[i]))).removeRecursively();
    }
}

// A reply that is not a document opens nothing and leaves no file; a refused 895
// says nothing more; a number too short for 895 fails at its step.
TEST_F(RegisteredDocuments, WhatIsNotADocumentOpensNothing)
{
    const QStringList good = base64Lines(document());
    const struct
    {
        const char *nr;
        QStringList reply; // empty: 895 refused
        bool sends;
        QString box; // "%1": the file's path
    } cases[] = {
        {"411-A-1", QStringList{good[0], "ekki base64!", good[1], "&&&"}, true,
         "Get ekki opnað %1 hugsanlega er skjal þegar opið með sama nafni"},
        {"411-A-1", QStringList{good[0], "&&&x", "&&&"}, true,
         "Get ekki opnað %1 hugsanlega er skjal þegar opið með sama nafni"},
        {"411-A-1", QStringList{good[0] + "=" + good[1], "&&&"}, true,
         "Get ekki opnað %1 hugsanlega er skjal þegar opið með sama nafni"},
        {"411-A-1", QStringList{"&&&"}, true, "Get ekki opnað %1 hugsanlega er skjal þegar opið með sama nafni"},
        {"411-A-1", QStringList{}, true, ""},
        {"411", QStringList{}, false, "Villa (skjalnúmerið 411 er of stutt) kom við að Sækja skjal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.join(u'/').left(40).toStdString() + " " + c.nr);
        const QList<int> draws = seed(7);
        frmskjalalisti *w = officialOn(QString::fromLatin1(c.nr));
        if (c.reply.isEmpty())
            server.on(895).result(1).once();
        else
            server.on(895).reply(c.reply).once();
        server.clearLog();
        boxes->clear();
        Opnari opener;
        QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);

        EXPECT_EQ(sent({895}).size(), c.sends ? 1 : 0);
        EXPECT_TRUE(opener.opened.isEmpty());
        EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList());
        const QString box = QString(c.box).replace(QStringLiteral("%1"), QDir::toNativeSeparators(download(name(draws[0]))));
        EXPECT_EQ(boxes->texts(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes->last().style, c.sends ? 64 : 16);
        }
        w->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A document that no program on the desktop opens: the box tells what went wrong
// apart from the step it went wrong in.
TEST_F(RegisteredDocuments, ADocumentNoProgramOpensSaysSoAtItsStep)
{
    const QList<int> draws = seed(11);
    frmskjalalisti *w = officialOn(QStringLiteral("411-A-000123"));
    server.on(895, QStringLiteral("411;A-000123;")).reply(base64Lines(document()) << "&&&");
    // The desktop has no program for the file: its handler cannot take it.
    QObject nobody;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &nobody, "noSuchSlot");
    server.clearLog();
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    EXPECT_EQ(server.requestLines(), QStringList{"895\t40\t411;A-000123;"});
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Villa (ekkert forrit opnaði %1) kom við að birta skjalið")
                                      .arg(QDir::toNativeSeparators(download(name(draws[0])))));
    EXPECT_EQ(boxes->last().style, 16);
}

TEST_F(RegisteredDocuments, LoadingAndUnloadingDeleteTheDecodedDocuments)
{
    for (const char *f : {"Bygg_skjal17.pdf", "Bygg_skjal.pdf", "Annad.pdf", "Bygg_skjal17.txt"}) {
        QFile file(download(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QList<int> draws = seed(3);
    frmskjalalisti *w = officialOn(QStringLiteral("411-A-000123"));
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), (QStringList{"Annad.pdf", "Bygg_skjal17.txt"}));

    server.on(895).reply(base64Lines(document()) << "&&&");
    Opnari opener;
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(download(name(draws[0]))));

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(QFileInfo::exists(download(name(draws[0]))));
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), (QStringList{"Annad.pdf", "Bygg_skjal17.txt"}));
}

TEST_F(RegisteredDocuments, OthersGetTheDocumentSearchPageInTheBrowser)
{
    writeSetting(QStringLiteral("SKJALAVEFUR"), QStringLiteral("https://skjol.example.invalid/Skjalavefur/Leita.aspx"));
    server.on(891, QStringLiteral("200102;L")).reply({skjal("Á/1&x=2", true)});
    frmskjalalisti *w = openParcel();
    select(w, 0);
    server.clearLog();
    Opnari opener;
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);

    EXPECT_TRUE(server.requestLines().isEmpty());
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
              "https://skjol.example.invalid/skjalavefur/leita.aspx?searchItem=3&searchValue=%C3%81%2F1%26x%3D2");
    EXPECT_TRUE(boxes->texts().isEmpty());
}
