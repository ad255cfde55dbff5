#pragma once

// System libraries loaded by name at run time, so that a missing driver or system component means
// that a feature is not there, not that the program fails to start. Names are the Windows file
// names the callers know ("vulkan-1.dll"); on Linux each maps to its soname ("libvulkan.so.1").
// A name is never a path: a library is taken only from the system's own places, never from the
// folder of the program or the current folder, so a file planted beside a downloaded program
// cannot run with its rights. A loaded library stays loaded as long as its object lives.

#include <string>
#include <string_view>

#include "plattform/Fehler.h"

namespace orvane::plattform {

// The library is not on this system (or the name has no counterpart here).
class BibliothekFehlt : public Fehler {
public:
    using Fehler::Fehler;
};

// The library loaded but does not export the entry point asked for.
class EinsprungFehlt : public Fehler {
public:
    using Fehler::Fehler;
};

// A file of that name exists but is no loadable library for this process (another architecture,
// no shared object at all).
class BibliotheksformatFalsch : public Fehler {
public:
    using Fehler::Fehler;
};

class Bibliothek {
public:
    // The name under which this system knows the library: the soname for a known Windows name,
    // the name itself when it already is a soname, empty when there is no counterpart here.
    static std::string Systemname(std::string_view name);

    // Loads the library by name; raises BibliothekFehlt or BibliotheksformatFalsch.
    static Bibliothek Lade(std::string_view name);

    Bibliothek(Bibliothek&& andere) noexcept;
    Bibliothek& operator=(Bibliothek&& andere) noexcept;
    Bibliothek(const Bibliothek&) = delete;
    Bibliothek& operator=(const Bibliothek&) = delete;
    ~Bibliothek();

    // The address of an exported entry point, or null when there is none.
    void* Suche(const std::string& einsprung) const;
    // The same, raising EinsprungFehlt when there is none.
    void* Einsprung(const std::string& einsprung) const;
    // Einsprung into a function pointer of the caller's type.
    template <typename F>
    void Hole(F& ziel, const char* einsprung) const {
        ziel = reinterpret_cast<F>(Einsprung(einsprung));
    }

    const std::string& Name() const { return name_; }

private:
    Bibliothek(void* griff, std::string name) : griff_(griff), name_(std::move(name)) {}
    void* griff_ = nullptr;
    std::string name_;
};

}  // namespace orvane::plattform
