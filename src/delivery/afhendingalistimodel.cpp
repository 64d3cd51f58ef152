/*
 * Feeds a table view from fetched rows whose cells are only pointers and lengths into texts kept
 * elsewhere. append takes over a batch of rows together with the holder of their texts, and every
 * holder stays in m_textar until clear, because sorting mixes rows of different batches. m_rows
 * and m_numer run side by side: the number at a position belongs to the row there, so a change to
 * one must be made to the other. A number is given on arrival and travels with its row, which
 * keeps lykill the same after rada.
 */
#include "afhendingalistimodel.h"

#include <algorithm>

namespace korvall::delivery {

namespace {

struct ListiDalkur
{
    const char16_t *heiti;
    int breidd; // twips
    bool haegri;
};

// Indexed by AfhDalkur, so the entries must stand in the order of that enum.
const ListiDalkur kListiDalkar[kDalkafjoldi] = {
    {u"Landeign", 1587, false}, {u"Heiti", 3528, false},  {u"Sv.fél.nr.", 1499, false},
    {u"Dags", 1940, false},     {u"Lýsing", 6174, false}, {u"Flokkun", 2540, false},
    {u"Efj.", 882, true},       {u"Undirflokkur", 353, true},
};

} // namespace

AfhendingaListiModel::AfhendingaListiModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int AfhendingaListiModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AfhendingaListiModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kDalkafjoldi;
}

QVariant AfhendingaListiModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Held by whoever asked, perhaps past the next fetch.
        return m_rows.at(index.row()).reitur(index.column()).toString();
    case Qt::UserRole:
        return lykill(index.row());
    case Qt::TextAlignmentRole:
        return int((kListiDalkar[index.column()].haegri ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AfhendingaListiModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kDalkafjoldi)
        return {};
    if (role == Qt::DisplayRole)
        return dalkaheiti(section);
    if (role == Qt::TextAlignmentRole)
        return int((kListiDalkar[section].haegri ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QString AfhendingaListiModel::dalkaheiti(int column)
{
    return column >= 0 && column < kDalkafjoldi ? QString::fromUtf16(kListiDalkar[column].heiti) : QString();
}

int AfhendingaListiModel::dalkabreidd(int column)
{
    return column >= 0 && column < kDalkafjoldi ? kListiDalkar[column].breidd : 0;
}

void AfhendingaListiModel::clear()
{
    // Rows and numbers go together inside the reset, and numbering starts again at 0, so keys from
    // before a clear come back for other rows.
    beginResetModel();
    m_rows.clear();
    m_numer.clear();
    m_naesta = 0;
    endResetModel();
    // After the views have let go of the rows.
    m_textar.clear();
}

void AfhendingaListiModel::append(QList<SottAfhending> &&rows, AfhendingaTextar textar)
{
    // The holder is stored before the views hear of the new rows, since they may read cells as
    // soon as endInsertRows runs.
    if (textar)
        m_textar.append(std::move(textar));
    if (rows.isEmpty())
        return;
    // The last position is inclusive: 2 rows added to 3 give 3 to 4. An empty batch would give a
    // last below the first, hence the return above.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_numer.reserve(m_numer.size() + rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_numer.append(m_naesta++);
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        m_rows.append(rows);
    rows.clear();
    endInsertRows();
}

void AfhendingaListiModel::rada(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kDalkafjoldi)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal, since views may make persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    QList<qsizetype> numer;
    numer.reserve(before.size());
    for (const QModelIndex &i : before)
        numer << m_numer.at(i.row());
    // The texts are sorted with their places, then the rows follow.
    QList<QPair<QStringView, qsizetype>> rod;
    rod.reserve(m_rows.size());
    for (qsizetype r = 0; r < m_rows.size(); ++r)
        rod.append({m_rows.at(r).reitur(column), r});
    const auto fyrr = [](const QPair<QStringView, qsizetype> &a, const QPair<QStringView, qsizetype> &b) {
        // Cells compare as text in every column, so "10" comes before "9".
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal texts
    // keep their order both ways.
    if (order == Qt::AscendingOrder)
        std::stable_sort(rod.begin(), rod.end(), fyrr);
    else
        std::stable_sort(rod.begin(), rod.end(), [&fyrr](const auto &a, const auto &b) { return fyrr(b, a); });
    QList<SottAfhending> radad;
    QList<qsizetype> numerRadad;
    radad.reserve(m_rows.size());
    numerRadad.reserve(m_rows.size());
    for (const auto &r : std::as_const(rod)) {
        radad.append(m_rows.at(r.second));
        numerRadad.append(m_numer.at(r.second));
    }
    m_rows = std::move(radad);
    m_numer = std::move(numerRadad);
    // With numbers 0, 1, 2 sorted into 2, 0, 1, an index that was on row 0 finds number 0 at row 1
    // and moves there.
    if (!before.isEmpty()) {
        // A selected or current row stays with its texts.
        QHash<qsizetype, int> hvar;
        for (int r = 0; r < m_rows.size(); ++r)
            hvar.insert(m_numer.at(r), r);
        QModelIndexList after;
        for (qsizetype k = 0; k < before.size(); ++k)
            after << index(hvar.value(numer.at(k)), before.at(k).column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace korvall::delivery
