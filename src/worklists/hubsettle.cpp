#include "hubsettle.h"

#include "frame.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "pendingactions.h"
#include "statusline.h"
#include "useraction.h"
#include "valinlandeign.h"

#include <utility>

namespace korvall::worklists {

namespace {

const QString kHubSettleCaption = QStringLiteral("Matshlutar");
const QString kUppgjor = QStringLiteral("Uppgjör");
const QString kSkodaUppgjor = QStringLiteral("Skoða uppgjör");
const QString kAdferd = QStringLiteral("Aðferð");
const QString kLokid = QStringLiteral("Uppgjöri lokið");
// The hub's part column, which the part number is read from.
const QString kMhlDalkur = QStringLiteral("Mhlnr");

constexpr int kSpurning = 4 + 32; // Yes/No, question icon
constexpr int kVilla = 16;        // critical icon

// The answers 1 to 99 of a recalculation (the result field holds two characters):
// each says the settlement was made, none is a refusal.
template <int32_t... N>
korvall::WriteAnswer jakvaedSvor(int32_t code, std::integer_sequence<int32_t, N...>)
{
    return korvall::WriteAnswer(code, {(N + 1)...});
}

QString villaIUppgjori(int32_t result)
{
    return QStringLiteral("Villa í uppgjöri, ") + QString::number(result);
}

// The hub's hourglass, off again however the handler ends.
class Stundaglas
{
public:
    explicit Stundaglas(const UppgjorsKrokar &krokar) : m_krokar(krokar) {}
    ~Stundaglas() { af(); }
    Stundaglas(const Stundaglas &) = delete;
    Stundaglas &operator=(const Stundaglas &) = delete;

    void a()
    {
        if (!m_a && m_krokar.hourglass)
            m_krokar.hourglass(true);
        m_a = true;
    }
    void af()
    {
        if (m_a && m_krokar.hourglass)
            m_krokar.hourglass(false);
        m_a = false;
    }

private:
    const UppgjorsKrokar &m_krokar;
    bool m_a = false;
};

// The view alone, for handlers that already hold the hourglass. The lookups are made
// one after the other so the requests go out in a fixed order.
void skodaLandeign(const QString &landnr, const QString &heiti, const QString &stadgreinir)
{
    const QString svfn = sveitarfelagUppgjors(stadgreinir);
    openDoor(owners::doors().SkodaUppgjor, kSkodaUppgjor, kHubSettleCaption, landnr, QStringLiteral("%"), heiti, svfn);
}

// stada: a status text written after the lookups (each request clears the line), so
// that it stands while the view is open.
void skodaMatshluta(const QString &mhlLandnr, const QString &mhlnr, const QString &heinum,
                    const QString &stadgreinir, const QString &stada = QString())
{
    const QString heiti = FaHeiti(heinum);
    const QString svfn = sveitarfelagUppgjors(stadgreinir);
    if (!stada.isEmpty())
        SkrifaStodulinu(stada);
    openDoor(owners::doors().SkodaUppgjor, kSkodaUppgjor, kHubSettleCaption, mhlLandnr, mhlnr, heiti, svfn);
}

void hefja(const QString &landnr, const QString &adferd, const QString &heiti)
{
    const QString svfn = FaSveitarfelag(gLandnr, QStringLiteral("L"));
    openDoor(owners::doors().HefjaUppgjor, kUppgjor, kHubSettleCaption, landnr, adferd, heiti, svfn);
}

// The method dialog's answer; nullopt when the dialog is not built yet (the user is
// told, and nothing may follow: not even the completion of a pending action).
std::optional<int> veljaAdferd(const QString &adferd, const QString &teg, const QString &skilabod)
{
    const auto &dialog = owners::doors().VeljaAdferd;
    if (!dialog) {
        windowNotYetAvailable(kAdferd, kHubSettleCaption);
        return std::nullopt;
    }
    return dialog(adferd, teg, skilabod);
}

} // namespace

korvall::Payload athugaUppgjorGogn(const QString &landnr, const QString &mhlnr)
{
    return korvall::Payload().key(landnr).key(mhlnr, kMhlDalkur);
}

korvall::Payload skiptingLandeignarGogn(const QString &landnr, const QString &grunnur)
{
    return korvall::Payload().key(landnr).key(QStringLiteral("00")).key(QStringLiteral("L")).key(grunnur);
}

korvall::Payload skiptingMatshlutaGogn(const QString &mhlLandnr, const QString &mhlnr)
{
    return korvall::Payload().key(mhlLandnr).key(mhlnr, kMhlDalkur).key(QStringLiteral("M"));
}

korvall::Payload skiptingMhlGogn(const QString &mhlLandnr, const QString &mhlnr)
{
    return korvall::Payload().fixed(mhlLandnr).fixed(mhlnr, kMhlDalkur);
}

korvall::Payload adferdJofnGogn(const QString &landnr)
{
    return korvall::Payload().fixed(landnr);
}

korvall::Payload adferdLandeignarGogn(const QString &landnr)
{
    return korvall::Payload().key(landnr).key(QStringLiteral("L"));
}

korvall::Payload adferdMatshlutaGogn(const QString &mhlLandnr, const QString &mhlnr)
{
    return korvall::Payload().key(mhlLandnr).key(QStringLiteral("M")).key(mhlnr, kMhlDalkur);
}

QString adferdarOrd(const QString &adferd)
{
    const QChar c = adferd.isEmpty() ? QChar() : adferd.at(0);
    if (c == QLatin1Char('H'))
        return QStringLiteral("handskipt");
    if (c == QLatin1Char('F'))
        return QStringLiteral("flatarmáls skipt");
    if (c == QLatin1Char('R'))
        return QStringLiteral("rúmmáls skipt");
    if (c == QLatin1Char('M'))
        return QStringLiteral("markaðaðferð skipt");
    if (c == QLatin1Char('S'))
        return QStringLiteral("með skiptitölu");
    return QStringLiteral("með ómerktri skiptingu");
}

QString sveitarfelagUppgjors(const QString &stadgreinir)
{
    return FaSveitarfelag(stadgreinir.left(4) + stadgreinir.mid(5, 2), QStringLiteral("S"));
}

bool AthugaUppgjor(const QString &landnr, const QString &mhlnr)
{
    return SendaBeidni(ATHUGA_UPPGJOR, athugaUppgjorGogn(landnr, mhlnr), 0) == 1;
}

void UppgjorLandeignar(const LandeignUppgjor &inn, const UppgjorsKrokar &krokar)
{
    const QString &landnr = inn.landnr;
    if (EruAdgerdirEftir(landnr, AdgerdaLandnr::Reitur, kMatshlutauppgjor, true))
        return;
    Stundaglas stundaglas(krokar);

    // An equally divided parcel needs no computing, only the start of its settlement.
    if (FaMatsadferd(adferdJofnGogn(landnr)).endsWith(QLatin1Char('J'))) {
        hefja(landnr, QStringLiteral("J"), inn.heiti);
        skodaLandeign(landnr, inn.heiti, inn.stadgreinir);
        return;
    }

    // Both are asked, as the server's check is cheap and its log shows it.
    const bool reikna = AthugaUppgjor(landnr, QStringLiteral("%"));
    if (reikna || inn.grunnur == SkiptiGrunnur::Skiptitala) {
        QString grunnur;
        if (inn.grunnur == SkiptiGrunnur::Bruttorum) {
            grunnur = QStringLiteral("R");
        } else if (inn.grunnur == SkiptiGrunnur::Skiptitala) {
            grunnur = QStringLiteral("S");
        } else {
            SkrifaStodulinu(QStringLiteral("Vantar að velja aðferð!!!"));
            korvall::beep();
            return;
        }
        stundaglas.a();
        const int32_t result = SendaBeidni(REIKNA_SKIPTINGU, skiptingLandeignarGogn(landnr, grunnur), 0);
        if (result == 0) {
            gFjoldiMhl = 0;
            ValinLandeign::faera(landnr);
            if (krokar.endurhlada)
                krokar.endurhlada();
            skodaLandeign(landnr, inn.heiti, inn.stadgreinir);
            SkrifaStodulinu(kLokid);
            return;
        }
        stundaglas.af();
        if (result == 555)
            SynaSkilabod(QStringLiteral("Óþekkt gerð landeignar!!"));
        else
            SynaSkilabod(villaIUppgjori(result), kSpurning);
        return;
    }

    QString adferd = FaMatsadferd(adferdLandeignarGogn(landnr));
    const std::optional<int> gVal =
        veljaAdferd(adferd.left(1), QStringLiteral("L"),
                    QStringLiteral("Lóðin er ") + adferdarOrd(adferd) + QStringLiteral(", reikna nýja skiptingu?"));
    if (!gVal || *gVal <= 0)
        return;
    if (*gVal == 5)
        adferd = QStringLiteral("M");
    else if (*gVal == 1)
        adferd = QStringLiteral("F");
    else if (*gVal == 2)
        adferd = QStringLiteral("R");
    // Division number (3) and hand division (4) are kept as they stand: only the view.
    if (*gVal != 3 && *gVal != 4)
        hefja(landnr, adferd, inn.heiti);
    skodaLandeign(landnr, inn.heiti, inn.stadgreinir);
}

void UppgjorMatshluta(const MatshlutiUppgjor &inn, const UppgjorsKrokar &krokar)
{
    const QString mhlnr = inn.mhlnr.trimmed();
    if (mhlnr == QLatin1String("00")) {
        SynaSkilabod(QStringLiteral("Ekkert matshlutauppgjör fyrir jarðarfærslu"));
        return;
    }
    if (mhlnr.isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin lína valin"));
        return;
    }
    Stundaglas stundaglas(krokar);
    stundaglas.a();

    const QString tegund = inn.tegund.trimmed();
    int32_t result = 0;
    if (inn.adferd.trimmed() != QLatin1String("0") && tegund != QLatin1String("O")
        && tegund != QLatin1String("P")) {
        // A positive answer counts as done.
        const korvall::WriteAnswer gert = jakvaedSvor(REIKNA_SKIPTINGU, std::make_integer_sequence<int32_t, 99>());
        result = SendaBeidni(REIKNA_SKIPTINGU, skiptingMatshlutaGogn(inn.mhlLandnr, mhlnr), 0);
    } else {
        const QString kodi = FaMatsadferd(adferdMatshlutaGogn(inn.mhlLandnr, mhlnr));
        if (kodi.startsWith(QLatin1Char('H'))) {
            const std::optional<int> gVal =
                veljaAdferd(QStringLiteral("H"), QStringLiteral("M"),
                            QStringLiteral("Matshluta ") + mhlnr + QStringLiteral(" er handskipt, reikna nýja skiptingu?"));
            if (!gVal)
                return;
            // Kept by hand (or cancelled): the part's pending settlement is done.
            if (*gVal < 2) {
                stundaglas.af();
                FjarlaegjaAdgerd(korvall::Payload().key(inn.landnr).key(mhlnr, kMhlDalkur), kMatshlutauppgjor);
                return;
            }
        }
        result = SendaBeidni(REIKNA_SKIPTINGU_MHL, skiptingMhlGogn(inn.mhlLandnr, mhlnr), 0);
        if (result != 0) {
            // Whatever its sign, a refused recalculation is no settlement: no view.
            SkrifaStodulinu(QStringLiteral("Villa: (") + QString::number(result) + QStringLiteral(") í uppgjöri"));
            stundaglas.af();
            SynaSkilabod(villaIUppgjori(result), kVilla);
            return;
        }
        // The computed lines are not shown here; the view reads the result itself.
        QString line;
        while (LesaLinu(line, 85) == 0) {
        }
    }
    stundaglas.af();
    if (result < 0) {
        SynaSkilabod(villaIUppgjori(result), kVilla);
        return;
    }
    skodaMatshluta(inn.mhlLandnr, mhlnr, inn.heinum, inn.stadgreinir, kLokid);
}

void SkodaUppgjorLandeignar(const QString &landnr, const QString &heiti, const QString &stadgreinir,
                            const UppgjorsKrokar &krokar)
{
    Stundaglas stundaglas(krokar);
    stundaglas.a();
    skodaLandeign(landnr, heiti, stadgreinir);
}

void SkodaUppgjorMatshluta(const QString &mhlLandnr, const QString &mhlnr, const QString &heinum,
                           const QString &stadgreinir, const UppgjorsKrokar &krokar)
{
    if (mhlnr.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Engin lína valin"));
        return;
    }
    Stundaglas stundaglas(krokar);
    stundaglas.a();
    skodaMatshluta(mhlLandnr, mhlnr.trimmed(), heinum, stadgreinir);
}

} // namespace korvall::worklists
