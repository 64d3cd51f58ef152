#pragma once
// The polling of a machine valuation on the server: after each status request (509)
// it says whether to fetch the result, to ask again after a pause, or to give up
// because the run has taken longer than the limit. Time is given by the caller
// (milliseconds since the run started), so the rule is judged without a clock.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>

class QTimer;

namespace korvall::usageunits {

class Velmatskonnun
{
public:
    enum class Naest { Saekja, Bida, Timi };

    // Pause between polls and the longest a run may take, in milliseconds.
    static constexpr int kHleSjalfgefid = 1000;
    static constexpr qint64 kMorkSjalfgefin = 15 * 60 * 1000;

    explicit Velmatskonnun(int hle = kHleSjalfgefid, qint64 mork = kMorkSjalfgefin) : m_hle(hle), m_mork(mork) {}

    // The result of a 509 and its status record's answer code: the run is over when
    // either reads 0.
    Naest eftirKonnun(int32_t nidurstada, const QByteArray &svarkodi, qint64 lidid);

    int hle() const { return m_hle; }
    qint64 mork() const { return m_mork; }
    int konnanir() const { return m_konnanir; }

private:
    int m_hle;
    qint64 m_mork;
    int m_konnanir = 0;
};

// A machine valuation on its way: its part, the polls' rule and clock, and the
// timer that starts the next poll.
struct Velmatskeyrsla
{
    QString landnr;
    QString mhl;
    QString lykill;
    Velmatskonnun konnun;
    QElapsedTimer timi;
    QTimer *klukka = nullptr;
};

} // namespace korvall::usageunits
