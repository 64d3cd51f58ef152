/*
 * Turns a group's log lines into table rows, and a chosen row back into the questions and requests
 * that undo it. Column texts, key and tag are cut from a line by its field positions; HopurRod
 * then carries texts and tag to the undo functions. These take shown values from the columns and
 * internal numbers from the tag. A move back is sent here and its reply read straight after, while
 * for a link just the payload, question and result message are made.
 */
#include "groupwindowrules.h"

#include "frame.h"
#include "textutils.h"

const QString kTengslTitill = QStringLiteral("Matseiningar tengjast í annan mhl!");

// The order must follow HopurCol::Column, because dalkheiti picks a head by column number.
QStringList hopurDalkaheiti()
{
    return {QStringLiteral("Landeignanr. frá"), QStringLiteral("Mhl frá"),    QStringLiteral("Notkun"),
            QStringLiteral("Landeignanr Til"),  QStringLiteral("Mhl til"),    QStringLiteral("Notandi"),
            QStringLiteral("Aðgerð"),           QStringLiteral("RaðnrFrá"),   QStringLiteral("RaðnrTil"),
            QStringLiteral("Matseining"),       QStringLiteral("fastnumfra"), QStringLiteral("fastnumtil"),
            QStringLiteral("HeitinrFra"),       QStringLiteral("HeitinrTil")};
}

namespace {

// The log field each column shows; 0: the kind's name (full view) or "Flutningur".
constexpr int kHeild[HopurCol::Count] = {18, 2, 7, 19, 4, 5, 0, 10, 11, 13, 20, 21, 16, 17};
// Differs from kHeild in four columns: the land and property numbers come from fields 1, 3, 14 and
// 15, the same ones hopurMerki puts in the tag.
constexpr int kFlutningar[HopurCol::Count] = {1, 2, 7, 3, 4, 5, 0, 10, 11, 13, 14, 15, 16, 17};

QStringList dalkar(const QString &line, bool heild)
{
    HopskraReitir reitir;
    reitir.lesa(line);
    QStringList out;
    for (int c = 0; c < HopurCol::Count; ++c)
        out << hopurDalkur(line, reitir, c, heild);
    return out;
}

} // namespace

QString hopurDalkur(QStringView line, const HopskraReitir &reitir, int col, bool heild)
{
    // A column outside the table gives a null string instead of reading past the arrays.
    if (col < 0 || col >= HopurCol::Count)
        return QString();
    const int field = (heild ? kHeild : kFlutningar)[col];
    if (field > 0)
        return reitir.svid(line, field).toString();
    // Reached just by the Adgerd column, whose table entry is 0; the full view translates the code
    // in field 12.
    return heild ? HopskraLina::adgerdarheiti(reitir.svid(line, 12)) : QStringLiteral("Flutningur");
}

QStringList heildarDalkar(const QString &line)
{
    return dalkar(line, true);
}

QStringList flutningsDalkar(const QString &line)
{
    return dalkar(line, false);
}

QString hopurLykill(QStringView line, const HopskraReitir &r)
{
    QString key;
    key.reserve(48);
    key += QLatin1Char('K');
    for (int field : {1, 3, 2, 4, 13, 15})
        key += r.svid(line, field);
    return key;
}

QString hopurMerki(QStringView line, const HopskraReitir &r)
{
    QString tag;
    tag.reserve(40);
    for (int field : {1, 3, 14, 15}) {
        // The separator goes before each field but the first, so the tag has no trailing one:
        // fields a, b, c, d give "a;b;c;d", and field 14 of the log becomes field 3 of the tag.
        if (field != 1)
            tag += QLatin1Char(';');
        tag += r.svid(line, field);
    }
    return tag;
}

QString HopurRod::merkiSvid(int n) const
{
    return FaSvid(merki, n);
}

bool HopurRod::erFlutningur() const
{
    // The test is on the displayed text, so rewording what hopurDalkur writes would make moves
    // stop being undoable.
    return dalkur(HopurCol::Adgerd) == QLatin1String("Flutningur");
}

bool HopurRod::afturkallanleg() const
{
    return erFlutningur() || dalkur(HopurCol::Adgerd) == QLatin1String("Tenging");
}

bool HopurRod::milliLandeigna() const
{
    return dalkur(HopurCol::LandnrFra) != dalkur(HopurCol::LandnrTil);
}

QString flutningsSpurning(const HopurRod &r)
{
    return QStringLiteral("Taka mhl ") + r.dalkur(HopurCol::MhlTil) + QStringLiteral(" af landeign ")
           + r.dalkur(HopurCol::LandnrTil) + QStringLiteral(" og setja aftur í mhl ") + r.dalkur(HopurCol::MhlFra)
           + QStringLiteral(" á landeign ") + r.dalkur(HopurCol::LandnrFra);
}

namespace {

// The head of a column of the window, the name a refused cell is given by.
QString dalkheiti(int col)
{
    return hopurDalkaheiti().value(col);
}

// The tag's fields are the internal forms of the columns it stands beside.
constexpr int kMerkiDalkar[] = {HopurCol::LandnrFra, HopurCol::LandnrTil, HopurCol::FastnumFra, HopurCol::FastnumTil};

// n counts from 1 as in merkiSvid and must be 1 to 4, since the array is read unchecked; n = 3
// reads entry 2, the column FastnumFra, headed "fastnumfra".
QString merkiHeiti(int n)
{
    return dalkheiti(kMerkiDalkar[n - 1]);
}

} // namespace

korvall::Payload tengslFlutningsPayload(const HopurRod &r)
{
    return korvall::Payload()
        .key(r.dalkur(HopurCol::LandnrTil), dalkheiti(HopurCol::LandnrTil))
        .key(r.dalkur(HopurCol::MhlTil).trimmed(), dalkheiti(HopurCol::MhlTil));
}

QString listaTengslFlutnings(const HopurRod &r)
{
    QString lines;
    if (SendaBeidni(LISTA_TENGSL_FLUTNINGS, tengslFlutningsPayload(r), 0) != 0)
        return lines;
    QString line;
    while (LesaLinu(line, 100) == 0) {
        const QString unit = FaSvid(line, 1);
        // The end marker is tested before the line is added, so it stays out of the question; a
        // failed read also ends the list and keeps the lines so far.
        if (unit == QLatin1String("&&&&"))
            break;
        lines += unit + QStringLiteral(" tengist mhl ") + FaSvid(line, 2) + QLatin1Char('\n');
    }
    return lines;
}

QString tengslSpurning(const QString &lines)
{
    return lines + QStringLiteral("Er ætlunin að flytja þessa mhl einnig?");
}

korvall::Payload flytjaTilBakaPayload(const HopurRod &r, int notandanr, bool eydaUrVinnugrunni)
{
    korvall::Payload p;
    // The part now stands at the move's target, so the "to" values go first as the new source.
    // Land numbers come from the tag because the full view's columns hold display forms.
    p.key(r.merkiSvid(2), merkiHeiti(2))
        .key(r.merkiSvid(1), merkiHeiti(1))
        .key(r.dalkur(HopurCol::MhlTil).trimmed(), dalkheiti(HopurCol::MhlTil))
        .key(r.dalkur(HopurCol::MhlFra).trimmed(), dalkheiti(HopurCol::MhlFra))
        .key(notandanr)
        .key(QStringLiteral(" "))
        .text(QStringLiteral("Afturkallað"))
        .key(r.dalkur(HopurCol::HeitinrFra), dalkheiti(HopurCol::HeitinrFra))
        .key(r.dalkur(HopurCol::HeitinrTil), dalkheiti(HopurCol::HeitinrTil));
    if (eydaUrVinnugrunni)
        p.key(QStringLiteral("1"));
    return p;
}

FlutningsSvar flytjaTilBaka(const HopurRod &r, int notandanr, bool eydaUrVinnugrunni)
{
    FlutningsSvar svar;
    svar.result = SendaBeidni(FLYTJA_MATSHLUTA, flytjaTilBakaPayload(r, notandanr, eydaUrVinnugrunni), 0);
    QString line;
    LesaLinu(line, 80);
    if (svar.result != 0)
        svar.villa = line;
    return svar;
}

QString flutningsVilla(const FlutningsSvar &svar)
{
    return QStringLiteral("Villa: ") + svar.villa + QStringLiteral(" (") + QString::number(svar.result)
           + QLatin1Char(')');
}

QString tengingarSpurning(const HopurRod &r)
{
    const QString kodi = r.dalkur(HopurCol::RadnrFra);
    const QString unit = r.dalkur(HopurCol::Matseining);
    const QString fra = r.dalkur(HopurCol::FastnumFra);
    const QString til = r.dalkur(HopurCol::FastnumTil);
    // With code "5", from 100 and to 200, the question is to unlink the unit from 200 and link it
    // to 100 again; when both are equal, code "5" falls through to the last question.
    if (kodi == QLatin1String("5") && fra != til)
        return QStringLiteral("Aftengja matseiningu ") + unit + QStringLiteral(" frá ") + til
               + QStringLiteral(" og tengja aftur við ") + fra;
    if (kodi == QLatin1String("1"))
        return QStringLiteral("Aftengja matseiningu ") + unit + QStringLiteral(" frá ") + til
               + QStringLiteral(" og gera aftur að aðaleiningu á ") + fra;
    return QStringLiteral("HA hvað nú");
}

korvall::Payload aftengjaPayload(const HopurRod &r, int notandanr)
{
    const QString kodi = r.dalkur(HopurCol::RadnrFra).trimmed();
    const QString unit = r.dalkur(HopurCol::Matseining).trimmed();
    const QString unitHeiti = dalkheiti(HopurCol::Matseining);
    korvall::Payload p;
    // Code "1" with unit 7 gives user, property, 7, 1; code "5" gives user, property, 0, 5, 7. Any
    // other code sends 0 and itself, with no fifth field.
    p.key(notandanr)
        .key(r.merkiSvid(3), merkiHeiti(3))
        .key(kodi == QLatin1String("1") ? unit : QStringLiteral("0"), unitHeiti)
        .key(kodi, dalkheiti(HopurCol::RadnrFra));
    if (kodi == QLatin1String("5"))
        p.key(r.dalkur(HopurCol::Matseining), unitHeiti);
    return p;
}

QString aftengingarSkilabod(int32_t result)
{
    if (result < 0 || result == 100)
        return QStringLiteral("Færsla fannst ekki");
    switch (result) {
    case 1:
        return QStringLiteral("Fasteign ekki til");
    case 2:
        return QStringLiteral("Tókst ekki að breyta aðaleign í aukaeign");
    case 3:
        return QStringLiteral("Aðaleign er upptekin í breytingu");
    // Zero ends here too, so success and an unlisted code such as 4 both give no message.
    default:
        return QString();
    }
}

namespace {
QString pendingWork(const QString &first)
{
    return first + QStringLiteral("\nef þú heldur áfram þá mun það detta út. Þ.e.a.s fara aftur í fyrra horf.\n"
                                  "Halda áfram?");
}
} // namespace

QString ostadfestirFlutningarSpurning()
{
    return pendingWork(QStringLiteral("Það eru óstaðfestir (framkvæmdir) flutningar í fyrri skjámynd"));
}

QString ostadfestarTengingarSpurning()
{
    return pendingWork(QStringLiteral("Það eru óstaðfestar tengingar í fyrri skjámynd"));
}

int hopurAfgreiddurVidLokun(const QList<HopurRod> &rows, int hamur)
{
    if (hamur == 3 && !rows.isEmpty())
        return 0;
    // An undoable row from part 01 to 02 gives 0, while 01 to 01 does not count; an empty list
    // gives -1 in mode 3 too.
    for (const HopurRod &r : rows)
        if (r.afturkallanleg() && r.dalkur(HopurCol::MhlTil) != r.dalkur(HopurCol::MhlFra))
            return 0;
    return -1;
}
