#pragma once
// The property windows that open one another: the cards, the history, the lineage
// report, the usage units and all properties of a parcel. Each opener is one function,
// so the card, the all-properties window, the unit-linking window and the link-record
// window (through the doors) open them alike.
#include <QString>

class QWidget;

namespace korvall::properties {

// The cards' opening protocol: FrmFasteign when the /f switch is on (gRofiF), else
// FrmFasteigno; fasteignnr set, saekjaGognin called, shown modally over eigandi only
// when the fill returned true, released either way. True when the card was shown.
bool OpnaFasteignaspjald(QWidget *eigandi, const QString &fasteignnr);

// The history of a property (frmFasteignSaga, 536): sagaFasteignr set, a blank and
// birtNumer appended to the caption "Saga fasteignar", shown modally over eigandi.
void SynaFasteignasogu(QWidget *eigandi, const QString &fasteignnr, const QString &birtNumer);

// All properties of a parcel (frmAllarFasteignir, 537 mode 1), shown modally over
// eigandi; landnr the internal land number, birtLandnr as shown.
void SynaAllarFasteignir(QWidget *eigandi, const QString &landnr, const QString &birtLandnr);

// The usage units of a property (FrmFasteignNotaein): fasteignnr set, saekjaGognin
// called, shown modally over eigandi only when the fill returned true. True when shown.
bool SynaNotkunareiningar(QWidget *eigandi, const QString &fasteignnr);

} // namespace korvall::properties

// The lineage report of a property in the report preview: tegund 0 its origins (885),
// otherwise the parts taken out of it (887). texti: the property as the caller shows it.
void PrentaUpprunaFasteignar(const QString &fasteignnr, const QString &texti, int tegund);
