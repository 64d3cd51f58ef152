// The lineage report of a property: its origins (885) or the parts taken out of it
// (887) laid out in the report preview, shown modally, read back from what the
// preview laid out and from the PDF it saves.
#include "demoscenarios.h"
#include "fasteignagluggar.h"
#include "frmskyrslur.h"
#include "propertyfixture.h"
#include "reportfiles.h"
#include "upprunaskyrsla.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using korvall::ReportOp;
namespace fp = korvall::properties;

namespace {

// Every text of one page, in the order laid out.
QStringList pageTexts(const korvall::ReportDocument &doc, int page)
{
    QStringList out;
    for (const ReportOp &op : doc.page(page).ops)
        if (op.kind == ReportOp::Kind::Text)
            out << op.text;
    return out;
}

// A poppler tool's output for a PDF file (pdftotext -layout, pdfinfo).
QString poppler(const QString &tool, QStringList args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext's reading of a PDF, laid out as printed (pages end with a form feed).
QString pdfText(const QString &path)
{
    return QFile::exists(path) ? poppler("pdftotext", {"-layout", path, "-"}) : QString();
}

// One field of pdfinfo ("Title", "Pages").
QString pdfInfo(const QString &path, const QString &field)
{
    for (const QString &line : poppler("pdfinfo", {path}).split(u'\n'))
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return QString();
}

frmskyrslur &preview()
{
    return *frmskyrslur::instance();
}

const korvall::ReportDocument &doc()
{
    return preview().VSskyrsla();
}

QStringList laidOut()
{
    QStringList out;
    for (int p = 0; p < doc().pageCount(); ++p)
        out << pageTexts(doc(), p);
    return out;
}

// Stands in for the user at the modal preview: notes how it was shown, saves it as PDF
// when asked, then closes it with "Til baka". Other boxes go to the test's answers.
class PreviewUser
{
public:
    PreviewUser(korvall::test::BoxAnswers &boxes, bool savePdf) : m_boxes(boxes), m_save(savePdf)
    {
        m_previous = korvall::setBoxResponder([this](QDialog &box) {
            auto *shown = qobject_cast<frmskyrslur *>(&box);
            if (!shown) {
                m_previous(box);
                return;
            }
            ++this->shown;
            modal = shown->isModal() && shown->isVisible();
            owner = shown->parentWidget();
            caption = shown->windowTitle();
            if (m_save) {
                QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
                const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
                const QString said = m_boxes.count() ? m_boxes.last().text : QString();
                EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
                pdfPath = said.mid(prefix.size());
                pdf = pdfText(pdfPath);
            }
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        });
    }
    ~PreviewUser() { korvall::setBoxResponder(m_previous); }

    int shown = 0;
    bool modal = false;
    QWidget *owner = nullptr;
    QString caption;
    QString pdfPath;
    QString pdf; // as laid out, pages ending with a form feed

private:
    korvall::test::BoxAnswers &m_boxes;
    bool m_save;
    korvall::BoxResponder m_previous;
};

class PropertyLineage : public eignir::Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
    }
    void TearDown() override
    {
        korvall::setDocumentsFolder(previousFolder);
        Properties::TearDown();
    }

    // A reply line of 885/887 for a related property.
    static QString line(int n)
    {
        return QStringLiteral("2301490;23015%1;x;%1;Virk;Bergvíkurstígur 7 lóð %2;Lokið;")
            .arg(n, 2, 10, QChar(u'0'))
            .arg(n);
    }

    QTemporaryDir dir;
    QString previousFolder;
};

} // namespace

TEST(PropertyLineageRows, KindAndBodyRow)
{
    const struct
    {
        int kind;
        int request;
        const char *head;
        const char *title;
        const char *caption;
    } kinds[] = {
        {0, 885, "Uppruni|Merking|Staðfang|Staða|Vinnslustaða", "Fasteign F2301490 uppruni", "Uppruni fasteignar "},
        {1, 887, "Úrtekið|Merking|Staðfang|Staða|Vinnslustaða", "Fasteign F2301490 úrtekið", "Tekið úr fasteign "},
        {7, 887, "Úrtekið|Merking|Staðfang|Staða|Vinnslustaða", "Fasteign F2301490 úrtekið", "Tekið úr fasteign "},
        {-1, 887, "Úrtekið|Merking|Staðfang|Staða|Vinnslustaða", "Fasteign F2301490 úrtekið", "Tekið úr fasteign "},
    };
    for (const auto &k : kinds) {
        const fp::Upprunategund t = fp::upprunategund(k.kind, "F2301490");
        EXPECT_EQ(t.beidni, k.request) << k.kind;
        EXPECT_EQ(t.haus.join(u'|'), QString::fromUtf8(k.head)) << k.kind;
        EXPECT_EQ(t.titill, QString::fromUtf8(k.title)) << k.kind;
        EXPECT_EQ(t.gluggi, QString::fromUtf8(k.caption)) << k.kind;
    }
    const struct
    {
        const char *line;
        const char *row;
    } rows[] = {
        {"2301490;2301520;x;010001;Samþykkt;Bergvíkurstígur 7;Lokið;", "2301520|010001|Bergvíkurstígur 7|Samþykkt|Lokið"},
        {" a ; 2301521 ; b ; 020001 ; Í vinnslu ; Holt | 2 ; Nei ;x;", "2301521|020001|Holt | 2|Í vinnslu|Nei"},
        {";2301522;", "2301522||||"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(fp::upprunaRod(QString::fromUtf8(r.line)).join(u'|'), QString::fromUtf8(r.row)) << r.line;
}

// Each kind from the card: the request, the caption, the title, the yellow head once
// above the rows up to the end mark, and the page block; a failed or empty reply gives
// the message and no preview; a first line "&&&&" still previews, without a table.
TEST_F(PropertyLineage, LineageReportsAndTheirFailures)
{
    const struct
    {
        const char *name;
        int kind;
        int result;
        QStringList reply;
        const char *request;
        const char *caption; // empty: the message, no preview
        const char *head;    // empty: no table
        QStringList cells;
    } cases[] = {
        {"origins", 0, 0, {line(1), line(2), "&&&&", line(3)}, "885\t0\t2301490;", "Uppruni fasteignar ", "Uppruni",
         {"2301501", "01", "Bergvíkurstígur 7 lóð 1", "Virk", "Lokið", "2301502", "Bergvíkurstígur 7 lóð 2"}},
        {"taken out", 1, 0, {line(4), "&&&&;"}, "887\t0\t2301490;", "Tekið úr fasteign ", "Úrtekið",
         {"2301504", "Bergvíkurstígur 7 lóð 4"}},
        {"another kind", 2, 0, {line(4), "&&&&"}, "887\t0\t2301490;", "Tekið úr fasteign ", "Úrtekið", {"2301504"}},
        {"no end mark", 0, 0, {line(5)}, "885\t0\t2301490;", "Uppruni fasteignar ", "Uppruni", {"2301505"}},
        {"only the end mark", 0, 0, {"&&&&"}, "885\t0\t2301490;", "Uppruni fasteignar ", "", {}},
        {"no line", 0, 0, {}, "885\t0\t2301490;", "", "", {}},
        {"failed", 1, 3, {line(6)}, "887\t0\t2301490;", "", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(c.kind == 0 ? 885 : 887, "2301490;").result(c.result).reply(c.reply);
        // What an earlier report left in the shared preview stays out of this one.
        preview().sNewPageTable = true;
        preview().sFormat = QStringLiteral("3000|3000;");
        preview().sHeader = QStringLiteral("Gamall haus|Annar");
        preview().sHaus = QStringLiteral("Gamall titill");
        server.clearLog();
        boxes->clear();
        PreviewUser user(*boxes, false);
        PrentaUpprunaFasteignar("2301490", "F2301490", c.kind);
        EXPECT_EQ(server.requestLines(), QStringList{c.request});
        if (!*c.caption) {
            EXPECT_EQ(boxes->texts(), QStringList{"Upplýsingar um uppruna/úrtöku ekki til"});
            EXPECT_EQ(user.shown, 0);
            continue;
        }
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
        ASSERT_EQ(user.shown, 1);
        EXPECT_TRUE(user.modal);
        EXPECT_EQ(user.caption, c.caption);
        EXPECT_FALSE(preview().isVisible());
        const QStringList texts = laidOut();
        EXPECT_EQ(texts.count(QString::fromUtf8(c.kind == 0 ? "Fasteign F2301490 uppruni" : "Fasteign F2301490 úrtekið")),
                  1);
        for (const char *block : {"Síða: ", "1 af 1", "Hvelvang", "Prentað: "})
            EXPECT_EQ(texts.count(block), 1) << block;
        for (const char *stale : {"Gamall haus", "Gamall titill", "2301503", "2301506"})
            EXPECT_FALSE(texts.contains(stale)) << stale;
        EXPECT_EQ(texts.count(QString::fromUtf8(c.head)), *c.head ? 1 : 0);
        EXPECT_EQ(texts.count("Vinnslustaða"), *c.head ? 1 : 0);
        for (const QString &cell : c.cells)
            EXPECT_TRUE(texts.contains(cell)) << cell.toStdString();
        EXPECT_EQ(doc().page(0).paperSize, 9);
        EXPECT_EQ(doc().page(0).orientation, 0);
    }
}

// The head row is shaded yellow and only it; the body in the fixed-pitch font, size 10;
// the title in Arial 16 bold.
TEST_F(PropertyLineage, LineageHeadShadeAndFonts)
{
    server.on(885, "2301490;").reply({line(1), line(2), "&&&&"});
    PreviewUser user(*boxes, false);
    PrentaUpprunaFasteignar("2301490", "F2301490", 0);
    ASSERT_EQ(user.shown, 1);
    const korvall::ReportPage &page = doc().page(0);
    const auto textOp = [&](const QString &text) -> const ReportOp * {
        for (const ReportOp &op : page.ops)
            if (op.kind == ReportOp::Kind::Text && op.text == text)
                return &op;
        return nullptr;
    };
    const auto shaded = [&](const ReportOp *t) {
        for (const ReportOp &op : page.ops)
            if (op.kind == ReportOp::Kind::Fill && t->x >= op.x && t->x < op.x + op.w && t->y >= op.y - 1
                && t->y < op.y + op.h)
                return QColor::fromRgba(op.color);
        return QColor();
    };
    int fills = 0;
    for (const ReportOp &op : page.ops)
        if (op.kind == ReportOp::Kind::Fill) {
            ++fills;
            EXPECT_EQ(QColor::fromRgba(op.color), QColor(255, 255, 0));
        }
    EXPECT_GT(fills, 0);
    for (const char *head : {"Uppruni", "Merking", "Staðfang", "Staða", "Vinnslustaða"}) {
        const ReportOp *t = textOp(head);
        ASSERT_TRUE(t) << head;
        EXPECT_EQ(shaded(t), QColor(255, 255, 0)) << head;
    }
    for (const char *body : {"2301501", "Bergvíkurstígur 7 lóð 2", "Lokið"}) {
        const ReportOp *t = textOp(body);
        ASSERT_TRUE(t) << body;
        EXPECT_FALSE(shaded(t).isValid()) << body;
        EXPECT_EQ(doc().font(t->font).family(), "Liberation Mono") << body;
        EXPECT_EQ(doc().font(t->font).pixelSize(), 10 * 20) << body;
        EXPECT_FALSE(doc().font(t->font).bold()) << body;
    }
    const ReportOp *title = textOp("Fasteign F2301490 uppruni");
    ASSERT_TRUE(title);
    EXPECT_EQ(doc().font(title->font).family(), "Liberation Sans");
    EXPECT_EQ(doc().font(title->font).pixelSize(), 16 * 20);
    EXPECT_TRUE(doc().font(title->font).bold());
}

// The preview is owned by the window that was active when the report was asked for.
TEST_F(PropertyLineage, LineagePreviewOwnedByTheActiveWindow)
{
    server.on(887, "2301490;").reply({line(1), "&&&&"});
    QWidget card;
    card.setWindowTitle(QStringLiteral("Fasteign"));
    card.show();
    QApplication::setActiveWindow(&card);
    if (QApplication::activeWindow() != &card)
        GTEST_SKIP() << "no window activation on this platform";
    PreviewUser user(*boxes, false);
    PrentaUpprunaFasteignar("2301490", "F2301490", 1);
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(user.owner, &card);
    EXPECT_EQ(preview().parentWidget(), nullptr);
}

// A long report saved as PDF: three pages, "Síða: k af 3" on page k, the one date and
// time on every page, the head once above the first row.
TEST_F(PropertyLineage, LineageOfThreePagesSavedAsPdf)
{
    QStringList reply;
    for (int n = 1; n <= 150; ++n)
        reply << line(n);
    reply << "&&&&";
    server.on(887, "2301490;").reply(reply);
    preview().sHaus = QStringLiteral("Gamall titill");
    PreviewUser user(*boxes, true);
    PrentaUpprunaFasteignar("2301490", "F2301490", 1);
    ASSERT_EQ(user.shown, 1);
    ASSERT_EQ(doc().pageCount(), 3);
    QStringList pages = user.pdf.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), 3) << user.pdf.toStdString();
    const QRegularExpression printed(QStringLiteral("Prentað:\\s+(\\d\\d\\.\\d\\d\\.\\d{4})"));
    const QRegularExpression time(QStringLiteral("^\\s+(\\d\\d:\\d\\d)\\s*$"), QRegularExpression::MultilineOption);
    QStringList dates, times;
    for (int k = 1; k <= 3; ++k) {
        const QString &p = pages.at(k - 1);
        SCOPED_TRACE(k);
        EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Síða:\\s+%1 af 3").arg(k)))) << p.toStdString();
        EXPECT_TRUE(p.contains("Fasteign F2301490 úrtekið"));
        EXPECT_TRUE(p.contains("Hvelvang"));
        EXPECT_EQ(p.count("Vinnslustaða"), k == 1 ? 1 : 0);
        const auto d = printed.match(p);
        ASSERT_TRUE(d.hasMatch()) << p.toStdString();
        dates << d.captured(1);
        const auto t = time.match(p);
        ASSERT_TRUE(t.hasMatch()) << p.toStdString();
        times << t.captured(1);
    }
    EXPECT_EQ(dates.count(dates.first()), 3) << dates.join(' ').toStdString();
    EXPECT_EQ(times.count(times.first()), 3) << times.join(' ').toStdString();
    EXPECT_TRUE(pages.first().contains("Bergvíkurstígur 7 lóð 1 "));
    EXPECT_TRUE(pages.last().contains("Bergvíkurstígur 7 lóð 150"));
    EXPECT_EQ(pdfInfo(user.pdfPath, "Pages"), "3");
    EXPECT_FALSE(pdfInfo(user.pdfPath, "Title").contains("Gamall"));
}

// The demo property F2301490: a short list of origins, and taken-out parts over more
// than one page.
TEST_F(PropertyLineage, LineageOfTheDemoProperty)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        PreviewUser user(*boxes, false);
        boxes->clear();
        PrentaUpprunaFasteignar("2301490", "F2301490", kind);
        ASSERT_EQ(user.shown, 1) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(laidOut().count(kind == 0 ? "Uppruni" : "Úrtekið"), 1);
        if (kind == 1) {
            EXPECT_GT(doc().pageCount(), 1);
        }
    }
}
