// Every number field of the table's records, as the records declare them, holds its
// form whatever road gave its value: a value the program put into a grid's cell (as
// the register's lists and the computation put theirs, without the cell's checks), the
// computation's own figures, the description's fields filled by code. A value out of
// its field's form sends nothing of its row and names the field in the box and on the
// status line; the same value in form is sent. And numbers typed as Icelanders write
// them, into each kind of number cell and field the table has: kept as typed and sent
// in the record's form, or refused.
#include "tablefixture.h"

#include "fieldform.h"
#include "frmnyrein.h"
#include "requestfields.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "toflureitir.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using korvall::FieldForm;
using korvall::RecordField;
using korvall::SpreadGrid;
using korvall::buildingtable::Rodir;
using namespace tafla;

namespace {

const QString kFormLykill = QStringLiteral("100200;01;");
// The records of the table that carry numbers.
const QStringList kFaerslur{"613", "614", "615", "616", "617", "713", "419", "418"};

// Values out of a field's form: a letter, a blank inside, a fraction, full-width
// digits, a lone sign or decimal sign, grouping written wrongly, a sign where none
// goes, a decimal too many, past the range each way. As a cell holds what the program
// put into it, a value a cell would read as a number of another form (a "." read as a
// decimal point by the register's rule) is left out: the cell shows it in its own form.
QStringList utanSnids(const FieldForm &f)
{
    QStringList v{QStringLiteral("1x"), QStringLiteral("1 5"), QStringLiteral("½"), QStringLiteral("１２")};
    if (f.kind() == FieldForm::Kind::Digits)
        return v << QStringLiteral("-1");
    v << QStringLiteral("-") << QStringLiteral(",") << QStringLiteral("1,") << QStringLiteral("1.23,5");
    if (!f.takesSign())
        v << QStringLiteral("-5");
    const int aukastafir = f.kind() == FieldForm::Kind::Whole ? 0 : f.decimals();
    v << QStringLiteral("1,") + QString(aukastafir + 1, u'5');
    v << QString::number(qint64(f.maximum()) + 1);
    if (f.takesSign())
        v << QString::number(qint64(f.minimum()) - 1);
    return v;
}

// A value in the field's form, as a cell shows it and its record sends it.
QString iSnidi(const FieldForm &f)
{
    if (f.kind() == FieldForm::Kind::Digits)
        return QString(f.width(), u'1');
    // A valuation or name number as the register gives one.
    if (f.kind() == FieldForm::Kind::Whole)
        return f.maximum() == 9999999 ? QStringLiteral("2000007") : QStringLiteral("7");
    return QStringLiteral("7,") + QString(f.decimals(), u'5');
}

class BuildingTableFieldForms : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5\t0\t0\t0\t95.5\t0\t2.4\t2.5\t230\t90\t95.5\t1\t230"});
        serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
        serve(250, {"Fyrsta;1;"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t2\t3"});
        serve(619, {"Matshluti\t40\t160"});
        serve(249, {"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\tm²\t250\t50\t0",
                    "2000001\t01\t0102\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t8\tm²\t20\t50\t0"});
        serve(417, {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;"});
        serve(252, {"1;3;2;4;1;2;6;2;0;1;1;1;2;7;7;01/08/2020;2020;0;;;;;;;2;15/09/2020;"});
        for (const QString &kodi : kFaerslur)
            server.on(kodi.toInt(), kFormLykill).prefix().result(0);
        w = open();
        ASSERT_NE(w, nullptr);
    }

    // The grid of g shown as the user shows it; the row whose cells are put in and the
    // column the cursor leaves it from (one no check of its own is made on).
    struct Grind
    {
        SpreadGrid *g;
        int rod;
        int fraDalki;
    };
    Grind syna(Rodir g)
    {
        switch (g) {
        case Rodir::Haed:
            clickTab(w->tabLysing(), 1);
            return {w->sprHaed(), 2, 2};
        case Rodir::Einingar:
            clickTab(w->tabLysing(), 2);
            clickTab(w->tabEin(), 0);
            return {w->sprEiningar(0), 1, 3};
        case Rodir::Ath:
            clickTab(w->tabLysing(), 2);
            clickTab(w->tabEin(), 1);
            return {w->sprAth(), 1, 1};
        case Rodir::Mannv:
            clickTab(w->tabLysing(), 0);
            clickTab(w->tabBygg(), 0);
            return {w->sprMannv(), 1, 1};
        case Rodir::Sumir:
            clickTab(w->tabLysing(), 3);
            return {w->sprSumir(), 1, 3};
        case Rodir::Eignir:
            clickTab(w->tabLysing(), 5);
            return {w->sprEignir(), 1, 7};
        case Rodir::Rlys:
            clickTab(w->tabLysing(), 2);
            clickTab(w->tabEin(), 2);
            return {w->sprRlys(), 1, 3};
        }
        return {};
    }

    // The value put into the cell as the program puts one (no check of the cell), the
    // change reported as a typed one is, then the row left with the arrow key.
    void setjaOgFara(const Grind &s, int dalkur, const QString &gildi)
    {
        s.g->setFocus(Qt::MouseFocusReason);
        s.g->setActiveCell(s.fraDalki, s.rod);
        s.g->setValue(dalkur, s.rod, gildi);
        emit s.g->change(dalkur, s.rod);
        QTest::keyClick(s.g, Qt::Key_Down);
        settle();
    }

    // Nothing of the record went and the field was named, in the box and on the line;
    // or, where the window's own check of the row comes first, by its own words.
    ::testing::AssertionResult hafnad(const RecordField &f, int kodi, const QString &gildi)
    {
        if (!sent({kodi}).isEmpty())
            return ::testing::AssertionFailure() << "sent: " << sent({kodi}).join('\n').toStdString();
        const QString lina = korvall::statusLineText();
        if (f.label == QStringLiteral("Matsnúmer") && lina == QStringLiteral("Ólöglegt matsnúmer"))
            return ::testing::AssertionSuccess();
        // A year after this one, as the window compares years, by its own box.
        if (f.label == QStringLiteral("Byggingarár") && boxes->count() == 1
            && boxes->last().text == QStringLiteral("Byggingarár getur ekki verið fram í tímann!"))
            return ::testing::AssertionSuccess();
        const QString nafn = QStringLiteral("Reitur „") + f.label + QStringLiteral("“");
        if (boxes->count() != 1 || !boxes->last().text.startsWith(nafn))
            return ::testing::AssertionFailure() << "boxes: " << boxes->texts().join('\n').toStdString()
                                                 << " line: " << lina.toStdString();
        // The line tells it too: alone, or after the words of the press that ends.
        if (!lina.endsWith(boxes->last().text))
            return ::testing::AssertionFailure() << "line: " << lina.toStdString();
        // Out of its form, the value or its first character with no place in the form is
        // quoted (a character the code page cannot carry is named as such).
        const QString &kassi = boxes->last().text;
        if (!kassi.contains(QStringLiteral(" tekur aðeins ")))
            return ::testing::AssertionSuccess();
        const qsizetype fra = kassi.lastIndexOf(QStringLiteral("„")) + 1;
        const QString vitnad = kassi.mid(fra, kassi.lastIndexOf(QStringLiteral("“")) - fra);
        // A number past the range is quoted as its cell shows it ("10000000,0").
        const auto tala = [](QString t) { return t.replace(u',', u'.').toDouble(); };
        if (fra == 0 || vitnad.isEmpty() || (!gildi.contains(vitnad) && tala(vitnad) != tala(gildi)))
            return ::testing::AssertionFailure() << "box quotes no part of the value: " << kassi.toStdString();
        return ::testing::AssertionSuccess();
    }

    void hreinsa()
    {
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
    }

    frmNyRein *w = nullptr;
};

} // namespace

// Each grid's number columns, as the records declare them, with each value out of the
// column's form put into a stored row's cell as the program puts one: nothing of the
// row goes, the column is named. The same cell with a value in its form is stored.
TEST_F(BuildingTableFieldForms, EveryNumberColumnRefusesAValueOutOfItsFormWhateverPutItThere)
{
    QSet<const RecordField *> reyndir;
    for (const Rodir g : {Rodir::Haed, Rodir::Einingar, Rodir::Ath, Rodir::Mannv, Rodir::Sumir, Rodir::Eignir,
                          Rodir::Rlys}) {
        const Grind s = syna(g);
        for (int d = 1; d <= s.g->maxCols(); ++d) {
            const RecordField *f = korvall::buildingtable::dalkreitur(g, d);
            if (!f)
                continue;
            reyndir.insert(f);
            const int kodi = f->record.toInt();
            const QString adur = s.g->value(d, s.rod);
            SCOPED_TRACE(f->label.toStdString());

            hreinsa();
            setjaOgFara(s, d, iSnidi(f->form));
            ASSERT_EQ(sent({kodi}).size(), 1) << boxes->texts().join('\n').toStdString();
            EXPECT_TRUE(sent({kodi}).first().contains(";" + iSnidi(f->form) + ";")) << sent({kodi}).first().toStdString();

            for (const QString &gildi : utanSnids(f->form)) {
                SCOPED_TRACE(gildi.toStdString());
                // A mask's cell shows its places alone ("1x" in a one-digit mask shows
                // "1"): what it has no place for never stands in the cell to be sent.
                s.g->setValue(d, s.rod, gildi);
                if (f->form.kind() == FieldForm::Kind::Digits && s.g->text(d, s.rod) != gildi)
                    continue;
                hreinsa();
                setjaOgFara(s, d, gildi);
                EXPECT_TRUE(hafnad(*f, kodi, gildi));
            }
            // The value it held typed back: the row is stored again, not left held (a
            // held row holds its page, and the next grid's tab would not turn).
            hreinsa();
            setjaOgFara(s, d, adur);
        }
    }
    // Every number field of the grids' records is reached.
    for (const RecordField *f : korvall::declaredFields()) {
        if (kFaerslur.contains(f->record) && f->record != QLatin1String("418")) {
            EXPECT_TRUE(reyndir.contains(f)) << f->record.toStdString() << " " << f->label.toStdString();
        }
    }
}

// The computation's own figures of an ownership part (its area, volume and share) go
// out only in their form: one out of it stores no part, and names its column.
TEST_F(BuildingTableFieldForms, TheComputationsFiguresGoOutOnlyInTheirForm)
{
    serve(512, {});
    serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5"});
    for (const int d : {12, 14, 15}) {
        const RecordField *f = korvall::buildingtable::dalkreitur(Rodir::Eignir, d);
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->label.toStdString());
        QStringList gildi = utanSnids(f->form);
        gildi.prepend(iSnidi(f->form));
        for (const QString &g : gildi) {
            SCOPED_TRACE(g.toStdString());
            QStringList holf{"", "01", "0101", "", "", "", "", "", "", "", "", "101.3", "", "270.5", "0.7", ""};
            holf[d - 1] = g;
            server.clearRules();
            server.rules(QStringLiteral("when 315\nreply 1;x;\nwhen 109\n"));
            serve(512, {});
            serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5"});
            serve(514, {holf.join('\t')});
            serve(249, {"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\tm²\t250\t50\t0"});
            serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
            server.on(616, kFormLykill).prefix().result(0);
            hreinsa();
            QTest::mouseClick(w->Command3(), Qt::LeftButton);
            settle();
            if (g == gildi.first()) {
                ASSERT_EQ(sent({616}).size(), 1) << boxes->texts().join('\n').toStdString();
                EXPECT_TRUE(sent({616}).first().contains(";" + g + ";")) << sent({616}).first().toStdString();
            } else {
                EXPECT_TRUE(hafnad(*f, 616, g));
            }
        }
    }
}

// The description's counts and year filled by code, as the register's description fills
// them: out of form, nothing of the description goes and the field is named.
TEST_F(BuildingTableFieldForms, TheDescriptionsNumbersGoOutOnlyInTheirForm)
{
    clickTab(w->tabLysing(), 0);
    clickTab(w->tabBygg(), 1);
    int reyndir = 0;
    for (const char *stjorn : {"txtIFjhaed", "txtIFjkjal", "txtIFjser", "txtIFjib", "txtPByggar", "txtILyftur"}) {
        const RecordField &f = korvall::buildingtable::lysingarreitur(QLatin1String(stjorn));
        SCOPED_TRACE(stjorn);
        auto *reitur = w->findChild<QLineEdit *>(QLatin1String(stjorn));
        ASSERT_NE(reitur, nullptr);
        const QString adur = reitur->text();
        QStringList gildi = utanSnids(f.form);
        gildi.prepend(f.form.kind() == FieldForm::Kind::Digits ? QStringLiteral("1999") : iSnidi(f.form));
        for (const QString &g : gildi) {
            SCOPED_TRACE(g.toStdString());
            hreinsa();
            reitur->setText(g);
            // The year's mask holds its digits alone: what it has no place for never
            // stands in the field to be sent.
            if (reitur->text() != g && g != gildi.first())
                continue;
            w->setFaerslaBreytt(-1);
            QTest::mouseClick(w->butMannv(), Qt::LeftButton);
            settle();
            if (g == gildi.first()) {
                ASSERT_EQ(sent({418}).size(), 1) << boxes->texts().join('\n').toStdString();
                EXPECT_TRUE(sent({418}).first().contains(";" + g + ";")) << sent({418}).first().toStdString();
            } else {
                EXPECT_TRUE(hafnad(f, 418, g));
            }
        }
        reitur->setText(adur);
        ++reyndir;
    }
    int lyst = 0;
    for (const RecordField *f : korvall::declaredFields())
        lyst += f->record == QLatin1String("418") ? 1 : 0;
    EXPECT_EQ(reyndir, lyst);
}

// "1.234,5", "12.500.000", "1.234", "0,5", ",5", "-0,5" and a copied cell "12\n", each
// pasted as one value into a stored row's cell of each kind of number column the table
// has, then the row left; and into a count of the description, then "Stað&festa": the
// number kept as written (a "." before three digits groups the thousands, the "," the
// decimal sign) and sent in its field's form, or refused whole, the cell or field
// keeping what it held and the record sending that.
TEST_F(BuildingTableFieldForms, NumbersAreReadAsIcelandersWriteThem)
{
    const QStringList slegid{"1.234,5", "12.500.000", "1.234", "0,5", ",5", "-0,5", "12\n"};
    // The field of the column in its record: after the land and part numbers (and the
    // part again in a share's record, the floor and unit in a description's).
    const auto svid = [](Rodir g, int d) {
        switch (g) {
        case Rodir::Sumir:
            return 2 + 1 + (d - 2);
        case Rodir::Rlys:
            return 4 + (d - 1);
        default:
            return 2 + (d - 1);
        }
    };
    const struct
    {
        const char *name;
        Rodir g;
        int dalkur;
        QStringList sent; // for each of slegid; "" refused
    } dalkar[] = {
        {"an area: one decimal, no sign", Rodir::Einingar, 6, {"1234,5", "", "1234,0", "0,5", "0,5", "", "12,0"}},
        {"a structure's size: one decimal and a sign", Rodir::Mannv, 2,
         {"1234,5", "", "1234,0", "0,5", "0,5", "-0,5", "12,0"}},
        // "1.234" could be a thousand and more or one and three decimals: refused; in a
        // share, where no thousand fits, it is one and three decimals.
        {"a division volume: three decimals", Rodir::Einingar, 18,
         {"1234,500", "", "", "0,500", "0,500", "", "12,000"}},
        {"a share: four decimals", Rodir::Sumir, 7, {"", "", "1,2340", "0,5000", "0,5000", "", "12,0000"}},
        {"a count: a whole number up to 999", Rodir::Rlys, 8, {"", "", "", "", "", "", "12"}},
    };
    for (const auto &k : dalkar) {
        SCOPED_TRACE(k.name);
        const Grind s = syna(k.g);
        const int kodi = korvall::buildingtable::dalkreitur(k.g, k.dalkur)->record.toInt();
        for (int i = 0; i < slegid.size(); ++i) {
            SCOPED_TRACE(slegid.at(i).toStdString());
            const QString adur = s.g->text(k.dalkur, s.rod);
            hreinsa();
            s.g->setFocus(Qt::MouseFocusReason);
            s.g->setActiveCell(k.dalkur, s.rod);
            static_cast<QAbstractItemView *>(s.g)->edit(s.g->currentIndex());
            auto *ritill = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(ritill, nullptr);
            ritill->selectAll();
            korvall::test::pasteText(ritill, slegid.at(i));
            QTest::keyClick(ritill, Qt::Key_Tab);
            QWidget *fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            QTest::keyClick(fokus, Qt::Key_Down);
            settle();
            const QStringList f = sent({kodi});
            const QString vaent = k.sent.at(i);
            if (vaent.isEmpty()) {
                EXPECT_EQ(s.g->text(k.dalkur, s.rod), adur);
                for (const QString &l : f)
                    EXPECT_EQ(korvall::test::payloadOf(l).section(';', svid(k.g, k.dalkur), svid(k.g, k.dalkur)),
                              korvall::buildingtable::faersluTexti(s.g, k.dalkur, s.rod));
            } else {
                ASSERT_EQ(f.size(), 1) << boxes->texts().join('\n').toStdString();
                EXPECT_EQ(korvall::test::payloadOf(f.first()).section(';', svid(k.g, k.dalkur), svid(k.g, k.dalkur)),
                          vaent);
            }
            s.g->setText(k.dalkur, s.rod, adur);
        }
    }

    // A count of the description: told where it is refused.
    clickTab(w->tabLysing(), 0);
    clickTab(w->tabBygg(), 1);
    auto *fjhaed = w->findChild<QLineEdit *>(QStringLiteral("txtIFjhaed"));
    ASSERT_NE(fjhaed, nullptr);
    const QStringList lysing{"", "12500000", "1234", "", "", "", "12"};
    for (int i = 0; i < slegid.size(); ++i) {
        SCOPED_TRACE(slegid.at(i).toStdString());
        fjhaed->setText(QStringLiteral("2"));
        hreinsa();
        fjhaed->setFocus(Qt::MouseFocusReason);
        fjhaed->selectAll();
        korvall::test::pasteText(fjhaed, slegid.at(i));
        if (lysing.at(i).isEmpty()) {
            EXPECT_TRUE(korvall::statusLineText().startsWith(QStringLiteral("Reitur „Heildarfjöldi hæða“")))
                << korvall::statusLineText().toStdString();
        }
        w->setFaerslaBreytt(-1);
        QTest::mouseClick(w->butMannv(), Qt::LeftButton);
        settle();
        ASSERT_EQ(sent({418}).size(), 1) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(korvall::test::payloadOf(sent({418}).first()).section(';', 12, 12),
                  lysing.at(i).isEmpty() ? QStringLiteral("2") : lysing.at(i));
    }
}
