#include "msgbox.h"

#include "faerslur.h"

#include <QMessageBox>

int gSjalfgefinnHnappur = 0;

// Interim stand-in until frmBodBox lands: answers with the first button.
int SynaSkilabod(const QString &text, int style, const QString &, const QString &, const QString &,
                 const QString &)
{
    Q_UNUSED(text);
    const int buttons = style % 16;
    static const int first[] = {1, 1, 3, 6, 6, 4};
    gBodSvar = buttons >= 0 && buttons <= 5 ? first[buttons] : 1;
    return gBodSvar;
}
