/*
 * Loads designators from the 852 reply into gGotur and, where wanted, into a combo box. Both
 * loaders replace gGotur before they send, so pointers taken from it earlier are dead after a
 * load, and a failed request leaves it empty. On success readDesignators splits each line into a
 * Stadvisisfaersla, stores a record under the key from gotuLykill and passes the line's fields to
 * the loader's callback. ValinGata later reads the chosen number back from the combo's item data.
 */
#include "gotur.h"

#include "captions.h"
#include "faerslur.h"
#include "frame.h"
#include "oracle.h"
#include "textutils.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

korvall::land::colGotur gGotur;

namespace korvall::land {

QString gotuLykill(const QString &audkenni)
{
    return audkenni + QLatin1Char('K');
}

clsgotur *colGotur::Add(const QString &audkenni, int16_t Tegund, const QString &romversk, const QString &sKey)
{
    // The key is tested before anything is created, so a refused Add leaves the collection
    // untouched. Entries with an empty key skip the test; several can stand side by side,
    // reachable by position only.
    if (!sKey.isEmpty() && indexOf(sKey) >= 0)
        return nullptr;
    auto record = std::make_unique<clsgotur>();
    record->setAudkenni(audkenni);
    record->setTegund(Tegund);
    record->setRomversk(romversk);
    // The plain pointer is taken before the move empties record. It stays good as the vector
    // grows, because growth moves the owning pointers and not the records.
    clsgotur *added = record.get();
    m_items.push_back(Entry{sKey, std::move(record)});
    return added;
}

int colGotur::indexOf(const QString &key) const
{
    // Without this an empty key would match the first unkeyed entry.
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].key == key)
            return int(i);
    }
    return -1;
}

clsgotur *colGotur::Item(int position)
{
    // With three entries, positions 1 to 3 reach indexes 0 to 2, while 0 and 4 give nullptr.
    return position >= 1 && position <= count() ? m_items[size_t(position - 1)].record.get() : nullptr;
}

clsgotur *colGotur::Item(const QString &key)
{
    const int i = indexOf(key);
    return i >= 0 ? m_items[size_t(i)].record.get() : nullptr;
}

const clsgotur *colGotur::Item(int position) const
{
    // Casting const away relies on the other Item only looking up; it must not start changing the
    // collection.
    return const_cast<colGotur *>(this)->Item(position);
}

const clsgotur *colGotur::Item(const QString &key) const
{
    return const_cast<colGotur *>(this)->Item(key);
}

bool colGotur::Contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

void colGotur::Remove(int position)
{
    // Erasing destroys the record and closes the gap: after Remove(2) on three entries, the former
    // third is at position 2. A position out of range changes nothing.
    if (position >= 1 && position <= count())
        m_items.erase(m_items.begin() + (position - 1));
}

void colGotur::Remove(const QString &key)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
}

Stadvisisfaersla stadvisisfaersla(const QString &line)
{
    Stadvisisfaersla f;
    f.hverfi = FaSvid(line, 1);
    f.audkenni = FaSvid(line, 2);
    f.tegund = FaSvid(line, 3);
    f.nafn = FaSvid(line, 4);
    f.romversk = FaSvid(line, 5);
    f.vidskeyti = FaSvid(line, 6);
    f.fjoldi = FaSvid(line, 7);
    f.tholfall = FaSvid(line, 8);
    f.thagufall = FaSvid(line, 9);
    f.eignarfall = FaSvid(line, 10);
    f.stuttnefni = FaSvid(line, 11);
    return f;
}

QString gotuTexti(const Stadvisisfaersla &f)
{
    // Name "A", numeral "II" and suffix "b" give "A II b"; without the numeral, "A b".
    QString texti = f.nafn;
    if (!f.romversk.isEmpty())
        texti += QLatin1Char(' ') + f.romversk;
    if (!f.vidskeyti.isEmpty())
        texti += QLatin1Char(' ') + f.vidskeyti;
    return texti;
}

} // namespace korvall::land

namespace {

using korvall::land::Stadvisisfaersla;

// Reads the designator lines of the 852 just sent, up to the end mark, into gGotur;
// each record is also handed to the caller.
template<typename PerLine>
void readDesignators(PerLine &&perLine)
{
    QString line;
    while (LesaLinu(line, 600) == 0 && !line.startsWith(QLatin1String("&&&"))) {
        const Stadvisisfaersla f = korvall::land::stadvisisfaersla(line);
        bool ok = false;
        const int tegund = f.tegund.toInt(&ok);
        // A type that does not parse as a number is stored as 0, which is Oskilgreint.
        gGotur.Add(f.audkenni, ok ? int16_t(tegund) : int16_t(0), f.romversk, korvall::land::gotuLykill(f.audkenni));
        perLine(f);
    }
}

// A designator number as given (item data, tag, reply field) against another.
bool sameNumber(const QString &a, const QString &b)
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    // An empty side matches nothing, so a combo without an earlier choice or tag gets no
    // reselection.
    if (x.isEmpty() || y.isEmpty())
        return false;
    bool okX = false, okY = false;
    const qlonglong nx = x.toLongLong(&okX);
    const qlonglong ny = y.toLongLong(&okY);
    // Compared as numbers when both parse, so "007" equals "7"; otherwise the trimmed texts must
    // be identical.
    return okX && okY ? nx == ny : x == y;
}

} // namespace

korvall::Payload gotulistaBeidni(const QString &sveit, const QString &byggd)
{
    return korvall::Payload().key(sveit, korvall::land::caption::Svfnb).key(byggd, korvall::land::caption::Svfnb);
}

korvall::Payload gotulistaBeidni(const QString &svfnb)
{
    return gotulistaBeidni(svfnb.left(4), svfnb.right(2));
}

void FyllaGotulista(QComboBox *cboGotur, const korvall::Payload &val)
{
    // Comes before the null check, so a call without a combo still empties gGotur, though it sends
    // no request.
    gGotur = korvall::land::colGotur();
    if (!cboGotur)
        return;
    // Has to be read before clear(), which drops the items and the current index.
    const QString valid = cboGotur->currentIndex() >= 0 ? cboGotur->currentData().toString()
                                                         : cboGotur->property("tag").toString();
    int reselect = -1;
    {
        // Only the reselection below is a choice the window reacts to; the clearing and
        // the first item taking the selection by itself are not.
        const QSignalBlocker quiet(cboGotur);
        cboGotur->clear();
        if (SendaBeidni(LISTA_STADVISA, val, gListaflagg) != 0) {
            QString line;
            LesaLinu(line, 600);
            return;
        }
        readDesignators([&](const Stadvisisfaersla &f) {
            bool ok = false;
            const qlonglong nr = f.audkenni.toLongLong(&ok);
            cboGotur->addItem(korvall::land::gotuTexti(f), ok ? QVariant(nr) : QVariant(f.audkenni));
            if (sameNumber(f.audkenni, valid))
                reselect = cboGotur->count() - 1;
        });
        // Qt makes the first item added to an empty combo current. Going back to -1 while signals
        // are still blocked makes the later reselection a real change; otherwise reselecting index
        // 0 would raise no signal.
        cboGotur->setCurrentIndex(-1);
    }
    if (reselect >= 0)
        cboGotur->setCurrentIndex(reselect);
}

void FyllaGotulista(QWidget *window, const korvall::Payload &val)
{
    FyllaGotulista(window ? window->findChild<QComboBox *>(QStringLiteral("cboGotur")) : nullptr, val);
}

std::optional<int> ValinGata(QWidget *window)
{
    const auto *combo = window ? window->findChild<QComboBox *>(QStringLiteral("cboGotur")) : nullptr;
    if (!combo || combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentData().toInt();
}

void SaekjaGotur(const korvall::Payload &val)
{
    gGotur = korvall::land::colGotur();
    if (SendaBeidni(LISTA_STADVISA, val, gListaflagg) != 0)
        return;
    // The callback has nothing to do, since readDesignators itself fills gGotur and reads the
    // reply up to its end mark.
    readDesignators([](const Stadvisisfaersla &) {});
}
