#pragma once
// The rows of the deliveries list as the list view shows them: eight text columns,
// each row keyed "K" and the number of rows the list held before it came. Sorting
// compares the cell texts of one column and keeps rows of equal texts in their order.
// The cells stand over the reply they came in; the texts the model hands out are
// their own.
#include "afhendingalisti.h"

#include <QAbstractTableModel>
#include <QList>

namespace korvall::delivery {

class AfhendingaListiModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit AfhendingaListiModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column heads and their designed widths in twips.
    static QString dalkaheiti(int column);
    static int dalkabreidd(int column);

    void clear();
    // Adds the rows at the end, in their order (taken over, not copied), keeping what
    // their cells stand over as long as it keeps them.
    void append(QList<SottAfhending> &&rows, AfhendingaTextar textar);
    // Orders the rows by the texts of the column, ascending or descending; stable.
    void rada(int column, Qt::SortOrder order);

    // The row shown at position i (from 0), its cells over the texts the model keeps
    // (a holder that keeps one past the next fetch makes it a text of its own), and
    // its key.
    AfhendingarRod rod(int i) const { return m_rows.at(i).rod(); }
    QString lykill(int i) const { return QLatin1Char('K') + QString::number(m_numer.at(i)); }
    int count() const { return int(m_rows.size()); }

private:
    QList<SottAfhending> m_rows;
    QList<qsizetype> m_numer; // of each row: the rows in the list before it came
    qsizetype m_naesta = 0;
    QList<AfhendingaTextar> m_textar;
};

} // namespace korvall::delivery
