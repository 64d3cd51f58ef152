/*
 * Serves a query result to Qt views as a flat, editable table. setja() takes over a finished run's
 * heads, rows and reply in one model reset; from then on a row's texts are read out of the shared
 * reply until one of its cells is written, when the whole row switches to texts of its own.
 * Colours and tags live beside the texts and are allocated row by row on the first mark. Heads
 * carry their own alignment and tag, which also decide how the cells of later columns are aligned.
 */
#include "fyrirspurnarlisti.h"

#include "contextraisers.h"
#include "replyrows.h"

#include <QBrush>

namespace korvall::reports {

using korvall::main::SubItemTagRole;

int FyrirspurnarListi::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children; Qt asks for 0 here.
    return parent.isValid() ? 0 : int(m_rodir.size());
}

int FyrirspurnarListi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hausar.size());
}

QString FyrirspurnarListi::texti(int r, int c) const
{
    if (r < 0 || r >= int(m_rodir.size()))
        return QString();
    const Nidurstodurod &rod = m_rodir[size_t(r)].gogn;
    // A positive lina means the cells still stand in the reply, so m_svar must be held as long as
    // such a row exists. Otherwise the row's own texts answer, and value() gives an empty text for
    // a column they don't reach.
    return rod.lina > 0 ? rodarreitur(*m_svar, rod, c) : rod.reitir.value(c);
}

const FyrirspurnarListi::Merki *FyrirspurnarListi::merki(int r, int c) const
{
    if (r < 0 || r >= int(m_rodir.size()) || c < 0)
        return nullptr;
    const Rod &rod = m_rodir[size_t(r)];
    return size_t(c) < rod.merki.size() ? &rod.merki[size_t(c)] : nullptr;
}

FyrirspurnarListi::Merki *FyrirspurnarListi::merki(int r, int c, bool bua)
{
    if (r < 0 || r >= int(m_rodir.size()) || c < 0)
        return nullptr;
    Rod &rod = m_rodir[size_t(r)];
    if (size_t(c) >= rod.merki.size()) {
        if (!bua)
            return nullptr;
        // Grows to the full head count at once, so later marks in the row need no new allocation;
        // c + 1 covers a column beyond the heads. Growing moves the marks, so a pointer got
        // earlier for this row must not be kept.
        rod.merki.resize(size_t(std::max<qsizetype>(c + 1, m_hausar.size())));
    }
    return &rod.merki[size_t(c)];
}

QColor FyrirspurnarListi::litur(int r, int c) const
{
    const Merki *m = merki(r, c);
    return m && m->litur ? QColor::fromRgba(m->litur) : QColor();
}

QString FyrirspurnarListi::tag(int r, int c) const
{
    const Merki *m = merki(r, c);
    return m ? m->tag : QString();
}

QVariant FyrirspurnarListi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // A text of its own: a view, an editor or the clipboard may keep it after the
        // rows, whose texts are the reply's, are replaced.
        const QString t = texti(r, c);
        // Building from pointer and length copies the characters; returning t itself could share
        // its buffer.
        return t.isNull() ? QString() : QString(t.constData(), t.size());
    }
    case Qt::ForegroundRole: {
        const QColor l = litur(r, c);
        return l.isValid() ? QVariant(QBrush(l)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(
            (c > 0 && c < m_hausar.size() && m_hausar[c].haegri ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        if (role == SubItemTagRole)
            return tag(r, c);
        return QVariant();
    }
}

bool FyrirspurnarListi::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    const int r = index.row(), c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        Nidurstodurod &rod = m_rodir[size_t(r)].gogn;
        // The row changes over as a whole because lina governs all its cells: copying just the
        // written one would blank the rest. With fjoldi 3 and a write to column 4, texts 0 to 2
        // are copied, 3 and 4 are appended empty, then 4 is set.
        if (rod.lina > 0) {
            // The row's cells become its own texts (over the reply's, which the list keeps).
            QStringList reitir;
            reitir.reserve(rod.fjoldi);
            for (int k = 0; k < rod.fjoldi; ++k)
                reitir.append(rodarreitur(*m_svar, rod, k));
            rod.reitir = std::move(reitir);
            rod.lina = 0;
        }
        QStringList &reitir = rod.reitir;
        while (reitir.size() <= c)
            reitir.append(QString());
        reitir[c] = value.toString();
    } else if (role == Qt::ForegroundRole) {
        QColor l = value.canConvert<QBrush>() ? qvariant_cast<QBrush>(value).color() : value.value<QColor>();
        // An invalid colour clears the mark. An opaque colour never becomes 0, since its alpha is
        // part of the value.
        merki(r, c, true)->litur = l.isValid() ? l.rgba() : 0;
    } else if (role == SubItemTagRole) {
        merki(r, c, true)->tag = value.toString();
    } else {
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QVariant FyrirspurnarListi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_hausar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Dalkhaus &h = m_hausar[section];
    switch (role) {
    case Qt::DisplayRole:
        return h.texti;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((h.haegri ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        if (role == SubItemTagRole)
            return h.tag;
        return QVariant();
    }
}

void FyrirspurnarListi::setja(Nidurstada &&nidurstada)
{
    beginResetModel();
    m_hausar = std::move(nidurstada.hausar);
    // Old rows go before m_svar is replaced below, so no row outlives the reply its texts lie in.
    // New rows start without marks, which drops the former colours and tags.
    m_rodir.clear();
    m_rodir.reserve(nidurstada.rodir.size());
    for (Nidurstodurod &rod : nidurstada.rodir)
        m_rodir.push_back(Rod{std::move(rod), {}});
    nidurstada.rodir.clear();
    m_svar = std::move(nidurstada.svar);
    endResetModel();
}

Nidurstada FyrirspurnarListi::tomNidurstada() const
{
    Nidurstada n;
    n.hausar = m_hausar;
    // Just the heads are copied, with their alignment and tags; rows and reply stay with the list.
    return n;
}

void FyrirspurnarListi::setjaJofnun(int c, bool haegri)
{
    if (c < 0 || c >= m_hausar.size())
        return;
    m_hausar[c].haegri = haegri;
    m_hausar[c].tag = haegri ? QStringLiteral("INT") : QString();
    emit headerDataChanged(Qt::Horizontal, c, c);
    // Without rows there is no last index to name, so the cells are announced only when some
    // exist.
    if (!m_rodir.empty())
        emit dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::TextAlignmentRole});
}

} // namespace korvall::reports
