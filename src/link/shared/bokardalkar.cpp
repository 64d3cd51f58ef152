/*
 * Keeps the layout of the registration workbook as two lists, one of cells and columns, one of
 * data sheets, and answers questions about them. Both lists are built at the first call that needs
 * them and stay unchanged for the rest of the run, so the pointers and references handed out
 * remain valid. A cell is looked up through a hash over the first list, a sheet by a walk through
 * the second. Titles and headings found in a workbook are compared with the listed ones in one
 * normalized form, and the functions ending in ISkra put the same lists into words for the page of
 * columns.
 */
#include "bokardalkar.h"

#include <QHash>

#include <algorithm>

namespace korvall::buildingtable {

namespace {

using T = Bokardalkur::Tegund;

// This and the next three helpers fill Bokardalkur by position, so a member added to the struct
// anywhere but at its end shifts the values given here.
Bokardalkur reitur(const QString &blad, int rod, int dalkur, const char *heiti, T tegund)
{
    return {blad, rod, dalkur, QString::fromUtf8(heiti), tegund};
}

Bokardalkur texti(const QString &blad, int dalkur, const char *heiti)
{
    return {blad, 0, dalkur, QString::fromUtf8(heiti), T::Texti};
}

Bokardalkur tala(const QString &blad, int dalkur, const char *heiti, int aukastafir)
{
    return {blad, 0, dalkur, QString::fromUtf8(heiti), T::Tala, aukastafir};
}

// The limit and the padding differ on purpose: with breidd 5 and nullur 4 the number 101 stands
// for "0101", while a typed text may still use a fifth character.
Bokardalkur lykill(const QString &blad, int dalkur, const char *heiti, int breidd, int nullur)
{
    return {blad, 0, dalkur, QString::fromUtf8(heiti), T::Lykill, 0, breidd, nullur};
}

// Works on its own copy and returns it, so that it can wrap another helper inside a list
// expression; snidmat() does the same.
Bokardalkur einnEkkert(Bokardalkur d)
{
    d.einnEkkert = true;
    return d;
}

Bokardalkur snidmat(Bokardalkur d, const char *heiti)
{
    d.snidmatsheiti << QString::fromUtf8(heiti);
    return d;
}

QList<Bokardalkur> skra()
{
    const QString &f = kBladForsida;
    QList<Bokardalkur> l{
        reitur(f, 6, 5, "Heiti", T::Texti),
        reitur(f, 8, 5, "Landeignanúmer", T::Texti),
        reitur(f, 9, 5, "Matshluti", T::Texti),
        reitur(f, 11, 5, "Skráð af", T::Texti),
        // The workbook's computation state; a template may label it "Staða".
        snidmat(reitur(f, 12, 2, "Staða reiknings", T::Texti), "Staða"),
        reitur(f, 12, 5, "Kennitala", T::Texti),
        reitur(f, 13, 5, "Dagsetning töflu", T::Dags),
        reitur(f, 21, 1, "Útgáfa", T::Texti),
    };
    const QString &m = kBladMatshluti;
    l << texti(m, 1, "Texti") << tala(m, 2, "Botnplata m³", 1) << tala(m, 3, "Botnplata m²", 1)
      << tala(m, 4, "Útveggir m²", 1) << tala(m, 5, "Gluggar og dyraop m²", 1) << tala(m, 6, "Þak m²", 1)
      << tala(m, 7, "Þakgluggar og op m²", 1);
    const QString &h = kBladHaedir;
    l << lykill(h, 1, "Hæð", 2, 2) << texti(h, 2, "Heiti") << tala(h, 3, "Botn flötur m2", 1)
      << tala(h, 4, "Brúttó rúmmál m3", 1);
    const QString &s = kBladSameign;
    // The part's number and the mark stand on a share's row; alone they make none.
    // The template heads the common space's usage and the share in words of its own.
    l << einnEkkert(lykill(s, 1, "Mhlnr", 2, 2)) << lykill(s, 2, "Rýmisnr. eignar", 5, 4) << texti(s, 3, "Notkun")
      << lykill(s, 4, "Sameign", 5, 5) << snidmat(texti(s, 5, "Notkun sameignar"), "Notkun")
      << texti(s, 6, "Skipti regla")
      << snidmat(Bokardalkur{s, 0, 7, QStringLiteral("Eignar hlutur"), T::Hlutur, 4}, "Eignarhlutur")
      << texti(s, 8, "Fj. hesta")
      << einnEkkert(texti(s, 9, "Merki"));
    const QString &a = kBladAthugasemdir;
    l << texti(a, 1, "Athugasemd") << einnEkkert(tala(a, 2, "Númer", 0));
    const QString &e = kBladEiningar;
    // A named variable, because the list of values has to be set before the column is copied into
    // the list.
    Bokardalkur lokun = texti(e, 1, "Lokun");
    lokun.listi = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")};
    l << lokun << lykill(e, 2, "Rými", 5, 4) << texti(e, 3, "Notkun") << texti(e, 4, "Fl.")
      << lykill(e, 5, "Eign", 5, 4);
    // One name for each of the columns 6 to 18, in column order: the loop takes them by d - 6, so
    // the 13 names and the loop's bounds must change together.
    const char *staerdir[] = {"Botnflötur", "Milliflötur", "Stigar", "Op", "Brúttóflötur", "Flötur sh<1,8",
                              "Salarh. min", "Salarh. max", "Br. rúmmál", "Nettóflötur", "Birt flatarmál",
                              "Reiknitala skiptarrúmm.", "Skipta- rúmmál"};
    for (int d = 6; d <= 18; ++d) {
        // Decimals by column: 3 for column 18, 2 for the two heights (12 and 13) and the division
        // factor (17), 1 for the others.
        Bokardalkur k = tala(e, d, staerdir[d - 6], d == 18 ? 3 : (d == 12 || d == 13 || d == 17) ? 2 : 1);
        // A template fills the division factor down its column.
        if (d == 17)
            k.forgildi = 1;
        l << k;
    }
    return l;
}

QList<Bladsnid> snid()
{
    using L = Bladsnid::Lok;
    using R = Bladsnid::Linur;
    // The titles: the sheet's name, as a template of the sheets' names alone heads
    // them, and the demo's template's own words.
    const auto titlar = [](const QString &blad, const char *snidmats = nullptr) {
        // The sheet's own name comes first; with no second argument, as for the floors, it is the
        // only title.
        QStringList t{blad};
        if (snidmats)
            t << QString::fromUtf8(snidmats);
        return t;
    };
    // Members are given in the order Bladsnid declares them. The units, for example, have a grid
    // of 18 columns (A to R), are read across 21 (A to U), have their key in column 2 and may hold
    // totals.
    return {
        {kBladEiningar, 18, 21, {2}, true, L::Athugasemdir, R::Faerslur, false, {2},
         titlar(kBladEiningar, "Rými - stærðir") << QStringLiteral("Samantekt")},
        {kBladSameign, 9, 9, {2, 4}, true, L::AnnadAutt, R::Faerslur, false, {2, 4},
         titlar(kBladSameign, "Sameign sumra")},
        {kBladHaedir, 4, 4, {1}, true, L::AnnadAutt, R::HlutinnFyrst, false, {1}, titlar(kBladHaedir)},
        // A comment's text is its key: every row with one is a comment, and a text in
        // any column beyond the comment's number is its comment's.
        {kBladAthugasemdir, 2, 2, {1}, false, L::AnnadAutt, R::Faerslur, true, {2}, titlar(kBladAthugasemdir)},
        // The grid's columns 8 to 17 are read for their formulas, neither cleared nor
        // filled. Its one row is the row with sizes; another captioned as a total is one.
        {kBladMatshluti, 7, 17, {}, true, L::AnnadAutt, R::Ein, false, {},
         titlar(kBladMatshluti, "Matshluti - mannvirki")},
    };
}

// Column numbers start at 1, so 1 and 18 give "A to R" and 2 twice gives "B". The name is a single
// letter, which holds for columns 1 to 26; the widest layout here reaches 21, "U".
QString dalkanofn(int fyrsti, int sidasti)
{
    const auto nafn = [](int d) { return QString(QChar(u'A' + d - 1)); };
    return fyrsti == sidasti ? nafn(fyrsti) : QStringLiteral("%1 to %2").arg(nafn(fyrsti), nafn(sidasti));
}

// Row in the upper 32 bits, column in the lower: row 12, column 5 gives 12 * 2^32 + 5. The casts
// to quint32 keep a negative column from spreading its sign bits over the row.
quint64 lykilReits(int rod, int dalkur)
{
    return quint64(quint32(rod)) << 32 | quint32(dalkur);
}

} // namespace

const QList<Bokardalkur> &bokardalkar()
{
    static const QList<Bokardalkur> l = skra();
    return l;
}

const Bokardalkur *bokardalkur(const QString &blad, int rod, int dalkur)
{
    // The hash holds pointers into the list of bokardalkar(), not copies, which works because that
    // list is static and const. Two entries with the same sheet, row and column would leave only
    // the later one to be found.
    static const QHash<QString, QHash<quint64, const Bokardalkur *>> eftirBladi = [] {
        QHash<QString, QHash<quint64, const Bokardalkur *>> h;
        for (const Bokardalkur &d : bokardalkar())
            h[d.blad].insert(lykilReits(d.rod, d.dalkur), &d);
        return h;
    }();
    // Version 4 keeps its units on "Samantekt", in the columns of "Einingar".
    const QString &nafn = blad == QLatin1String("Samantekt") ? kBladEiningar : blad;
    const auto it = eftirBladi.constFind(nafn);
    if (it == eftirBladi.constEnd())
        return nullptr;
    // A data sheet's columns are stored under row 0 and match whatever row is asked for. The cover
    // has no entry with row 0, so its cells fall through to the lookup by exact row: row 8, column
    // 5 finds "Landeignanúmer", row 7 finds nullptr.
    if (const Bokardalkur *d = it->value(lykilReits(0, dalkur)))
        return d;
    return it->value(lykilReits(rod, dalkur));
}

const QList<Bladsnid> &bladsnid()
{
    static const QList<Bladsnid> l = snid();
    return l;
}

const Bladsnid *bladsnid(const QString &blad)
{
    const QString &nafn = blad == QLatin1String("Samantekt") ? kBladEiningar : blad;
    // The cover has cells in the other list but no layout in this one, so asking for it ends in
    // nullptr.
    for (const Bladsnid &s : bladsnid())
        if (s.blad == nafn)
            return &s;
    return nullptr;
}

QStringList bladsnidISkra(const Bladsnid &s)
{
    QStringList lyklar;
    for (const int d : s.lyklar)
        lyklar << dalkanofn(d, d);
    // Starts from the common case, as the units alone end otherwise; linur below is set the same
    // way.
    QString lok = QStringLiteral("its second blank row");
    if (s.lok == Bladsnid::Lok::Athugasemdir)
        lok = QStringLiteral("a row holding \"Athugasemdir\" in a column read, in any letter case; else the 8th blank "
                             "row after the last row taken");
    QString linur = QStringLiteral("each a record");
    if (s.linur == Bladsnid::Linur::HlutinnFyrst)
        linur = QStringLiteral("the part's own row, then each a record");
    else if (s.linur == Bladsnid::Linur::Ein)
        linur = QStringLiteral("one row");
    QStringList slegnir;
    for (const int d : s.slegnir)
        slegnir << dalkanofn(d, d);
    QStringList titlar;
    for (const QString &t : s.titlar)
        titlar << QLatin1Char('"') + t + QLatin1Char('"');
    // The part before "|" is the row's label and the part after it the value. For the common space
    // the key row becomes "key|B, D", from lyklar {2, 4}.
    return {
        QStringLiteral("columns its grid takes|") + dalkanofn(1, s.dalkar)
            + (s.allirDalkar ? QStringLiteral(", and a text in any column as its comment's") : QString()),
        QStringLiteral("columns read|") + (s.allirDalkar ? QStringLiteral("every column") : dalkanofn(1, s.lesnir)),
        QStringLiteral("key|") + (lyklar.isEmpty() ? QStringLiteral("none") : lyklar.join(QStringLiteral(", "))),
        QStringLiteral("totals|") + (s.samtolur ? QStringLiteral("yes") : QStringLiteral("no")),
        QStringLiteral("its headings|the first row of its first %1 holding a heading of a column its grid takes")
            .arg(kFyrirsagnaleit),
        QStringLiteral("first row of data|the first row below its headings holding anything in a column its grid "
                       "takes"),
        QStringLiteral("what ends it|") + lok,
        QStringLiteral("its rows|") + linur,
        QStringLiteral("typed, never computed|")
            + (slegnir.isEmpty() ? QStringLiteral("none") : slegnir.join(QStringLiteral(", "))),
        QStringLiteral("its title|") + titlar.join(QStringLiteral(", ")),
    };
}

QStringList fyrirsagnir(const Bokardalkur &d)
{
    return QStringList{d.heiti} + d.snidmatsheiti;
}

namespace {

// A heading as it is compared: blanks and line ends made one blank, a colon after it
// dropped ("Landeignanúmer:"), letter case aside.
QString fyrirsagnarmynd(const QString &t)
{
    // Blanks are cleaned first, so that a line end after the colon cannot hide it, and trimmed
    // again afterwards, since "Heiti :" leaves a blank behind. Only one colon is dropped.
    QString s = t.simplified();
    if (s.endsWith(QLatin1Char(':')))
        s = s.chopped(1).trimmed();
    return s.toCaseFolded();
}

} // namespace

bool erTitill(const Bladsnid &s, const QString &texti)
{
    // An empty or blank text is never a title, whatever the list holds.
    const QString t = fyrirsagnarmynd(texti);
    return !t.isEmpty()
        && std::any_of(s.titlar.cbegin(), s.titlar.cend(), [&t](const QString &h) { return fyrirsagnarmynd(h) == t; });
}

bool heldurTitli(const Bladsnid &s, const QString &texti)
{
    const QString t = fyrirsagnarmynd(texti);
    for (const QString &h : s.titlar) {
        const QString titill = fyrirsagnarmynd(h);
        // Every occurrence is tried, since an early one may sit inside a longer word and a later
        // one stand alone. The check for an empty title matters: an empty string is found at every
        // position.
        for (qsizetype i = t.indexOf(titill); !titill.isEmpty() && i >= 0; i = t.indexOf(titill, i + 1)) {
            const qsizetype eftir = i + titill.size();
            // A whole word has no letter or digit right before or after it. "Hæðir hússins" holds
            // "Hæðir", as a blank follows at position 5; "Hæðirnar" does not, as an "n" follows
            // there.
            if ((i == 0 || !t.at(i - 1).isLetterOrNumber()) && (eftir == t.size() || !t.at(eftir).isLetterOrNumber()))
                return true;
        }
    }
    return false;
}

bool erFyrirsogn(const Bokardalkur *d, const QString &texti)
{
    // Takes the result of bokardalkur() as it is, so a caller need not check for an unlisted cell
    // first.
    if (!d)
        return false;
    const QString t = fyrirsagnarmynd(texti);
    if (t.isEmpty())
        return false;
    for (const QString &h : fyrirsagnir(*d))
        if (fyrirsagnarmynd(h) == t)
            return true;
    return false;
}

QString tegundarheiti(const Bokardalkur &d)
{
    // Texti leaves the switch for the return below it, which also answers for a value outside the
    // enum.
    switch (d.tegund) {
    case Bokardalkur::Tegund::Tala:
    case Bokardalkur::Tegund::Hlutur:
        return QStringLiteral("tölu");
    case Bokardalkur::Tegund::Lykill:
        return QStringLiteral("auðkenni með mest %1 stöfum").arg(d.breidd);
    case Bokardalkur::Tegund::Dags:
        return QStringLiteral("dagsetningu");
    case Bokardalkur::Tegund::Texti:
        break;
    }
    return QStringLiteral("texta");
}

QString tegundISkra(Bokardalkur::Tegund t)
{
    switch (t) {
    case Bokardalkur::Tegund::Tala:
        return QStringLiteral("number");
    case Bokardalkur::Tegund::Hlutur:
        return QStringLiteral("share");
    case Bokardalkur::Tegund::Lykill:
        return QStringLiteral("key");
    case Bokardalkur::Tegund::Dags:
        return QStringLiteral("date");
    case Bokardalkur::Tegund::Texti:
        break;
    }
    return QStringLiteral("text");
}

QString einnEkkertISkra(const Bokardalkur &d)
{
    // The order of the tests decides: the comments' "Númer" is a number column, yet is "any"
    // because its einnEkkert is looked at before its kind.
    if (d.einnEkkert)
        return QStringLiteral("any");
    if (!d.listi.isEmpty())
        return d.listi.join(QStringLiteral(", "));
    // A key, date or text column without a list has no filled-in value, hence the empty answer.
    if (d.tegund != Bokardalkur::Tegund::Tala && d.tegund != Bokardalkur::Tegund::Hlutur)
        return QString();
    // The exact comparison is sound because forgildi is only ever its default 0 or the literal 1
    // set for column 17 of the units, which gives "0, 1".
    return d.forgildi == 0 ? QStringLiteral("0") : QStringLiteral("0, %1").arg(d.forgildi);
}

} // namespace korvall::buildingtable
