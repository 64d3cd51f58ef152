#include "matsgrunnur.h"

#include "faerslur.h"
#include "frame.h"
#include "transactions.h"
#include "windowhelpers.h"

namespace {

constexpr int32_t SKIPTA_UM_GRUNN = 109;

} // namespace

void SkiptaIMatsgrunn(bool checked)
{
    if (checked)
        SkiptaUmGrunn(0);
    else
        SendaBeidni(SKIPTA_UM_GRUNN, korvall::Payload().fixed(QStringLiteral("0")), 0);
    gGagnagrunnur = 0;
    SkrifaGrunnheiti(QStringLiteral("Matsgrunnur"));
}
