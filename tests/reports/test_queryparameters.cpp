// The query window's parameter form: one description reply (449) with every kind of
// parameter, turned into labels and controls on a stand-in window that holds the
// label template; the lists filled from the server (686, 170, 315); the value text
// of each control untouched and after the user's choice.
#include "contentfit.h"
#include "dagatal.h"
#include "boxes.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frame.h"
#include "fyrirspurnabreytur.h"
#include "linkfixture.h"
#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <functional>

using korvall::fromTwips;
namespace kr = korvall::reports;

namespace {

// One line of each kind, in this order; line 13's type gives it no control, line 14
// spells the check-box kind in lower case.
const char *const kLysing = R"(
when 449 "77;"
  reply Sveitarfélag;CHAR;SVEIT;Veldu sveitarfélag;
  reply Byggð;CHAR;SVEITBYGGD;Veldu byggð;
  reply Notkun;CHAR;NOTKUN;Veldu notkun;
  reply Byggingarstig;CHAR;BSTIG;;
  reply Matsstig;CHAR;MSTIG;;
  reply Lóð;CHAR;NYLOD;;
  reply Gerð;INT;GERDHUS;;
  reply Ár;INT;AR;Byggingarár;
  reply Notandi;INT;USERID;;
  reply Dags.;TEXT;DATE;Dagsetning;
  reply Virkar;INT;CHECKBOX;;
  reply Athugasemd;TEXT;;Frjáls texti;
  reply Skýring;NUMBER;TEXT;;
  reply Lágstafir;TEXT;checkbox;;
)";

// The lists: a municipality on two lines, usage codes in two pages that end at 670,
// a stage table of twelve rows and the new-parcel table.
const char *const kListar = R"(
when 686 "2001;KORVALL;"
  reply 0000;00;Allt landið;
  reply 9100;00;Lyngvík;
  reply 9100;01;Lyngvík - Innri-Vík;
  reply 9210;00;Heiðardalur;
when 170 "1;999;"
  reply 010Einbýlishús
  reply 320Atvinnuhús
when 170 "320;999;"
  reply 320Atvinnuhús
  reply 600Ræktað land
  reply 670Annað
when 315 "TBSTIG;"
  reply 0;Óhafið;
  reply 1;Byrjað;
  reply 2;Sökklar;
  reply 3;Fokhelt;
  reply 4;Tréverk;
  reply 5;Málað;
  reply 6;Fullbúið;
  reply 7;Fullgert;
  reply 8;Úrelt;
  reply 9;Rifið;
  reply 10;Brunnið;
  reply 11;Horfið;
when 315 "NYLOD;"
  reply N;Ný lóð;
  reply E;Eldri lóð;
)";

class QueryParameters : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gAdgangsnr = 77;
        QString error;
        ASSERT_TRUE(server.rules(QString::fromUtf8(kLysing) + QString::fromUtf8(kListar), &error))
            << error.toStdString();
        gluggi.resize(fromTwips(30000), fromTwips(4000));
        snid = new QLabel(&gluggi);
        snid->setObjectName(QStringLiteral("lblfyrirsogn_0"));
        snid->setGeometry(fromTwips(330), fromTwips(1005), fromTwips(870), fromTwips(255));
        snid->setEnabled(false);
        snid->hide();
    }

    // The window's road: the description, one parameter a line, then the lists.
    void byggja()
    {
        ASSERT_EQ(SendaBeidni(449, korvall::Payload().key(QStringLiteral("77")), 0), 0);
        QStringList linur;
        QString lina;
        while (LesaLinu(lina, 256) == 0)
            linur << lina;
        for (int i = 0; i < linur.size(); ++i)
            kr::byggjaBreytu(&gluggi, i + 1, linur.at(i));
        server.clearLog();
        kr::fyllaBreytulista(&gluggi);
    }

    template <typename T = QWidget>
    T *gildi(int i)
    {
        return gluggi.findChild<T *>(QStringLiteral("Gildi%1").arg(i), Qt::FindDirectChildrenOnly);
    }
    QLabel *merki(int i)
    {
        return gluggi.findChild<QLabel *>(QStringLiteral("lblfyrirsogn_%1").arg(i), Qt::FindDirectChildrenOnly);
    }
    // The width a label takes by its caption alone.
    int sjalfvirk(const QString &texti)
    {
        QLabel l(texti, &gluggi);
        l.setFont(snid->font());
        l.adjustSize();
        return l.width();
    }
    static QStringList atridi(const QComboBox *kassi)
    {
        QStringList out;
        for (int k = 0; k < kassi->count(); ++k)
            out << kassi->itemText(k);
        return out;
    }

    korvall::test::BoxAnswers boxes;
    QWidget gluggi;
    QLabel *snid = nullptr;
};

} // namespace

TEST_F(QueryParameters, EachKindGetsItsControlTagAndTooltip)
{
    ASSERT_NO_FATAL_FAILURE(byggja());
    struct Case
    {
        int i;
        const char *klasi;
        const char *tag;
        const char *tooltip;
    };
    const Case cases[] = {
        {1, "QComboBox", "SVEIT", "Veldu sveitarfélag"},
        {2, "QComboBox", "SVEITBYGGD", "Veldu byggð"},
        {3, "QComboBox", "NOTKUN", "Veldu notkun"},
        {4, "QComboBox", "BSTIG", ""},
        {5, "QComboBox", "MSTIG", ""},
        {6, "QComboBox", "NYLOD", ""},
        {7, "QListWidget", "GERDHUS", ""},
        {8, "QSpinBox", "AR", "Byggingarár"},
        {9, "QLineEdit", "USERID", ""},
        {10, "korvall::DateEdit", "", "Dagsetning"},
        {11, "QCheckBox", "CHECKBOX", ""},
        {12, "QLineEdit", "", "Frjáls texti"},
        {14, "QLineEdit", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.i);
        QWidget *w = gildi(c.i);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), c.klasi);
        EXPECT_EQ(w->property("tag").toString(), QString::fromUtf8(c.tag));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tooltip));
        EXPECT_TRUE(w->isVisibleTo(&gluggi));
        ASSERT_NE(merki(c.i), nullptr);
        EXPECT_TRUE(merki(c.i)->isEnabled());
    }
    // The line of another type has its label and no control: the numbers keep the gap.
    ASSERT_NE(merki(13), nullptr);
    EXPECT_EQ(merki(13)->text(), "Skýring");
    EXPECT_EQ(gildi(13), nullptr);
    // The combos take typed text; the user's number box cannot be changed.
    EXPECT_TRUE(gildi<QComboBox>(1)->isEditable());
    EXPECT_FALSE(gildi(9)->isEnabled());
    EXPECT_EQ(gildi<QSpinBox>(8)->minimum(), 1000);
    EXPECT_EQ(gildi<QSpinBox>(8)->maximum(), QDate::currentDate().year());
    EXPECT_TRUE(kr::erGatreitur(gildi(11)));
    EXPECT_FALSE(kr::erGatreitur(gildi(14)));
    // The date field drops down a calendar with Icelandic names.
    EXPECT_TRUE(gildi<korvall::DateEdit>(10)->calendarPopup());
    EXPECT_EQ(gildi<korvall::DateEdit>(10)->calendarDayNames(), korvall::islenskirDagar());
    EXPECT_EQ(gildi<korvall::DateEdit>(10)->calendarMonthNames(), korvall::islenskirManudir());

    // The children in order give the parameters in order, after the template.
    QStringList nofn;
    for (QObject *o : gluggi.children())
        if (o->objectName().startsWith(QStringLiteral("Gil")))
            nofn << o->objectName();
    EXPECT_EQ(nofn.first(), "Gildi1");
    EXPECT_EQ(nofn.last(), "Gildi14");
    EXPECT_EQ(nofn.size(), 13);
}

TEST_F(QueryParameters, LabelsStandInARowWithControlsUnderThemAsWide)
{
    ASSERT_NO_FATAL_FAILURE(byggja());
    const int H = QFontMetrics(gluggi.font()).height();
    const int dags = QFontMetrics(gluggi.font()).horizontalAdvance(QStringLiteral("22/12/9999   99")) + fromTwips(150);
    // Label width by kind: its caption's width and what the kind adds, or a fixed one.
    struct Case
    {
        int i;
        int auki;   // added to the caption's width
        int fast;   // a fixed width instead (0: none)
        int haed;   // the control's height (0: its own)
    };
    const Case cases[] = {
        {1, fromTwips(500), 0, 0},
        {2, fromTwips(500), 0, 0},
        {3, fromTwips(500) + fromTwips(1500), 0, 0},
        {4, 0, fromTwips(2000), 0},
        {5, 0, fromTwips(2000), 0},
        {6, fromTwips(500), 0, 0},
        {7, fromTwips(600), 0, H + fromTwips(100)},
        {8, 0, 0, H + fromTwips(100)},
        {9, 0, 0, H + fromTwips(10)},
        {10, 0, dags, H + fromTwips(100)},
        {11, fromTwips(600), 0, H + fromTwips(100)},
        {12, 0, 0, H + fromTwips(10)},
        {14, 0, 0, H + fromTwips(10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.i);
        QLabel *l = merki(c.i);
        QWidget *w = gildi(c.i);
        ASSERT_TRUE(l && w);
        // A list is at least as wide as its widest item, so none is cut.
        const auto *kassi = qobject_cast<const QComboBox *>(w);
        EXPECT_EQ(l->width(), std::max(c.fast ? c.fast : sjalfvirk(l->text()) + c.auki,
                                       kassi ? korvall::comboFitWidth(kassi) : 0));
        if (kassi) {
            EXPECT_GE(l->width(), w->fontMetrics().horizontalAdvance(kassi->currentText()));
        }
        EXPECT_EQ(w->geometry().left(), l->x());
        EXPECT_EQ(w->y(), l->y() + l->height() + fromTwips(100));
        EXPECT_EQ(w->width(), l->width());
        if (c.haed) {
            EXPECT_EQ(w->height(), c.haed);
        }
    }
    // The first label at the template's place, each next one 100 twips after the
    // one before, the label without a control included.
    EXPECT_EQ(merki(1)->pos(), snid->pos());
    for (int i = 2; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merki(i)->x(), merki(i - 1)->x() + merki(i - 1)->width() + fromTwips(100));
        EXPECT_EQ(merki(i)->y(), snid->y());
    }
}

TEST_F(QueryParameters, ListsComeFromTheServerEachByItsKind)
{
    ASSERT_NO_FATAL_FAILURE(byggja());
    // Each list its own requests: the municipalities twice, the stage table twice.
    EXPECT_EQ(server.requestLines(), (QStringList{
                                         "686\t0\t2001;KORVALL;",
                                         "686\t0\t2001;KORVALL;",
                                         "170\t0\t1;999;",
                                         "170\t0\t320;999;",
                                         "315\t40\tTBSTIG;",
                                         "315\t40\tTBSTIG;",
                                         "315\t40\tNYLOD;",
                                     }));
    struct Case
    {
        int i;
        QStringList items;
        int selected;
    };
    const Case cases[] = {
        // A municipality once, under its first line's name; the first selected.
        {1, {"0000: Allt landið", "9100: Lyngvík", "9210: Heiðardalur"}, 0},
        // Every pair.
        {2,
         {"0000-00: Allt landið", "9100-00: Lyngvík", "9100-01: Lyngvík - Innri-Vík", "9210-00: Heiðardalur"},
         -1},
        // The code a page repeats is listed once.
        {3, {"010 Einbýlishús", "320 Atvinnuhús", "600 Ræktað land", "670 Annað"}, -1},
        // Positions 1 to 7 of the stage table.
        {4,
         {"1: Byrjað", "2: Sökklar", "3: Fokhelt", "4: Tréverk", "5: Málað", "6: Fullbúið", "7: Fullgert"},
         -1},
        {6, {"N: Ný lóð", "E: Eldri lóð"}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.i);
        auto *kassi = gildi<QComboBox>(c.i);
        ASSERT_NE(kassi, nullptr);
        EXPECT_EQ(atridi(kassi), c.items);
        EXPECT_EQ(kassi->currentIndex(), c.selected);
    }
    EXPECT_EQ(gildi<QComboBox>(5)->count(), 12);
    auto *gerd = gildi<QListWidget>(7);
    ASSERT_EQ(gerd->count(), 2);
    EXPECT_EQ(gerd->item(0)->text(), "0. Atvinnuhúsnæði");
    EXPECT_EQ(gerd->item(1)->text(), "1. Íbúðarhúsnæði");
    EXPECT_EQ(gerd->currentRow(), 1);
    EXPECT_EQ(boxes.count(), 0);
}

// What each control adds to the query, untouched and as the user leaves it.
TEST_F(QueryParameters, ValueTextsByKind)
{
    ASSERT_NO_FATAL_FAILURE(byggja());
    const QString ar = QString::number(QDate::currentDate().year());
    struct Case
    {
        int i;
        std::function<void(QWidget *)> user; // none: untouched
        QString value;
        bool empty;
    };
    const auto velja = [](int index) {
        return [index](QWidget *w) { static_cast<QComboBox *>(w)->setCurrentIndex(index); };
    };
    const auto slaInn = [](const QString &texti) {
        return [texti](QWidget *w) {
            QLineEdit *e = qobject_cast<QLineEdit *>(w);
            if (auto *kassi = qobject_cast<QComboBox *>(w))
                e = kassi->lineEdit();
            e->setFocus();
            e->clear();
            QTest::keyClicks(e, texti);
        };
    };
    const Case cases[] = {
        {1, {}, "0000", false},
        {1, velja(2), "9210", false},
        {2, {}, "", true},
        {2, velja(0), "000000", false},
        {2, velja(2), "910001", false},
        {3, velja(1), "320", false},
        {4, velja(2), "3", false},
        {4, slaInn(" 5 "), "5", false},
        {5, velja(11), "11", false},
        {6, velja(1), "E", false},
        {7, {}, "1", false},
        {7, [](QWidget *w) { static_cast<QListWidget *>(w)->setCurrentRow(0); }, "0", false},
        {8, {}, ar, false},
        // The logged-in user, not the acting one.
        {9, {}, "77", false},
        {10, {}, "", true},
        {10, slaInn("05032026"), "05/03/2026", false},
        {11, {}, "0", false},
        {11, [](QWidget *w) { static_cast<QCheckBox *>(w)->setChecked(true); }, "1", false},
        {12, {}, "", true},
        {12, slaInn("  "), "  ", true},
        // As typed, blanks kept; the window cleans the ";" out.
        {12, slaInn(" a;b "), " a;b ", false},
        {14, slaInn("x"), "x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "Gildi" << c.i << " " << c.value.toStdString());
        QWidget *w = gildi(c.i);
        ASSERT_NE(w, nullptr);
        if (c.user)
            c.user(w);
        EXPECT_EQ(kr::breytugildi(w), c.value);
        EXPECT_EQ(kr::erTom(w), c.empty);
    }
}

// The usage codes end at code 670, at a page that brings nothing new, or at a page
// that fails; what came before stays.
TEST_F(QueryParameters, UsageCodePagingStops)
{
    struct Case
    {
        const char *name;
        const char *rules;
        QStringList asked;
        QStringList items;
    };
    const Case cases[] = {
        {"at 670",
         R"(when 170 "1;999;"
              reply 100Eitt
              reply 670Annað
            when 170 "670;999;"
              reply 670Annað
              reply 680Ekki spurt)",
         {"1;999;"},
         {"100 Eitt", "670 Annað"}},
        {"no progress",
         R"(when 170 "1;999;"
              reply 100Eitt
              reply 200Tvö
            when 170 "200;999;"
              reply 200Tvö)",
         {"1;999;", "200;999;"},
         {"100 Eitt", "200 Tvö"}},
        {"failed page",
         R"(when 170 "1;999;"
              reply 050Fimmtíu
            when 170 "50;999;"
              status result=0 sql=100)",
         {"1;999;", "50;999;"},
         {"050 Fimmtíu"}},
        {"failed first page", R"(when 170 "1;999;"
              status result=0 sql=-1)", {"1;999;"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        QString error;
        ASSERT_TRUE(server.rules(QString::fromUtf8(c.rules), &error)) << error.toStdString();
        QWidget form;
        auto *snidmat = new QLabel(&form);
        snidmat->setObjectName(QStringLiteral("lblfyrirsogn_0"));
        snidmat->hide();
        kr::byggjaBreytu(&form, 1, QStringLiteral("Notkun;CHAR;NOTKUN;;"));
        server.clearLog();
        kr::fyllaBreytulista(&form);
        QStringList asked;
        for (const auto &r : server.requests())
            asked << r.payload;
        EXPECT_EQ(asked, c.asked);
        auto *kassi = form.findChild<QComboBox *>(QStringLiteral("Gildi1"));
        ASSERT_NE(kassi, nullptr);
        EXPECT_EQ(atridi(kassi), c.items);
    }
}

// A short stage table loses only the positions it has, without a word; a failed
// table is reported by the code-list filler and leaves the list empty.
TEST_F(QueryParameters, ShortOrMissingStageTable)
{
    server.clearRules();
    QString error;
    ASSERT_TRUE(server.rules(QStringLiteral(R"(when 315 "TBSTIG;"
                                                 reply 1;Áætlað;
                                                 reply 2;Metið;
                                               when 315 "NYLOD;"
                                                 status result=0 sql=-1)"),
                             &error))
        << error.toStdString();
    kr::byggjaBreytu(&gluggi, 1, QStringLiteral("Stig;CHAR;BSTIG;;"));
    kr::byggjaBreytu(&gluggi, 2, QStringLiteral("Lóð;CHAR;NYLOD;;"));
    kr::fyllaBreytulista(&gluggi);
    EXPECT_EQ(atridi(gildi<QComboBox>(1)), QStringList{"2: Metið"});
    EXPECT_EQ(gildi<QComboBox>(2)->count(), 0);
    EXPECT_TRUE(boxes.texts().contains(QStringLiteral("Tókst ekki að sækja kóða NYLOD")));
    EXPECT_TRUE(kr::erTom(gildi(1)));
}
