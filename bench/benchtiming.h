#pragma once
// Timing shared by the benches that print their ratios against a baseline.
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace korvall::bench {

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

} // namespace korvall::bench
