#pragma once
// The query window's result list as a model: a row per item, column 0 the item's own
// text and column k its sub-item k, each cell with its own text colour and tag, each
// head with its caption, alignment and tag. The main window's format menu edits it in
// place (text, Qt::ForegroundRole, SubItemTagRole).
#include "fyrirspurn.h"

#include <QAbstractTableModel>
#include <QColor>

namespace korvall::reports {

// The text colour of a totalled column (65280), as the format menu sets it.
inline const QColor kSamtolulitur(0, 255, 0);

class FyrirspurnarListi : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What a run read: its rows replace the list's, its heads the list's heads.
    void setja(Nidurstada &&nidurstada);
    // The heads and rows as they stand, for a new run and the outputs.
    const QList<Dalkhaus> &hausar() const { return m_hausar; }
    Nidurstada tomNidurstada() const;

    // Cell of row r (0-based) and column c (0 the item's own text); empty outside.
    // Over the reply's text: valid while the list holds its rows (data() hands out
    // texts of their own).
    QString texti(int r, int c) const;
    // Its text colour (invalid when none was set) and its tag.
    QColor litur(int r, int c) const;
    QString tag(int r, int c) const;
    QString lykill(int r) const { return rodarlykill(r); }

    // A head click: right-aligned with tag "INT", or back to neither.
    void setjaJofnun(int c, bool haegri);

private:
    struct Merki
    {
        QRgb litur = 0; // 0: none set (a set colour keeps its alpha)
        QString tag;
    };
    struct Rod
    {
        // Its cells: in the reply (gogn.lina > 0) until one of them is written.
        Nidurstodurod gogn;
        std::vector<Merki> merki; // empty until a cell of the row gets a mark
    };
    Merki *merki(int r, int c, bool bua);
    const Merki *merki(int r, int c) const;

    QList<Dalkhaus> m_hausar;
    std::vector<Rod> m_rodir;
    // The reply the rows stand in, kept while they do.
    std::shared_ptr<const korvall::ReplyRows> m_svar;
};

} // namespace korvall::reports
