#pragma once
// One reply line written into a row of a land-parcel grid: the work-list line
// (requests 193, 273, 279) and the search line (645, 646), with the row's status
// icon and colours.
#include "spreadgridmodel.h"

#include <QString>
#include <QStringView>

#include <memory>

namespace korvall {

class SpreadGrid;

class LandRowWriter
{
public:
    explicit LandRowWriter(SpreadGrid *grid);

    // A work-list line into row: columns 1-18, icon, text and back colour.
    void writeWorkRow(int row, const QString &line);
    // The same as a new row of a block (a long list loaded in one step).
    void addWorkRow(SpreadGridModel::RowBlock &block, const QString &line);
    // A search line into row. The municipality name of a run of lines with the same
    // municipality is the one its first line carries; name, when given, is used instead.
    void writeSearchRow(int row, const QString &line, const QString &name = QString());
    // The name kept for the present run of search lines.
    QString municipalityName() const { return m_runName; }

    // The column-1 text of a search line (location key), as the row shows it.
    static QString searchKey(const QString &line);
    // The date of a work-list line as the list shows it ("2024/03/05"), "" when the
    // field is no date.
    static QString listDate(const QString &field);
    static QString listDate(QStringView field);
    // The same written to out (room for 10 characters): its length, 0 for no date.
    static qsizetype writeListDate(QStringView field, char16_t *out);

private:
    static constexpr int kWorkColumns = 18;
    // The cells (columns 1-18) and row colours of a work-list line; colours not set
    // stay invalid.
    void workCells(const QString &line, QString *cells, QColor *fore, QColor *back);

    struct Caches;
    std::shared_ptr<Caches> m_caches;
    SpreadGrid *m_grid;
    SpreadGridModel *m_model;
    QString m_runMuni;
    QString m_runName;
    bool m_hasRun = false;
};

} // namespace korvall
