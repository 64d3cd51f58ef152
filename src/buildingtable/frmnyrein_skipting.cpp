// The buttons of the building table that hand work to the server or to other windows:
// dividing a shared-ownership label by a rule, and the part's settlement and
// properties. The server does all the division and settlement arithmetic.
#include "frmnyrein.h"
#include "frame.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int32_t SKIPTA_SAMEIGN = 630;
constexpr int32_t REIKNA_SKIPTINGU = 515;
constexpr int kSameignDalkur = 4; // "Sam- eign" of sprSumir
const QString kSkiptingCaption = QStringLiteral("Byggingahluti");

} // namespace

void frmNyRein::butSkipta_Click()
{
    // The rule letter is the first character of the first chosen option's caption.
    QString regla;
    for (int i = 0; i < 4; ++i) {
        if (optRegla(i)->isChecked()) {
            regla = optRegla(i)->text().left(1);
            break;
        }
    }
    korvall::SpreadGrid *grid = sprSumir();
    const int row = grid->activeRow();
    const QString merking = row > 0 ? grid->text(kSameignDalkur, row) : QString();
    if (merking.trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar sameignar merkingu"));
        return;
    }
    // The label goes with its blanks: the server matches it as stored. Put into the
    // grid by code it has passed no cell check, so it is named when refused.
    const korvall::Payload gogn = korvall::Payload()
                                      .key(landnr())
                                      .key(mhlnr())
                                      .key(merking, grid->headText(kSameignDalkur))
                                      .key(regla);
    const int32_t result = SendaBeidni(SKIPTA_SAMEIGN, gogn, 0);
    if (gogn.isRefused())
        return; // the user has been told which field
    if (result != 0) {
        SkrifaStodulinu(QStringLiteral("Villa: (") + QString::number(result) + QStringLiteral(") reikna skiptingu"));
        return;
    }
    FaSamSum(landnr(), mhlnr());
}

void frmNyRein::butSkoda_Click()
{
    korvall::openDoor(korvall::owners::doors().SkodaUppgjor, QStringLiteral("Uppgjör"), kSkiptingCaption, landnr(), mhlnr(),
                      labHeiti()->text(), labSveit()->text());
}

void frmNyRein::butUppgj_Click()
{
    const int32_t result =
        SendaBeidni(REIKNA_SKIPTINGU, korvall::Payload().key(landnr()).key(mhlnr()).key(QStringLiteral("M")), 0);
    if (result != 0) {
        SynaSkilabod(QStringLiteral("Villa í uppgjöri, ") + QString::number(result), 36);
        return;
    }
    butSkoda_Click();
    SkrifaStodulinu(QStringLiteral("Uppgjöri lokið"));
}

void frmNyRein::buttVott_Click()
{
    korvall::openDoor(korvall::properties::doors().frmFasteignir, QStringLiteral("Fasteignir"), kSkiptingCaption, landnr(),
                      labLandnr()->text(), mhlnr(), labSveit()->text());
}
