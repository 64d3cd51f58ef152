/*
 * Keeps the latest status text in one static and passes it on to the main window's hooks when
 * there are any; the SQL error routine reports through the same path.
 */
#include "messages.h"

#include "faerslur.h"
#include "mainhooks.h"

namespace korvall {
static QString s_statusLine;
QString statusLineText()
{
    return s_statusLine;
}
} // namespace korvall

void SkrifaStodulinu(const QString &text)
{
    korvall::s_statusLine = text;
    if (auto *hooks = korvall::mainWindowHooks())
        hooks->setStatusText(text);
}

int SynaSqlskilabod(int code)
{
    Q_UNUSED(code);
    const double sql = leadingNumber(gSvarstada.Villukodi());
    // 100 is SQL's code for no row found, so it gets its own wording; other codes are shown as
    // text.
    if (sql == 100)
        SkrifaStodulinu(QStringLiteral("Fann ekki færslu"));
    else
        SkrifaStodulinu(QStringLiteral("Villa: ") + QString::fromLatin1(gSvarstada.Villukodi()).trimmed());
    return 0;
}
