#pragma once

// One library of an import class, bound by name on first use: the library from the system folder
// only (never the program's folder or the current one) and every entry point the class declares
// from it. A missing library or entry point is BibliothekFehlt or EinsprungFehlt; the binding is
// made again when the system's libraries were replaced (a new stand-in in tests).

#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/windows/ISystembibliotheken.h"

namespace orvane::ui {

class Importbindung {
public:
    Importbindung(std::string bibliothek, std::initializer_list<std::string_view> einspruenge);

    // The address the first entry point gave; raises when something is missing.
    void* Binde();

    // The libraries of the running system; none on a build without Windows.
    static void SetzeSystem(plattform::ISystembibliotheken* system);
    static plattform::ISystembibliotheken* System();
    // Counts the replacements of the system's libraries, for what is kept per system.
    static std::uint64_t Systemstand();

private:
    std::string bibliothek_;
    std::vector<std::string> einspruenge_;
    std::mutex sperre_;
    std::uint64_t stand_ = 0;
    void* ziel_ = nullptr;
};

}  // namespace orvane::ui
