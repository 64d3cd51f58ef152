/*
 * Turns a semicolon-separated building reply into the shared record MatshlutiMannvirki and builds
 * the save text back from it. greinaMannvirki fills the record by field position; geymdTala turns
 * a typed figure into the text to keep and marks an unreadable one by its caption;
 * mannvirkisfaersla sends the figures through talaFaerslu, which looks at those marks. The field
 * declarations supply the forms and captions for the save and the control names for
 * reiturStjornunar. Requests leave through beinKall, which judges the outcome from gSvarstada
 * right after the call.
 */
#include "matshlutimannvirki.h"

#include "ansi.h"
#include "cellformat.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "qz.h"
#include "textutils.h"

#include <QComboBox>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

Mannvirkisfaersla MatshlutiMannvirki;

namespace {

// A whole-number field: its numeric value rounded; no number (or none that fits)
// reads 0.
int32_t heiltalaUrSvidi(const QString &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Rounding comes before the range test because converting a double outside int32_t is
    // undefined behaviour. In the default rounding mode halves go to the even neighbour: 2.5 gives
    // 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return 0;
    return int32_t(r);
}

// The leading digits of a part of a typed date ("" and text read 0).
int talaHluta(const QString &part)
{
    int n = 0;
    for (QChar c : part.trimmed()) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

void fyllaLista(QComboBox *list, const QStringList &items, const QString &code)
{
    if (!list)
        return;
    list->addItems(items);
    // addItems on an empty combo box makes its first item current; without this reset an unmatched
    // code would show as that item.
    list->setCurrentIndex(-1);
    // Every match in turn, so the last one stays selected.
    for (int i = 0; i < list->count(); ++i) {
        // The code must be exactly one character to match. An empty code selects none of the fixed
        // items, while a single blank selects the " " item that ends each list.
        if (list->itemText(i).left(1) == code)
            list->setCurrentIndex(i);
    }
}

using korvall::FieldForm;
using korvall::RecordField;

const RecordField &mannvirkisreitur(const char *heiti, const FieldForm &form, const char *stjornun)
{
    return korvall::valuation::lysaReit(korvall::valuation::kMannvirkisfaersla, heiti, form, stjornun);
}

// The three forms must stay above the fields that use them, since globals in one file are
// initialised in order of definition. The count range matters on saving only: greinaMannvirki
// keeps a count of 40000 in full, though it lies outside this form.
const FieldForm kMvFjoldi = FieldForm::whole(0, 32767);
// Areas, volumes and lengths take no sign; the values and the correction do.
const FieldForm kMvMal = FieldForm::measure();
const FieldForm kMvGildi = FieldForm::sum();

// Each declaration ties a caption, a form and a control name together. The caption is also the key
// in Olesnir, so two figures with one caption would share a mark.
const RecordField &kMvByggar = mannvirkisreitur("Byggingaár", FieldForm::digits(4, true), "txtPByggar");
const RecordField &kMvFjhaed = mannvirkisreitur("Heildarfjöldi hæða", kMvFjoldi, "txtIFjhaed");
const RecordField &kMvFjkjal = mannvirkisreitur("Þar af kjallarahæðir", kMvFjoldi, "txtIFjkjal");
const RecordField &kMvBrm2 = mannvirkisreitur("Brúttó m2", kMvMal, "txtFBrm2");
const RecordField &kMvKjalm2 = mannvirkisreitur("Kjallar m2", kMvMal, "txtFKjalm2");
const RecordField &kMvSvalm2 = mannvirkisreitur("Svala m2", kMvMal, "txtFSvalm2");
const RecordField &kMvSerm2 = mannvirkisreitur("Séreigna m2", kMvMal, "txtFSerm2");
const RecordField &kMvSamm2 = mannvirkisreitur("Sameigna m2", kMvMal, "txtFSamm2");
const RecordField &kMvSamflm = mannvirkisreitur("Sk. flm. sameigna", kMvMal, "txtFSamflm");
const RecordField &kMvSkflm = mannvirkisreitur("Sk. flm. samtals", kMvMal, "txtFSkflm");
const RecordField &kMvFjser = mannvirkisreitur("Fj.séreigna", kMvFjoldi, "txtIFjser");
const RecordField &kMvFjib = mannvirkisreitur("Fj.íbúða", kMvFjoldi, "txtIFjib");
const RecordField &kMvBrm3 = mannvirkisreitur("Brúttó m3", kMvMal, "txtFBrm3");
const RecordField &kMvSerm3 = mannvirkisreitur("Eininga m3", kMvMal, "txtFSerm3");
const RecordField &kMvUmmal = mannvirkisreitur("Ummál m", kMvMal, "txtFUmmal");
const RecordField &kMvMhaed = mannvirkisreitur("Meðalhæð m", kMvMal, "txtFMhaed");
const RecordField &kMvUtvm2 = mannvirkisreitur("Útveggir m2", kMvMal, "txtFUtvm2");
const RecordField &kMvLyfta = mannvirkisreitur("Lyftur", kMvFjoldi, "txtILyfta");
const RecordField &kMvArinn = mannvirkisreitur("Arinn", kMvFjoldi, "txtIArinn");
const RecordField &kMvFjgrip = mannvirkisreitur("Fj. gripa", kMvFjoldi, "txtIFjgrip");
const RecordField &kMvAfskar = mannvirkisreitur("Afskriftar ár", FieldForm::whole(0, 9999), "txtIAfskar");
const RecordField &kMvLeidr = mannvirkisreitur("Leiðréttingarst.", kMvGildi, "txtFLeidr");
const RecordField &kMvEst = mannvirkisreitur("EST", kMvGildi, "txtFEst");
const RecordField &kMvAest = mannvirkisreitur("AEST", kMvGildi, "txtFAest");

} // namespace

void GreinaMannvirki(const QString &line)
{
    korvall::valuation::greinaMannvirki(line, MatshlutiMannvirki);
}

korvall::Payload SmidaMannvirkisfaerslu()
{
    return korvall::valuation::mannvirkisfaersla(MatshlutiMannvirki, gNotandanr);
}

void FyllaAstandslista(QComboBox *list, const QString &code)
{
    fyllaLista(list,
               {QStringLiteral("A: Í góðu lagi"), QStringLiteral("B: Vel nothæfur"), QStringLiteral("C: Í ólagi"),
                QStringLiteral(" ")},
               code);
}

void FyllaGaedalista(QComboBox *list, const QString &code)
{
    fyllaLista(list,
               {QStringLiteral("0: Ófullgert"), QStringLiteral("1: Gæði sambærileg"), QStringLiteral("+: Gæði meiri"),
                QStringLiteral("-: Gæði minni"), QStringLiteral("2: Vandað"), QStringLiteral("3: Íburðarmikið"),
                QStringLiteral(" ")},
               code);
}

void FyllaMatsadferdir(QComboBox *list, const QString &code)
{
    fyllaLista(list,
               {QStringLiteral("B: Bílskúr"), QStringLiteral("E: Einbýlishús"), QStringLiteral("F: Fjölbýlishús"),
                QStringLiteral("H: Handmat"), QStringLiteral("U: Útihús"), QStringLiteral("G: Grunnmat"),
                QStringLiteral("M: Markaðsaðferð"), QStringLiteral(" ")},
               code);
}

namespace korvall::valuation {

const RecordField &lysaReit(const QString &faersla, const char *heiti, const FieldForm &form, const char *stjornun)
{
    return declareField(faersla, QString::fromUtf8(heiti), form, {QString::fromUtf8(stjornun)});
}

Payload &slegidTala(Payload &p, const QString &texti, const RecordField &f)
{
    return texti.trimmed().isEmpty() ? p.number(texti, f) : p.typedNumber(texti, f);
}

QString geymdTala(const QString &texti, const RecordField &f, QSet<QString> &olesnir)
{
    // Success removes the mark left by an earlier unreadable text. Without that, a corrected
    // figure would still be sent by talaFaerslu as typed text. The caller must store the returned
    // text along with the updated set.
    QString tala;
    if (readTypedNumber(texti, f.form, &tala, nullptr)) {
        olesnir.remove(f.label);
        return tala;
    }
    olesnir.insert(f.label);
    return texti;
}

bool synirGeymda(const QString &synt, const QString &geymt)
{
    const QString t = synt.trimmed();
    return t == geymt.trimmed() || t == shownNumber(geymt);
}

Payload &synduTolu(Payload &p, const QString &synt, const QString &geymt, const RecordField &f)
{
    // An unchanged figure is sent from geymt, not synt: "180.4" shown as "180,4" goes out from
    // "180.4". Emptying that field counts as a change and sends the blank.
    return synirGeymda(synt, geymt) ? p.number(geymt, f) : slegidTala(p, synt, f);
}

Payload &talaFaerslu(Payload &p, const QString &gildi, const RecordField &f, const QSet<QString> &olesnir)
{
    return olesnir.contains(f.label) ? p.typedNumber(gildi, f) : p.number(gildi, f);
}

const RecordField *reiturStjornunar(const QString &faersla, const QString &stjornun)
{
    for (const RecordField *f : declaredFields()) {
        // The added slash keeps the match to whole request codes: "561/422" finds "561/422/560"
        // but not "561/4220". If a control name occurs twice, the first match wins.
        const bool hennar = f->record == faersla || f->record.startsWith(faersla + QLatin1Char('/'));
        if (hennar && f->controls.contains(stjornun))
            return f;
    }
    return nullptr;
}

std::optional<double> talaMedKommu(const QString &text)
{
    QString t = BreytaPunktiIKommu(text.trimmed());
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

korvall::Payload mannvirkisLykill(const QString &landnr, const QString &mhlnr)
{
    return korvall::Payload().key(landnr).key(mhlnr, QStringLiteral("Matshlutanúmer"));
}

void greinaMannvirki(const QString &line, Mannvirkisfaersla &r)
{
    const QStringList f = line.split(QLatin1Char(';'));
    // Field numbers count from 1. Fields beyond the end of a short line read as empty text, or 0
    // for counts, so even a short reply overwrites what the previous part left.
    auto t = [&f](int n) { return n <= f.size() ? f.at(n - 1).trimmed() : QString(); };
    auto d = [&t](int n) { return LagaDagsetningu(t(n)); };
    auto i = [&t](int n) { return heiltalaUrSvidi(t(n)); };
    r.Landnr = t(1);
    r.Mhlnr = t(2);
    r.Breytt = t(3);
    r.Svid4 = t(4);
    r.Bdags = d(5);
    r.Bstig = t(6);
    r.Bsaga = t(7);
    r.Byggar = t(8);
    r.Afstada = t(9);
    r.Flk1 = t(10);
    r.Flk2 = t(11);
    r.Efnu = t(12);
    r.Efnb = t(13);
    r.Fjhaed = i(14);
    r.Fjkjal = i(15);
    r.Brm2 = t(16);
    r.Kjalm2 = t(17);
    r.Svalm2 = t(18);
    r.Serm2 = t(19);
    r.Samm2 = t(20);
    r.Samflm = t(21);
    r.Skflm = t(22);
    r.Fjser = i(23);
    r.Fjib = i(24);
    r.Brm3 = t(25);
    r.Serm3 = t(26);
    r.Ummal = t(27);
    r.Mhaed = t(28);
    r.Utvm2 = t(29);
    r.Einkun = t(30);
    r.Dags = d(31);
    r.Sheimd = i(32);
    r.Tskod = t(33);
    r.Utv_f = t(34);
    r.Utv_g = t(35);
    r.Utv_a = t(36);
    r.Upph_v = t(37);
    r.Upph_k = t(38);
    r.Thak_g = t(39);
    r.Thak_a = t(40);
    r.Lyfta = i(41);
    r.Arinn = i(42);
    r.Flokk = t(43);
    r.Uhus_g = t(44);
    r.Uhus_a = t(45);
    r.Eirett = t(46);
    r.Fjgrip = i(47);
    r.Mdags = d(48);
    r.Tegmat = t(49);
    r.Afskr = t(50);
    r.Afskar = t(51);
    // A one-character model is the model's second digit ("1" is "01").
    r.Model = t(52).size() == 1 ? QLatin1Char('0') + t(52) : t(52);
    r.MMadur = i(53);
    r.Leidr = t(54);
    r.Est = t(55);
    r.Aest = t(56);
    r.Svid59 = t(59);
    // Kept as received, without the date conversion that fields 5, 31 and 48 go through; the save
    // sends it back in position 4.
    r.Mbdags = t(60);
    // An empty stage goes back to the server as one blank.
    r.mBstig = t(61).isEmpty() ? QStringLiteral(" ") : t(61);
    r.BirtLandnr = t(62);
    // The marks belong to text typed for the part loaded before. Left in place, they would make
    // talaFaerslu send a freshly loaded figure as typed text.
    r.Olesnir.clear();
}

QString mannvirkisHeiti(const QString &line)
{
    return FaSvid(line, 57) + QLatin1Char(' ') + FaSvid(line, 58);
}

korvall::Payload mannvirkisfaersla(const Mannvirkisfaersla &r, int notandanr)
{
    // Measures and values go through this helper because they may be marked in Olesnir; counts and
    // years go straight to number. It returns the payload so that counts can be chained after a
    // figure.
    const auto tala = [&r](korvall::Payload &p, const QString &gildi, const RecordField &f) -> korvall::Payload & {
        return talaFaerslu(p, gildi.trimmed(), f, r.Olesnir);
    };
    // The order of calls is the record layout. The stage date and stage, reply fields 60 and 61,
    // take positions 4 and 5, so reply fields 5 to 56 go out one position later, two of them
    // replaced by the acting user: Brm2 is read from 16 and sent in 17. An added or dropped call
    // shifts all that follow.
    korvall::Payload p;
    p.key(r.Landnr, QStringLiteral("Landeignanúmer"))
        .key(r.Mhlnr, QStringLiteral("Matshlutanúmer"))
        .key(QStringLiteral(" "))
        .key(r.Mbdags, QStringLiteral("Dags. matsstigs"))
        .key(r.mBstig, QStringLiteral("Matsstig"))
        .key(r.Bdags, QStringLiteral("Bygg.dags."))
        .key(r.Bstig, QStringLiteral("Byggingastig"))
        .key(r.Bsaga, QStringLiteral("Byggingasaga"))
        .number(r.Byggar, kMvByggar)
        .key(r.Afstada, QStringLiteral("Afstaða"))
        .key(r.Flk1, QStringLiteral("Lóðarmat"))
        .key(r.Flk2, QStringLiteral("Viðhaldseinkunn"))
        .key(r.Efnu, QStringLiteral("Útveggir"))
        .key(r.Efnb, QStringLiteral("Burðargrind"))
        .number(r.Fjhaed, kMvFjhaed)
        .number(r.Fjkjal, kMvFjkjal);
    tala(p, r.Brm2, kMvBrm2);
    tala(p, r.Kjalm2, kMvKjalm2);
    tala(p, r.Svalm2, kMvSvalm2);
    tala(p, r.Serm2, kMvSerm2);
    tala(p, r.Samm2, kMvSamm2);
    tala(p, r.Samflm, kMvSamflm);
    tala(p, r.Skflm, kMvSkflm).number(r.Fjser, kMvFjser).number(r.Fjib, kMvFjib);
    tala(p, r.Brm3, kMvBrm3);
    tala(p, r.Serm3, kMvSerm3);
    tala(p, r.Ummal, kMvUmmal);
    tala(p, r.Mhaed, kMvMhaed);
    tala(p, r.Utvm2, kMvUtvm2)
        .key(r.Einkun.trimmed(), QStringLiteral("Úrelding"))
        .key(r.Dags, QStringLiteral("Skoðunardagur sameignar"))
        .key(notandanr) // 33: the acting user, not the stored inspector
        .key(r.Tskod, QStringLiteral("Teg.skoð."))
        .key(r.Utv_f, QStringLiteral("Frág. útveggja"))
        .key(r.Utv_g, QStringLiteral("Útveggir gæði"))
        .key(r.Utv_a, QStringLiteral("Útveggir ástand"))
        .key(r.Upph_v, QStringLiteral("Upphitun veita"))
        .key(r.Upph_k, QStringLiteral("Upphitun kerfi"))
        .key(r.Thak_g, QStringLiteral("Þak gæði"))
        .key(r.Thak_a, QStringLiteral("Þak ástand"))
        .number(r.Lyfta, kMvLyfta)
        .number(r.Arinn, kMvArinn)
        .key(r.Flokk, QStringLiteral("Flokkur"))
        .key(r.Uhus_g, QStringLiteral("Útihús gæði"))
        .key(r.Uhus_a, QStringLiteral("Útihús ástand"))
        .key(r.Eirett, QStringLiteral("Eignaréttur"))
        .number(r.Fjgrip, kMvFjgrip)
        .key(r.Mdags, QStringLiteral("Metið"))
        .key(r.Tegmat, QStringLiteral("Teg. mats."))
        .key(r.Afskr, QStringLiteral("Afskriftir"))
        .number(r.Afskar, kMvAfskar)
        .key(r.Model, QStringLiteral("Vélmatsmódel"))
        .key(notandanr); // 54: the acting user, not the stored valuer
    tala(p, r.Leidr, kMvLeidr);
    tala(p, r.Est, kMvEst);
    tala(p, r.Aest, kMvAest);
    return p;
}

korvall::Payload eydingartexti(const QString &landnr, const QString &mhlnr)
{
    // The numbers run together: land number "123456" and part "01" give "12345601". Nothing marks
    // the boundary, so the part number needs its leading zero.
    return korvall::Payload().fixed(landnr.trimmed()).fixed(mhlnr.trimmed(), QStringLiteral("Matshlutanúmer"));
}

QString sjalfgefinAfskrift(const QString &efni)
{
    // Only the first character decides, so "25" is treated as "2" and gives "3". Empty text
    // becomes the null character and falls to default, which avoids at(0) on an empty string.
    switch (efni.isEmpty() ? QChar().unicode() : efni.at(0).unicode()) {
    case u'1':
    case u'4':
        return QStringLiteral("2");
    case u'2':
    case u'3':
    case u'8':
        return QStringLiteral("3");
    case u'5':
    case u'6':
    case u'7':
    case u'9':
        return QStringLiteral("4");
    case u'0':
        return QStringLiteral("6");
    default:
        return QString();
    }
}

QString utveggjaflotur(const QString &ummal, const QString &medalhaed)
{
    const std::optional<double> u = talaMedKommu(ummal);
    const std::optional<double> h = talaMedKommu(medalhaed);
    if (!u || !h)
        return QString();
    // Fifteen significant digits, so that 40.5 x 2.6 shows as 105,3.
    QString s = QString::number(*u * *h, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString fullgeraDagsetningu(const QString &text, QChar sign, const QDate &today)
{
    // Day, month and year are cut at fixed positions 0, 3 and 6. The characters at 2 and 5 are
    // skipped unread, so the typed separator may differ from sign.
    const QString mmddyyyy =
        SmidaDagsetningu(text.mid(0, 2).trimmed(), text.mid(3, 2).trimmed(), text.mid(6, 4).trimmed(), today);
    return mmddyyyy.mid(2, 2) + sign + mmddyyyy.left(2) + sign + mmddyyyy.mid(4, 4);
}

QDate dagsetningTexta(const QString &text)
{
    int ar = talaHluta(text.mid(6, 4));
    if (ar <= 0)
        return QDate();
    // Two-digit years split at 30: "29" becomes 2029 and "30" becomes 1930. Three-digit years stay
    // as they are.
    if (ar < 100)
        ar += ar < 30 ? 2000 : 1900;
    const int manudur = talaHluta(text.mid(3, 2));
    const int dagur = talaHluta(text.mid(0, 2));
    // Starting from the first of a month keeps addMonths from clipping the day, so the days must
    // be added last: "31/02/2024" reaches 1 February, then 30 days on, 2 March. A missing day
    // counts as 0 and gives the last day of the month before.
    return QDate(ar, 1, 1).addMonths(manudur - 1).addDays(dagur - 1);
}

Beinkall beinKall(int32_t code, const korvall::Payload &payload)
{
    // Accepted alone does not mean the change was made: the result field in gSvarstada must also
    // read 0. FieldRefused leaves the switch for the final return.
    switch (korvall::sendDirect(code, payload, 0)) {
    case korvall::DirectCall::Accepted:
        // The link passes a refusal in the result field as a completed exchange.
        return leadingNumber(gSvarstada.Svarkodi()) == 0 ? Beinkall::Tokst : Beinkall::Hafnad;
    case korvall::DirectCall::Refused:
        return Beinkall::Hafnad;
    case korvall::DirectCall::LinkFailed:
        return Beinkall::Tengivilla;
    case korvall::DirectCall::FieldRefused:
        break;
    }
    return Beinkall::Reitur;
}

Beinkall beinKallMedSkilabodum(int32_t code, const korvall::Payload &payload)
{
    // The refusal branch reads the status record this call left, so no other request may come
    // between.
    const Beinkall svar = beinKall(code, payload);
    switch (svar) {
    case Beinkall::Tokst:
    case Beinkall::Reitur:
        break;
    case Beinkall::Hafnad:
        // An SQL code in the status record's words; a refusal in the result field has
        // its cause on the status line already and is told once by its action.
        if (leadingNumber(gSvarstada.Villukodi()) != 0)
            SynaKodaskilabod(105);
        break;
    case Beinkall::Tengivilla:
        gVilluBod = korvall::linkFailureText();
        korvall::beep();
        SynaSkilabod(gVilluBod, 16);
        break;
    }
    return svar;
}

} // namespace korvall::valuation
