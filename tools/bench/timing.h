// A stopwatch over the performance counter and the median the tables print.
#ifndef VEXTOR_BENCH_TIMING_H
#define VEXTOR_BENCH_TIMING_H

#include <algorithm>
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

}  // namespace vextor::bench

#endif
