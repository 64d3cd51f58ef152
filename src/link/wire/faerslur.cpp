/*
 * Holds the run's shared values and their starting settings. The database, case and parcel live in
 * file-local variables, read elsewhere through const references and changed through the
 * SharedRunState setters. The other globals can be assigned directly.
 */
#include "faerslur.h"

namespace {
// The three values with owners: written through korvall::SharedRunState only.
int s_gagnagrunnur = 0;
int s_malsnr = 0;
QString s_malsnrLandnr;
QString s_landnr;
} // namespace

// These are views, not copies: a setter's change shows at once, so code that needs the earlier
// value must copy it first.
const int &gGagnagrunnur = s_gagnagrunnur;
const int &gMalsnr = s_malsnr;
const QString &gMalsnrLandnr = s_malsnrLandnr;
const QString &gLandnr = s_landnr;

void korvall::SharedRunState::setDatabase(int database)
{
    s_gagnagrunnur = database;
}

void korvall::SharedRunState::setCase(int malsnr, const QString &landnr)
{
    s_malsnr = malsnr;
    s_malsnrLandnr = landnr.trimmed();
}

int korvall::malsnrLandeignar(const QString &landnr)
{
    // Blanks around landnr don't matter: " 123 " matches a case stored for "123". A case without a
    // parcel gives 0, even for an empty landnr.
    if (s_malsnr == 0 || s_malsnrLandnr.isEmpty() || s_malsnrLandnr != landnr.trimmed())
        return 0;
    return s_malsnr;
}

void korvall::SharedRunState::setLandnr(const QString &landnr)
{
    // Kept untrimmed; the current case stays as it was.
    s_landnr = landnr;
}

Svarstada gSvarstada;
int16_t gTengi = 0;
QString gVilluBod;
int gBidTeljari = 0;
int gPuls = 0;
int32_t gListaflagg = 40;
int gRofiDebug = 0;
QString gNotandi = QStringLiteral("Gestir");
int gNotandanr = 105;
int gAdgangsnr = 0;
int gZuzeraduraui = 0;
int gBodSvar = 0;
int gFaerslaOpin = 0;
int gMaBreytaGognum = 1;
int gMaBreyta = 0;
QString gValinSvfn;
int gValmyndListi = 0;
QColor gSkuggalitur;
QColor gBakgrunnslitur;
QString gPrentari;
QString gPropfont;
QString gFixfont;
QString gDateSign = QStringLiteral(".");
QString gDecSign = QStringLiteral(",");
QString gKortasjaSlod;
QString gLoftmyndaSlod;
int gThrounarvel = 0;

int gAdgerdKodi = 0;
int gAfgreitt = 0;
int gSjalfgefidHnit = 0;
int gLinaBreytt = 0;
int gVelmatKeyrt = 0;
QString gBirtLandnr;
QString gLandeignHeiti;
QString gSvfnByggd;
QString gLodarnr;
int gFjoldiMhl = 0;
int gStofnHamur = 0;
int gAdferdVantar = 0;
QString gEigendaLandnr;
QString gValinLandnr;
QString gValinMhl;
QString gValinHaed;
QString gValinEining;
