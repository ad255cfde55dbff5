#pragma once

// The guard of the colour-table readers: damaged data ends a reading quietly, keeping what was
// read before it. Checked reads raise invalid data; the standard library's range errors and a
// call that does not fit the data count too.

#include <stdexcept>

#include "plattform/Fehler.h"

namespace orvane::schriften {

template <typename F>
bool FaengtLesefehler(F&& f) {
    try {
        f();
        return true;
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const std::out_of_range&) {
    } catch (const plattform::UngueltigeOperation&) {
    }
    return false;
}

// The argument-null error of the font readers.
[[noreturn]] inline void FehltSchrift() { throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "font"); }

}  // namespace orvane::schriften
