#pragma once
// The filter dialogs' "Á&fram" as news: a dialog stores its choice and says so here;
// whoever shows filtered rows (the land-parcel list) re-applies it. The dialogs thus
// never reach into the list window.
#include "landfilter.h"

#include <QObject>

class SiurChoice : public QObject
{
    Q_OBJECT
public:
    static SiurChoice *instance();

signals:
    void categoriesChosen(const QList<korvall::CategoryBox> &boxes);
    void typesChosen(const korvall::ParcelTypes &types);
    // The municipality range; heading is column 2's heading for it.
    void rangeChosen(const QString &heading);

private:
    SiurChoice() = default;
};
