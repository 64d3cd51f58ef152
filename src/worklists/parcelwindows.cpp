/*
 * Passes each request for a window to the callback registered for it, all four kept in one shared
 * set. A setter replaces the earlier callback, and setting an empty one brings the message back.
 * Each open function tests its callback first, because calling an empty std::function throws.
 */
#include "parcelwindows.h"

#include "msgbox.h"

namespace korvall {

namespace {

struct Openers
{
    HubOpener hub;
    ParcelViewOpener parcelView;
    DocumentsOpener documents;
    NewParcelOpener newParcel;
};

// Built on the first call, so a static initialiser in another file can register an opener whatever
// the order of initialisation.
Openers &openers()
{
    static Openers o;
    return o;
}

void notYetAvailable(const QString &window)
{
    SynaSkilabod(notYetAvailableText(window), 64, QStringLiteral("Landeignir"));
}

} // namespace

QString notYetAvailableText(const QString &window)
{
    // "Landeign" gives "Glugginn Landeign er ekki enn tiltækur."
    return QStringLiteral("Glugginn %1 er ekki enn tiltækur.").arg(window);
}

void setHubOpener(HubOpener opener) { openers().hub = std::move(opener); }
void setParcelViewOpener(ParcelViewOpener opener) { openers().parcelView = std::move(opener); }
void setDocumentsOpener(DocumentsOpener opener) { openers().documents = std::move(opener); }
void setNewParcelOpener(NewParcelOpener opener) { openers().newParcel = std::move(opener); }

void openHub(const QString &landnr, int mode, bool notOffered)
{
    if (openers().hub)
        openers().hub(landnr, mode, notOffered);
    else
        notYetAvailable(QStringLiteral("Matshlutar"));
}

void openParcelView(const QString &landnr, int mode)
{
    if (openers().parcelView)
        openers().parcelView(landnr, mode);
    else
        notYetAvailable(QStringLiteral("Landeign"));
}

void openDocuments(const QString &displayed, const QString &landnr, bool viewOnly)
{
    if (openers().documents)
        openers().documents(displayed, landnr, viewOnly);
    else
        notYetAvailable(QStringLiteral("Skjalaskráning"));
}

void openNewParcel()
{
    if (openers().newParcel)
        openers().newParcel();
    else
        notYetAvailable(QStringLiteral("Ný landeign"));
}

} // namespace korvall
