/*
 * Defines the state shared by the link services and the windows, with the values it has before any
 * login or choice.
 */
#include "faerslur.h"

#include <QWidget>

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
int gGagnagrunnur = 0;
int gMaBreytaGognum = 1;
int gMaBreyta = 0;
QString gValinSvfn;
// 0 means that no case is open; only then does takeCaseFromReply adopt the number in a reply.
int gMalsnr = 0;
int gValmyndListi = 0;
QColor gSkuggalitur;
QColor gBakgrunnslitur;
QString gPrentari;
QString gPropfont;
QString gFixfont;
QString gDateSign = QStringLiteral(".");
QString gDecimalSign = QStringLiteral(",");
QString gKortasjaSlod;
QString gLoftmyndaSlod;
int gThrounarvel = 0;

int gFaerslaBreytt = 0;
int gReitBreytt = 0;
int gAdgerdKodi = 0;
int gAfgreitt = 0;
int gSjalfgefidHnit = 0;
// A QPointer turns null when its widget is destroyed, so test it before use.
QPointer<QWidget> gStofnFormid;
QPointer<QWidget> gFyrirspurnForm;
QString gValinLandnr;
QString gValinMhl;
QString gValinHaed;
QString gValinEining;
