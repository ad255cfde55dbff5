#include "ki/KiNutzung.h"

#include <limits>

namespace orvane::ki {

std::int64_t KiNutzung::Summe() const {
    std::int64_t summe = 0;
    for (std::int64_t teil : {Eingabe, CacheLesen, CacheSchreiben, Ausgabe}) {
        if (__builtin_add_overflow(summe, teil, &summe))
            return teil < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return summe;
}

}  // namespace orvane::ki
