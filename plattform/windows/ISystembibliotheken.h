#pragma once

// The libraries of the Windows system folder, loaded by file name at run time. A system library
// is only ever taken from the system folder (System32): never from the program's own folder, the
// current folder or the search path, so a file planted beside a downloaded program cannot run
// with its rights.

#include <string_view>

namespace orvane::plattform {

class ISystembibliotheken {
public:
    virtual ~ISystembibliotheken() = default;
    // The library of that file name from the system folder; null when it is not there.
    virtual void* LadeSystembibliothek(std::string_view name) = 0;
    // An exported entry point of a loaded library, or null.
    virtual void* Einsprung(void* bibliothek, std::string_view name) = 0;
};

}  // namespace orvane::plattform
