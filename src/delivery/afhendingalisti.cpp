#include "afhendingalisti.h"

#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "replyrows.h"
#include "textarena.h"
#include "textutils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <unordered_map>

namespace korvall::delivery {

namespace {
const QString kTimabil = QStringLiteral("dd/mm/yyyy");
const RecordField &kFra = declareField(QStringLiteral("709"), QStringLiteral("Frá"), FieldForm::date(kTimabil),
                                       {QStringLiteral("fpDagFra")});
const RecordField &kTil = declareField(QStringLiteral("709"), QStringLiteral("Til"), FieldForm::date(kTimabil),
                                       {QStringLiteral("fpDagTil")});
} // namespace

const RecordField &timabilFraField() { return kFra; }
const RecordField &timabilTilField() { return kTil; }

Payload afhendingaBeidni(const QString &notandi, const QString &fra, const QString &til)
{
    return Payload().key(notandi.trimmed()).number(fra, kFra).number(til, kTil);
}

namespace {

struct ViewHash
{
    size_t operator()(QStringView v) const noexcept { return size_t(qHash(v)); }
};

// What a 709 list's cells stand over, kept by the list that holds the rows.
class Textar
{
public:
    std::shared_ptr<TextArena> svar;
    TextArena samsett; // municipality "-" settlement
    AfhendingaTextar fyrri; // of rows the list held before these

    // The code or kind of the view, a text of its own kept once and shared by every
    // row that holds it; the blank one when the view is empty.
    const QString *kodi(QStringView v)
    {
        if (v.isEmpty())
            return &m_tomur;
        // A list holds a handful of codes and kinds: a look along them costs less than
        // hashing each row's.
        for (const QString *t : m_fair)
            if (t->size() == v.size() && std::equal(v.begin(), v.end(), t->constData()))
                return t;
        const auto it = m_kodar.find(v);
        if (it != m_kodar.end())
            return it->second.get();
        // The key views the kept text's own characters, which never move or change.
        auto t = std::make_unique<QString>(v.toString());
        const QString *k = t.get();
        m_kodar.emplace(QStringView(*k), std::move(t));
        if (m_fair.size() < kFair)
            m_fair.append(k);
        return k;
    }

private:
    static constexpr qsizetype kFair = 16;
    const QString m_tomur;
    QVarLengthArray<const QString *, kFair> m_fair;
    std::unordered_map<QStringView, std::unique_ptr<QString>, ViewHash> m_kodar;
};

} // namespace

AfhendingarRod SottAfhending::rod() const
{
    AfhendingarRod r;
    for (int c = 0; c < kDalkafjoldi; ++c)
        if (c != kFlokkun && c != kUndirflokkur)
            r[c] = ReplyRows::text(reitur(c));
    r[kFlokkun] = *flokkur;
    r[kUndirflokkur] = *tegund;
    return r;
}

namespace {

// Row r of the reply: its first nine fields, blanks trimmed.
void lesaAfhendingu(const ReplyRows &linur, int r, Textar &textar, SottAfhending &rod)
{
    QStringView f[9];
    for (int n = 0; n < 9; ++n)
        f[n] = linur.trimmed(r, n + 1);

    const auto setja = [&rod](int dalkur, QStringView v) {
        rod.stafir[dalkur] = v.utf16();
        rod.lengd[dalkur] = uint16_t(v.size());
    };
    setja(kLandeign, f[0]);
    setja(kHeiti, f[1]);
    setja(kDags, f[2]);
    setja(kLysing, f[3]);
    setja(kEfj, f[8]);
    const qsizetype lengd = f[4].size() + 1 + f[5].size();
    char16_t *svfel = textar.samsett.room(lengd);
    std::copy(f[4].utf16(), f[4].utf16() + f[4].size(), svfel);
    svfel[f[4].size()] = u'-';
    std::copy(f[5].utf16(), f[5].utf16() + f[5].size(), svfel + f[4].size() + 1);
    setja(kSvfel, textar.samsett.keep(lengd).view());
    rod.flokkur = f[6].isEmpty() ? &kVantar : textar.kodi(f[6]);
    rod.tegund = textar.kodi(f[7]);
}

} // namespace

int SaekjaAfhendingar(const QString &notandi, const QString &fra, const QString &til, QList<SottAfhending> &rows,
                      AfhendingaTextar &textar)
{
    const int32_t svar = SendaBeidni(LISTA_AFHENDINGAR, afhendingaBeidni(notandi, fra, til), gListaflagg);
    if (svar != 0)
        return svar;
    ReplyRows linur;
    linur.readAll(500);
    auto t = std::make_shared<Textar>();
    t->svar = linur.arena();
    t->fyrri = std::move(textar);
    const qsizetype fyrir = rows.size();
    rows.resize(fyrir + linur.count());
    SottAfhending *rod = rows.data() + fyrir;
    for (int r = 1; r <= linur.count(); ++r)
        lesaAfhendingu(linur, r, *t, rod[r - 1]);
    textar = std::move(t);
    return 0;
}

bool SaekjaFlokkaskyringar(ListaSafn &skyringar)
{
    skyringar.clear();
    if (SendaBeidni(LISTA_AFHENDINGAFLOKKA, Payload(), gListaflagg) != 0)
        return false;
    QString line;
    while (LesaLinu(line, 256) == 0) {
        clsListi s;
        s.key = FaSvid(line, 1);
        s.Gildi = FaSvid(line, 2);
        if (!skyringar.add(s, s.key))
            SynaVillu(457, QStringLiteral("This key is already associated with an element of this collection"));
    }
    return true;
}

clsListi FaFlokkaskyringu(const ListaSafn &skyringar, const QString &kodi)
{
    if (const clsListi *s = skyringar.find(kodi))
        return *s;
    clsListi s;
    s.key = kodi;
    s.Gildi = kOskilgreint;
    return s;
}

QString skyringarlina(const clsListi &skyring)
{
    // A code longer than five characters keeps all of them.
    return skyring.key.leftJustified(5, u' ') + QStringLiteral("= ") + skyring.Gildi;
}

QString linubrotIBil(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // A lone break would end a printed line or split a cell as surely as a pair.
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

QStringList SkiptaILinur(const QString &text, int width)
{
    QStringList lines;
    QString rest = linubrotIBil(text);
    if (width < 1)
        return {rest.trimmed()};
    const auto utanVinstri = [](QString &t) {
        qsizetype n = 0;
        while (n < t.size() && t.at(n) == u' ')
            ++n;
        t.remove(0, n);
    };
    utanVinstri(rest);
    while (rest.size() > width) {
        // The last word within the width goes down, even one ending exactly at it.
        QString head = rest.left(width).trimmed();
        while (!head.isEmpty() && head.back() != u' ')
            head.chop(1);
        if (head.trimmed().isEmpty()) {
            // No blank to break at: the run is cut at the width.
            lines.append(rest.left(width));
            rest = rest.mid(width);
        } else {
            lines.append(head.trimmed());
            rest = rest.mid(head.size());
        }
        utanVinstri(rest);
    }
    lines.append(rest.trimmed());
    return lines;
}

QString flokkurMedMerki(const AfhendingarRod &rod)
{
    QString kodi = rod[kFlokkun].trimmed();
    if (kodi.isEmpty())
        kodi = kVantar;
    return erAfhending(rod[kUndirflokkur]) ? kodi + u'*' : kodi;
}

void AfhendingaTalning::TeljaFlokk(const AfhendingarRod &rod)
{
    clsTeljari t;
    t.Gildi = QStringLiteral("1");
    t.key = rod[kFlokkun];
    t.SubKey = rod[kUndirflokkur];
    if (t.key.trimmed().isEmpty())
        t.key = kVantar;
    m_teljarar.add(t);
    if (!m_flokkaMengi.contains(t.key)) {
        m_flokkaMengi.insert(t.key);
        m_flokkar.append(t.key);
    }
}

void AfhendingaTalning::clear()
{
    m_teljarar.clear();
    m_flokkar.clear();
    m_flokkaMengi.clear();
}

AfhendingaTalning::Samtolur AfhendingaTalning::samtolur() const
{
    Samtolur s;
    for (const clsTeljari &t : m_teljarar.items()) {
        const qint64 n = t.Gildi.trimmed().toLongLong();
        s.allt += n;
        (erAfhending(t.SubKey) ? s.afhent : s.stadfest) += n;
    }
    return s;
}

} // namespace korvall::delivery
