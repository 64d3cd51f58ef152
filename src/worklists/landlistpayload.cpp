/*
 * Builds the field sequences of the land-parcel requests; the order of the chained calls is the
 * order of the fields. Values that must fit a form go through number() with a field declared here,
 * the others through key() unjudged. A value out of its form gives a refused payload, which the
 * caller passes on to SendaBeidni like any other.
 */
#include "landlistpayload.h"

#include "landbeidnir.h"
#include "siursettings.h"

namespace {
// The search window's captions of the fields a search takes its key from.
const QString kStadgreinir = QStringLiteral("Greinitölur");
// The 6 digits and 8 free characters of the mask of kGreinitolur; the two must change together.
constexpr int kFullSearchKey = 14;

const korvall::RecordField &kAudkenni = korvall::declareField(
    QStringLiteral("646"), QStringLiteral("Auðkenni"), korvall::FieldForm::mask(QStringLiteral("X9999999")),
    {QStringLiteral("txtPLandnr")});
// Has to stand below kStadgreinir, because a file's globals are initialized from top to bottom and
// this one copies the caption.
const korvall::RecordField &kGreinitolur = korvall::declareField(
    QStringLiteral("645"), kStadgreinir, korvall::FieldForm::mask(QStringLiteral("999999XXXXXXXX")),
    {QStringLiteral("txtPStadgr")});
// The delivered data's municipality bounds, as the filter stores them ("1000-01").
const korvall::RecordField &kFraSvfn = korvall::declareField(
    QStringLiteral("273"), QStringLiteral("Frá sveitarfélagi"), korvall::FieldForm::mask(QStringLiteral("9999-99"), 7),
    {QStringLiteral("cmbFsvfn")});
const korvall::RecordField &kTilSvfn = korvall::declareField(
    QStringLiteral("273"), QStringLiteral("Til sveitarfélags"), korvall::FieldForm::mask(QStringLiteral("9999-99"), 7),
    {QStringLiteral("cmbTsvfn")});
} // namespace

// Not for use in another file's static initializer, where kAudkenni may not be bound yet.
const korvall::RecordField &audkenniField() { return kAudkenni; }
const korvall::RecordField &greinitolurField() { return kGreinitolur; }

korvall::Payload LandListPayload::workList(const QString &texti, int user)
{
    return korvall::Payload().key(texti).key(user);
}

// Extends workList, so the text and the user number stay in front. A stored bound is cut at ":"
// before it is judged, as the mask has room for "1000-01" only.
korvall::Payload LandListPayload::deliveredData(const QString &texti, int user, const QString &fromMuni,
                                                const QString &toMuni, const QString &categoryMarks,
                                                int16_t timabil)
{
    // The bounds and marks come from the user's stored filter settings.
    return workList(texti, user)
        .number(SiurSettings::boundOf(fromMuni), kFraSvfn)
        .number(SiurSettings::boundOf(toMuni), kTilSvfn)
        .key(categoryMarks, QStringLiteral("Flokkar"))
        .key(int(timabil));
}

korvall::Payload LandListPayload::search(const QString &texti, int16_t beidni, const QString &lastKey)
{
    if (beidni == LEITA_STADGREINI) {
        // A continuation mark is no location key and would not fit the mask, so it goes out
        // unjudged.
        if (texti.startsWith(QLatin1String("&&&")))
            return korvall::Payload().key(texti, kStadgreinir).key(lastKey, kStadgreinir);
        // The key is judged without the "*" that makes a short one a prefix.
        const bool prefix = texti.endsWith(u'*') && texti.size() <= kFullSearchKey;
        // This payload serves only as a test: "1000*" is judged as "1000" but sent with its "*". A
        // text of 15 characters ending in "*" is judged whole.
        if (const korvall::Payload judged = korvall::Payload().number(prefix ? texti.chopped(1) : texti, kGreinitolur);
            judged.isRefused())
            return judged;
        return korvall::Payload().key(texti, kStadgreinir).key(texti, kStadgreinir);
    }
    // Reached by any request other than LEITA_STADGREINI; lastKey plays no part here.
    return korvall::Payload().number(texti.trimmed(), kAudkenni).key(QStringLiteral(" "));
}

korvall::Payload LandListPayload::parcel(const QString &landnr)
{
    return korvall::Payload().key(landnr);
}

korvall::Payload LandListPayload::attachments(const QString &landnr)
{
    return korvall::Payload().key(QStringLiteral("0")).key(landnr).key(QStringLiteral("%")).key(QStringLiteral("2"));
}
