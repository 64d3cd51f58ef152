#include "statusline.h"

#include "mainhooks.h"

namespace {
QString s_statusLine;
}

void SkrifaStodulinu(const QString &text)
{
    s_statusLine = text;
    if (auto *hooks = korvall::mainWindowHooks())
        hooks->setStatusText(text);
}

namespace korvall {

QString statusLineText()
{
    return s_statusLine;
}

} // namespace korvall
