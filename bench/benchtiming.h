#pragma once
// Timing shared by the benches that print their ratios against a baseline.
#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace korvall::bench {

// Keeps the memory the process frees for its next use instead of giving it back to
// the system: each side of a ratio then pays for its own work, not for fresh pages
// that the other side's frees happened to leave it (page faults cost many times the
// work on a virtual machine). Called first in a bench's main().
inline void keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median wall time of runs calls of f, in milliseconds.
inline double medianMs(const std::function<void()> &f, int runs)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(std::move(t));
}

// A measured routine beside its baseline, run in turns: the median times of each and
// the median of the per-round ratios (measured / baseline).
struct Ratio
{
    double measuredMs, baselineMs, ratio;
};

inline Ratio medianRatio(const std::function<void()> &baseline, const std::function<void()> &measured, int rounds)
{
    std::vector<double> ratios, b, m;
    for (int i = 0; i < rounds; ++i) {
        b.push_back(medianMs(baseline, 1));
        m.push_back(medianMs(measured, 1));
        ratios.push_back(m.back() / b.back());
    }
    return {median(m), median(b), median(std::move(ratios))};
}

} // namespace korvall::bench
