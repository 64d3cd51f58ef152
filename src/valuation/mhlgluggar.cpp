#include "mhlgluggar.h"

#include "maskededit.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

namespace korvall::valuation {

SpreadGrid *sprVMhl()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *grid = qobject_cast<SpreadGrid *>(top); grid && top->objectName() == QLatin1String("sprVMhl"))
            return grid;
        if (auto *grid = top->findChild<SpreadGrid *>(QStringLiteral("sprVMhl")))
            return grid;
    }
    return nullptr;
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
