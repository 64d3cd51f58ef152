// "&Reikna" and "&Nýtt matsnr." of the building table as the user presses them, against
// the fake server: the requests in their order, where the chain stops on each refusal,
// the status line stage by stage, the database panel given back, the summary and the
// ownership parts as they show; new numbers for one ownership part and for a block,
// with the reasons asked and recorded.
#include "tablefixture.h"

#include "colors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmeydafast.h"
#include "frmnyrein.h"
#include "frmskyring.h"
#include "mainhooks.h"
#include "messages.h"
#include "notandarettindi.h"
#include "nyttmatsnr.h"
#include "reikningur.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "windowhelpers.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <optional>
#include <tuple>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using namespace tafla;

namespace {

const QString kComputeLykill = QStringLiteral("100200;01;");
const QColor kComputeRautt = korvall::standardColor(12);

// Stored units (249): number, part, space, name number, name, usage, text, epilog,
// property number, tax class, fee class, area, unit, volume, share, radnum.
const QString kGeymd0101
    = QStringLiteral("2001001\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2001001\tA\t1\t95.5\tm²\t250\t0.6\t1");
const QString kGeymd0301
    = QStringLiteral("2001003\t01\t0301\t5000101\tSandvellir 1\t330\tBílskúr\t\tF2001003\t\t1\t30\tm²\t80\t0.2\t0");
// Parts the computation forms (514): space, area, volume and share only.
const QString kMyndud0101 = QStringLiteral("\t01\t0101\t\t\t\t\t\t\t\t\t101.3\t\t270.5\t0.7\t");
const QString kMyndud0201 = QStringLiteral("\t01\t0201\t\t\t\t\t\t\t\t\t40.2\t\t100.1\t0.3\t");

// The texts of the status line as the main window shows them, each marked "*" when the
// database panel showed the computation as busy at that moment.
class Stodulina : public MainWindowHooks
{
public:
    explicit Stodulina(Dud *dud) : m_dud(dud) {}
    void setStatusText(const QString &text) override
    {
        // The frame empties the line for each request; only the texts count here.
        if (!text.isEmpty())
            textar << text + (upptekinn() ? QStringLiteral("*") : QString());
        static_cast<MainWindowHooks *>(m_dud)->setStatusText(text);
    }
    void setIdleTimerActive(bool active) override
    {
        static_cast<MainWindowHooks *>(m_dud)->setIdleTimerActive(active);
    }
    static QWidget *panBas() { return korvall::mainWindow()->findChild<QWidget *>(QStringLiteral("panBas")); }
    static bool upptekinn() { return panBas()->property("upptekinn").toInt() != 0; }
    QStringList textar;

private:
    Dud *m_dud;
};

class BuildingTableCompute : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        savedValuation = korvall::valuation::doors();
        korvall::valuation::registerDoors();
        Notandarettindi.UTHL_MATSNR = -1;
        stodulina = std::make_unique<Stodulina>(dud.get());
        korvall::setMainWindowHooks(stodulina.get());
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, {kGeymd0101, kGeymd0301});
    }
    void TearDown() override
    {
        korvall::valuation::doors() = savedValuation;
        BuildingTable::TearDown();
        stodulina.reset();
    }

    // The next case of a table: no window, and of the server's rules only the code
    // tables of the description.
    void nyttTilfelli()
    {
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.clearRules();
        server.rules(QStringLiteral("when 315\nreply 1;x;\nwhen 109\n"));
        server.clearLog();
        boxes->clear();
    }
    // The table opened, the log and the status line cleared.
    frmNyRein *opna()
    {
        frmNyRein *w = open();
        server.clearLog();
        stodulina->textar.clear();
        return w;
    }
    void reikna(frmNyRein *w)
    {
        QTest::mouseClick(w->Command3(), Qt::LeftButton);
        settle();
    }
    // A refusal of the application's own (result), which the frame shows nothing for.
    void hafna(int code, int result = 1) { server.on(code, kComputeLykill).prefix().result(result); }
    // The codes of the table's requests, in the order sent.
    QStringList kodar() const
    {
        QStringList k;
        for (const QString &line : sent({249, 512, 513, 514, 616, 622, 166, 595}))
            k << line.section(QLatin1Char('\t'), 0, 0);
        return k;
    }
    QStringList payloads(int code) const
    {
        QStringList p;
        for (const QString &line : sent({code}))
            p << line.section(QLatin1Char('\t'), 2);
        return p;
    }
    // Column 3 ("Eign") of each row of the ownership grid, "" for the empty ones.
    static QStringList eignir(SpreadGrid *g)
    {
        QStringList e;
        for (int r = 1; r <= g->maxRows(); ++r)
            e << g->text(3, r);
        return e;
    }

    std::unique_ptr<Stodulina> stodulina;
    korvall::valuation::ValuationDoors savedValuation;
};

} // namespace

// The whole chain and each of its stops. Every request before a refusal is sent, none
// after it; the status line shows each stage and the stop; the database panel is busy
// from the start to the end and has its caption back after it.
TEST_F(BuildingTableCompute, ChainInOrderAndEachStop)
{
    struct Case
    {
        const char *nafn;
        std::function<void()> svar; // the refusal of the case
        QStringList kodar;
        QStringList textar;
        QStringList samantekt; // column 2 of the summary's rows 2 and 3
        QStringList eignir;    // column 3 of the ownership rows
        QStringList kassar;
    };
    const QStringList heil{"249", "512", "513", "514", "249", "616", "616", "622"};
    const QStringList stig{"Er að reikna", "Reikna einingar.*", "Hreinsa til.*"};
    const QStringList vistad{"Mynda eignir.*", "Færsla uppfærð*", "Færsla uppfærð*"};
    const QStringList formad{"0101", "0201", "0301"};
    const QStringList samantekt{"0101", "0201"};
    const QStringList geymdar{"0101", "0301"};
    // A refused write of the chain leaves its cause on the status line before the
    // stop's own words.
    const auto orsok = [](int kodi) {
        return QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni %1)*").arg(kodi);
    };
    // The stop's own words do not name the refusal: the line gives its cause once more
    // as the press ends, held until the user's next action.
    const auto lokaord = [](int kodi) {
        return QStringLiteral("Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni %1)").arg(kodi);
    };
    const Case cases[] = {
        {"the whole chain", [] {}, heil, stig + vistad + QStringList{"Reikningi lokið*"}, samantekt, formad, {}},
        {"512 refused", [this] { hafna(512); }, {"249", "512"},
         {"Er að reikna", "Reikna einingar.*", orsok(512), "Tókst ekki að reikna einingar*", lokaord(512)}, {"gömul", ""}, geymdar,
         {}},
        {"513 refused", [this] { hafna(513); }, {"249", "512", "513"},
         stig + QStringList{"Vantar byggingar- eða hæðarfærslur*"}, {"", ""}, geymdar, {}},
        // The merge still shows the stored units on the emptied grid, red, but nothing
        // is stored after the refusal.
        {"514 refused", [this] { hafna(514); }, {"249", "512", "513", "514", "249"},
         stig + QStringList{"Mynda eignir.*", orsok(514), "Tókst ekki að mynda eignir*", lokaord(514)}, samantekt, geymdar, {}},
        // A part the server would not store is named at the end; the next part is
        // still stored and the units fetched.
        {"616 refused for one part",
         [this] { server.on(616, kComputeLykill + "2001001;").prefix().result(1); },
         heil,
         stig + QStringList{"Mynda eignir.*", orsok(616), "Reikningi lokið, 1 eignarhluti ekki vistaður*",
                            "Reikningi lokið, 1 eignarhluti ekki vistaður; 2001001: " + lokaord(616)},
         samantekt,
         formad,
         {"Ekki leyfilegt að breyta heiti á undireignum!"}},
        {"622 refused", [this] { hafna(622); }, heil, stig + vistad + QStringList{"Engar notaeiningar*"},
         samantekt, formad, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nafn);
        nyttTilfelli();
        // The refusal first: the first rule that matches answers.
        k.svar();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, {kGeymd0101, kGeymd0301});
        serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5", "B\t0201\tGeymsla\tT\t0201\t40.2"});
        serve(514, {kMyndud0101, kMyndud0201});
        serve(512, {});
        server.on(616, kComputeLykill).prefix();
        frmNyRein *w = opna();
        ASSERT_NE(w, nullptr);
        w->sprEiningar(1)->setText(2, 2, "gömul");
        SkrifaGrunnheiti("Vinnugrunnur");

        reikna(w);

        EXPECT_EQ(kodar(), k.kodar);
        EXPECT_EQ(stodulina->textar, k.textar);
        EXPECT_EQ(Stodulina::panBas()->property("text").toString(), "Vinnugrunnur");
        EXPECT_FALSE(Stodulina::upptekinn());
        EXPECT_TRUE(Stodulina::panBas()->isEnabled());
        EXPECT_EQ((QStringList{w->sprEiningar(1)->text(2, 2), w->sprEiningar(1)->text(2, 3)}), k.samantekt);
        EXPECT_EQ(eignir(w->sprEignir()), k.eignir);
        EXPECT_EQ(w->tabLysing()->currentIndex(), 5);
        EXPECT_EQ(boxes->texts(), k.kassar);
    }
}

// What the finished computation shows and stores: a formed part that matches a stored
// unit keeps the unit's identity and takes the new area, volume and share; a stored
// unit no longer formed is put in its place in red; a part without a number is not
// stored; the name number and radnum close each record.
TEST_F(BuildingTableCompute, MergedPartsAndTheirRecords)
{
    serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5"});
    serve(514, {kMyndud0101, kMyndud0201});
    serve(512, {});
    server.on(616, kComputeLykill).prefix();
    frmNyRein *w = opna();
    ASSERT_NE(w, nullptr);

    reikna(w);

    SpreadGrid *g = w->sprEignir();
    ASSERT_EQ(g->maxRows(), 3);
    EXPECT_EQ(g->clipText(1, 1, 16, 1),
              "2001001\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2001001\tA\t1\t101,3\tm²\t270,5\t0,7000\t1\r");
    EXPECT_EQ(g->text(1, 2) + '|' + g->text(3, 2) + '|' + g->text(12, 2), "|0201|40,2");
    EXPECT_EQ(g->text(1, 3), "2001003");
    // The inserted unit is red.
    EXPECT_NE(g->foreColor(3, 1), kComputeRautt);
    EXPECT_NE(g->foreColor(3, 2), kComputeRautt);
    EXPECT_EQ(g->foreColor(3, 3), kComputeRautt);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(payloads(616),
              (QStringList{"100200;01;2001001;01;0101;5000101;Sandvellir 1;310;Íbúð;;F2001001;A;1;101,3;m²;270,5;"
                           "0,7000;5000101;1;5;",
                           "100200;01;2001003;01;0301;5000101;Sandvellir 1;330;Bílskúr;;F2001003;;1;30,0;m²;80,0;"
                           "0,2000;5000101;0;5;"}));
    EXPECT_EQ(stodulina->textar.last(), "Reikningi lokið*");
}

// The stores of the formed parts (616): every record is checked before the first is
// stored (a refused field stores none); then each part is stored on its own, a part the
// server refuses turns red and is named with its cause at the end, the parts after it
// are still stored and the units fetched (622).
TEST_F(BuildingTableCompute, TheStoresAreCheckedWholeAndEachGoesOnItsOwn)
{
    const QString geymd0301 = kGeymd0301;
    struct Case
    {
        const char *nafn;
        QString geymd0301; // the stored unit as 249 gives it
        QString hafnad;    // the number whose 616 is refused; empty none
        int sql;           // its SQL code, else the result 1
        QStringList kodar;
        QStringList kassar; // "*" the frame's own message
        QList<int> rautt;   // ownership rows in red
        QString lok;
    };
    const QStringList upphaf{"249", "512", "513", "514", "249"};
    const QStringList vistun{"616", "616", "622"};
    const Case cases[] = {
        {"a stored usage no key may hold", QString(geymd0301).replace("\t330\t", "\t33;0\t"), "", 0, upphaf + QStringList{"622"},
         {"Reitur „Notk.“ inniheldur óleyfilegt tákn"}, {3},
         // The field that kept them from the register is named in the last words too.
         "Reikningi lokið, 2 eignarhlutar ekki vistaðir; Reitur „Notk.“ inniheldur óleyfilegt tákn*"},
        {"the first part refused", geymd0301, "2001001", 0, upphaf + vistun,
         {"Ekki leyfilegt að breyta heiti á undireignum!"}, {1, 3},
         "Reikningi lokið, 1 eignarhluti ekki vistaður; 2001001: Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 616)"},
        {"the last part refused by the server", geymd0301, "2001003", 391, upphaf + vistun, {"*"}, {3},
         "Reikningi lokið, 1 eignarhluti ekki vistaður; 2001003: Tókst ekki að uppfæra færslu, sqlvilla: 391 (beiðni "
         "616)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nafn);
        nyttTilfelli();
        if (!k.hafnad.isEmpty()) {
            if (k.sql)
                server.on(616, kComputeLykill + k.hafnad + ";").prefix().result(k.sql).sql(k.sql);
            else
                server.on(616, kComputeLykill + k.hafnad + ";").prefix().result(1);
        }
        server.on(616, kComputeLykill).prefix();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, {kGeymd0101, k.geymd0301});
        serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5"});
        serve(514, {kMyndud0101, kMyndud0201});
        serve(512, {});
        frmNyRein *w = opna();
        ASSERT_NE(w, nullptr);
        reikna(w);
        EXPECT_EQ(kodar(), k.kodar);
        const QStringList kassar = boxes->texts();
        EXPECT_EQ(kassar.size(), k.kassar.size()) << kassar.join(" | ").toStdString();
        for (qsizetype i = 0; i < std::min(kassar.size(), k.kassar.size()); ++i)
            if (k.kassar[i] != "*") {
                EXPECT_EQ(kassar[i], k.kassar[i]);
            }
        SpreadGrid *g = w->sprEignir();
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(g->foreColor(3, r) == kComputeRautt, k.rautt.contains(r)) << r;
        EXPECT_EQ(stodulina->textar.last(), k.lok);
        EXPECT_FALSE(Stodulina::upptekinn());
    }
}

// The summary keeps every line the server sends, from row 2 on: none leaves it empty
// and the chain goes on; more lines than the grid's rows grow it.
TEST_F(BuildingTableCompute, SummaryKeepsEveryLine)
{
    struct Case
    {
        int linur;
        int rodir;
    };
    for (const Case k : {Case{0, 500}, Case{3, 500}, Case{600, 601}}) {
        SCOPED_TRACE(k.linur);
        nyttTilfelli();
        QStringList linur;
        for (int i = 0; i < k.linur; ++i)
            linur << QStringLiteral("A\t%1\tÍbúð\tN\t%1\t%2").arg(1000 + i).arg(i);
        serve(513, linur);
        serve(514, {kMyndud0101});
        serve(512, {});
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, {kGeymd0101});
        server.on(616, kComputeLykill).prefix();
        frmNyRein *w = opna();
        ASSERT_NE(w, nullptr);
        reikna(w);
        SpreadGrid *s = w->sprEiningar(1);
        EXPECT_EQ(s->maxRows(), k.rodir);
        EXPECT_EQ(s->text(2, 1), "");
        EXPECT_EQ(s->text(2, 2), k.linur ? "1000" : "");
        EXPECT_EQ(s->text(2, k.linur + 1), k.linur ? QString::number(1000 + k.linur - 1) : QString());
        EXPECT_EQ(stodulina->textar.last(), "Reikningi lokið*");
    }
}

// After the computation the ownership tab is in front with row 1 active; "&Nýtt
// matsnr." follows row 1 and the right, "Sk&oða" and "&Uppgjör" the right.
TEST_F(BuildingTableCompute, ButtonsAfterTheComputation)
{
    struct Case
    {
        const char *nafn;
        QString fyrsta; // the first formed part's space; "0001" sorts before the stored unit
        bool rettur;
        bool nyttNumer;
    };
    const Case cases[] = {
        {"row 1 without a number", "0001", true, true},
        {"row 1 without a number, no right", "0001", false, false},
        {"row 1 with a number", "0101", true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nafn);
        nyttTilfelli();
        Notandarettindi.UTHL_MATSNR = k.rettur ? -1 : 0;
        serve(513, {});
        serve(514, {QStringLiteral("\t01\t%1\t\t\t\t\t\t\t\t\t10\t\t30\t0.1\t").arg(k.fyrsta), kMyndud0101});
        serve(512, {});
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, {kGeymd0101});
        server.on(616, kComputeLykill).prefix();
        frmNyRein *w = opna();
        ASSERT_NE(w, nullptr);
        reikna(w);
        EXPECT_EQ(w->sprEignir()->activeRow(), 1);
        EXPECT_EQ(w->sprEignir()->activeCol(), 1);
        EXPECT_TRUE(w->butMatsnr()->isVisible());
        EXPECT_EQ(w->butMatsnr()->isEnabled(), k.nyttNumer);
        EXPECT_EQ(w->butSkoda()->isEnabled(), k.rettur);
        EXPECT_EQ(w->butUppgj()->isEnabled(), k.rettur);
    }
}

// Villutekk: a floor's area and volume against a summary row; a blank floor cell is
// neither compared nor coloured; equal numbers written differently agree.
TEST_F(BuildingTableCompute, FloorCheckAgainstTheSummary)
{
    struct Case
    {
        const char *flotur, *rummal;   // the floor's
        const char *sFlotur, *sRummal; // the summary's
        bool munur;
        std::optional<QColor> litFlotur, litRummal;
    };
    const QColor rautt(255, 0, 0), svart(0, 0, 0);
    const Case cases[] = {
        {"150", "400", "150", "400", false, svart, svart},
        {"150", "400", "150.0", "400.00", false, svart, svart},
        {"150", "400", "151", "400", true, rautt, svart},
        {"150", "400", "150", "399.9", true, svart, rautt},
        {"", "400", "99", "400", false, std::nullopt, svart},
        {"", "", "99", "99", false, std::nullopt, std::nullopt},
    };
    frmNyRein *w = opna();
    ASSERT_NE(w, nullptr);
    SpreadGrid *h = w->sprHaed();
    SpreadGrid *s = w->sprEiningar(1);
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.flotur) + "/" + k.rummal + " " + k.sFlotur + "/" + k.sRummal);
        h->setForeColor(3, 2, QColor(0, 0, 255));
        h->setForeColor(4, 2, QColor(0, 0, 255));
        h->setText(3, 2, k.flotur);
        h->setText(4, 2, k.rummal);
        s->setValue(6, 3, k.sFlotur);
        s->setValue(14, 3, k.sRummal);
        EXPECT_EQ(w->Villutekk(2, 3), k.munur);
        EXPECT_EQ(h->foreColor(3, 2), k.litFlotur.value_or(QColor(0, 0, 255)));
        EXPECT_EQ(h->foreColor(4, 2), k.litRummal.value_or(QColor(0, 0, 255)));
    }
    EXPECT_EQ(sent(), QStringList{});
}

// The rules beside the window: the closing text of a chain that left parts unstored
// (Icelandic counts 1, 21, 31 ... in the singular, 11 not), the floor check of texts
// that are no numbers, and the reason text that goes into 595.
TEST(BuildingTableComputeRules, ClosingTextsChecksAndReasons)
{
    namespace bt = korvall::buildingtable;
    const std::tuple<int, int, const char *> lok[] = {
        {0, 0, "Reikningi lokið"},
        {100, 0, "Engar notaeiningar"},
        {0, 1, "Reikningi lokið, 1 eignarhluti ekki vistaður"},
        {0, 11, "Reikningi lokið, 11 eignarhlutar ekki vistaðir"},
        {100, 21, "Reikningi lokið, 21 eignarhluti ekki vistaður"},
        {0, 2000, "Reikningi lokið, 2000 eignarhlutar ekki vistaðir"},
    };
    for (const auto &[einingar, oskradir, texti] : lok)
        EXPECT_EQ(bt::lokatexti(einingar, oskradir), QString::fromUtf8(texti)) << einingar << ' ' << oskradir;

    const std::tuple<const char *, const char *, std::optional<bool>> totur[] = {
        {" 34.7 ", "34.70", false}, {"34.7", "", true}, {"x", "x", false}, {"x", "y", true}, {" ", "1", std::nullopt},
    };
    for (const auto &[haed, samantekt, munur] : totur)
        EXPECT_EQ(bt::munurATolum(haed, samantekt), munur) << haed << '/' << samantekt;

    const std::tuple<int, const char *, const char *> skyringar[] = {
        {2, "hunsað", ";2;Ofanábygging;"},
        {4, " frá 100300 ", ";4;frá 100300;"},
        // Neither a ";" nor a line break may split the record it goes into.
        {5, "a;b;c", ";5;a b,c;"},
        {5, "lína\tog\nönnur", ";5;lína og önnur;"},
    };
    for (const auto &[val, nanar, texti] : skyringar) {
        const bt::Skyringarval s{val, QString::fromUtf8(nanar)};
        EXPECT_EQ(bt::athugaSkyringu(s), bt::Skyringarvilla::Engin);
        EXPECT_EQ(bt::skyringartexti(s), QString::fromUtf8(texti));
        EXPECT_EQ(bt::skyringarFaersla(" 100200 ", " 2001234 ", s).toString(),
                  "100200;2001234;N" + QString::fromUtf8(texti));
    }
}

// ---------------------------------------------------------------- new numbers

namespace {

// The ownership tab of a table whose stored parts are these lines, in front.
class BuildingTableComputeNumbers : public BuildingTableCompute
{
protected:
    frmNyRein *opnaEignir(const QStringList &linur)
    {
        nyttTilfelli();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(249, linur);
        w = opna();
        if (!w)
            return nullptr;
        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        settle();
        server.clearLog();
        stodulina->textar.clear();
        return w;
    }
    // The cell clicked as the user clicks it; with Shift the block grows to it.
    void smella(int col, int row, Qt::KeyboardModifiers mod = {})
    {
        SpreadGrid *g = w->sprEignir();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->cellRect(col, row).center());
        settle();
    }
    void nyttNumer()
    {
        QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
        settle();
    }
    // A part with no number yet.
    static QString an(const char *eign)
    {
        return QStringLiteral("\t01\t%1\t5000101\tSandvellir 1\t310\tÍbúð\t\t\t\t1\t50\tm²\t150\t0.3\t").arg(eign);
    }

    frmNyRein *w = nullptr;
};

} // namespace

// One row: a number asked with the part's name number and the designation, written
// with the name number and the designation, the row stored, the cursor on the next
// row, and the reasons dialog of the new unit recording its reason. A row with a
// number, or without a space number, asks nothing; no number from the server stores
// nothing.
TEST_F(BuildingTableComputeNumbers, OneRow)
{
    struct Case
    {
        const char *nafn;
        QString lina;
        bool numerGefid;
        QStringList kodar;
        QString stada;
        QStringList kassar;
        int astaeda; // the reasons dialog shown
    };
    const Case cases[] = {
        {"a part without a number", an("0201"), true, {"166", "616", "595"}, "Færsla uppfærð", {}, 1},
        {"a part numbered \"0\"", QStringLiteral("0") + an("0201"), true, {"166", "616", "595"}, "Færsla uppfærð", {}, 1},
        {"a part with a number", kGeymd0101, true, {}, "", {}, 0},
        {"no space number", an(""), true, {}, "Vantar eign (rýmisnúmer)", {}, 0},
        {"no number given", an("0201"), false, {"166"}, "Fann ekki færslu", {"Engu matseiningarnúmeri úthlutað"}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nafn);
        ASSERT_NE(opnaEignir({k.lina, an("0301")}), nullptr);
        if (k.numerGefid)
            server.on(166, "5000101010201").reply({"2001234"});
        else
            server.on(166).sql(100);
        server.on(616, kComputeLykill).prefix();
        server.on(595).prefix();
        smella(5, 1);
        // The button as another row left it: the click itself must ask nothing for a
        // row that has a number or no space number.
        w->butMatsnr()->setEnabled(true);
        // The reasons dialog as it comes, confirmed with its first reason.
        WhenModal<frmEydaFast> astaeda([](frmEydaFast &d) {
            EXPECT_EQ(d.findChild<QLineEdit *>("txtPFnum")->text(), "2001234");
            EXPECT_EQ(d.findChild<QLineEdit *>("txtPEpilog")->text(), "010201");
            EXPECT_TRUE(d.findChild<QRadioButton *>("Option2_0")->isChecked());
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        });
        nyttNumer();

        EXPECT_EQ(kodar(), k.kodar);
        EXPECT_EQ(astaeda.shown(), k.astaeda);
        EXPECT_EQ(boxes->texts(), k.kassar);
        EXPECT_EQ(korvall::statusLineText(), k.stada);
        SpreadGrid *g = w->sprEignir();
        if (k.kodar.size() == 3) {
            EXPECT_EQ(payloads(166), QStringList{"5000101010201"});
            EXPECT_EQ(sent({166}).value(0).section('\t', 1, 1), "1");
            EXPECT_EQ(payloads(616),
                      QStringList{"100200;01;2001234;01;0201;5000101;Sandvellir 1;310;Íbúð;010201;;;1;50,0;m²;"
                                  "150,0;0,3000;5000101;;5;"});
            EXPECT_EQ(payloads(595), QStringList{"100200;2001234;N;0;Nýbygging;"});
            EXPECT_EQ(g->text(1, 1) + '|' + g->text(4, 1) + '|' + g->text(8, 1), "2001234|5000101|010201");
            EXPECT_NE(g->foreColor(1, 1), kComputeRautt);
            EXPECT_EQ(g->activeRow(), 2);
            EXPECT_EQ(g->activeCol(), 1);
        } else if (k.lina != kGeymd0101) {
            EXPECT_EQ(g->text(1, 1).trimmed(), k.lina.startsWith('0') ? "0" : "");
        }
    }
}

// A block of three rows: one reason asked once in frmskyring and sent with every new
// number; a numbered row is passed over; a row without a space number stops the block
// before anything is asked; a number the server does not give stops it where it is,
// the rows before keeping their numbers, stores and reasons; going back asks nothing.
TEST_F(BuildingTableComputeNumbers, BlockOfThree)
{
    struct Case
    {
        const char *nafn;
        QStringList linur;
        std::function<void(frmskyring &)> skyring; // nullptr: the dialog must not show
        std::function<void()> numer;
        QStringList kodar;
        QStringList skyringar; // 595 payloads
        QStringList numerin;   // column 1 of rows 1 to 3 after
        QStringList kassar;
        QString stada;
        int virkurDalkur = 1, virkRod = 3;
    };
    const auto veljaOgStadfesta = [](int option, const QString &texti) {
        return [option, texti](frmskyring &d) {
            // As it opens: each reason and its field whole.
            korvall::test::expectNothingCut(&d);
            auto *o = d.findChild<QRadioButton *>(QStringLiteral("Option2_%1").arg(option));
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            korvall::test::typeText(d.findChild<QLineEdit *>("txtMNanar"), texti);
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        };
    };
    const auto numerin = [this] {
        server.on(166, "5000101010201").reply({"2001234"});
        server.on(166, "5000101010401").reply({"2001235"});
    };
    const Case cases[] = {
        {"a numbered row in the middle",
         {an("0201"), kGeymd0301.section('\t', 0, 1) + "\t0301\t" + kGeymd0301.section('\t', 3), an("0401")},
         veljaOgStadfesta(5, "  af lóð 100300; hluti  "),
         numerin,
         {"166", "616", "595", "166", "616", "595"},
         // The field refuses the ";" typed.
         {"100200;2001234;N;5;af lóð 100300 hluti;", "100200;2001235;N;5;af lóð 100300 hluti;"},
         {"2001234", "2001003", "2001235"},
         {},
         "Færsla uppfærð"},
        {"a reason that takes no text",
         {an("0201"), kGeymd0301, an("0401")},
         veljaOgStadfesta(1, "ekki sent"),
         numerin,
         {"166", "616", "595", "166", "616", "595"},
         {"100200;2001234;N;1;Viðbygging;", "100200;2001235;N;1;Viðbygging;"},
         {"2001234", "2001003", "2001235"},
         {},
         "Færsla uppfærð"},
        {"a row without a space number",
         {an("0201"), an(""), an("0401")},
         nullptr,
         numerin,
         {},
         {},
         {"", "", ""},
         {},
         "Vantar eign (rýmisnúmer)",
         3,
         2},
        {"no number for the middle row",
         {an("0201"), an("0301"), an("0401")},
         veljaOgStadfesta(0, ""),
         [this] {
             server.on(166, "5000101010201").reply({"2001234"});
             server.on(166, "5000101010301").result(1);
         },
         {"166", "616", "595", "166"},
         {"100200;2001234;N;0;Nýbygging;"},
         {"2001234", "", ""},
         {"Matseiningarnúmeri ekki úthlutað fyrir 010301"},
         "Tókst ekki að uppfæra færslu, svarkóði 1"},
        {"the reason not recorded",
         {an("0201"), an("0301"), an("0401")},
         veljaOgStadfesta(2, ""),
         [this] {
             server.on(166, "5000101010201").reply({"2001234"});
             server.on(595).prefix().result(1);
         },
         {"166", "616", "595"},
         {"100200;2001234;N;2;Ofanábygging;"},
         {"2001234", "", ""},
         // No SQL code to tell: the wire tells the refusal by its cause.
         {"Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 595)"},
         "Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 595)"},
        {"back without a reason",
         {an("0201"), an("0301"), an("0401")},
         [](frmskyring &d) { QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_0"), Qt::LeftButton); },
         numerin,
         {},
         {},
         {"", "", ""},
         {},
         ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nafn);
        ASSERT_NE(opnaEignir(k.linur), nullptr);
        k.numer();
        server.on(616, kComputeLykill).prefix();
        server.on(595).prefix();
        smella(5, 1);
        smella(5, 3, Qt::ShiftModifier);
        ASSERT_TRUE(w->butMatsnr()->isEnabled());
        std::optional<WhenModal<frmskyring>> dialog;
        if (k.skyring)
            dialog.emplace([&k](frmskyring &d) {
                EXPECT_EQ(d.windowTitle(), "mynda matseiningu");
                EXPECT_TRUE(d.findChild<QRadioButton *>("Option2_0")->isChecked());
                k.skyring(d);
            });
        else
            dialog.emplace([](frmskyring &d) {
                ADD_FAILURE() << "frmskyring shown";
                d.reject();
            });
        nyttNumer();

        EXPECT_EQ(dialog->shown(), k.skyring ? 1 : 0);
        EXPECT_EQ(kodar(), k.kodar);
        EXPECT_EQ(payloads(595), k.skyringar);
        SpreadGrid *g = w->sprEignir();
        EXPECT_EQ((QStringList{g->text(1, 1), g->text(1, 2), g->text(1, 3)}), k.numerin);
        EXPECT_EQ(boxes->texts(), k.kassar);
        EXPECT_EQ(korvall::statusLineText().trimmed(), k.stada);
        EXPECT_EQ(w->gSkyring.isEmpty(), !k.skyring || k.kodar.isEmpty());
        if (!k.skyring) {
            EXPECT_EQ(g->activeCol(), k.virkurDalkur);
            EXPECT_EQ(g->activeRow(), k.virkRod);
        }
    }
}

// frmskyring itself: the reason a confirmation needs, the boxes that keep it open, and
// Enter in the free text, which only moves on to "Til &baka".
TEST_F(BuildingTableComputeNumbers, ReasonDialog)
{
    struct Case
    {
        int option; // -1 none chosen
        QString texti;
        QString kassi; // the box that keeps the dialog open, or "" (confirmed)
        QString skyring;
    };
    const Case cases[] = {
        {0, "", "", ";0;Nýbygging;"},
        {3, "skipt", "", ";3;Breytt skipting;"},
        {4, "", "Vantar nánari skýringu", ""},
        {5, "   ", "Vantar nánari skýringu", ""},
        {4, " frá 100300 ", "", ";4;frá 100300;"},
        {-1, "", "Vantar ástæðu", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.option);
        boxes->clear();
        frmskyring d;
        EXPECT_EQ(korvall::windowTag(&d), "vg");
        if (k.option >= 0)
            d.veljaAstaedu(k.option);
        d.show();
        korvall::test::typeText(d.findChild<QLineEdit *>("txtMNanar"), k.texti);
        const int hljod = korvall::beepCount();
        QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        EXPECT_EQ(d.isVisible(), !k.kassi.isEmpty());
        EXPECT_EQ(boxes->texts(), k.kassi.isEmpty() ? QStringList{} : QStringList{k.kassi});
        EXPECT_EQ(korvall::beepCount() - hljod, k.kassi == "Vantar nánari skýringu" ? 1 : 0);
        EXPECT_EQ(d.skyring(), k.skyring);
    }

    boxes->clear();
    frmskyring d;
    d.veljaAstaedu(5);
    d.show();
    QApplication::setActiveWindow(&d);
    QLineEdit *texti = d.findChild<QLineEdit *>("txtMNanar");
    texti->setFocus();
    korvall::test::typeText(texti, "eitthvað");
    QTest::keyClick(texti, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.skyring(), "");
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton *>("butSkyrr_0"));
    EXPECT_EQ(boxes->count(), 0);
}
