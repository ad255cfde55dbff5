#pragma once

// The CPU time the calling thread spent, for tests that compare the work of two input sizes. Unlike
// the wall clock it does not grow while other processes hold the cores, so such a test is decided
// by the work done, not by the load beside it.

#include <time.h>

#include <algorithm>

namespace orvane::attrappen {

inline double RechenSekunden() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The least CPU time of `laeufe` calls of `aufruf`: a cache another process emptied, or a core
// shared with it, only ever makes a call slower.
template <class Aufruf>
double KuerzesteRechenzeit(int laeufe, Aufruf&& aufruf) {
    double kuerzeste = 1e9;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        const double start = RechenSekunden();
        aufruf();
        kuerzeste = std::min(kuerzeste, RechenSekunden() - start);
    }
    return kuerzeste;
}

}  // namespace orvane::attrappen
