// A stopwatch over the performance counter, and the medians, per-round ratios and spreads the
// tables print.
#ifndef VEXTOR_BENCH_TIMING_H
#define VEXTOR_BENCH_TIMING_H

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/win32.h"

namespace vextor::bench {

// Seconds that `work` takes, by the performance counter.
template <typename Work>
double SecondsOf(Work&& work) {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency;
}

// The middle value; for an even count, the mean of the two middle ones. 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Round by round, over / under; rounds without both, or with nothing under, are left out.
inline std::vector<double> Ratios(const std::vector<double>& over,
                                  const std::vector<double>& under) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < over.size() && i < under.size(); ++i) {
        if (under[i] > 0) ratios.push_back(over[i] / under[i]);
    }
    return ratios;
}

// Round by round, what `whole` took beyond its two parts.
inline std::vector<double> Rests(const std::vector<double>& whole, const std::vector<double>& a,
                                 const std::vector<double>& b) {
    std::vector<double> rests;
    for (std::size_t i = 0; i < whole.size() && i < a.size() && i < b.size(); ++i) {
        rests.push_back(whole[i] - a[i] - b[i]);
    }
    return rests;
}

// Two cells for a ratio: the median of the per-round ratios, then their spread, the least and
// the greatest of them; both blank without any.
inline void PrintRatioCells(std::FILE* report, const std::vector<double>& ratios) {
    if (ratios.empty()) {
        std::fprintf(report, " | |");
        return;
    }
    const auto range = std::minmax_element(ratios.begin(), ratios.end());
    std::fprintf(report, " %.2f | %.2f-%.2f |", Median(ratios), *range.first, *range.second);
}

}  // namespace vextor::bench

#endif
