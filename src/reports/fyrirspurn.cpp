#include "fyrirspurn.h"

#include "replyrows.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace korvall::reports {

namespace {

// The fields of a reply line, each trimmed, without splitting more than needed.
class Svid
{
public:
    explicit Svid(const QString &lina) : m_lina(lina) {}
    // The next field; empty once the line is used up.
    QString naesta()
    {
        if (m_pos > m_lina.size())
            return QString();
        qsizetype end = m_lina.indexOf(QLatin1Char(';'), m_pos);
        if (end < 0)
            end = m_lina.size();
        const QStringView svid = QStringView(m_lina).mid(m_pos, end - m_pos).trimmed();
        m_pos = end + 1;
        return svid.toString();
    }
    bool buid() const { return m_pos > m_lina.size(); }

private:
    const QString &m_lina;
    qsizetype m_pos = 0;
};

// The count of a head line is the server's word: a line is read to at most
// kFyrirspurnLinulengd bytes, and no line so read holds more columns than that.
constexpr int kMestiDalkafjoldi = kFyrirspurnLinulengd;

const QLocale &islenska()
{
    static const QLocale locale(QLocale::Icelandic, QLocale::Iceland);
    return locale;
}

} // namespace

void Nidurstada::lesaLinu(const QString &lina)
{
    Svid svid(lina);
    const QString fyrsta = svid.naesta();
    if (fyrsta == QLatin1String("D")) {
        bool ok = false;
        n = svid.naesta().toInt(&ok);
        if (!ok || n < 0)
            n = 0;
        n = std::min(n, kMestiDalkafjoldi);
        hausar.clear();
        hausar.reserve(n);
        for (int k = 0; k < n; ++k)
            hausar.append(Dalkhaus{svid.naesta(), false, QString()});
        nyirHausar = true;
        return;
    }
    Nidurstodurod rod;
    const int fjoldi = std::max(n, 1);
    rod.reitir.reserve(fjoldi);
    for (int k = 0; k < fjoldi; ++k)
        rod.reitir.append(svid.naesta());
    rodir.push_back(std::move(rod));
}

void Nidurstada::lesa(std::shared_ptr<const korvall::ReplyRows> reply)
{
    const korvall::ReplyRows &s = *reply;
    svar = std::move(reply);
    rodir.reserve(rodir.size() + size_t(s.count()));
    // The fields trimmed as Svid trims them; a field past the line's end is null, as
    // Svid gives it.
    const auto svid = [&](int r, int k) { return s.field(r, k).trimmed(); };
    for (int r = 1; r <= s.count(); ++r) {
        if (svid(r, 1) == u"D") {
            bool ok = false;
            n = svid(r, 2).toInt(&ok);
            if (!ok || n < 0)
                n = 0;
            n = std::min(n, kMestiDalkafjoldi);
            hausar.clear();
            hausar.reserve(n);
            for (int k = 0; k < n; ++k)
                hausar.append(Dalkhaus{svid(r, 3 + k).toString(), false, QString()});
            nyirHausar = true;
            continue;
        }
        rodir.push_back(Nidurstodurod{QStringList(), r, std::max(n, 1)});
    }
}

QString rodarreitur(const korvall::ReplyRows &svar, const Nidurstodurod &rod, int k)
{
    if (k < 0 || k >= rod.fjoldi)
        return QString();
    // An empty field stays an empty (not a null) text, as lesaLinu reads it.
    const QStringView v = svar.field(rod.lina, k + 2).trimmed();
    return v.isEmpty() ? v.toString() : korvall::ReplyRows::text(v);
}

QString rodarlykill(int rod)
{
    return QString::number(rod) + QLatin1Char('K');
}

QString fyrirspurnarvilla(const QByteArray &sqlKodi)
{
    const int kodi = QString::fromLatin1(sqlKodi).trimmed().toInt();
    const QString astaeda = kodi == 674 ? QStringLiteral("Fann ekki stefju")
                            : kodi == 100 ? QStringLiteral("Ekkert fannst")
                                          : QString();
    return QStringLiteral("Villa ") + QString::fromLatin1(sqlKodi) + QStringLiteral(" (") + astaeda
           + QStringLiteral("), gat ekki framkvæmt fyrirspurn ");
}

std::optional<double> islenskTala(const QString &texti)
{
    const QStringView t = QStringView(texti).trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype heilStart = i;
    qsizetype punktar = 0, sidastiPunktur = -1;
    QString hreint;
    hreint.reserve(t.size());
    if (heilStart > 0 && t[0] == u'-')
        hreint += QLatin1Char('-');
    for (; i < t.size() && (t[i].isDigit() || t[i] == u'.'); ++i) {
        if (t[i] == u'.') {
            // A thousands point stands after one to three digits, then every three.
            const qsizetype adur = i - (sidastiPunktur < 0 ? heilStart : sidastiPunktur + 1);
            if ((sidastiPunktur < 0 ? (adur < 1 || adur > 3) : adur != 3))
                return std::nullopt;
            sidastiPunktur = i;
            ++punktar;
            continue;
        }
        if (t[i].unicode() > '9')
            return std::nullopt;
        hreint += t[i];
    }
    if (i == heilStart || (sidastiPunktur >= 0 && i - sidastiPunktur - 1 != 3))
        return std::nullopt;
    if (i < t.size()) {
        if (t[i] != u',' || i + 1 >= t.size())
            return std::nullopt;
        hreint += QLatin1Char('.');
        for (++i; i < t.size(); ++i) {
            if (t[i].unicode() < '0' || t[i].unicode() > '9')
                return std::nullopt;
            hreint += t[i];
        }
    }
    bool ok = false;
    const double gildi = hreint.toDouble(&ok);
    if (!ok || !std::isfinite(gildi))
        return std::nullopt;
    return gildi;
}

bool erIslenskTala(const QString &texti)
{
    return islenskTala(texti).has_value();
}

QString islenskurTexti(double gildi)
{
    // Ten decimals drop what binary fractions add to a sum of decimal texts.
    QString s = QString::number(gildi, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString islenskSumma(const QString &a, const QString &b)
{
    return islenskurTexti(islenskTala(a).value_or(0) + islenskTala(b).value_or(0));
}

QString thusundaform(const QString &texti, bool aukastafir)
{
    const std::optional<double> gildi = islenskTala(texti);
    if (!gildi)
        return texti;
    if (!aukastafir)
        return islenska().toString(std::round(*gildi), 'f', 0);
    // Rounded as the decimal text reads, not as its nearest binary fraction.
    const double thusundustu = *gildi * 1000;
    const double rundad = std::round(thusundustu + (thusundustu < 0 ? -1e-6 : 1e-6)) / 1000;
    QString s = islenska().toString(rundad, 'f', 3);
    if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

} // namespace korvall::reports
