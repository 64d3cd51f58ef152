#include "afhendingalisti.h"

#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "replyrows.h"
#include "textutils.h"

#include <QVarLengthArray>

#include <unordered_map>

namespace korvall::delivery {

Payload afhendingaBeidni(const QString &notandi, const QString &fra, const QString &til)
{
    return Payload().key(notandi.trimmed()).key(fra, QStringLiteral("Frá")).key(til, QStringLiteral("Til"));
}

namespace {

struct ViewHash
{
    size_t operator()(QStringView v) const noexcept { return size_t(qHash(v)); }
};

} // namespace

class TextaSafn
{
public:
    // The text of the view, shared with the same text met before.
    QString texti(QStringView v)
    {
        if (v.isEmpty())
            return QString();
        const auto it = m_textar.find(v);
        if (it != m_textar.end())
            return it->second;
        // The key views the kept text's own characters, which never move or change.
        QString t = v.toString();
        m_textar.emplace(QStringView(t), t);
        return t;
    }

private:
    std::unordered_map<QStringView, QString, ViewHash> m_textar;
};

AfhendingarRod lesaAfhendingu(const ReplyRows &linur, int r, TextaSafn *safn)
{
    // The first nine fields, blanks trimmed.
    QStringView f[9];
    for (int n = 0; n < 9; ++n)
        f[n] = linur.trimmed(r, n + 1);
    const auto stutt = [safn](QStringView v) { return safn ? safn->texti(v) : v.toString(); };
    AfhendingarRod rod;
    rod[kLandeign] = f[0].toString();
    rod[kHeiti] = f[1].toString();
    QVarLengthArray<QChar, 32> svfel;
    svfel.append(f[4].data(), f[4].size());
    svfel.append(u'-');
    svfel.append(f[5].data(), f[5].size());
    rod[kSvfel] = stutt(QStringView(svfel.constData(), svfel.size()));
    rod[kDags] = stutt(f[2]);
    rod[kLysing] = f[3].toString();
    rod[kFlokkun] = f[6].isEmpty() ? kVantar : stutt(f[6]);
    rod[kEfj] = stutt(f[8]);
    rod[kUndirflokkur] = stutt(f[7]);
    return rod;
}

int SaekjaAfhendingar(const QString &notandi, const QString &fra, const QString &til, QList<AfhendingarRod> &rows)
{
    const int32_t svar = SendaBeidni(LISTA_AFHENDINGAR, afhendingaBeidni(notandi, fra, til), gListaflagg);
    if (svar != 0)
        return svar;
    ReplyRows linur;
    linur.readAll(500);
    TextaSafn safn;
    rows.reserve(rows.size() + linur.count());
    for (int r = 1; r <= linur.count(); ++r)
        rows.append(lesaAfhendingu(linur, r, &safn));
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
