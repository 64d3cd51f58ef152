/*
 * Helpers that the editing windows call for the hub's grid, field texts, focus moves, number forms
 * and the status line. They keep no state of their own.
 */
#include "mhlgluggar.h"

#include "inputcharacters.h"
#include "maskededit.h"
#include "matshlutimannvirki.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "statusline.h"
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

void byggjaReiti(QWidget *gluggi, const QString &faersla)
{
    // findChildren also searches nested containers. A field whose object name matches no
    // declaration keeps the form it had.
    for (NumberEdit *reitur : gluggi->findChildren<NumberEdit *>()) {
        if (const RecordField *f = reiturStjornunar(faersla, reitur->objectName()))
            reitur->setForm(f->form);
    }
}

void hreinsaStodulinu(const QWidget *reitur)
{
    // Every refusal of a typed character begins with the field's caption.
    const QString heiti = reitur ? fieldCaption(reitur) : QString();
    // The closing quote is part of the match, so a caption that merely begins another one does not
    // hold the line. A null field or an empty caption leads straight to clearing.
    if (!heiti.isEmpty()
        && korvall::statusLineText().startsWith(QStringLiteral("Reitur „") + heiti + QStringLiteral("“")))
        return;
    SkrifaStodulinu(QString());
}

} // namespace korvall::valuation
