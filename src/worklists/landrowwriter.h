#pragma once
// Reply lines written into rows of a land-parcel grid: a work-list line (193, 273,
// 279) as a row of a block that a long list is loaded in, a register-search line
// (645, 646) into a row of the grid; each with its status icon and colours.
#include "landfilter.h"
#include "landsearchline.h"
#include "landtexts.h"
#include "spreadgridmodel.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace korvall {

class LandLineFields;
class SpreadGrid;

class LandRowWriter
{
public:
    explicit LandRowWriter(SpreadGrid *grid);

    // What a work-list line says besides its cells, for a caller that asks.
    struct WorkLineFacts
    {
        LandFilterRow filterRow;  // what the filters judge, as the row shows it
        QString municipalityName; // field 13, as the system's field reader takes it
    };
    // A work-list reply line, as its bytes came (cut as the list reads its lines), as
    // a new row of block: columns 1-18, icon, text and back colour. The cells are
    // strings over the writer's texts, which the block is told to keep.
    void addWorkRow(SpreadGridModel::RowBlock &block, QByteArrayView bytes, WorkLineFacts *facts = nullptr);
    // The same for a line read as text.
    void addWorkRow(SpreadGridModel::RowBlock &block, const QString &line, WorkLineFacts *facts = nullptr);

    // A search line into row. The municipality name of a run of lines with the same
    // municipality is the one its first line carries; name, when given, is used instead.
    void writeSearchRow(int row, const LandSearchLine &line, const QString &name = QString());
    // The name kept for the present run of search lines.
    QString municipalityName() const { return m_runName; }

private:
    // The cells (columns 1-18) and row colours of a work-list line whose fields lie
    // in the row's texts, which the cells' own texts are written after; colours not set
    // stay invalid.
    void workCells(const LandLineFields &f, LandTexts::Row &texts, QString *cells, QColor *fore, QColor *back,
                   WorkLineFacts *facts);
    void addLineRow(SpreadGridModel::RowBlock &block, const LandLineFields &f, LandTexts::Row &texts,
                    WorkLineFacts *facts);
    LandTexts &texts(SpreadGridModel::RowBlock &block);

    SpreadGridModel *m_model;
    std::shared_ptr<LandTexts> m_texts; // of the work-list rows, made with the first
    QString m_runMuni;
    QString m_runName;
    bool m_hasRun = false;
};

} // namespace korvall
