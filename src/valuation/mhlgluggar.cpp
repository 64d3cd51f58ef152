#include "mhlgluggar.h"

#include "maskededit.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QComboBox>
#include <QFocusEvent>

namespace korvall::valuation {

SpreadGrid *sprVMhl()
{
    worklists::HubWindow *hub = worklists::loadedHub();
    return hub ? hub->sprVMhl() : nullptr;
}

void setjaTexta(QLineEdit *edit, const QString &texti)
{
    if (auto *masked = qobject_cast<MaskedEdit *>(edit))
        masked->setFieldText(texti);
    else
        edit->setText(texti);
}

QString fyrstiStafur(const QComboBox *list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText().left(1);
}

bool erFaersla(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace korvall::valuation
