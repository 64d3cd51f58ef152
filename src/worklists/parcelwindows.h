#pragma once
// The windows the land-parcel list opens that other subsystems provide: the
// valuation-part hub, the read-only parcel view, the documents window and the
// new-parcel form. Each subsystem registers its opener when it is linked in; until
// then the list shows a short "not yet available" message and goes on.
#include <QString>
#include <functional>

namespace korvall {

// BirtaMatshluta(land number, mode, not offered): the hub of the parcel; mode 0 the
// register view; notOffered: taking the parcel into the working database is not offered.
using HubOpener = std::function<void(const QString &landnr, int mode, bool notOffered)>;
// SkodaLandeign(land number, mode): the read-only parcel view; the list passes -1.
using ParcelViewOpener = std::function<void(const QString &landnr, int mode)>;
// The documents window frmByggSkjol for a parcel (displayed land number, key), shown
// modally; viewOnly when the user does not hold TEIKN.
using DocumentsOpener = std::function<void(const QString &displayed, const QString &landnr, bool viewOnly)>;
// The new-parcel form frmStofn2, shown not modal and set up for a new parcel.
using NewParcelOpener = std::function<void()>;

void setHubOpener(HubOpener opener);
void setParcelViewOpener(ParcelViewOpener opener);
void setDocumentsOpener(DocumentsOpener opener);
void setNewParcelOpener(NewParcelOpener opener);

// What the list calls. Without a registered opener: the message box "not yet
// available" naming the window.
void openHub(const QString &landnr, int mode, bool notOffered);
void openParcelView(const QString &landnr, int mode);
void openDocuments(const QString &displayed, const QString &landnr, bool viewOnly);
void openNewParcel();

// The text of the "not yet available" message for a window.
QString notYetAvailableText(const QString &window);

} // namespace korvall
